#pragma once
// The classic bike chooser: six bikes, one on view at a time with its model, name, top speed and
// price; owned bikes can be ridden, the others bought with the classic wallet after a
// confirmation.
#include <array>
#include <vector>

#include "frontend/ClassicScreen.h"
#include "level/GameState.h"

namespace tb {

class MeshRenderer;
class TextMesh;

class BIKESelection : public ClassicScreen {
  public:
    static constexpr int kBikes = 6;
    static constexpr std::array<const char*, kBikes> kHeadings = {"MODEL : Hunter ", "MODEL : Eagle",
                                                                  "MODEL : Racer ",  "MODEL : Racer-X",
                                                                  "MODEL : F1-Bike", "MODEL : Truck"};
    static constexpr std::array<const char*, kBikes> kSpeeds = {"Top speed : 120 kmh", "Top speed : 130 kmh",
                                                                "Top speed : 135 kmh", "Top speed : 140 kmh",
                                                                "Top speed : 160 kmh", "Top speed : 180 kmh"};
    static constexpr std::array<const char*, kBikes> kPrices = {"PRice  :    FREE ",  "PRice  :     1000 ",
                                                                "PRice  :     3000 ", "PRice  :     4000 ",
                                                                "PRice  :     5000 ", "PRice  :     7000 "};
    // What each bike costs; the sixth bike's label reads 7000 and 6000 is charged (the
    // confirmation shows the 6000 before anything is paid).
    static constexpr std::array<int, kBikes> kCosts = {0, 1000, 3000, 4000, 5000, 6000};
    static constexpr std::array<int, kBikes> kTopSpeedKmh = {120, 130, 135, 140, 160, 180};

    static inline int& BIKEIndex = GameState::Get().classic.BIKEIndex;
    static inline bool& isBike_BtnClick = GameState::Get().classic.isBike_BtnClick;

    std::vector<MeshRenderer*> buttonRenders;
    GameObject* buyButton = nullptr;
    GameObject* playButton = nullptr;
    GameObject* buyPopUp = nullptr;
    GameObject* loadingLevelObj = nullptr;  // the world selection
    GameObject* garageObj = nullptr;        // the bike showcase
    GameObject* menuObj = nullptr;
    GameObject* BIKESelectionMenu = nullptr;  // this chooser's own panel
    GameObject* freeCoinsObj = nullptr;       // the free-coins panel
    std::vector<GameObject*> BIKEMeshObjs;
    TextMesh* headingText = nullptr;
    TextMesh* BIKESpeedDisplayText = nullptr;
    TextMesh* BIKEPriceDisplayText = nullptr;

    // Owned: bike 0 always, the others once bought.
    static bool IsOwned(int bike);

    void showNextBIKE();
    void showPreviousBIKE();
    void showBIKEINFO();
    void purchaseBIKEs();

    void MouseDown(const Vector3& p) override;
    void MouseUp(const Vector3& p) override;

    void OnEnable() override;
    void Start() override;

  protected:
    void ScreenUpdate() override;

  private:
    void ShowModel();
    void BackToMenu();
};

}  // namespace tb
