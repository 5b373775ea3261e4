#pragma once
// The monetization controller's page hook as the level controller reaches it: the controller
// (above the front end) registers itself here while it lives, and the level tells it when the
// level page opens.
#include "level/Registered.h"

namespace tb {

class LevelPageHook : public Registered<LevelPageHook> {
  public:
    // The level page has opened with this level (numbered from 1).
    virtual void RunInGameActions(int level, int score) = 0;

  protected:
    ~LevelPageHook() = default;
};

}  // namespace tb
