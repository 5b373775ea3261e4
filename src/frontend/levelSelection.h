#pragma once
// The classic world selection: four worlds, each with a preview; "play" goes on to the levels of
// the chosen world.
#include <array>
#include <string>

#include "frontend/ClassicScreen.h"
#include "level/GameState.h"

namespace tb {

class levelSelection : public ClassicScreen {
  public:
    static inline std::string& levelName = GameState::Get().classic.levelName;

    std::string hit;
    GameObject* BIKESelection = nullptr;  // the chooser's panel
    GameObject* subLevels = nullptr;
    GameObject* menuObj = nullptr;
    GameObject* garageObj = nullptr;
    GameObject* panel = nullptr;  // this selection's own panel
    std::array<GameObject*, 4> Envoriments{};

    // Chooses a world by its button's name; false for any other name.
    bool ChooseWorld(const std::string& button);

    void MouseDown(const Vector3& p) override;
    void MouseUp(const Vector3& p) override;

    void Start() override;

  protected:
    void ScreenUpdate() override;

  private:
    void ShowPreview(size_t index);
};

// The punch of the decorative buttons of the world and level selections.
void PunchButton(GameObject* button);

}  // namespace tb
