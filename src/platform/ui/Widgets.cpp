// Behaviour of the interactive widgets and the canvas scale.
#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Scrollbar.h"

namespace tb::ui {

// Blends the width and height ratios as logarithms, so a half-way match gives their geometric
// mean. A 1600x600 surface against an 800x600 reference has ratios 2 and 1; match 0.5 gives 2^0.5,
// about 1.41. The lower bounds of 1 keep log2 away from zero and negative sizes.
float Canvas::ScaleFactor(int w, int h) const {
    const float lw = std::log2(std::max(1, w) / std::max(1.f, referenceResolution.x));
    const float lh = std::log2(std::max(1, h) / std::max(1.f, referenceResolution.y));
    const float m = std::clamp(matchWidthOrHeight, 0.f, 1.f);
    return std::exp2(lw + (lh - lw) * m);
}

Vector2 Canvas::Size(int w, int h) const {
    const float s = ScaleFactor(w, h);
    return {static_cast<float>(std::max(1, w)) / s, static_cast<float>(std::max(1, h)) / s};
}

namespace {
// Built on first call, so a canvas can register without depending on the order in which globals
// are initialised.
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> r;
    return r;
}
}  // namespace

const std::vector<Canvas*>& Canvas::All() {
    return Registry();
}
void Canvas::OnEnable() {
    // The search keeps a canvas listed once even if it is enabled twice.
    if (std::find(Registry().begin(), Registry().end(), this) == Registry().end()) Registry().push_back(this);
}
void Canvas::OnDisable() {
    std::erase(Registry(), this);
}
void Canvas::OnDestroy() {
    // The registry holds plain pointers, so a canvas must leave it before it dies; erasing one
    // that has already left does nothing.
    std::erase(Registry(), this);
}

// ---------------------------------------------------------------------------------------------

Image* Button::Target() const {
    return targetGraphic ? targetGraphic : GetComponent<Image>();
}

void Button::OnPointerDown(Vector2) {
    RefreshLook();
}
void Button::OnPointerUp(bool) {
    RefreshLook();
}

void Button::OnClick() {
    // A listener may destroy or rebuild the page (and this button's listeners with it).
    const auto listeners = onClick;
    for (const auto& f : listeners) {
        // Caught per listener, so one that throws is logged and the later ones still run.
        try {
            if (f) f();
        } catch (const std::exception& e) {
            log::Error("---------- a click on '{}' failed: {}", name(), e.what());
        }
    }
}

void Button::RefreshLook() {
    Image* img = Target();
    const bool down = pressed() && interactable;
    if (img) {
        img->tint = !interactable ? disabledColor : (down ? pressedColor : normalColor);
        if (pressedSprite) {
            // A held normalSprite_ also marks the swap as done. Without that test, a second
            // refresh while down would save the pressed sprite as the normal one.
            if (down && !normalSprite_) {
                normalSprite_ = img->sprite;
                img->sprite = *pressedSprite;
            } else if (!down && normalSprite_) {
                img->sprite = *normalSprite_;
                normalSprite_.reset();
            }
        }
    }
    // Scales only when the state flips, so repeated refreshes don't compound. With pressedScale
    // 0.8 a scale of 1 goes to 0.8 and back to 1 on release; pressedScale must be non-zero and
    // stay the same in between.
    if (down != squeezed_) {
        Transform* t = transform();
        const Vector3 s = t->localScale();
        const float k = down ? pressedScale : 1.f / pressedScale;
        t->setLocalScale({s.x * k, s.y * k, s.z});
        squeezed_ = down;
    }
}

// ---------------------------------------------------------------------------------------------

void Scrollbar::SetValue(float v) {
    // std::clamp lets NaN through, hence the finite test first; infinities also become 0.
    v = std::clamp(std::isfinite(v) ? v : 0.f, 0.f, 1.f);
    const bool changed = v != value_;
    value_ = v;
    // Done even when the value is unchanged, because ScrollList::Apply may just have altered size.
    UpdateHandle();
    if (changed && onValueChanged) onValueChanged(value_);
}

