#pragma once
// The follow-us panel: one button at a time for the publisher's Facebook, YouTube, Twitter and
// Instagram pages, taking turns across openings and starts of the game; each service's first
// follow pays its reward (through the controller, a moment after the page opened), and a
// followed service is never offered again.
#include <array>

#include "platform/Behaviour.h"

namespace tb {

class GameObject;
namespace ui {
class Text;
}

class SocialBtnsController : public Behaviour {
  public:
    static inline SocialBtnsController* instance = nullptr;
    GameObject* FacebookBtn = nullptr;
    GameObject* YoutubeBtn = nullptr;
    GameObject* TwitterBtn = nullptr;
    GameObject* InstagramBtn = nullptr;
    ui::Text* FBCoinsTxt = nullptr;
    ui::Text* YoutubeCoinsTxt = nullptr;
    ui::Text* TwitterCoinsTxt = nullptr;
    ui::Text* InstagramCoinsTxt = nullptr;
    int FBRewardCoins = 500;
    int YoutubeRewardCoins = 500;
    int TwitterRewardCoins = 500;
    int InstagramRewardCoins = 500;
    int BtnType = 0;  // 0 Facebook, 1 YouTube, 2 Twitter, 3 Instagram
    int currentBtn = 0;
    bool IsFoundPossibility = false;

    // The settings-store keys of the four services, in BtnType order.
    static constexpr std::array<const char*, 4> kUsedKeys = {"FacebookUsed", "YoutubeUsed", "TwitterUsed",
                                                             "InstagramUsed"};
    static constexpr std::array<const char*, 4> kServiceNames = {"facebook", "youtube", "twitter",
                                                                 "instagram"};

    void Open();
    void Close();
    void hideAllBtns();
    void GetBtnDisplay();
    void FacebookBtnClick();
    void YoutubeBtnClick();
    void TwitterBtnClick();
    void InstagramBtnClick();

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

  private:
    GameObject* Button(int type) const;
    void Followed(int type);
};

}  // namespace tb
