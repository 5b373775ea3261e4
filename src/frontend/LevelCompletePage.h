#pragma once
#include "frontend/Page.h"

namespace tb {

// The level-complete page. For now the panel and the running score since the process started;
// its fill, rewards and buttons arrive with the front end.
class LevelCompletePage : public Page {
public:
    static inline int TotalScore = 0;
};

}  // namespace tb
