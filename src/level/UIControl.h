#pragma once
// The older HUD. For now only the attack, lean and brake flags and its singleton.
#include "platform/Behaviour.h"

namespace tb {

class UIControl : public Behaviour {
public:
    static inline bool isPunchActive = false;
    static inline bool isRightPunchActive = false;
    static inline bool isKickActive = false;
    static inline bool isLeftKickActive = false;
    static inline bool isLeft = false;
    static inline bool isRight = false;
    static inline bool isBrakesOn = false;
    static inline UIControl* Static = nullptr;
};

}  // namespace tb
