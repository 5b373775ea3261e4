#pragma once
// Shows the frame-rate readout while the player's setting asks for it, in whatever scene is on.
#include "platform/Engine.h"
#include "platform/Object.h"

namespace tb {

class GameObject;

class FpsCounter final : public EngineSystem {
  public:
    void BeginFrame() override;

  private:
    Ref<GameObject> readout_;
};

}  // namespace tb
