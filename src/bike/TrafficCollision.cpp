#include "bike/TrafficCollision.h"

#include "bike/playerBIKEControl.h"
#include "level/NitrousIndicator.h"
#include "level/UIControl.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/physics/Collision.h"

namespace tb {

namespace {
bool NitroOn() {
    return NitrousIndicator::Static && NitrousIndicator::Static->isNitrousOn;
}
}  // namespace

void TrafficCollision::OnCollisionEnter(const Collision& c) {
    if (!c.gameObject || !c.gameObject->TagContains("trafficCar")) return;
    UIControl::isBrakesOn = true;
    if (NitroOn()) playerBIKEControl::isDoubleSpeed = 1.f;
}

void TrafficCollision::OnCollisionExit(const Collision& c) {
    log::Debug("No longer in contact with {}", c.gameObject ? c.gameObject->name() : std::string());
    UIControl::isBrakesOn = false;
    if (NitroOn()) playerBIKEControl::isDoubleSpeed = NitrousIndicator::kBoostFactor;
}

}  // namespace tb
