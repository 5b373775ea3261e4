#pragma once
// A brake light of the wheel bike: a light intensity (0 dark to 8 full) shown by a lamp model
// whose own material glows with it.
#include "platform/Component.h"

namespace tb {

class MeshRenderer;

class BrakeLight final : public Component {
  public:
    static constexpr float kFull = 8.f;
    MeshRenderer* lamp = nullptr;

    float intensity() const { return intensity_; }
    void setIntensity(float v);

  private:
    float intensity_ = 0;
};

}  // namespace tb
