#pragma once
// The HUD's shared attack, lean and brake flags, its singleton, the close-call coin message and
// the hiding of the play controls when the ride ends. (The classic HUD's 3D buttons and its
// speedometer arrive with the classic screens.)
#include <vector>

#include "level/GameState.h"
#include "platform/Behaviour.h"
#include "platform/GameObject.h"

namespace tb {

class TextMesh;

class UIControl : public Behaviour {
  public:
    static inline bool& isPunchActive = GameState::Get().isPunchActive;
    static inline bool& isRightPunchActive = GameState::Get().isRightPunchActive;
    static inline bool& isKickActive = GameState::Get().isKickActive;
    static inline bool& isLeftKickActive = GameState::Get().isLeftKickActive;
    static inline bool& isLeft = GameState::Get().isLeft;
    static inline bool& isRight = GameState::Get().isRight;
    static inline bool& isBrakesOn = GameState::Get().isBrakesOn;
    static inline UIControl* Static = nullptr;

    // Coins a close call pays; the message itself reads "+ 10".
    static constexpr int kCloseCallCoins = 50;
    // How long the coin message stays up before it hides itself.
    static constexpr float kCoinMessageSeconds = 1.2f;

    GameObject* pauseMenu = nullptr;
    GameObject* coinIngameCointainer = nullptr;
    GameObject* distanceInGameContainer = nullptr;
    GameObject* pauseButton = nullptr;
    GameObject* NitrousUiParent = nullptr;
    GameObject* kickButton = nullptr;
    GameObject* punchButton = nullptr;
    TextMesh* coinMessageText = nullptr;
    GameObject* messageParent = nullptr;
    GameObject* NitrousParticle = nullptr;
    GameObject* NitrousOff = nullptr;
    std::vector<float> needleRotations;
    int neddleIndex = 0;

    void showCoinAwardMessage();
    void onGameEnd(Object* sender, const EventArgs& e);
    void HideCoinMessage();
    // The controls hidden by a crash, back for a revived rider.
    void ShowPlayControls();

    void OnEnable() override;

  protected:
    void OnDestroy() override;
    void DeclareOperations(OperationTable& t) override;
};

}  // namespace tb
