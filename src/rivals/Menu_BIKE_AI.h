#pragma once
// A rival of the classic menu's own ride: it rides straight down the road at its own speed, at
// road height, pays no attention to the player and is only stopped for a moment by traffic. Its
// nitro effect switches the nitro loop of the rival's own sound player with it.
#include "bike/BikeRide.h"
#include "platform/GameObject.h"

namespace tb {

class Rigidbody;
class AISoundController;
struct Collision;

class Menu_BIKE_AI : public BikeRide {
  public:
    static constexpr float kNitroSideFactor = 1.5f;

    float originalSpeed = 0.f;
    float isDoubleSpeed = 1.0f;
    Ref<GameObject> NitrousParticle;
    float smoothX = 0.f;
    bool isNitrousAvailable = false;
    float isNitrousMovement = 1.f;
    bool isEnemyChasingConstantSpeed = false;

    void LiveUpdate();
    void playerIFixedUpdate();
    void showNitrousParticle();
    void hideNitrousParticle();

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnCollisionEnter(const Collision& c) override;
    void OnCollisionExit(const Collision& c) override;

  private:
    void SetBoostLoop(bool on);
    Rigidbody* body_ = nullptr;
};

}  // namespace tb
