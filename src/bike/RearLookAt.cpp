#include "bike/RearLookAt.h"

#include "platform/Transform.h"

namespace tb {

void RearLookAt::Update() {
    if (!target) return;
    transform()->setLocalRotation(LookRotation(transform()->localPosition() - target->localPosition()));
}

}  // namespace tb
