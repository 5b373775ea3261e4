#pragma once
// The "ads" object of --report: consent, whether the network started, which formats are loaded,
// how often each was shown, and how the rewarded videos ended.
#include <string>

namespace tb {

struct AdsReport {
    static inline bool initialized = false;
    static void Reset() { initialized = false; }
    static std::string Json();
};

}  // namespace tb
