#include "frontend/PageKit.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "frontend/SoundController.h"
#include "level/Page.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Screen.h"
#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace tb {

namespace pagekit {

void OnClick(ui::Button* button, std::function<void()> action) {
    if (!button) return;
    button->AddListener([action = std::move(action)] {
        // Looked up at each click, so a sound controller created after the binding is heard too.
        if (SoundController::Static) SoundController::Static->PlayClickSound();
        if (action) action();
    });
}

namespace {

// Coverage of a shape given by its signed distance (negative inside), smoothed over a pixel.
float Cover(float d) {
    // On the edge d = 0 gives 0.5; half a pixel inside gives 1 and half a pixel outside gives 0.
    return std::clamp(0.5f - d, 0.f, 1.f);
}

// Measures to a box shrunk by r, then takes r off, which rounds the corners. For the lock's body,
// (52, 42) gives qx = 5 and qy = -10, so 5 - 5 = 0: on the edge.
float RoundRect(float x, float y, float cx, float cy, float hw, float hh, float r) {
    const float qx = std::fabs(x - cx) - hw + r, qy = std::fabs(y - cy) - hh + r;
    const float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.f) - r;
}

float Ring(float x, float y, float cx, float cy, float radius, float thick) {
    const float d = std::hypot(x - cx, y - cy) - radius;
    // The band lies half on each side of the radius: 12 with thickness 6 covers 9 to 15.
    return std::fabs(d) - thick * 0.5f;
}

using Shader = float (*)(float x, float y);  // coverage 0..1 at a pixel of a 64 x 64 picture

std::shared_ptr<Texture> Draw(Shader f, const char* name) {
    auto t = std::make_shared<Texture>(64, 64);
    t->repeat = false;
    t->name = name;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // Samples at the pixel's centre. The shape goes into the alpha of a white pixel, which
            // leaves the colour to the image's tint.
            const float a = f(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            t->SetPixel(x, y, {1, 1, 1, a});
        }
    t->MarkChanged();
    return t;
}

float ClosedLock(float x, float y) {
    const float body = Cover(RoundRect(x, y, 32, 42, 20, 15, 5));
    // The shackle: the upper half of a ring standing on the body.
    const float shackle = y < 28 ? Cover(Ring(x, y, 32, 24, 12, 6)) : 0.f;
    // A round keyhole with a slot below it. The two overlap, so the sum is capped at 1 before it
    // is cut from the body.
    const float hole =
        Cover(std::hypot(x - 32, y - 40) - 4) + (std::fabs(x - 32) < 2 && y > 40 && y < 49 ? 1.f : 0.f);
    return std::clamp(std::max(body, shackle) - std::min(hole, 1.f) * body, 0.f, 1.f);
}

float OpenLock(float x, float y) {
    const float body = Cover(RoundRect(x, y, 32, 42, 20, 15, 5));
    // Shackle swung open: lifted and to the left.
    const float shackle = y < 22 ? Cover(Ring(x, y, 22, 18, 12, 6)) : (x > 7 && x < 13 && y < 28 ? 1.f : 0.f);
    const float hole =
        Cover(std::hypot(x - 32, y - 40) - 4) + (std::fabs(x - 32) < 2 && y > 40 && y < 49 ? 1.f : 0.f);
    return std::clamp(std::max(body, shackle) - std::min(hole, 1.f) * body, 0.f, 1.f);
}

float Video(float x, float y) {
    const float frame = Cover(RoundRect(x, y, 28, 32, 22, 17, 6));
    // A play triangle cut out of the screen, and the camera's lens on the right.
    const float tx = x - 22, ty = std::fabs(y - 32);
    // Half the height is 14 * 0.62 = 8.68 at the left edge and shrinks to nothing at x = 36, so it
    // points right.
    const float tri = (tx > 0 && tx < 14 && ty < (14 - tx) * 0.62f) ? 1.f : 0.f;
    const float lens = (x > 52 && x < 62 && std::fabs(y - 32) < 4 + (x - 52) * 0.8f) ? 1.f : 0.f;
    return std::clamp(std::max(frame - tri, lens), 0.f, 1.f);
}

}  // namespace

ui::Sprite Padlock(bool open) {
    // The first call draws both pictures, whichever is asked for; later calls reuse the textures.
    static const auto closed = Draw(ClosedLock, "padlock");
    static const auto opened = Draw(OpenLock, "padlock-open");
    return ui::Sprite::FromTexture(open ? opened : closed);
}

ui::Sprite VideoIcon() {
    static const auto video = Draw(Video, "video");
    return ui::Sprite::FromTexture(video);
}

}  // namespace pagekit

