#pragma once
// The finish line of a level. The player crossing it wins when enough rivals were knocked off and
// the finishing position is good enough, and loses otherwise; rivals crossing before the player
// push the position back and are held where they crossed.
#include <vector>

#include "platform/Behaviour.h"
#include "platform/GameObject.h"

namespace tb {

class UIControl;

class MissionComplete : public Behaviour {
  public:
    GameObject* gameMissionComplete = nullptr;
    UIControl* controller = nullptr;

    // After the crossing the bike rides on this long before it is brought to rest.
    static constexpr float kStopDelay = 1.f;

    // The objective test for a level (1..15).
    static bool Cleared(int level, int killed, int rank);

    void OnTriggerEnter(Collider* other) override;

  private:
    void PlayerCrossed(Collider* other, GameObject& bike);
    void RivalCrossed(GameObject& rival);
    Routine StopBike(Ref<GameObject> bike);
    std::vector<Ref<GameObject>> crossed_;
};

}  // namespace tb
