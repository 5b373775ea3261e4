#pragma once
// A rival biker's controller. Like the player's bike it is not driven by wheel physics: every
// frame it sets its body's velocity and position. It steers toward the player when the player
// is roughly alongside and wants to kick (player on its right) or punch (on its left) when close;
// once the player gets ahead it keeps the player's pace for a while, and far behind it bursts
// with nitro. Bumping traffic stops it for a moment; bumping another rival slows both.
#include <vector>

#include "bike/BikeRide.h"
#include "level/RivalRide.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/audio/AudioClip.h"

namespace tb {

class Rigidbody;
struct Collision;

class BIKE_AI : public BikeRide, public RivalRide {
  public:
    static constexpr float kSteer = 0.065f;
    static constexpr float kNitroFactor = 1.8f;
    static constexpr float kNitroSideFactor = 1.5f;
    static constexpr float kBumpSpeed = 1.0f;

    // --- the rival's own fields (the shared ride fields are in BikeRide) ---
    float originalSpeed = 0.f;
    float isDoubleSpeed = 1.0f;  // its own speed multiplier: 1, or kNitroFactor in a burst
    Ref<GameObject> playBike;
    Ref<GameObject> NitrousParticle;
    float smoothX = 0.f;
    Vector3 relativePoint{0, 0, 0};
    bool isPunchActive = false;
    bool isKickActive = false;
    bool isNitrousAvailable = false;
    float isNitrousMovement = 1.f;
    bool isEnemyChasingConstantSpeed = false;
    AudioClipPtr boost;

    // --- operations ---
    void LiveUpdate();
    void playerIFixedUpdate();
    void showNitrousParticle();
    void hideNitrousParticle();
    void ResetSpeed();
    // Its own driving stops (the finish holds a rival that crosses the line).
    void StopDriving() override { setEnabled(false); }
    Routine FindPlayerBike();
    Routine waitGetForConstantSpeed();
    Routine waitGetForNitrous();

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnCollisionEnter(const Collision& c) override;
    void OnCollisionExit(const Collision& c) override;

  protected:
    void DeclareOperations(OperationTable& t) override;

  private:
    Rigidbody* body_ = nullptr;
};

}  // namespace tb
