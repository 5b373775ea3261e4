#pragma once
// The finish of a classic run: the player riding through it completes the run (the classic
// level controller opens the next level of the world and the end-of-run page); the bike rolls
// on for a moment and is brought to rest. Rivals pass through it.
#include "platform/Behaviour.h"

namespace tb {

class RunFinish : public Behaviour {
  public:
    static constexpr float kStopDelay = 1.f;

    void OnTriggerEnter(Collider* other) override;
    bool crossed() const { return crossed_; }

  private:
    Routine StopBike(Ref<GameObject> bike);
    bool crossed_ = false;
};

}  // namespace tb
