#pragma once
#include "platform/Behaviour.h"

namespace tb {

// Marks roadside scenery that never moves.
class sideStaticObjects : public Behaviour {};

}  // namespace tb
