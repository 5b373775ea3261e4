#pragma once
// The nitro display. For now only its process-wide charges, lock and singleton.
#include "platform/Behaviour.h"

namespace tb {

class NitrousIndicator : public Behaviour {
public:
    static inline float NitrousCount = 0.f;
    static inline bool isOnce = false;
    static inline NitrousIndicator* Static = nullptr;
};

}  // namespace tb
