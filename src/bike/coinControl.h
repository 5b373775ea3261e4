#pragma once
// A coin on the road: its pick-up volume (widened while the magnet is on), its flight into the
// bike once collected, and its removal when the ride ends.
#include "level/GameState.h"
#include "platform/Behaviour.h"
#include "platform/Math.h"
#include "platform/physics/BoxCollider.h"

namespace tb {

class coinControl : public Behaviour {
  public:
    static constexpr float kFlightStep = 2.f;  // units per frame (times the nitro factor)
    static inline const Vector3 kMagnetSize{9, 9, 9};

    float coinSpeed = 1.f;
    Transform* coinTrans = nullptr;
    static inline int& turnCount = GameState::Get().turnCount;
    Ref<BoxCollider> box;  // the bike removes it when it collects the coin
    Vector3 originalScale{1, 1, 1};
    static inline bool& isONMagetPower = GameState::Get().level.isONMagetPower;
    bool moveToPlayer = false;
    bool moveToCoinTarget = false;
    Transform* thisTrans = nullptr;
    bool isAwaredNitrous = false;
    bool reduceTozero = false;

    void onMagenetPower(Object* sender, const EventArgs& e);
    void offMagenetPower(Object* sender, const EventArgs& e);
    void onGameEnd(Object* sender, const EventArgs& e);
    void resetSize();

    void OnEnable() override;
    void Start() override;
    void Update() override;
};

}  // namespace tb
