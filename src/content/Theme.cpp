/*
 * Builds the game's UI widgets from style records: small look functions turn colours and sizes
 * into a BoxStyle or TextStyle, and the public builders place boxes and texts with them. A widget
 * is a little tree of GameObjects, and a builder returns the part its caller will go on to change,
 * such as the amount's text or the bar's fill. The one shared state is a count of live CachedLook
 * scopes. While it is above zero, boxes made through Box keep their look as a picture, and Layer
 * adds their inner boxes to that picture. The scope therefore has to be open before a widget is
 * built.
 */
#include "content/Theme.h"

#include <algorithm>

#include "content/CachedBox.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"

namespace tb::ui::theme {

namespace {

Vector4 Lighter(Vector4 c, float k) {
    return {c.x + (1 - c.x) * k, c.y + (1 - c.y) * k, c.z + (1 - c.z) * k, c.w};
}

struct Colours {
    Vector4 top, bottom, edge;
};
Colours ColoursOf(ButtonStyle s) {
    switch (s) {
        case ButtonStyle::Primary:
            return {kOrange, kOrangeDeep, {0.55f, 0.18f, 0.02f, 1}};
        case ButtonStyle::Secondary:
            return {kBlue, kBlueDeep, {0.05f, 0.16f, 0.50f, 1}};
        case ButtonStyle::Success:
            return {kGreen, kGreenDeep, {0.04f, 0.35f, 0.12f, 1}};
        case ButtonStyle::Danger:
            return {kRed, kRedDeep, {0.42f, 0.05f, 0.08f, 1}};
        case ButtonStyle::Dark:
            // Dark leaves the switch for the return below, which also catches a value outside the
            // enum.
            break;
    }
    return {{0.22f, 0.25f, 0.38f, 0.95f}, {0.12f, 0.14f, 0.24f, 0.95f}, {1, 1, 1, 0.18f}};
}

// A glossy rounded panel lit from above, with a faint edge and a soft shadow under it.
BoxStyle PanelLook(Vector4 color, float radius) {
    BoxStyle s;
    s.sprite = Sprite::Rounded(radius);
    s.color = color;
    // The gradient is a factor on `color`, not a colour of its own: red at the bottom is 0.82 of
    // red at the top.
    s.gradientBottom = {0.82f, 0.82f, 0.86f, 1};
    s.outlineWidth = 2;
    s.outlineColor = kPanelEdge;
    s.shadowSize = 18;
    s.shadowOffset = {0, -8};
    s.shadowColor = {0, 0, 0, 0.35f};
    return s;
}

// A pill in the style's two colours, shading from top to bottom, with a darker edge.
BoxStyle ButtonFace(ButtonStyle style, const Vector2& size) {
    const Colours c = ColoursOf(style);
    BoxStyle s;
    // A radius of half the height turns the short ends into half circles.
    s.sprite = Sprite::Rounded(size.y * 0.5f);
    s.color = Lighter(c.top, 0.05f);
    // Dividing gives the factor that leads from the top colour to the bottom one: Primary's green
    // is 0.33 / 0.56 = 0.59. The 0.01 floor avoids dividing by a zero channel. As `color` was
    // lightened first, the bottom ends slightly lighter than c.bottom.
    s.gradientBottom = {c.bottom.x / std::max(0.01f, c.top.x), c.bottom.y / std::max(0.01f, c.top.y),
                        c.bottom.z / std::max(0.01f, c.top.z), 1};
    s.outlineWidth = 3;
    s.outlineColor = c.edge;
    s.shadowSize = 14;
    s.shadowOffset = {0, -7};
    s.shadowColor = {0, 0, 0, 0.4f};
    return s;
}

// The highlight across the top half of a button.
BoxStyle Gloss(float height) {
    BoxStyle s;
    // 0.19 is half of the 0.38 of the height that MakeButton gives the gloss, so the gloss has
    // round ends too.
    s.sprite = Sprite::Rounded(height * 0.19f);
    s.color = {1, 1, 1, 0.22f};
    s.gradientBottom = {1, 1, 1, 0.2f};
    // The gloss lies over the button's face and must not take the pointer from it.
    s.raycastTarget = false;
    return s;
}

// A count and not a flag, so that when a nested scope ends the outer one stays in force.
int cachedLooks = 0;  // CachedLook scopes alive

// A placed box in `style`; under a CachedLook one that keeps its look as a picture.
Image* Box(Transform* parent, const std::string& name, const Place& at, const BoxStyle& style) {
    if (cachedLooks == 0) return AddBox(parent, name, at, style);
    // Returned as a plain Image, so callers treat both kinds alike; Layer tells them apart with a
    // cast.
    auto* img = Node(parent, name, at)->AddComponent<CachedBox>();
    Apply(*img, style);
    return img;
}

// A plain box laid right over `under` (its child): under a CachedLook it is painted into the
// picture of `under` and does not draw itself.
Image* Layer(Image* under, const std::string& name, const Place& at, const BoxStyle& style) {
    Image* img = AddBox(under->transform(), name, at, style);
    // The test is what `under` really is, not the count, so a layer suits its box even if the
    // scope has ended since.
    if (auto* cached = dynamic_cast<CachedBox*>(under)) {
        cached->layers.push_back(img);
        // Disabled because the box below paints it from `layers`; left on, it would be drawn a
        // second time.
        img->setEnabled(false);
    }
    return img;
}

TextStyle LabelLook(int fontSize, bool bold, Vector4 color, int alignment) {
    TextStyle s;
    s.fontSize = fontSize;
    s.bold = bold;
    s.color = color;
    // `alignment` is the number of a TextAnchor value and is cast unchecked: 4 is middle centre, 5
    // middle right.
    s.alignment = static_cast<TextAnchor>(alignment);
    s.bestFit = true;
    // Long texts may shrink to half the size but not below 10: 34 can go down to 17, 16 only to
    // 10.
    s.minSize = std::max(10, fontSize / 2);
    return s;
}

}  // namespace

GameObject* MakeCanvas(const std::string& name, int sortingOrder) {
    GameObject* o = GameObject::Create(name);
    auto* c = o->AddComponent<Canvas>();
    c->sortingOrder = sortingOrder;
    c->matchWidthOrHeight = 0.5f;
    return o;
}

GameObject* MakeSurvivingCanvas(const std::string& name, int sortingOrder) {
    GameObject* canvas = MakeCanvas(name, sortingOrder);
    DontDestroyOnLoad(canvas);
    return canvas;
}

Image* FullScreen(Transform* parent, const std::string& name, Vector4 color) {
    GameObject* o = Node(parent, name, {{1280, 720}, {0, 0}});
    // Stretch ties the rect to its parent, so the size given above is only a starting value.
    o->GetComponent<RectTransform>()->Stretch();
    auto* img = o->AddComponent<Image>();
    img->color = color;
    return img;
}

// Affects only boxes made from now on; those that exist already keep the kind they were made with.
CachedLook::CachedLook() {
    ++cachedLooks;
}

CachedLook::~CachedLook() {
    --cachedLooks;
}

Image* Panel(Transform* parent, const std::string& name, const Place& at, Vector4 color, float radius) {
    return Box(parent, name, at, PanelLook(color, radius));
}

Text* Label(Transform* parent, const std::string& name, const std::string& text, const Place& at,
            int fontSize, bool bold, Vector4 color, int alignment) {
    return AddText(parent, name, text, at, LabelLook(fontSize, bold, color, alignment));
}

Text* Title(Transform* parent, const std::string& name, const std::string& text, const Place& at,
            int fontSize) {
    TextStyle s = LabelLook(fontSize, true, kWhite, 4);
    // The outline grows with the letters but stays at least 2 wide: size 56 gives 4, while size 20
    // would give 1.4 and is raised to 2.
    s.outlineWidth = std::max(2.f, static_cast<float>(fontSize) / 14.f);
    s.outlineColor = {0.10f, 0.05f, 0.20f, 1};
    s.shadowOffset = {0, -static_cast<float>(fontSize) / 10.f};
    s.shadowColor = {0, 0, 0, 0.45f};
    return AddText(parent, name, text, at, s);
}

Button* MakeButton(Transform* parent, const std::string& name, const std::string& label, const Place& at,
                   ButtonStyle style, int fontSize) {
    Image* img = Box(parent, name, at, ButtonFace(style, at.size));
    GameObject* o = img->gameObject();
    // Hung from the middle of the top edge. On a 300 by 80 button the gloss is 278 by 30.4 and
    // starts 6.4 below the top.
    Layer(img, "Gloss", {{at.size.x - 22, at.size.y * 0.38f}, {0, -at.size.y * 0.08f}, {0.5f, 1}, {0.5f, 1}},
          Gloss(at.size.y));
    TextStyle ls = LabelLook(fontSize, true, kWhite, 4);
    ls.shadowOffset = {0, -3};
    ls.shadowColor = {0, 0, 0, 0.35f};
    // The label is an ordinary child and not a Layer, so it is not in the list of boxes painted
    // into the cached picture.
    AddText(o->transform(), "Label", label, {{at.size.x - 28, at.size.y - 12}, {0, 2}}, ls);
    auto* b = o->AddComponent<Button>();
    b->targetGraphic = img;
    b->pressedColor = {0.82f, 0.82f, 0.82f, 1};
    return b;
}

Button* RoundButton(Transform* parent, const std::string& name, const std::string& symbol, const Place& at,
                    ButtonStyle style) {
    // The symbol's size follows the button's height, cut to a whole number: 64 high gives 26.
    Button* b = MakeButton(parent, name, symbol, at, style, static_cast<int>(at.size.y * 0.42f));
    if (auto* img = b->GetComponent<Image>()) img->sprite = Sprite::Round();
    // The gloss was sized for a pill and would stick out of a circle, so it is narrowed to 60% of
    // the width. It is found by the name MakeButton gives it; the two must stay the same.
    if (Transform* g = b->transform()->Find("Gloss"))
        g->GetComponent<RectTransform>()->sizeDelta.x = at.size.x * 0.6f;
    return b;
}

GameObject* CoinIcon(Transform* parent, const std::string& name, const Place& at) {
    BoxStyle rim;
    rim.sprite = Sprite::Round();
    rim.color = kGold;
    rim.gradientBottom = {0.9f, 0.7f, 0.3f, 1};
    rim.outlineWidth = 2.5f;
    rim.outlineColor = {0.55f, 0.32f, 0.02f, 1};
    Image* rimBox = Box(parent, name, at, rim);
    GameObject* o = rimBox->gameObject();
    BoxStyle face;
    face.sprite = Sprite::Round();
    face.color = kGoldDeep;
    // Factors above 1 brighten the face toward the bottom, the reverse of the rim, which makes it
    // look sunk in.
    face.gradientBottom = {1.15f, 1.25f, 1.2f, 1};
    face.raycastTarget = false;
    Layer(rimBox, "Face", {at.size * 0.64f}, face);
    TextStyle mark = LabelLook(static_cast<int>(at.size.y * 0.5f), true, {1, 0.95f, 0.7f, 1}, 4);
    // Keeps the mark at its share of the coin's height instead of letting it be fitted to the box.
    mark.bestFit = false;
    AddText(o->transform(), "Mark", "$", {at.size * 0.7f, {0, 0}}, mark);
    return o;
}

Text* CoinBalance(Transform* parent, const std::string& name, long long amount, const Place& at) {
    BoxStyle pillLook = PanelLook({0.05f, 0.06f, 0.12f, 0.72f}, at.size.y * 0.5f);
    pillLook.shadowSize = 10;
    Image* pill = Box(parent, name, at, pillLook);
    const float h = at.size.y;
    // The coin is a little taller than the pill and overhangs its left end: at h = 60 it is 63
    // wide with its centre 21 in, so it starts 10.5 outside.
    CoinIcon(pill->transform(), "Coin", {{h * 1.05f, h * 1.05f}, {h * 0.35f, 0}, {0, 0.5f}, {0.5f, 0.5f}});
    TextStyle amountLook = LabelLook(static_cast<int>(h * 0.55f), true, kWhite, 5 /* middle right */);
    amountLook.shadowOffset = {0, -2};
    // The width left for the amount clears the coin: a 200 by 60 pill gives a text 122 wide that
    // ends 21 before the right edge and starts 4.5 after the coin.
    return AddText(pill->transform(), "Amount", Thousands(amount),
                   {{at.size.x - h * 1.3f, h - 8}, {-h * 0.35f, 0}, {1, 0.5f}, {1, 0.5f}}, amountLook);
}

Image* FillBar(Transform* parent, const std::string& name, const Place& at, Vector4 color) {
    BoxStyle trackLook = PanelLook({0.03f, 0.04f, 0.08f, 0.75f}, at.size.y * 0.5f);
    trackLook.shadowSize = 0;
    trackLook.outlineColor = {1, 1, 1, 0.25f};
    Image* track = Box(parent, name, at, trackLook);
    // The fill hangs directly under the track, which Slider relies on to get from one to the
    // other. It is not a Layer either, so it can change without being part of the track's picture.
    GameObject* fillObj = GameObject::Create("Fill", track->transform());
    fillObj->AddComponent<RectTransform>()->Stretch(4);
    auto* fill = fillObj->AddComponent<Image>();
    // The radius shrinks by the same 4 as the inset, so the gap stays even around the ends: a
    // track 30 high has radius 15, its fill 11.
    fill->sprite = Sprite::Rounded(at.size.y * 0.5f - 4);
    fill->color = Lighter(color, 0.15f);
    fill->gradientBottom = {0.75f, 0.75f, 0.75f, 1};
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    fill->fillAmount = 1;
    fill->raycastTarget = false;
    return fill;
}

Scrollbar* Slider(Transform* parent, const std::string& name, const Place& at,
                  std::function<void(float)> changed, Vector4 color) {
    Image* fill = FillBar(parent, name, at, color);
    // FillBar returns only the fill, so the track is reached as its parent.
    Image* track = fill->transform()->parent()->GetComponent<Image>();
    // The track has to take the pointer for the whole slider, as neither the fill nor the knob
    // does.
    track->raycastTarget = true;
    auto* bar = track->gameObject()->AddComponent<Scrollbar>();
    // The knob stands out of the track; the handle is its slot along the bar.
    const float knob = at.size.y + 16;
    // The handle's share of the bar: a 400 by 24 slider has a knob of 40 and a share of 0.1. The
    // max avoids a division by zero, and the clamp covers a knob wider than the bar.
    bar->size = std::clamp(knob / std::max(at.size.x, 1.f), 0.f, 1.f);
    // The handle itself draws nothing. The knob is a child of fixed size, so it stays round and
    // may overhang the track.
    GameObject* handle = GameObject::Create("Handle", track->transform());
    bar->handle = handle->AddComponent<RectTransform>();
    BoxStyle knobLook;
    knobLook.sprite = Sprite::Round();
    knobLook.color = kWhite;
    knobLook.gradientBottom = {0.8f, 0.82f, 0.9f, 1};
    knobLook.outlineWidth = 2;
    knobLook.outlineColor = {0.1f, 0.1f, 0.2f, 0.6f};
    knobLook.shadowSize = 6;
    knobLook.shadowOffset = {0, -3};
    knobLook.raycastTarget = false;
    AddBox(handle->transform(), "Knob", {{knob, knob}, {0, 0}}, knobLook);
    const float share = bar->size;
    // Holds a plain pointer to the fill, which sits under the same track as the bar. With a share
    // of 0.1 the fill runs from 0.05 at v = 0 to 0.95 at v = 1. `changed` may be empty.
    bar->onValueChanged = [fill, share, changed = std::move(changed)](float v) {
        fill->fillAmount = share * 0.5f + (1 - share) * v;  // up to the knob's middle
        if (changed) changed(v);
    };
    // The fill for value 0, set by hand because the callback has not run yet.
    fill->fillAmount = share * 0.5f;
    bar->UpdateHandle();
    return bar;
}

Image* FillRing(Transform* parent, const std::string& name, const Place& at, Vector4 color) {
    BoxStyle backLook;
    backLook.sprite = Sprite::Round();
    backLook.color = {0.03f, 0.04f, 0.08f, 0.8f};
    backLook.outlineWidth = 2;
    backLook.outlineColor = {1, 1, 1, 0.25f};
    // Made with AddBox directly, so the ring's back stays a plain box even under a CachedLook.
    GameObject* o = AddBox(parent, name, at, backLook)->gameObject();
    GameObject* fillObj = GameObject::Create("Fill", o->transform());
    fillObj->AddComponent<RectTransform>()->Stretch(5);
    auto* fill = fillObj->AddComponent<Image>();
    fill->sprite = Sprite::Round();
    fill->color = color;
    fill->gradientBottom = {0.8f, 0.7f, 0.7f, 1};
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Radial360;
    // Origin 2 is the top, so a fillAmount of 0.25 covers the quarter from the top to the right.
    fill->fillOrigin = 2;
    fill->fillClockwise = true;
    fill->raycastTarget = false;
    // The hole that turns the disc into a ring.
    BoxStyle holeLook;
    holeLook.sprite = Sprite::Round();
    holeLook.color = {0.08f, 0.09f, 0.16f, 1};
    holeLook.raycastTarget = false;
    // Added after the fill so that it covers its middle. At size 100 the fill is 90 across and the
    // hole 66, which leaves a band 12 wide. The hole is opaque and hides whatever is behind the
    // ring.
    AddBox(o->transform(), "Hole", {at.size * 0.66f}, holeLook);
    return fill;
}

Strip ScrollStrip(Transform* parent, const std::string& name, const Place& at, float itemWidth,
                  float spacing) {
    Strip s;
    Image* view = Panel(parent, name, at, {0.08f, 0.10f, 0.18f, 0.78f}, 22);
    s.list = view->gameObject()->AddComponent<ScrollList>();
    GameObject* viewport = GameObject::Create("Viewport", view->transform());
    viewport->AddComponent<RectTransform>()->Stretch(6);
    // Cuts off items that scroll past the viewport's edges.
    viewport->AddComponent<RectMask2D>();
    s.list->itemWidth = itemWidth;
    s.list->spacing = spacing;
    s.list->padding = spacing;
    GameObject* content = GameObject::Create("Content", viewport->transform());
    s.list->content = content->AddComponent<RectTransform>();
    s.content = content->transform();
    BoxStyle trackLook = PanelLook({1, 1, 1, 0.12f}, 5);
    trackLook.shadowSize = 0;
    trackLook.outlineWidth = 0;
    Image* track = AddBox(view->transform(), "Scrollbar",
                          {{at.size.x - 60, 10}, {0, 14}, {0.5f, 0}, {0.5f, 0.5f}}, trackLook);
    s.scrollbar = track->gameObject()->AddComponent<Scrollbar>();
    GameObject* handle = GameObject::Create("Handle", track->transform());
    s.scrollbar->handle = handle->AddComponent<RectTransform>();
    auto* h = handle->AddComponent<Image>();
    h->sprite = Sprite::Rounded(5);
    h->color = kOrange;
    s.list->scrollbar = s.scrollbar;
    // The callback outlives `s`, so it captures the list's own pointer and not the struct.
    ScrollList* list = s.list;
    s.scrollbar->onValueChanged = [list](float v) {
        // List and bar drive each other; the comparison stops a value that came from the list from
        // being sent back to it.
        if (list->value() != v) list->SetValue(v);
    };
    return s;
}

std::string Thousands(long long v) {
    std::string digits = std::to_string(v < 0 ? -v : v);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits still to come are a multiple of three: in 12500 that is
        // at i = 2, giving "12,500". The test i > 0 keeps one from leading "500".
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    // The sign is added last so that it does not count as a digit: -1234 gives "-1,234".
    return v < 0 ? "-" + out : out;
}

}  // namespace tb::ui::theme
