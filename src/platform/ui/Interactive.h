#pragma once
// A widget that answers the pointer: the UI sends the press, release, click and drag of the
// top-most hit to the nearest Interactive at or above the hit widget.
#include "platform/Component.h"
#include "platform/Math.h"

namespace tb::ui {

class Interactive : public Component {
  public:
    bool interactable = true;

    virtual void OnPointerDown(Vector2 canvasPoint) {}
    virtual void OnPointerUp(bool stillOver) {}
    virtual void OnClick() {}
    // Dragging takes the pointer from clicks once it moves a few units.
    virtual bool draggable() const { return false; }
    virtual void OnDrag(Vector2 canvasDelta, Vector2 canvasPoint) {}
    virtual void OnEndDrag() {}
    bool pressed() const { return pressed_; }

  private:
    friend class UiSystem;
    bool pressed_ = false;
};

}  // namespace tb::ui
