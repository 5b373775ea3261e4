#include "platform/audio/AudioClip.h"

#include "platform/Log.h"

namespace tb {

const std::vector<int16_t>& AudioClip::samples() const {
    std::call_once(once_, [this] {
        if (!make_) return;
        samples_ = make_();
        make_ = nullptr;
        // The clip's timing already went by the stated length: a recipe that says otherwise is wrong.
        if (samples_.size() != count_)
            log::Error("---------- sound '{}' came out {} samples long instead of the {} its recipe states",
                       name_, samples_.size(), count_);
    });
    return samples_;
}

bool AudioClip::made() const {
    // Read only where no other thread is making it (the main thread that plays it, or a test).
    return !make_;
}

}  // namespace tb
