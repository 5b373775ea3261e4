#pragma once
// The classic end-of-run screen: it pays the run's coins into the classic wallet (with 100 more
// for every rival knocked off when the run was completed), then counts the coins and the distance
// up, shows the best distance with a badge when it is beaten, and brings in its two buttons.
#include <array>

#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Notification.h"

namespace tb {

class TextMesh;

class EndScoreDisplayer : public Behaviour {
  public:
    static constexpr int kBonusPerRival = 100;
    static inline Notification<> showFullScreenAd;

    TextMesh* coinsText = nullptr;
    TextMesh* distancetext = nullptr;
    TextMesh* bestDistanceText = nullptr;
    TextMesh* killedEnemy = nullptr;
    float coins = 0.f;
    float distance = 0.f;
    GameObject* playAgainButton = nullptr;
    GameObject* mainMenuButton = nullptr;
    GameObject* newBestDistance = nullptr;
    GameObject* NewSticker = nullptr;
    std::array<Vector3, 2> originalPositions{};

    // What the run pays: the coins collected, and the bonus when it was completed.
    static int RunPay(int collected, int killed, bool completed);

    void changeCoinText(float v);
    void changeDistanceText(float v);
    void startDistanceCount();
    void BestDistance();
    void showButtons();

    void OnEnable() override;

  protected:
    void DeclareOperations(OperationTable& t) override;

  private:
    void PayOnce();
    void Tick();
    float lastTick_ = -1.f;
};

}  // namespace tb
