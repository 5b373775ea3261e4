#pragma once
// The ride behind the classic menu: it places the bike chosen in the classic bike chooser on the
// road, has the menu camera follow it, and lays coins, power-ups and rival bikes ahead of it; it
// keeps its own coin and distance counts on two 3D texts.
#include <vector>

#include "level/GameState.h"
#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Notification.h"
#include "platform/Prefab.h"

namespace tb {

class TextMesh;
class ChaseView;

class MenuPlayController : public Behaviour {
  public:
    std::vector<Prefab> trafficCars;
    std::vector<Prefab> roadBlocks;
    std::vector<Prefab> vlcCans;
    std::vector<Prefab> sideTres;
    std::vector<Prefab> coinsParent;
    std::vector<Prefab> powerPickups;
    std::vector<Prefab> playerBIKEs;
    std::vector<Prefab> trafficBikerEnemy;
    Ref<GameObject> playerObj;
    GameObject* gameEndMenu = nullptr;
    TextMesh* coinsText = nullptr;
    TextMesh* distanceText = nullptr;
    TextMesh* gameOverTxt = nullptr;
    float startPlayerBIKEPositionZ = 0.f;
    ChaseView* bikeScript = nullptr;
    std::vector<float> trafficPositions;
    int lastRandom = 0;
    Transform* PlayerPosi = nullptr;
    static inline int& collectedCoinsCounts = GameState::Get().classic.menuCoins;
    static inline int& distanceTravelled = GameState::Get().classic.menuDistance;
    static inline bool& isGameEnded = GameState::Get().classic.menuGameEnded;

    void OnGameStart();
    void generateBIKEs();
    void generatePowerups();
    void generateCoins();
    void generateTrafficBIKEs();
    void generateSideTress();
    void gameEndMenuActive();
    void onGameEnd(Object* sender, const EventArgs& e);

    void OnEnable() override;
    void Start() override;
    void Update() override;

  protected:
    void OnDisable() override;
    void DeclareOperations(OperationTable& t) override;

  private:
    float PlayerZ() const;
    Subscription gameEnded_;
    int coinsAtStart_ = 0;
};

}  // namespace tb
