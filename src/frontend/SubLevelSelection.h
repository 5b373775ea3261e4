#pragma once
// The eight levels of the chosen classic world: unlocked levels show their own button, locked
// ones a padlock; choosing a level shows the loading spinner, which loads the world.
#include <array>

#include "frontend/ClassicScreen.h"

namespace tb {

class SubLevelSelection : public ClassicScreen {
  public:
    std::array<GameObject*, 8> UnLockedButton{};
    std::array<GameObject*, 8> LockedButton{};
    GameObject* BIKESelection = nullptr;
    GameObject* LadingSpin = nullptr;
    GameObject* menuObj = nullptr;
    GameObject* garageObj = nullptr;
    GameObject* panel = nullptr;  // this selection's own panel

    // The world (1-4) of the world selection's choice, or 0.
    static int CurrentWorld();

    void LevelHandler();
    void Level_Locked_UnLocked();
    void Loaderr();

    void MouseDown(const Vector3& p) override;
    void MouseUp(const Vector3& p) override;

    void Start() override;

  protected:
    void ScreenUpdate() override;
};

}  // namespace tb
