/*
 * Destroys the whole object, not just this component, when it becomes invisible.
 */
#include "track/Destroyer.h"

#include "platform/GameObject.h"

namespace tb {

void Destroyer::OnBecameInvisible() {
    Destroy(gameObject());
}

}  // namespace tb
