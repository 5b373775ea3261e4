#pragma once
#include "platform/Behaviour.h"

namespace tb {

// Marks scenery that travels with a physics body.
class rigidbodyTravel : public Behaviour {};

}  // namespace tb
