#pragma once
// A traffic vehicle: drives straight on along the road at its own speed, spins its wheels, stands
// still while the rider is down or the level is won, goes a second after it has fallen behind the
// player out of every camera's view, and goes at once when it runs into another vehicle (both of
// a pair do, which also clears vehicles placed on top of each other).
#include <vector>

#include "level/TrafficVehicle.h"
#include "platform/Behaviour.h"
#include "platform/Math.h"
#include "platform/SpareBlocks.h"

namespace tb {

class Rigidbody;

class trafficCar : public Behaviour, public TrafficVehicle {
  public:
    Transform* thisTrans = nullptr;
    float speed = 0.f;                                                // units per second along +z
    std::vector<Transform*, spare::Allocator<Transform*>> wheelObjs;  // made with each vehicle
    float wheelTurnSpeed = 0.f;  // the wheels turn 2 x this many degrees per second
    bool justOnce = false;

    static constexpr float kRemoveDelay = 1.f;

    void StopCar();
    void EnableAndDisableCollider(bool enable) override;

    void Start() override;
    void Update() override;
    void OnCollisionEnter(const Collision& c) override;
    void OnBecameInvisible() override;

  private:
    Rigidbody* body_ = nullptr;
    bool hasTurn_ = false;
    float lastTurn_ = 0.f;
    Quaternion turnRotation_{1, 0, 0, 0};
};

}  // namespace tb
