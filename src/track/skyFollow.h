#pragma once
#include "platform/Behaviour.h"
#include "platform/Math.h"

namespace tb {

// Keeps the sky (or any far backdrop) level with the player along the road, at a fixed height;
// it stands still once the ride is over.
class skyFollow : public Behaviour {
  public:
    Transform* targetTrans = nullptr;
    Transform* thisTransform = nullptr;
    Vector3 offset{0, 0, 0};
    bool justOnce = false;
    float speed = 0.2f;

    void Start() override;
    void LateUpdate() override;
};

}  // namespace tb
