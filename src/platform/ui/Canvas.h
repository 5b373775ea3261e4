#pragma once
// The root of a UI: its children are laid out in a 1280 x 720 reference space that is scaled to
// the window, matching its width (0), its height (1) or a blend of the two.
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace tb::ui {

class Canvas : public Component {
  public:
    Vector2 referenceResolution{1280, 720};
    float matchWidthOrHeight = 0.5f;
    int sortingOrder = 0;  // higher canvases draw on top and are hit first

    // Pixels per canvas unit for a surface of w x h pixels (a logarithmic blend, so a screen twice
    // as wide and half as tall keeps the scale at 1 with a match of 0.5).
    float ScaleFactor(int w, int h) const;
    // The canvas's size in its own units for that surface.
    Vector2 Size(int w, int h) const;

    // Live canvases, in the order they went live.
    static const std::vector<Canvas*>& All();

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

// Cuts everything under it to its own rectangle (scrolling strips, masks of pages).
class RectMask2D : public Component {};

// Multiplies the opacity of everything under it; it can also stop its widgets taking input.
class CanvasGroup : public Component {
  public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

}  // namespace tb::ui
