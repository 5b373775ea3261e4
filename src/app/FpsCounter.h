#pragma once
// Shows the frame-rate readout while the player's setting asks for it, in whatever scene is on,
// at the place of that scene where it covers nothing.
#include <string>

#include "frontend/FpsReadout.h"
#include "platform/Engine.h"
#include "platform/Object.h"

namespace tb {

class GameObject;

class FpsCounter final : public EngineSystem {
  public:
    void BeginFrame() override;
    // Where the readout sits in the scene of that name.
    static FpsReadout::Spot SpotFor(const std::string& scene);

  private:
    Ref<GameObject> readout_;
    std::string placedIn_;  // the scene the readout was last placed for
};

}  // namespace tb
