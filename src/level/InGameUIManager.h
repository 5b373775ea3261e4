#pragma once
// The level controller: places the player bike, shows the help and the objective, puts the start
// grid on the road and keeps the road populated with coins, power-ups, traffic and rivals.
#include <array>
#include <string>
#include <vector>

#include "level/GameState.h"
#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Notification.h"
#include "platform/Prefab.h"

namespace tb {

class Page;
class AudioSource;
namespace ui {
class Text;
}

class InGameUIManager : public Behaviour {
  public:
    static inline InGameUIManager* Obj = nullptr;

    // The level's pages (the front end's result, loading cover, pause and second-chance pages).
    Page* _levelcompletepage = nullptr;
    Page* _levelfailpage = nullptr;
    Page* _loadingpage = nullptr;
    Page* _pausepage = nullptr;
    Page* _resumepage = nullptr;
    static inline bool& isFromIngame = GameState::Get().isFromIngame;
    ui::Text* coinsText = nullptr;
    Prefab Player;
    Transform* playerPosi = nullptr;
    Ref<GameObject> PlayerObj;
    std::vector<Prefab> Traffic;  // entries 1..10 are used, entry 0 never
    std::vector<Prefab> CoisSet;
    std::vector<Prefab> PowerPickups;
    std::vector<Prefab> AiBikes;
    std::vector<float> TrafficPositions;
    std::vector<float> AiPosition;
    std::vector<Ref<GameObject>> AllTrafficCars;
    std::vector<Transform*> AiInitPosition;
    int AiCount = 3;
    static constexpr std::array<int, 15> LevelAiCount = {3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 6, 6, 6, 6, 6};
    static inline int& PlayerRank = GameState::Get().level.PlayerRank;
    // Worst finishing position that still clears each level (index CurrentLevel - 1).
    static constexpr std::array<int, 15> LevelRank = {4, 4, 4, 3, 3, 3, 2, 2, 2, 3, 3, 3, 1, 1, 1};
    static constexpr std::array<int, 15> DamageAi = {1, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 5, 6, 6, 6};
    GameObject* HelpPage = nullptr;
    GameObject* Help_1 = nullptr;
    GameObject* Help_2 = nullptr;
    GameObject* TargetPage = nullptr;
    AudioSource* LevelCompClip = nullptr;
    AudioSource* LevelFailClip = nullptr;
    AudioSource* InGameClip = nullptr;
    AudioSource* HurtClip = nullptr;
    ui::Text* TargetText = nullptr;
    ui::Text* TargetCount = nullptr;
    int lastRandomPoint = 0;
    int lastRandom = 0;

    void StartGame();
    void ShowTarget();
    void CloseTargetpage();
    void CheckTarget();
    Routine showHelp();
    void onGameEnd(Object* sender, const EventArgs& e);
    void ShowResumePage();
    void DisableAllAiColliders(bool isdisable);
    void OnGameStart();
    void generateCoins();
    void generatePowerups();
    void generateTrafficCars();
    void generateAiBIKEs();
    void ResetPlayer();
    void EnableAiColliders();
    void ShowLevelCompletePage();
    void ShowLevelFailPage();
    void ShowLoadingPage();
    void ShowPausepage();
    void KickButton();
    void PunchButton();
    void NitroButton();
    void HurtSound();
    void ChangeCamAngles();

    // The objective sentence of a level (1..15).
    static std::string TargetSentence(int level);
    // The hits counter text for a level (1..15) with `killed` rivals down.
    static std::string TargetCounter(int level, int killed);
    // The coin counter: at least three digits.
    static std::string CoinCounter(int coins);

    void Awake() override;
    void Start() override;
    void Update() override;

  protected:
    void OnDisable() override;
    void OnDestroy() override;
    void DeclareOperations(OperationTable& t) override;

  private:
    static int LevelIndex();
    float PlayerZ() const;
    void Unsubscribe() { gameEndedSubscription_.Reset(); }
    Subscription gameEndedSubscription_;
    bool reviveOffered_ = false;
    // The counter text last worked out, and for how many coins: it is written out again only
    // when the count moves.
    int counterCoins_ = -1;
    std::string counterText_;
};

}  // namespace tb