void Scrollbar::UpdateHandle() {
    if (!handle) return;
    const float s = std::clamp(size, 0.f, 1.f);
    const float lo = (1 - s) * value_;
    if (direction == Direction::LeftToRight) {
        handle->anchorMin = {lo, 0};
        handle->anchorMax = {lo + s, 1};
    } else {
        handle->anchorMin = {0, lo};
        handle->anchorMax = {1, lo + s};
    }
    handle->sizeDelta = {0, 0};
    handle->setAnchoredPosition({0, 0});
}

// Inverse of UpdateHandle: finds the value that centres the handle on the point. On a track 200
// long with size 0.25, travel is 150, and a point 100 along gives (100 - 25) / 150 = 0.5. Points
// nearer an end than half a handle fall outside 0..1 and SetValue clamps them.
void Scrollbar::SetFromPoint(Vector2 p) {
    auto* rt = GetComponent<RectTransform>();
    if (!rt) return;
    const Rect& r = rt->rect();
    const float s = std::clamp(size, 0.f, 1.f);
    const bool horizontal = direction == Direction::LeftToRight;
    const float len = horizontal ? r.width() : r.height();
    const float along = horizontal ? p.x - r.xMin : p.y - r.yMin;
    const float travel = len * (1 - s);
    // A handle as long as the track has nowhere to go, and the division below needs a positive
    // travel.
    if (travel <= 0) return;
    SetValue((along - len * s * 0.5f) / travel);
}

void Scrollbar::OnPointerDown(Vector2 p) {
    SetFromPoint(p);
}
void Scrollbar::OnDrag(Vector2, Vector2 p) {
    SetFromPoint(p);
}

// ---------------------------------------------------------------------------------------------

void ScrollList::Rebuild() {
    if (!content) return;
    float x = padding;
    for (Transform* c : content->transform()->children()) {
        // Inactive items take no slot, so they leave no gap.
        if (!c->gameObject()->activeSelf()) continue;
        auto* rt = c->GetComponent<RectTransform>();
        if (!rt) continue;
        rt->anchorMin = {0, 0.5f};
        rt->anchorMax = {0, 0.5f};
        rt->pivot = {0, 0.5f};
        rt->sizeDelta.x = itemWidth;
        rt->setAnchoredPosition({x, 0});
        x += itemWidth + spacing;
    }
    content->anchorMin = {0, 0};
    content->anchorMax = {0, 1};
    content->pivot = {0, 0.5f};
    // Drops the spacing added after the last item and adds the right padding. Three items of 100
    // with spacing 10 and padding 20 leave x at 350, so the width is 360.
    content->sizeDelta = {x - spacing + padding, 0};
    Apply();
}

// How far the content overhangs the view, or 0 when it fits. sizeDelta.x serves as the content's
// width because Rebuild sets both horizontal anchors to 0.
float ScrollList::ScrollRange() const {
    auto* rt = GetComponent<RectTransform>();
    if (!rt || !content) return 0;
    return std::max(0.f, content->sizeDelta.x - rt->rect().width());
}

void ScrollList::SetValue(float v) {
    value_ = std::clamp(std::isfinite(v) ? v : 0.f, 0.f, 1.f);
    Apply();
}

void ScrollList::Apply() {
    if (content) content->setAnchoredPosition({-ScrollRange() * value_, 0});
    // The scrollbar's onValueChanged may lead back into SetValue here; syncing_ ends that loop
    // after the content has moved.
    if (scrollbar && !syncing_) {
        syncing_ = true;
        auto* rt = GetComponent<RectTransform>();
        // The handle shows the visible share: a view of 300 over content of 1200 gives 0.25. Size
        // is set before SetValue, which uses it to place the handle.
        if (rt && content && content->sizeDelta.x > 0)
            scrollbar->size = std::clamp(rt->rect().width() / content->sizeDelta.x, 0.05f, 1.f);
        scrollbar->SetValue(value_);
        syncing_ = false;
    }
}

void ScrollList::OnDrag(Vector2 delta, Vector2) {
    const float range = ScrollRange();
    if (range <= 0) return;
    // Dividing by the range makes the content follow the pointer one to one: with range 900, a
    // drag of -90 adds 0.1, which moves the content 90 to the left.
    SetValue(value_ - delta.x / range);
}

}  // namespace tb::ui
