#pragma once
// A UI text label. The UI layer lays it out and draws it.
#include <string>

#include "platform/Component.h"
#include "platform/Math.h"

namespace tb::ui {

class Text : public Component {
public:
    std::string text;
    Vector4 color{1, 1, 1, 1};
    int fontSize = 32;
};

}  // namespace tb::ui
