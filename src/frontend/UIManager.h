#pragma once
// The menu scene's page switcher: one full page at a time (menu, level selection, settings,
// garage); the loading cover, the store and the result pages open over whatever is shown.
#include <string>

#include "platform/Behaviour.h"

namespace tb {

namespace ui {
class Text;
}

class MenuPage;
class LevelselectionPage;
class SettingPage;
class UpgradePage;
class LevelCompletePage;
class LevelFailPage;
class StorePage;
class LoadingPage;

class UIManager : public Behaviour {
  public:
    static inline UIManager* Obj = nullptr;
    static constexpr int kFirstRunGift = 5000;

    MenuPage* _menupage = nullptr;
    LevelselectionPage* _levelselectionpage = nullptr;
    SettingPage* _settingpage = nullptr;
    UpgradePage* _upgradepage = nullptr;
    LevelCompletePage* _levelcompletepage = nullptr;
    LevelFailPage* _levelfailpage = nullptr;
    StorePage* _storepage = nullptr;
    LoadingPage* _loadingpage = nullptr;
    // Where the menu says that the first-run gift was added when no toast can say it (optional).
    GameObject* giftNotice = nullptr;
    ui::Text* giftNoticeText = nullptr;
    static constexpr float kGiftNoticeSeconds = 5.f;

    // "5000 COINS ADDED - WELCOME GIFT!"
    static std::string GiftMessage();
    void HideGiftNotice();

    void HideAll();
    void ShowMenuPage();
    void ShowLevelSelectionPage();
    void ShowSettingPage();
    void ShowUpgradePage();
    void ShowLevelCompletePage();
    void ShowLevelFailPage();
    void ShowStorePage();
    void ShowLoadingPage();

    void Start() override;

  protected:
    void Awake() override;
    void OnDestroy() override;
    void DeclareOperations(OperationTable& t) override;

  private:
    void AnnounceGift();
};

}  // namespace tb
