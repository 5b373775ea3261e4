#pragma once
// A traffic vehicle. For now what the level controller needs of it: switching its collision
// volume off while the resume offer is up, and back on after a revival. Driving, wheels and
// removal arrive with traffic.
#include "platform/Behaviour.h"

namespace tb {

class trafficCar : public Behaviour {
public:
    void EnableAndDisableCollider(bool enable);
};

}  // namespace tb
