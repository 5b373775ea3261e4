/*
 * Moves the partner block along its own forward axis when a player collider enters. justOnce
 * blocks further entries until the delayed SwitchRoadBlocks call clears it, and the end of the
 * ride cancels that call.
 */
#include "track/RoadGenerator.h"

#include <string>

#include "bike/playerBIKEControl.h"
#include "platform/GameObject.h"
#include "platform/physics/Collider.h"

namespace tb {

void RoadGenerator::DeclareOperations(OperationTable& t) {
    // Invoke and CancelInvoke refer to the method by this string, so the three spellings must
    // match.
    t.Add("SwitchRoadBlocks", &RoadGenerator::SwitchRoadBlocks);
}

void RoadGenerator::OnEnable() {
    // Listen drops the handler again when this behaviour is disabled or destroyed.
    Listen(playerBIKEControl::gameEnded,
           [this](Object* sender, const EventArgs& e) { cancelDestroy(sender, e); });
}

void RoadGenerator::cancelDestroy(Object*, const EventArgs&) {
    CancelInvoke("SwitchRoadBlocks");
}

void RoadGenerator::SwitchRoadBlocks() {
    justOnce = false;
}

void RoadGenerator::OnTriggerEnter(Collider* other) {
    if (!other || !other->gameObject()->TagContains("Player") || justOnce) return;
    if (otherRoadBlock) {
        // The counter is shared by all blocks, so names run road1, road2 and on.
        otherRoadBlock->setName("road" + std::to_string(roadBlockCount));
        ++roadBlockCount;
        Transform* t = otherRoadBlock->transform();
        t->setPosition(t->position() + t->forward() * BlockDistance);
    }
    justOnce = true;
    Invoke("SwitchRoadBlocks", 0.5f);
}

}  // namespace tb
