#pragma once
// Opens the pause page when the player turns away from a level: the window loses focus or is
// minimised, or the phone sends the game to the background. (The sound goes quiet by itself
// while the game is out of focus and comes back with it; the ride waits on the pause page until
// the player continues.)
#include "platform/Behaviour.h"

namespace tb {

class InGameUIManager;

class FocusPause : public Behaviour {
  public:
    // Whether the pause page may open now: not over a result or second-chance page, which have
    // buttons of their own, and not while it is already open.
    static bool CanPause(const InGameUIManager& level);

  protected:
    void OnEnable() override;
};

}  // namespace tb
