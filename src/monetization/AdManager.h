#pragma once
// The one controller of the monetization framework. It lives in the first scene, survives every
// later load and is reachable as `instance`. It shows the loading screen and loads the menu,
// runs the page and action hooks that decide which pop-up opens when a page opens, keeps the
// rotation of advertisement networks, and offers sharing, the publisher's social pages, the
// privacy policy and toasts.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "level/LevelPageHook.h"
#include "monetization/AdEnums.h"
#include "monetization/Ad_Configs.h"
#include "platform/Behaviour.h"
#include "platform/SceneManager.h"

namespace tb {

class GameObject;
class Texture;
namespace ui {
class Image;
class Text;
}  // namespace ui

class AdManager : public Behaviour, public AdEnums, public LevelPageHook {
  public:
    static inline AdManager* instance = nullptr;

    // --- fields, in the controller's order ---
    bool IsShowLaunchAppOpenAdFirstTime = true;
    e_publisher m_publisher = e_publisher::Orchardpine;
    std::string AllCommonUrl;  // the common settings document, "allcomman.xml" in the storage
    GameCategory Game_Category = GameCategory::Racing;
    bool b_IslandScape = true;
    float menuAdDelay = 1.0f;
    int PageNavigateCount = 0;
    int SessionCount = 0;
    int RewardToWatchAnotherVideo = 0;
    int OfflineBonus_Hour = 200;
    int DailyBonus = 1000;
    std::shared_ptr<Ad_Configs> M_Ad_Configs;
    GameObject* Loading = nullptr;
    GameObject* Upgrades_N_Camera = nullptr;
    ui::Text* LoadingTxt = nullptr;
    ui::Image* LoadingBar = nullptr;
    std::shared_ptr<Texture> MenuAdTexture;
    std::shared_ptr<Texture> ExitAdTexture;
    std::vector<std::shared_ptr<Texture>>
        MgImgList;  // one slot per more-games picture; null until it arrives
    bool IsMenuLoaded = false;
    bool IsMenuAdShown = false;
    bool IsForceHideBannerAd = false;
    int AdIndexAtRAdsList = 0;
    int AdIndexAtVideoRAdsList = 0;
    int AdIndexAtBannerAdsList = 0;
    int CurrentLevel = 0;
    GameObject* EventSystemObj = nullptr;  // the UI takes input without one here; unset
    RewardVideoCallback RewardSuccessEvent;
    bool IsShowBannerAd = false;
    bool RequestRwdFirstTime = false;
    uint64_t OpenMenuRoutine = 0;
    float DummyLoadingvalue = 0;
    float DummyLoadingPercentage = 0;
    float FinalLoadingPercentage = 0;

    // --- where the publisher's storage is (authored with the game) ---
    // The storage holding "allcomman.xml"; relative addresses in its documents are read from here.
    std::string StorageBase;
    // Every publisher's own storage host for the promotion documents, by e_publisher.
    std::array<std::string, 4> PromotionHosts;

    // --- page and action hooks ---
    void RunActions(PageType CurrentPage, int LvlNo, int score);
    void RunActions(Actiontype CurrentAction, int LvlNo, int score);
    void CheckNDisplayReopenPopups();
    void CheckAndDisplayLCpopUp(int LvlNo);
    void CheckAndDisplayLFpopUp(int LvlNo);
    bool CheckAndDisplayRateNSharePopUp(int LvlNo);

    // --- the controller's own advertisement hooks (log lines only) ---
    void ShowAd();
    void CheckNShowBannerAd();
    void hideBannerAd();
    void RequestRewardVideo();
    void RequestAd() {}
    void Request_Banner_Ad() {}
    void ShowRewardVideoWithCallback(RewardVideoCallback SuccessCallback);
    void VideoWatchedSuccessfully(bool isRewarded);

    // --- rotation bookkeeping ---
    bool IsOtherAdNetworkAvailable(int Value);
    void setNextInterstitialAdIndex();
    void setNextVideoAdIndex();
    void SetBannerAdIndex();
    void SetInitialAdIndex();
    void SetDefaultValues();

    // --- rewards, links and messages ---
    void Share(int rewardCoins);
    void YoutubeSubscribe(int rewardCoins);
    void TwitterFollow(int rewardCoins);
    void FBLike(int rewardCoins);
    void InstagramFollow(int rewardCoins);
    // Pays `coins` after the wait. With `owedKey`, only what that key still says is owed, which
    // the same store transaction lowers by what is paid.
    Routine AddCoinsWithDelay(float waitTime, int coins, RewardDescType TypeofDesc, std::string owedKey = {});
    void ShowSharePopUp();
    void ShowSocialBtns();
    void HideSocialBtns();
    void ShowMoreGames();
    void PrivayPolicyClick();
    void ShowToast(const std::string& msg);
    bool isWifi_OR_Data_Availble() const;
    void ShowRatePopUp() {}
    void ShowLeaderBoards() {}
    void ShowAchievements() {}
    void SubmitScore(int score) {}
    void UnlockAchievements(int LvlNo) {}
    void CheckGoogleSignIn() {}
    void EnableParticlesCamera() {}
    void DisableParticlesCamera() {}

    // --- start-up and scenes ---
    void InitValues();
    void LoadFirstScene();
    Routine OpenMenuScene(float waitTime, bool IsFromXml);
    Routine LoadScene();
    void OnSceneLoaded(const SceneInfo& scene);
    // Cancels the pending menu-opening routine and starts another with this wait.
    void RestartOpenMenuScene(float waitTime, bool IsFromXml);

    // The promotion document's address for a publisher and category ("" outside the enumerations).
    std::string PromotionUrl(e_publisher publisher, GameCategory category) const;
    // The storage host of the chosen publisher ("" when it has none).
    std::string PromotionHost() const;

    // LevelPageHook
    void RunInGameActions(int level, int score) override { RunActions(PageType::InGame, level, score); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void FirstRewardedRequest();
    void ShowProgress(float value);
    void CountNavigation(const char* key);
    void OpenSocialPage(const std::string& address, const char* usedKey, int rewardCoins);
    // Starts paying what the follow-us panel owes from a game that ended before it paid.
    void PayOwedSocialRewards();
};

}  // namespace tb
