#pragma once
// A 3D text in the world (balances on the older screens, labels). The renderer draws it.
#include <string>

#include "platform/Behaviour.h"
#include "platform/Math.h"

namespace tb {

class TextMesh : public Component {
public:
    std::string text;
    Vector4 color{1, 1, 1, 1};
    float characterSize = 1.f;
};

}  // namespace tb
