#pragma once
// The watch-to-unlock offer: one locked video bike of the garage on a turntable, unlocked for a
// rewarded video. Successive offers rotate through the bikes and skip those already unlocked.
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Object.h"

namespace tb {

namespace ui {
class Button;
class Canvas;
class Text;
}  // namespace ui

class WatchToUnlockPopUp : public Behaviour {
  public:
    static inline WatchToUnlockPopUp* instance = nullptr;
    static inline const std::string kRotationKey = "CurrentUpgradeIndex";
    static inline const std::string kWatchedKey = "UpgradeSingleItemWatch";
    static std::string ItemKey(int id) { return "Sportbike_" + std::to_string(id); }

    GameObject* PopUp = nullptr;
    ui::Button* NoThanksBtn = nullptr;  // its first child is its text
    GameObject* WatchTounlockPop = nullptr;
    GameObject* CongratulationsPop = nullptr;
    bool IsShowUnlockedPop = false;
    std::vector<GameObject*> AllUpgrades;
    std::vector<int> UnlockUpgradeIndexs;
    int SelectedUpgradeIndex = 0;
    // The bike's name on the offer and on the success panel (authored with the pop-up).
    ui::Text* ItemName = nullptr;

    void Open();
    bool IsAllUpgradesUnLocked() const;
    int GetLockedUpgradeIndex();
    void ShowUpgrade();
    void FadeIn();
    void WatchToUnlockBtnClick();
    void _WatchToUnlockBtnClick();
    void ContinueBtnClick();
    void Close();

    void Awake() override;
    void OnDestroy() override;

  protected:
    void DeclareOperations(OperationTable& table) override;

  private:
    // The showcase is seen full screen: the screens under the pop-up step aside while it is up.
    void HideScreensBelow();
    void RestoreScreens();
    bool IsLocked(int position) const;
    ui::Text* NoThanksText() const;
    std::vector<Ref<ui::Canvas>> hidden_;
};

}  // namespace tb
