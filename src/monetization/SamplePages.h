#pragma once
// Reference pages that show how a game's own pages call the framework: each opens with the
// controller's page hook, pays rewards only from a rewarded video's completion, and keeps its
// own coin count ("MyCoins", 100 at first) apart from the game's wallet. They live in their own
// scenes ("MenuSample", "LevelSelectionSample", "UpgradeSample", "InGameSample", "AdsCheckPage")
// and are no part of the game's own flow.
#include <string>

#include "monetization/AdEnums.h"
#include "platform/Behaviour.h"

namespace tb {

class GameObject;
namespace ui {
class Button;
class Text;
}  // namespace ui

// The samples' own coins.
struct SampleCoins {
    static int Get();
    static void Add(int value);
    static std::string Label();  // "Coins:" and the count
};

// Loads a sample scene by name, or reloads the current one.
void LoadSampleScene(const std::string& name);
void ReloadSampleScene();

class StoreSample : public Behaviour {
  public:
    GameObject* PopUp = nullptr;  // the sliding part
    void Open();
    void Close();
};

class MenuSample : public Behaviour {
  public:
    ui::Text* CoinsTxt = nullptr;

    void Start() override;
    void CallMenuActions();
    void PlayClick();
    void WatchVideoClick();
    void MoreGamesClick();
    void ShareClick();
    void BannerOnClick();
    void BannerOffClick();
    void RequestRewardedClick();
    void AdsCheckClick();
    void NoEffectClick() {}  // leaderboard, achievements, login, score, network buttons

  protected:
    void DeclareOperations(OperationTable& table) override;
};

class LevelSelectionSample : public Behaviour {
  public:
    ui::Text* CoinsTxt = nullptr;
    StoreSample* Store = nullptr;

    void Start() override;
    void LevelClick(int level);
    void BackClick();
    void StoreClick();
    void AddCoins(int value);
};

class UpgradeSample : public Behaviour {
  public:
    ui::Text* CoinsTxt = nullptr;
    StoreSample* Store = nullptr;

    void Start() override;
    void BikeClick();
    void BackClick();
    void StoreClick();
    void AddCoins(int value);
};

class LevelCompleteSample : public Behaviour {
  public:
    GameObject* PopUp = nullptr;
    ui::Text* RewardTxt = nullptr;
    int LvlCompleteCoins = 500;

    void Open();
    void DoubleRewardClick();
    void NextClick();
    void RetryClick();
    void CloseClick();
};

class LevelFailSample : public Behaviour {
  public:
    GameObject* PopUp = nullptr;

    void Open();
    void RetryClick();
    void CloseClick();
};

class PreLFPage : public Behaviour {
  public:
    GameObject* PopUp = nullptr;
    ui::Text* Desc = nullptr;
    LevelFailSample* LevelFail = nullptr;

    void Open();
    void Hide();
    void Close();
};

class InGameSample : public Behaviour {
  public:
    static inline int CurrentLvl = 1;
    ui::Text* LevelTxt = nullptr;
    ui::Button* LevelCompleteBtn = nullptr;
    ui::Button* LevelFailBtn = nullptr;
    LevelCompleteSample* LevelComplete = nullptr;
    PreLFPage* PreLevelFail = nullptr;

    void Awake() override;
    void Start() override;
    void EnableButtons();
    void LevelCompleteClick();
    void LevelFailClick();

  protected:
    void DeclareOperations(OperationTable& table) override;
};

class Session_N_PageNav_CountDisplay : public Behaviour {
  public:
    ui::Text* CountTxt = nullptr;
    bool isSessionNavteCount = true;
    AdEnums::PageType pageType = AdEnums::PageType::Menu;

    void Start() override;
    void ShowCount();
    // The label's text from the store now.
    std::string CountText() const;

  protected:
    void DeclareOperations(OperationTable& table) override;
};

// The advertisement check: each format the game can show, whether something serves it now,
// and buttons to request and to show it.
class AdsCheckPage : public Behaviour {
  public:
    ui::Text* StateTxt = nullptr;
    void Update() override;
    void ShowInterstitialClick();
    void ShowRewardedClick();
    void RequestRewardedClick();
    void BackClick();
    std::string StateText() const;

  private:
    int rewardsSeen_ = 0;
};

}  // namespace tb
