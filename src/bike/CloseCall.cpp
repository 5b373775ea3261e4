/*
 * Rewards a player who passes through the trigger: entry stores the position from which the exit
 * measures its distance.
 */
#include "bike/CloseCall.h"

#include "level/NitrousIndicator.h"
#include "level/UIControl.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/physics/Collider.h"

namespace tb {

namespace {
bool IsPlayer(const Collider* c) {
    return c && c->gameObject()->TagContains("Player");
}
}  // namespace

void CloseCall::OnTriggerEnter(Collider* other) {
    if (!IsPlayer(other)) return;
    entrancePoint = other->transform()->position();
    if (NitrousIndicator::Static) NitrousIndicator::Static->UpdateNitrousDisplay();
}

void CloseCall::OnTriggerExit(Collider* other) {
    if (!IsPlayer(other)) return;
    // Straight-line distance from entry to exit, so turning back out near the entry earns nothing,
    // nor does exactly 20.
    if (glm::distance(other->transform()->position(), entrancePoint) <= kMinDistance) return;
    if (UIControl::Static) UIControl::Static->showCoinAwardMessage();
    log::Debug(" close call added coins ");
}

}  // namespace tb
