#pragma once
// A 3D text in the world (balances on the older screens, labels). The renderer draws it.
#include <string>

#include "platform/Behaviour.h"
#include "platform/LiveList.h"
#include "platform/Math.h"

namespace tb {

class TextMesh : public Component {
  public:
    std::string text;
    Vector4 color{1, 1, 1, 1};
    float characterSize = 1.f;

  protected:
    void OnEnable() override { LiveList<TextMesh>::Add(this); }
    void OnDisable() override { LiveList<TextMesh>::Remove(this); }
};

}  // namespace tb
