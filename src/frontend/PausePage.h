#pragma once
#include "frontend/Page.h"
#include "platform/Time.h"

namespace tb {

// The pause page: while it is open game time stands still. (Its retry and home buttons and
// counters arrive with the front end.)
class PausePage : public Page {
public:
    void Open() override {
        Page::Open();
        Time::setTimeScale(0.f);
    }
    void Close() override {
        Time::setTimeScale(1.f);
        Page::Close();
    }
};

}  // namespace tb
