#pragma once
// The ride core of the player's bike controller (playerBIKEControl) and a rival's (BIKE_AI).
// Neither bike is driven by wheel physics: every frame its controller sets the body's velocity,
// holds it at the riding height between its lateral limits, spins the wheels and leans the model.
// What both do the same way is here: the fields they share, the bike's and rider's paints, the
// nitro effect with the rear lifting, the wheels, the hold on the road and the pull of a steer
// toward full lock.
#include <cstdint>
#include <vector>

#include "content/Models.h"
#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/render/Material.h"

namespace tb {

class MeshRenderer;
class Rigidbody;

enum class playerstates : int32_t { playerLive = 0, Playerdead = 1 };

class BikeRide : public Behaviour {
  public:
    // The pinned height of the bike's root above the road.
    static constexpr float kRideHeight = 3.05f;

    // --- the fields both controllers declare, in their shared order ---
    float turnSpeed = 1.f;
    float carSpeed = 0.f;
    float tilt = 1.f;
    std::vector<float> limits;  // the lowest and highest x
    Transform* carBody = nullptr;
    std::vector<Transform*> wheelObjs;
    float wheelSpeed = 0.f;
    float magnetPowerTime = 3.0f;
    float nextFire = 0.f;
    Transform* thisTrans = nullptr;
    Ref<GameObject> particleParent;  // the nitro flame: the last child with "Effect" in its name
    Transform* frontAnchor = nullptr;
    Transform* backAnchor = nullptr;
    bool isbikefalldown = true;
    Quaternion Back_RotationTarget{1, 0, 0, 0};
    Quaternion back_currentRotation{1, 0, 0, 0};
    float brakeSpeed = 1.f;
    playerstates currentState = playerstates::playerLive;
    float speedSaved = 0.f;
    bool collisionOccur = false;
    std::vector<MaterialPtr> AllBikeMat;
    std::vector<MaterialPtr> AllBikerMat;
    // The body shape drawn with the paints of the same index (a rival's kinds); none: the bike
    // keeps the shape it was built with.
    std::vector<models::BikeKind> AllBikeShapes;
    MeshRenderer* Bike = nullptr;
    MeshRenderer* Biker = nullptr;
    float rotateDir = 1.f;  // which way a crash throws the rear part
    bool isUsingNitrous = false;

    // A steer pulled toward full lock once past half: over a frame of `dt` seconds it covers
    // dt / 6 of what is left (the steer of a tilted phone, or a rival's steer at a player).
    static float PullTowardFullLock(float steer, float dt);

    // Every bike on the road since it was first enabled, until it is destroyed, whether its
    // controller still runs or not (a rival held at the line, one knocked off).
    static const std::vector<BikeRide*>& All();

  protected:
    // When enabled: the crash direction is drawn, the transform taken and the bike listed.
    void BeginRide();
    void OnDestroy() override;
    // Paints the bike and its rider with the paints of entry `index`, where there are any.
    void PaintBike(size_t index);
    // The nitro effect: the flame on and the rear lifting to Back_RotationTarget, or the flame off
    // and the rear easing back.
    void ShowNitroEffect();
    void HideNitroEffect();
    // The rear eases a tenth of the way to its target each frame.
    void EaseRear();
    void SpinWheels(float dt);
    // Back at the riding height and inside the lateral limits.
    void HoldOnRoad(Rigidbody& body) const;
    // Forward speed, with the speed multiplier given.
    float ForwardSpeed(float doubleSpeed) const { return carSpeed * doubleSpeed / brakeSpeed * turnSpeed; }
};

}  // namespace tb