namespace {

// Where a button stands on screen: its laid-out centre (pixels, y up) once the interface has been
// laid out, since a button anchored to a corner or an edge keeps only its offset from that anchor
// in its own position; its position otherwise.
Vector2 CentreOf(const ui::Button* b, const std::vector<ui::UiNode>* nodes) {
    if (nodes)
        for (const ui::UiNode& n : *nodes)
            if (n.object == b->gameObject()) return n.toPixels.Apply(n.rect.center());
    const Vector3 p = b->transform()->position();
    return {p.x, p.y};
}

// The usable buttons of a page, top to bottom and left to right as they stand on screen. A button
// without a face to draw the focus ring on (a bare picture) stays out: a focus the player cannot
// see would send Enter somewhere unseen. Such buttons are still there for the pointer.
std::vector<ui::Button*> ButtonsOf(Page* page) {
    std::vector<ui::Button*> all;
    page->gameObject()->GetComponentsInChildren(all);
    std::erase_if(all, [](ui::Button* b) {
        return !b->interactable || !b->isActiveAndEnabled() || !b->GetComponent<ui::Image>();
    });
    const ui::UiSystem* system = ui::UiSystem::instance();
    const std::vector<ui::UiNode>* nodes = system && !system->nodes().empty() ? &system->nodes() : nullptr;
    std::vector<std::pair<ui::Button*, Vector2>> placed;
    placed.reserve(all.size());
    for (ui::Button* b : all) placed.emplace_back(b, CentreOf(b, nodes));
    std::stable_sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) {
        const Vector2 pa = a.second, pb = b.second;
        if (std::fabs(pa.y - pb.y) > 30.f) return pa.y > pb.y;
        return pa.x < pb.x;
    });
    for (size_t i = 0; i < placed.size(); ++i) all[i] = placed[i].first;
    return all;
}

// Whether something on a canvas drawn above the page's own takes the pointer at the middle of the
// screen: a pop-up over the pages (an advertisement, a reward, a prompt), which handles its own
// keys. The page beneath must not be pressed through it.
bool CoveredFromAbove(const Page* page) {
    ui::UiSystem* system = ui::UiSystem::instance();
    const auto* own = page->gameObject()->GetComponentInParent<ui::Canvas>();
    if (!system || !own) return false;
    GameObject* hit = system->Raycast({Screen::width() * 0.5f, Screen::height() * 0.5f});
    const auto* over = hit ? hit->GetComponentInParent<ui::Canvas>() : nullptr;
    return over && over != own && over->sortingOrder > own->sortingOrder;
}

}  // namespace

void KeyboardNav::Focus(ui::Button* b) {
    // The old outline is given back before the new one is saved. Otherwise focusing the same
    // button again would save the highlight as its normal look.
    if (ui::Button* old = focused_.get())
        if (auto* img = old->GetComponent<ui::Image>()) {
            img->outlineWidth = savedOutline_;
            img->outlineColor = savedOutlineColor_;
        }
    focused_ = b;
    if (!b) return;
    if (auto* img = b->GetComponent<ui::Image>()) {
        savedOutline_ = img->outlineWidth;
        savedOutlineColor_ = img->outlineColor;
        img->outlineWidth = 6;
        img->outlineColor = {1.f, 0.92f, 0.35f, 1};
    }
}

void KeyboardNav::Update() {
    const Layer* top = nullptr;
    for (const Layer& l : layers)
        if (l.page && l.page->isOpen()) top = &l;
    if (!top) {
        Focus(nullptr);
        return;
    }
    if (top->page != focusPage_) {
        Focus(nullptr);
        focusPage_ = top->page;
    }
    const bool back = top->back && Input::GetKeyDown(KeyCode::Escape);
    const bool next = Input::GetKeyDown(KeyCode::RightArrow) || Input::GetKeyDown(KeyCode::DownArrow) ||
                      Input::GetKeyDown(KeyCode::Tab);
    const bool prev = Input::GetKeyDown(KeyCode::LeftArrow) || Input::GetKeyDown(KeyCode::UpArrow);
    const bool press = Input::GetKeyDown(KeyCode::Return);
    if (!back && !next && !prev && !press) {
        if (focused_ && !focused_->isActiveAndEnabled()) Focus(nullptr);
        return;
    }
    // Only a key asks anything of the page, so only then is the screen looked at for a pop-up.
    if (CoveredFromAbove(top->page)) return;
    // The page takes the back press, so nothing later in the frame (the exit prompt) sees it.
    if (back) {
        Input::UseKeyDown(KeyCode::Escape);
        top->back();
        return;
    }
    const std::vector<ui::Button*> buttons = ButtonsOf(top->page);
    if (buttons.empty()) return;
    auto at = std::find(buttons.begin(), buttons.end(), focused_.get());
    if (press) {
        if (at != buttons.end()) (*at)->Click();
        return;
    }
    const auto n = static_cast<long>(buttons.size());
    long i = at == buttons.end() ? (next ? -1 : 0) : at - buttons.begin();
    i = ((i + (next ? 1 : -1)) % n + n) % n;
    Focus(buttons[static_cast<size_t>(i)]);
}

}  // namespace tb
