#pragma once
// A bar with a handle whose position is a value from 0 to 1; dragging the bar moves it.
#include <functional>

#include "platform/ui/Interactive.h"

namespace tb::ui {

class RectTransform;

class Scrollbar : public Interactive {
  public:
    enum class Direction { LeftToRight, BottomToTop };
    Direction direction = Direction::LeftToRight;
    RectTransform* handle = nullptr;  // a child laid out along the bar
    float size = 0.2f;                // the handle's share of the bar, 0..1

    float value() const { return value_; }
    void SetValue(float v);  // clamps and notifies
    std::function<void(float)> onValueChanged;

    bool draggable() const override { return true; }
    void OnPointerDown(Vector2 canvasPoint) override;
    void OnDrag(Vector2 canvasDelta, Vector2 canvasPoint) override;

    // Places the handle for the current value.
    void UpdateHandle();

  private:
    void SetFromPoint(Vector2 canvasPoint);
    float value_ = 0;
};

// A horizontal strip of items wider than its viewport; value 0 shows the left end, 1 the right.
class ScrollList : public Interactive {
  public:
    RectTransform* content = nullptr;  // child holding the items, anchored at the left
    Scrollbar* scrollbar = nullptr;    // optional, kept in step both ways
    float itemWidth = 200, spacing = 20, padding = 20;

    // Lays the content's active children out left to right and sizes the content.
    void Rebuild();
    float value() const { return value_; }
    void SetValue(float v);
    // How far the content can move (canvas units); 0 when it fits.
    float ScrollRange() const;

    bool draggable() const override { return true; }
    void OnDrag(Vector2 canvasDelta, Vector2 canvasPoint) override;
    void OnEndDrag() override {}

  private:
    void Apply();
    float value_ = 0;
    bool syncing_ = false;
};

}  // namespace tb::ui
