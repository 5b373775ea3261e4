#pragma once
#include <string>

#include "platform/Behaviour.h"
#include "platform/Math.h"

namespace tb {

// Scrolls a texture of one of the object's renderer materials. A second offset is kept running
// for a second texture, but only the first is applied.
class uvscro : public Behaviour {
  public:
    int materialIndex = 0;
    Vector2 uvAnimationRate{1, 0};
    Vector2 uvAnimationRate2{1, 0};
    std::string textureName = "_MainTex";
    std::string textureName2 = "_MainTex";
    Vector2 uvOffset{0, 0};
    Vector2 uvOffset2{0, 0};
    Vector4 depthColor{1, 1, 1, 1};

    void LateUpdate() override;
};

}  // namespace tb
