#pragma once
// The built-in player of the classic screens (--autoplay): on the classic menu it buys the next
// classic bike it can afford (and now and then a nitro refill or a magnet level), rides the best
// bike it owns on the next world and the newest level unlocked there; after the run it goes back
// to the menu from the end-of-run screen. It presses the 3D buttons with the pointer, through the
// input system, so its presses go into a --record file like a player's.
#include <string>

#include "platform/Behaviour.h"
#include "platform/Math.h"

namespace tb {

class Camera;

namespace input {
class InputSystem;
}

class ClassicAutoplay : public Behaviour {
  public:
    Camera* stage = nullptr;
    float stepSeconds = 0.45f;

    static ClassicAutoplay* Current() { return current_; }

    // One frame of the player: true while it has the pointer (the riding autoplay leaves it).
    bool Act(input::InputSystem& input);
    // The button it would press now, or "" (tests read it).
    std::string NextButton();

    void OnEnable() override { current_ = this; }
    void OnDisable() override {
        if (current_ == this) current_ = nullptr;
    }

  private:
    bool Tap(input::InputSystem& input, const std::string& button);
    static inline ClassicAutoplay* current_ = nullptr;
    float wait_ = 0.f;
    bool releasePending_ = false;
    Vector2 at_{0, 0};
    int menuVisits_ = 0;
    bool storeDone_ = false;
    bool inMenu_ = false;
};

}  // namespace tb
