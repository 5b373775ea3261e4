#pragma once
// The classic level controller: an endless run in one of the four classic worlds, scored by
// distance and coins. It places the bike chosen in the classic bike chooser, points the chase
// camera at it, keeps the road populated with traffic, rivals, coins and nitro pick-ups, shows
// coins, distance and "GAME OVER :(" on its texts and opens the end-of-run page two seconds
// after a crash, or after the finish. Its class-wide counters are also the level counters of
// the newer level controller; they live in the level session of the game state.
#include <string>
#include <vector>

#include "level/GameState.h"
#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Notification.h"
#include "platform/Prefab.h"

namespace tb {

namespace ui {
class Text;
}

class GamePlayController : public Behaviour {
  public:
    static inline GamePlayController* instance = nullptr;
    std::vector<Prefab> trafficCars;  // entries 1-10 are used
    std::vector<Prefab> roadBlocks;
    std::vector<Prefab> vlcCans;
    std::vector<Prefab> sideTres;
    std::vector<Prefab> coinsParent;
    std::vector<Prefab> powerPickups;
    std::vector<Prefab> playerBIKEs;        // one per classic bike, by BIKEIndex
    std::vector<Prefab> trafficBikerEnemy;  // entries 0 and 1 are used
    static inline int& collectedCoinsCounts = GameState::Get().level.collectedCoinsCounts;
    static inline int& distanceTravelled = GameState::Get().level.distanceTravelled;
    static inline bool& isGameEnded = GameState::Get().level.isGameEnded;
    Ref<GameObject> playerObj;
    GameObject* gameEndMenu = nullptr;
    GameObject* ResumePage = nullptr;  // the end-of-run page
    ui::Text* coinsText = nullptr;
    ui::Text* distanceText = nullptr;
    ui::Text* gameOverTxt = nullptr;
    float startPlayerBIKEPositionZ = 0.f;
    std::vector<float> trafficPositions;
    std::vector<float> trafficBusesPositions;
    static inline int& EnemyKilled = GameState::Get().level.EnemyKilled;
    static inline bool& isMissionComplete = GameState::Get().level.isMissionComplete;
    Ref<GameObject> initParticalSystem;
    Transform* PlayerPosi = nullptr;
    int lastRandomPoint = 0;
    int lastRandom = 0;
    // The world (1-4) and level (1-8) this run plays, for the progress it unlocks.
    int world = 0;
    int level = 1;

    // Road z from which the distance counts, and how many units make a metre.
    static constexpr float kDistanceOrigin = -1104.015f;
    static constexpr float kUnitsPerMetre = 10.f;
    // Whole metres ridden at a bike z (halves to the even neighbour).
    static int DistanceAt(float z);

    void OnGameStart();
    void generateTrafficCars();
    void generateBIKEs();
    void generatePowerups();
    void generateCoins();
    void generateSideTress();
    void onGameEnd(Object* sender, const EventArgs& e);
    void gameEndMenuActive();
    void ResetPlayer();
    // The finish was crossed: the run is complete (isMissionComplete), the spawners stop, the next
    // level of the world opens and the end-of-run page follows as after a crash.
    void OnRunCompleted();

    void OnEnable() override;
    void Start() override;
    void Update() override;

  protected:
    void OnDisable() override;
    void OnDestroy() override;
    void DeclareOperations(OperationTable& t) override;

  private:
    float PlayerZ() const;
    void KeepRefillsStored();
    Subscription gameEnded_;
    int refills_ = 0;  // bought nitro refills among this run's charges
};

}  // namespace tb
