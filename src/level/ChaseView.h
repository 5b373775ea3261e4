#pragma once
// The level's chase camera as the camera button reaches it. The chase camera (BIKECamera)
// registers itself when it starts, as it sets its own `Static`, and leaves when it goes.
#include "level/Registered.h"

namespace tb {

class Transform;

class ChaseView : public Registered<ChaseView> {
  public:
    // On to the next view.
    virtual void ChangeCamera() = 0;
    // Follows this object from now on.
    virtual void Follow(Transform* target) = 0;

  protected:
    ~ChaseView() = default;
};

}  // namespace tb
