#pragma once
#include <string>

#include "platform/Behaviour.h"
#include "platform/Math.h"
#include "platform/render/Material.h"

namespace tb {

// Scrolls one texture of a material at a steady rate (running water, moving clouds, road glow).
class scrollUv : public Behaviour {
  public:
    Vector2 uvAnimationRate{1, 0};  // texture units per second
    std::string textureName = "_MainTex";
    MaterialPtr mat;  // the object's renderer material when left empty
    Vector2 uvOffset{0, 0};

    void Start() override;
    void LateUpdate() override;
};

}  // namespace tb
