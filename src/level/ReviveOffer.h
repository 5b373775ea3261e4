#pragma once
// Whether the level may offer the second-chance page after a crash: the advertisement adapter
// (above the front end) fills this while it lives; while it is empty there is no offer and the
// failed page comes at once.
#include <functional>

namespace tb {

struct ReviveOffer {
    static inline std::function<bool()> available;
    static bool Available() { return available && available(); }
};

}  // namespace tb
