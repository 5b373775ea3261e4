/*
 * Takes the keys of an open pop-up each frame, drops the arrows and Tab, and sends Enter and
 * Escape to whichever button the pop-up names at that moment, provided Ready accepts it.
 */
#include "rewards/PopUpKeys.h"

#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/ui/Button.h"

namespace tb {

namespace {
// A button that is on screen at (almost) its full size.
bool Ready(ui::Button* b) {
    // The 0.9 limit lets a press count just before the button reaches full size.
    return b && b->isActiveAndEnabled() && b->interactable && b->transform()->localScale().x > 0.9f;
}
void Press(const std::function<ui::Button*()>& which) {
    if (!which) return;
    if (ui::Button* b = which(); Ready(b)) b->Click();
}
}  // namespace

void PopUpKeys::Update() {
    for (const KeyCode k :
         {KeyCode::LeftArrow, KeyCode::RightArrow, KeyCode::UpArrow, KeyCode::DownArrow, KeyCode::Tab})
        Input::UseKeyDown(k);
    if (Input::UseKeyDown(KeyCode::Return)) Press(enter);
    if (Input::UseKeyDown(KeyCode::Escape)) Press(back);
}

}  // namespace tb
