#pragma once
#include "level/GameState.h"
#include "platform/Behaviour.h"
#include "platform/Notification.h"

namespace tb {

class GameObject;

// The simpler road recycler: two road blocks leapfrog each other. Riding into this block's
// trigger moves the partner block ahead; the trigger then rests for half a second, and for good
// once the ride has ended.
class RoadGenerator : public Behaviour {
  public:
    bool justOnce = false;
    static inline int& roadBlockCount = GameState::Get().roadBlockCount;
    GameObject* otherRoadBlock = nullptr;
    float BlockDistance = 0;

    void cancelDestroy(Object* sender, const EventArgs& e);
    void SwitchRoadBlocks();

    void OnEnable() override;
    void OnTriggerEnter(Collider* other) override;

  protected:
    void DeclareOperations(OperationTable& t) override;
};

}  // namespace tb
