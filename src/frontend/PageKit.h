#pragma once
// Shared pieces of the front-end pages: buttons that click audibly, the icons drawn in code, and
// keyboard navigation of the page on top.
#include <functional>
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Sprite.h"

namespace tb {

class Page;

namespace pagekit {

// Binds a button: the click sound (when the scene has a sound controller), then the action.
void OnClick(ui::Button* button, std::function<void()> action);

// A padlock, closed or open, and the rewarded-video badge, drawn once and shared.
ui::Sprite Padlock(bool open);
ui::Sprite VideoIcon();

}  // namespace pagekit

// Arrow keys move a focus ring over the buttons of the page on top, Enter presses the focused
// one, and Escape runs that page's back action, if it has one.
class KeyboardNav : public Behaviour {
  public:
    struct Layer {
        Page* page = nullptr;
        std::function<void()> back;  // empty: Escape does nothing on this page
    };
    std::vector<Layer> layers;  // later layers lie on top of earlier ones

    void Update() override;
    ui::Button* focused() const { return focused_.get(); }

  private:
    void Focus(ui::Button* b);
    Ref<ui::Button> focused_;
    Page* focusPage_ = nullptr;
    float savedOutline_ = 0;
    Vector4 savedOutlineColor_{0, 0, 0, 0};
};

}  // namespace tb
