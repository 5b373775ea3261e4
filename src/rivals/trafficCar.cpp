#include "rivals/trafficCar.h"

#include <vector>

#include "platform/GameObject.h"
#include "platform/physics/Collider.h"

namespace tb {

void trafficCar::EnableAndDisableCollider(bool enable) {
    if (auto* c = gameObject()->GetComponent<Collider>()) c->setEnabled(enable);
}

}  // namespace tb
