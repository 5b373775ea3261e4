#pragma once
// A data holder of the rivals' side of the classic HUD: shield and magnet times and a brake flag
// of its own, and references to HUD objects. Nothing in the game reads them.
#include "level/GameState.h"
#include "platform/Behaviour.h"

namespace tb {

class Camera;
class GameObject;
class TextMesh;
class Transform;

class UIControl_AI : public Behaviour {
  public:
    static inline float& ShieldTime = GameState::Get().classic.aiShieldTime;
    static inline float& MagnetTime = GameState::Get().classic.aiMagnetTime;
    static inline bool& isBrakesOn = GameState::Get().classic.aiBrakesOn;
    static inline UIControl_AI* Static = nullptr;

    Camera* UICamera = nullptr;
    Transform* nitrousTransform = nullptr;
    Transform* brakeTransform = nullptr;
    TextMesh* coinMessageText = nullptr;
    GameObject* NitrousParticle = nullptr;
    GameObject* TutorialParent = nullptr;

    void Awake() override { Static = this; }

  protected:
    void OnDestroy() override {
        if (Static == this) Static = nullptr;
    }
};

}  // namespace tb
