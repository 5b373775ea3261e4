/*
 * Shared riding steps for a bike: BeginRide puts it in a static list and OnDestroy takes it out,
 * while the other methods paint it, turn its wheels and hold its position. The nitro methods only
 * choose the rear's target rotation; it takes repeated EaseRear calls to get there. thisTrans is
 * null until BeginRide has run.
 */
#include "bike/BikeRide.h"

#include <algorithm>

#include "bike/RiderRig.h"
#include "platform/Random.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"

namespace tb {

float BikeRide::PullTowardFullLock(float steer, float dt) {
    // Clamped so a long frame cannot overshoot full lock. With steer 0.6 and dt 0.03, k is 0.005
    // and the result 0.602; exactly 0.5 stays put.
    const float k = mathf::Clamp01(dt / 6.f);
    if (steer < -0.5f)
        steer += (-1.f - steer) * k;
    else if (steer > 0.5f)
        steer += (1.f - steer) * k;
    return steer;
}

namespace {
std::vector<BikeRide*>& Listed() {
    static std::vector<BikeRide*> all;
    return all;
}
}  // namespace

const std::vector<BikeRide*>& BikeRide::All() {
    return Listed();
}

void BikeRide::BeginRide() {
    rotateDir = Random::Range(-4, 4) > 0 ? 1.f : -1.f;
    thisTrans = transform();
    // The search keeps a bike that begins its ride again from being listed twice.
    if (std::find(Listed().begin(), Listed().end(), this) == Listed().end()) Listed().push_back(this);
}

void BikeRide::OnDestroy() {
    std::erase(Listed(), this);
}

void BikeRide::PaintBike(size_t index) {
    // Each list is checked by itself, so a short one leaves only its own part unchanged.
    if (Bike && index < AllBikeMat.size()) Bike->setSharedMaterial(AllBikeMat[index]);
    if (Biker && index < AllBikerMat.size()) PaintRider(*Biker, AllBikerMat[index]);
    if (carBody && index < AllBikeShapes.size())
        models::ShapeBike(carBody->gameObject(), AllBikeShapes[index]);
}

void BikeRide::ShowNitroEffect() {
    if (particleParent) particleParent->SetActive(true);
    isUsingNitrous = true;
    back_currentRotation = Back_RotationTarget;
}

void BikeRide::HideNitroEffect() {
    if (particleParent) particleParent->SetActive(false);
    isUsingNitrous = false;
    back_currentRotation = IdentityRotation();
}

void BikeRide::EaseRear() {
    if (backAnchor)
        backAnchor->setLocalRotation(Nlerp(backAnchor->localRotation(), back_currentRotation, 0.1f));
}

void BikeRide::SpinWheels(float dt) {
    // One turn for both wheels, applied in each wheel's own space as Rotate applies it.
    const Quaternion turn = EulerToQuaternion({-wheelSpeed * dt, 0, 0});
    for (Transform* wheel : wheelObjs)
        if (wheel) wheel->setLocalRotation(wheel->localRotation() * turn);
}

void BikeRide::HoldOnRoad(Rigidbody& body) const {
    const Vector3 p = body.position();
    // With no limits both bounds equal the current x, so only the height changes.
    const float minX = limits.size() > 0 ? limits[0] : p.x;
    const float maxX = limits.size() > 1 ? limits[1] : p.x;
    body.setPosition({mathf::Clamp(p.x, minX, maxX), kRideHeight, p.z});
}

}  // namespace tb
