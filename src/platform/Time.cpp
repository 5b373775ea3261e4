/*
 * Zeroes the clocks and frame count and restores normal speed.
 */
#include "platform/Time.h"

namespace tb {
void Time::Reset() {
    delta_ = unscaledDelta_ = time_ = fixedTime_ = unscaledTime_ = levelLoadTime_ = 0;
    scale_ = 1;
    frame_ = 0;
    inFixedStep_ = false;
}
}  // namespace tb
