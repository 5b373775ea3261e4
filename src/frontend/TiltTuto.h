#pragma once
// The tilt tutorial of the classic level scene, shown on the first three level starts only: its
// panel grows in after a second and the tutorial goes three seconds after the start.
#include "platform/Behaviour.h"
#include "platform/Math.h"

namespace tb {

class GameObject;

class TiltTuto : public Behaviour {
  public:
    static constexpr int kShows = 3;
    GameObject* description = nullptr;
    Vector3 originalScale{1, 1, 1};

    void OnEnable() override;
    void Start() override;

  private:
    bool removed_ = false;
};

}  // namespace tb
