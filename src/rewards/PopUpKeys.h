#pragma once
// The keys of a reward pop-up while it is up: Enter (a controller's A) presses its main button
// once that button has grown in, Escape (B) its way out. Both are taken, so the page under the
// pop-up does not act on them as well.
#include <functional>

#include "platform/Behaviour.h"

namespace tb {

namespace ui {
class Button;
}

class PopUpKeys : public Behaviour {
  public:
    // Where each key goes now (empty: the key is still taken, and does nothing).
    std::function<ui::Button*()> enter;
    std::function<ui::Button*()> back;

    void Update() override;
};

}  // namespace tb
