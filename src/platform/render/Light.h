#pragma once
// A directional light: it shines along its transform's forward (+z) axis.
#include "platform/Component.h"
#include "platform/LiveList.h"
#include "platform/Math.h"

namespace tb {

class Light : public Component {
  public:
    Vector4 color{1, 0.97f, 0.9f, 1};
    float intensity = 1.f;

  protected:
    void OnEnable() override { LiveList<Light>::Add(this); }
    void OnDisable() override { LiveList<Light>::Remove(this); }
};

}  // namespace tb
