#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <utility>

#include "platform/EngineFixture.h"
#include "platform/Input.h"
#include "platform/Screen.h"
#include "platform/render/Texture.h"
#include "platform/text/FontAtlas.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBatch.h"
#include "platform/ui/UiSystem.h"

namespace tb::ui {
namespace {

// Input and Screen are global, so they are reset on the way in and on the way out; otherwise a
// held button or a resized screen would leak into the next test. The system leaves the engine
// before its own destructor runs.
struct UiFixture : ::testing::Test {
    tbtest::EngineFixture f;
    UiSystem sys{false};
    Canvas* canvas = nullptr;
    UiFixture() {
        Input::Reset();
        Screen::SetSize(1280, 720);
        f.engine.AddSystem(&sys);
        canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
    }
    ~UiFixture() override {
        f.engine.RemoveSystem(&sys);
        Input::Reset();
        Screen::SetSize(1280, 720);
    }
    // A null parent means the canvas. The position is an offset from the anchor, which is the
    // parent's centre unless given.
    GameObject* Widget(const char* name, Transform* parent, Vector2 size, Vector2 pos,
                       Vector2 anchor = {0.5f, 0.5f}) {
        GameObject* o = GameObject::Create(name, parent ? parent : canvas->transform());
        o->AddComponent<RectTransform>()->Anchor(anchor).Size(size).At(pos);
        return o;
    }
    // Pixel centre of a widget as laid out now.
    Vector2 CentreOf(GameObject* o) {
        // Lays out afresh on each call, so a new screen size or scale counts at once. This also
        // replaces the nodes the system holds.
        for (const UiNode& n : sys.Layout(Screen::width(), Screen::height()))
            if (n.object == o) return n.toPixels.Apply(n.rect.center());
        // Returned when the object has no node in the layout; no widget placed on the screen has
        // its centre there.
        return {-1, -1};
    }
    // One frame of pointer input, with this frame's edges gone afterwards as the input server does.
    void Frame() {
        // The frame has to run first, since clearing the edges earlier would hide the press or
        // release from the widgets.
        f.Frames(1);
        Input::state().ClearEdges();
    }
    // Sets the held state as well as the edge. Frame clears the edge, but the button stays held
    // until Release.
    void Press(Vector2 p) {
        Input::state().pointer = p;
        Input::state().mouseHeld[0] = true;
        Input::state().mouseDown[0] = true;
        Frame();
    }
    // Leaves the button state alone, so after a Press this is a drag.
    void MoveTo(Vector2 p) {
        Input::state().pointer = p;
        Frame();
    }
    void Release(Vector2 p) {
        Input::state().pointer = p;
        Input::state().mouseHeld[0] = false;
        Input::state().mouseUp[0] = true;
        Frame();
    }
};

TEST_F(UiFixture, CanvasScalesTheReferenceResolutionToTheWindow) {
    struct Case {
        int w, h;
        float match, scale;
    };
    // The reference is 1280 x 720. In the last case the width ratio is 2 and the height ratio 1;
    // blending their logarithms equally gives the square root of 2.
    const Case cases[] = {
        {1280, 720, 0.5f, 1.f},      {2560, 1440, 0.5f, 2.f}, {640, 360, 0.f, 0.5f},
        {1280, 1440, 0.f, 1.f},       // match width: the taller window just shows more
        {1280, 1440, 1.f, 2.f},       // match height
        {2560, 720, 0.5f, 1.41421f},  // a log blend of 2 and 1
    };
    for (const Case& c : cases) {
        canvas->matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas->ScaleFactor(c.w, c.h), c.scale, 1e-4f) << c.w << "x" << c.h;
    }
    canvas->matchWidthOrHeight = 0.5f;
    // A widget anchored to the top-right corner stays in that corner at any size.
    GameObject* coin = Widget("Coins", nullptr, {200, 60}, {-120, -50}, {1, 1});
    coin->AddComponent<Image>();
    Screen::SetSize(2560, 1440);
    // The canvas scale is 2 here, so the offset of (-120, -50) from the corner becomes 240 and 100
    // pixels.
    EXPECT_NEAR(CentreOf(coin).x, 2560 - 240, 0.01f);
    EXPECT_NEAR(CentreOf(coin).y, 1440 - 100, 0.01f);
    Screen::SetSize(1280, 720);
    EXPECT_NEAR(CentreOf(coin).x, 1280 - 120, 0.01f);
}

TEST_F(UiFixture, StretchedChildrenPivotsAndScaleShapeTheRect) {
    GameObject* panel = Widget("Panel", nullptr, {600, 400}, {100, 0});
    GameObject* bar = GameObject::Create("Bar", panel->transform());
    // Keeps a margin of 20 on each side: 600 - 40 = 560 wide and 400 - 40 = 360 high.
    bar->AddComponent<RectTransform>()->Stretch(20);
    bar->AddComponent<Image>();
    sys.Layout(1280, 720);
    const Rect& r = bar->GetComponent<RectTransform>()->rect();
    EXPECT_FLOAT_EQ(r.width(), 560);
    EXPECT_FLOAT_EQ(r.height(), 360);
    EXPECT_NEAR(CentreOf(bar).x, 640 + 100, 0.01f);
    // Scaling the panel about its centre shrinks the child with it.
    panel->transform()->setLocalScale({0.5f, 0.5f, 1});
    const Vector2 c = CentreOf(bar);
    EXPECT_NEAR(c.x, 740, 0.01f);
    // These are the nodes of the layout CentreOf has just made, with the new scale in it.
    for (const UiNode& n : sys.nodes()) {
        if (n.object == bar) {
            // The bar's half width is 280, which the panel's scale of 0.5 brings to 140 pixels.
            EXPECT_NEAR(n.toPixels.Apply({r.xMax, 0}).x - c.x, 140, 0.01f);
        }
    }
}

// Everything a layout gives a widget, and the rectangle game code reads back.
struct LaidOut {
    UiNode node;
    Rect rect;
};
std::vector<LaidOut> Snapshot(const std::vector<UiNode>& nodes) {
    std::vector<LaidOut> out;
    for (const UiNode& n : nodes) {
        const auto* rt = n.object->GetComponent<RectTransform>();
        out.push_back({n, rt ? rt->rect() : Rect{}});
    }
    return out;
}
bool Same(const Rect& a, const Rect& b) {
    return a.xMin == b.xMin && a.yMin == b.yMin && a.xMax == b.xMax && a.yMax == b.yMax;
}
bool Same(const Affine& a, const Affine& b) {
    return a.a == b.a && a.b == b.b && a.c == b.c && a.d == b.d && a.tx == b.tx && a.ty == b.ty;
}
bool Same(const std::vector<LaidOut>& x, const std::vector<LaidOut>& y) {
    if (x.size() != y.size()) return false;
    for (size_t i = 0; i < x.size(); ++i) {
        const UiNode &a = x[i].node, &b = y[i].node;
        if (a.object != b.object || a.graphic != b.graphic || !Same(a.rect, b.rect) ||
            !Same(a.toPixels, b.toPixels) || !Same(a.toCanvas, b.toCanvas) || a.alpha != b.alpha ||
            a.hittable != b.hittable || a.interactable != b.interactable || a.clipped != b.clipped ||
            !Same(a.clip, b.clip) || a.canvas != b.canvas || a.hasScrollList != b.hasScrollList ||
            a.hasButton != b.hasButton || !Same(x[i].rect, y[i].rect))
            return false;
    }
    return true;
}

TEST_F(UiFixture, LayoutAfterAnyChangeMatchesAFreshWalk) {
    GameObject* panel = Widget("Panel", nullptr, {600, 400}, {100, 0});
    auto* group = panel->AddComponent<CanvasGroup>();
    auto* mask = panel->AddComponent<RectMask2D>();
    auto* back = panel->AddComponent<Image>();
    GameObject* row = Widget("Row", panel->transform(), {300, 50}, {0, 40}, {0.5f, 1});
    auto* rowRt = row->GetComponent<RectTransform>();
    auto* rowImage = row->AddComponent<Image>();
    GameObject* label = Widget("Label", row->transform(), {200, 40}, {10, 0});
    label->AddComponent<Text>()->text = "ROW";
    GameObject* plain = GameObject::Create("Plain", row->transform());  // fills its parent
    GameObject* hidden = Widget("Hidden", panel->transform(), {80, 80}, {-50, -50});
    hidden->AddComponent<Image>();
    hidden->SetActive(false);
    GameObject* deep = Widget("Deep", hidden->transform(), {20, 20}, {0, 0});
    deep->AddComponent<Image>();
    auto* second = GameObject::Create("Second")->AddComponent<Canvas>();
    GameObject* badge = GameObject::Create("Badge", second->transform());
    badge->AddComponent<RectTransform>()->Anchor({1, 1}).Size({64, 64}).At({-40, -40});
    badge->AddComponent<Image>();

    struct Case {
        const char* what;
        std::function<void()> change;
    };
    int w = 1280, h = 720;
    const Case cases[] = {
        {"anchors",
         [&] {
             rowRt->anchorMin = {0, 1};
         }},
        {"anchor max",
         [&] {
             rowRt->anchorMax = {1, 1};
         }},
        {"size",
         [&] {
             rowRt->sizeDelta = {-20, 60};
         }},
        {"pivot",
         [&] {
             rowRt->pivot = {0, 1};
         }},
        {"offset",
         [&] {
             rowRt->setAnchoredPosition({5, -70});
         }},
        {"scale",
         [&] {
             panel->transform()->setLocalScale({0.8f, 1.2f, 1});
         }},
        {"turn",
         [&] {
             row->transform()->setLocalEulerAngles({0, 0, 30});
         }},
        {"group alpha", [&] { group->alpha = 0.4f; }},
        {"group blocks hits", [&] { group->blocksRaycasts = false; }},
        {"group not interactable", [&] { group->interactable = false; }},
        {"group off", [&] { group->setEnabled(false); }},
        {"hit target", [&] { rowImage->raycastTarget = false; }},
        {"graphic off", [&] { back->setEnabled(false); }},
        {"mask off", [&] { mask->setEnabled(false); }},
        {"mask on", [&] { mask->setEnabled(true); }},
        {"woken", [&] { hidden->SetActive(true); }},
        {"put to sleep", [&] { row->SetActive(false); }},
        {"woken again", [&] { row->SetActive(true); }},
        {"screen size", [&] { w = 1920, h = 1080; }},
        {"reference size",
         [&] {
             canvas->referenceResolution = {1024, 768};
         }},
        {"match", [&] { canvas->matchWidthOrHeight = 1; }},
        {"canvas order", [&] { second->sortingOrder = -1; }},
        {"canvas off", [&] { canvas->setEnabled(false); }},
        {"canvas on", [&] { canvas->setEnabled(true); }},
        {"moved to another parent", [&] { badge->transform()->SetParent(row->transform(), false); }},
        {"component added", [&] { plain->AddComponent<Image>(); }},
        {"widget added",
         [&] {
             Widget("New", row->transform(), {10, 10}, {0, 0})->AddComponent<Image>();
         }},
        {"widget destroyed", [&] { Destroy(label); }},
    };
    sys.Layout(w, h);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto before = Snapshot(sys.Layout(w, h));
        c.change();
        f.Frames(1);  // a frame between, as in the game (and destroyed objects go)
        const auto kept = Snapshot(sys.Layout(w, h));
        EXPECT_FALSE(Same(kept, before)) << "the change moved nothing, so it shows nothing";
        sys.ForgetLayout();
        const auto fresh = Snapshot(sys.Layout(w, h));
        EXPECT_TRUE(Same(kept, fresh));
    }
}

TEST_F(UiFixture, HitsGoToTheTopMostWidgetAndSkipBlockedOrHiddenOnes) {
    GameObject* back = Widget("Back", nullptr, {400, 400}, {0, 0});
    back->AddComponent<Image>();
    GameObject* front = Widget("Front", nullptr, {100, 100}, {0, 0});
    front->AddComponent<Image>();
    GameObject* label = Widget("Label", front->transform(), {100, 100}, {0, 0});
    label->AddComponent<Text>()->text = "HI";  // texts do not take hits
    sys.Layout(1280, 720);
    // The label lies on top and covers the same square, but the hit passes through it to the front
    // widget.
    EXPECT_EQ(sys.Raycast({640, 360}), front);
    EXPECT_EQ(sys.Raycast({640 + 150, 360}), back);
    EXPECT_EQ(sys.Raycast({10, 10}), nullptr);
    front->SetActive(false);
    sys.Layout(1280, 720);
    EXPECT_EQ(sys.Raycast({640, 360}), back);
    front->SetActive(true);
    // The widget is active again but lets hits through, so the one behind it gets them.
    front->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    sys.Layout(1280, 720);
    EXPECT_EQ(sys.Raycast({640, 360}), back);
    // A rotated widget is hit by its real shape, not its bounding box.
    GameObject* diamond = Widget("Diamond", nullptr, {100, 100}, {-400, 0});
    diamond->AddComponent<Image>();
    diamond->transform()->setLocalEulerAngles({0, 0, 45});
    sys.Layout(1280, 720);
    // The diamond reaches 50 * 1.414 = 70.7 from its centre along each axis. A point 65 above is
    // inside, though the unrotated square would end at 50. At (45, 45) the offsets add up to 90,
    // more than 70.7, so that point is outside, though still within the bounding box.
    EXPECT_EQ(sys.Raycast({240, 360 + 65}), diamond);
    EXPECT_EQ(sys.Raycast({240 + 45, 360 + 45}), nullptr);  // the square's corner, outside the diamond
    // A second canvas with a higher order is hit first.
    auto* top = GameObject::Create("Popups")->AddComponent<Canvas>();
    // The popup sits at the same centre as the widgets of the first canvas, so only the order can
    // decide who is hit.
    top->sortingOrder = 5;
    GameObject* pop = GameObject::Create("Popup", top->transform());
    pop->AddComponent<RectTransform>()->Size({50, 50});
    pop->AddComponent<Image>();
    sys.Layout(1280, 720);
    EXPECT_EQ(sys.Raycast({640, 360}), pop);
}

TEST_F(UiFixture, ButtonsClickOnReleaseOverThemselvesOnly) {
    GameObject* b = Widget("Play", nullptr, {200, 80}, {0, 0});
    b->AddComponent<Image>();
    auto* btn = b->AddComponent<Button>();
    // Covers the whole button. Since texts take no hits, a press on the caption still reaches the
    // button.
    GameObject* label = Widget("Text", b->transform(), {200, 80}, {0, 0});
    label->AddComponent<Text>()->text = "PLAY";
    int clicks = 0;
    btn->AddListener([&] { ++clicks; });
    Press({640, 360});
    EXPECT_TRUE(btn->pressed());
    EXPECT_LT(b->GetComponent<Image>()->tint.x, 1.f);  // the pressed look
    // A few pixels from the press but still on the button, so it counts as a click. The tint and
    // scale of the pressed look must be undone as well.
    Release({645, 362});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(b->GetComponent<Image>()->tint.x, 1.f);
    EXPECT_FLOAT_EQ(b->transform()->localScale().x, 1.f);
    // Pressed on it, released elsewhere: no click.
    Press({640, 360});
    Release({100, 100});
    EXPECT_EQ(clicks, 1);
    // Not interactable: no click; a group that is not interactable disables its buttons too.
    btn->interactable = false;
    Press({640, 360});
    Release({640, 360});
    EXPECT_EQ(clicks, 1);
    btn->interactable = true;
    // The button's own flag is on again, so here the group alone holds the click back.
    b->AddComponent<CanvasGroup>()->interactable = false;
    Press({640, 360});
    Release({640, 360});
    EXPECT_EQ(clicks, 1);
    // Touches work like the mouse.
    b->GetComponent<CanvasGroup>()->interactable = true;
    // One finger, with the same id in both frames: it begins on the button and ends there, which
    // makes a single click.
    Input::state().touches = {{7, {640, 360}, TouchPhase::Began}};
    Frame();
    Input::state().touches = {{7, {640, 360}, TouchPhase::Ended}};
    Frame();
    // Touches are set by hand, so the ended one is removed here and later frames do not see it
    // again.
    Input::state().touches.clear();
    EXPECT_EQ(clicks, 2);
}

TEST_F(UiFixture, ScrollListDragsWithoutClickingAndKeepsItsScrollbarInStep) {
    GameObject* view = Widget("Levels", nullptr, {600, 200}, {0, 0});
    view->AddComponent<Image>();
    auto* list = view->AddComponent<ScrollList>();
    GameObject* content = GameObject::Create("Content", view->transform());
    // The content is what slides; the view around it, 600 wide, is the viewport.
    list->content = content->AddComponent<RectTransform>();
    list->itemWidth = 160;
    list->spacing = 20;
    list->padding = 20;
    int clicks = 0;
    for (int i = 0; i < 8; ++i) {
        GameObject* item = GameObject::Create("Item", content->transform());
        item->AddComponent<RectTransform>()->Size({160, 160});
        item->AddComponent<Image>();
        item->AddComponent<Button>()->AddListener([&] { ++clicks; });
    }
    GameObject* barObj = Widget("Scrollbar", nullptr, {600, 20}, {0, -130});
    barObj->AddComponent<Image>();
    auto* bar = barObj->AddComponent<Scrollbar>();
    GameObject* handle = GameObject::Create("Handle", barObj->transform());
    bar->handle = handle->AddComponent<RectTransform>();
    handle->AddComponent<Image>();
    list->scrollbar = bar;
    // The link runs both ways: dragging the list moves the bar, and setting the bar moves the list
    // through this callback.
    bar->onValueChanged = [list](float v) { list->SetValue(v); };
    // Called once the items, their spacing and the scrollbar are in place, since the range checked
    // below is worked out from them.
    list->Rebuild();
    f.Frames(1);
    // 8 x 160 + 7 x 20 + 2 x 20 = 1460 wide in a 600 viewport.
    EXPECT_FLOAT_EQ(list->ScrollRange(), 860);
    // The handle covers the share of the content that can be seen at once, about 0.41 here.
    EXPECT_NEAR(bar->size, 600.f / 1460.f, 1e-4f);
    // This is 300 from the view's left edge, on the second item, which spans 200 to 360. The
    // content follows the pointer, so that item is still under it at the release, yet a drag must
    // not click it.
    Press({640, 360});
    MoveTo({640 - 215, 360});
    MoveTo({640 - 430, 360});
    Release({640 - 430, 360});
    EXPECT_EQ(clicks, 0);
    // Dragging 430 to the left is half of the 860 range. The content's position is minus the value
    // times the range.
    EXPECT_NEAR(list->value(), 0.5f, 1e-3f);
    EXPECT_NEAR(bar->value(), 0.5f, 1e-3f);
    EXPECT_NEAR(list->content->anchoredPosition().x, -430, 0.01f);
    // Dragging the scrollbar moves the list; values stay within 0..1.
    bar->SetValue(7.f);
    EXPECT_EQ(list->value(), 1.f);
    EXPECT_NEAR(list->content->anchoredPosition().x, -860, 0.01f);
    f.Frames(1);
    // Five pixels inside the left end of the bar, which spans 340 to 940 at y = 230. The handle is
    // at the far right by now, so this presses the bare track and takes the value to 0.
    const Vector2 left = {640 - 300 + 5, 360 - 130};
    Press(left);
    Release(left);
    EXPECT_EQ(bar->value(), 0.f);
    EXPECT_EQ(list->value(), 0.f);
    // A tap on an item still clicks it.
    Press({640 - 300 + 20 + 80, 360});
    Release({640 - 300 + 20 + 80, 360});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiFixture, FillsCutTheShapeAndAlphaGroupsFadeWhatIsDrawn) {
    GameObject* o = Widget("Health", nullptr, {200, 100}, {0, 0});
    auto* img = o->AddComponent<Image>();
    img->type = Image::Type::Filled;
    // Builds a new batch from the present settings and returns the bounds of its vertices together
    // with the batch. With no vertices the bounds stay inside out, so an empty fill is checked on
    // the indices instead.
    const auto extent = [&] {
        UiBatch b;
        sys.BuildBatch(1280, 720, b);
        float xMin = 1e9f, xMax = -1e9f, yMin = 1e9f, yMax = -1e9f;
        for (const UiVertex& v : b.vertices()) {
            xMin = std::min(xMin, v.x);
            xMax = std::max(xMax, v.x);
            yMin = std::min(yMin, v.y);
            yMax = std::max(yMax, v.y);
        }
        return std::make_pair(Rect{xMin, yMin, xMax, yMax}, b);
    };
    img->fillMethod = Image::FillMethod::Horizontal;
    // The image spans 540 to 740 across and 310 to 410 upwards. A quarter of its width is 50,
    // measured from the left edge for origin 0 and from the right edge for origin 1.
    img->fillAmount = 0.25f;
    EXPECT_NEAR(extent().first.width(), 50, 0.01f);
    EXPECT_NEAR(extent().first.xMin, 540, 0.01f);
    img->fillOrigin = 1;
    EXPECT_NEAR(extent().first.xMin, 740 - 50, 0.01f);
    img->fillMethod = Image::FillMethod::Vertical;
    // What the origin means depends on the fill method: 0 is the left edge for a horizontal fill
    // but the bottom edge for a vertical one, so it is set anew with each method.
    img->fillOrigin = 0;
    img->fillAmount = 0.5f;
    EXPECT_NEAR(extent().first.height(), 50, 0.01f);
    EXPECT_NEAR(extent().first.yMin, 310, 0.01f);
    // A quarter of a radial fill from the top, clockwise, covers the top-right quarter.
    img->fillMethod = Image::FillMethod::Radial360;
    img->fillOrigin = 2;
    img->fillAmount = 0.25f;
    const Rect q = extent().first;
    // The quarter runs from the centre at (640, 360) to the top right corner at (740, 410).
    EXPECT_NEAR(q.xMin, 640, 0.01f);
    EXPECT_NEAR(q.xMax, 740, 0.01f);
    EXPECT_NEAR(q.yMin, 360, 0.01f);
    EXPECT_NEAR(q.yMax, 410, 0.01f);
    img->fillAmount = 0;
    EXPECT_TRUE(extent().second.indices().empty());
    img->type = Image::Type::Simple;
    o->AddComponent<CanvasGroup>()->alpha = 0.5f;
    img->color = {1, 1, 1, 0.8f};
    const auto b = extent().second;
    ASSERT_FALSE(b.vertices().empty());
    // The group's alpha multiplies the image's own: 0.5 * 0.8 = 0.4, stored as a byte.
    EXPECT_EQ(b.vertices().front().a, ToByte(0.4f));
}

TEST_F(UiFixture, TextWrapsBreaksAlignsAndShrinksToFit) {
    GameObject* o = Widget("Label", nullptr, {300, 200}, {0, 0});
    auto* t = o->AddComponent<Text>();
    t->fontSize = 30;
    t->text = "KNOCK 3 RIVALS OFF THEIR BIKES TO CLEAR THE LEVEL";
    TextLayout l = t->Layout(300, 200);
    ASSERT_GT(l.lines.size(), 1u);
    for (const TextLine& line : l.lines) EXPECT_LE(line.width, 300.f);
    // Without wrapping, the text stays on one line even when it is wider than the box; only a line
    // break in the text starts another.
    t->wrap = false;
    EXPECT_EQ(t->Layout(300, 200).lines.size(), 1u);
    t->text = "LEVEL 1\nGO!";
    l = t->Layout(300, 200);
    ASSERT_EQ(l.lines.size(), 2u);
    EXPECT_EQ(l.lines[1].text, U"GO!");
    // There is no space to break at, so the word itself has to be split to stay within 120.
    t->text = "Supercalifragilisticexpialidocious";
    t->wrap = true;
    for (const TextLine& line : t->Layout(120, 200).lines) EXPECT_LE(line.width, 120.f);
    t->text = "A LONG TITLE THAT DOES NOT FIT";
    t->wrap = false;
    // With wrapping off, making the font smaller is the only way left to fit the width, so the
    // size must drop below the 30 asked for.
    t->bestFit = true;
    l = t->Layout(200, 50);
    EXPECT_LT(l.fontSize, 30.f);
    EXPECT_LE(l.lines[0].width, 200.f);
    // Right-aligned text ends at the right edge.
    t->bestFit = false;
    t->text = "500";
    t->alignment = TextAnchor::MiddleRight;
    UiBatch b;
    sys.BuildBatch(1280, 720, b);
    float xMax = 0;
    for (const UiVertex& v : b.vertices()) xMax = std::max(xMax, v.x);
    // The box ends at 640 + 150 = 790. The tolerance allows for the last glyph's ink not ending
    // exactly where its advance does.
    EXPECT_NEAR(xMax, 640 + 150, 3.f);
}

// A widget all of whose pixels an opaque box drawn later paints over, or that lies off the
// screen, is left out of the batch; anything a player could still see of it keeps it in.
TEST_F(UiFixture, WidgetsHiddenUnderALaterOpaqueBoxOrOffScreenAreLeftOut) {
    const Vector4 red{1, 0, 0, 1};
    const auto drawsRed = [&] {
        UiBatch b;
        sys.BuildBatch(1280, 720, b);
        return std::any_of(b.vertices().begin(), b.vertices().end(),
                           [](const UiVertex& v) { return v.r == 255 && v.g == 0 && v.b == 0; });
    };
    struct Case {
        const char* what;
        Vector2 size, pos;  // the red widget's
        float shadow;       // its soft shadow's size
        Vector4 cover;      // the box over it
        float turn;         // the box's turn, degrees
        bool coverFirst;    // the box drawn before the widget
        bool drawn;
    };
    const Case cases[] = {
        {"under an opaque box", {100, 60}, {0, 0}, 0, {0, 0, 1, 1}, 0, false, false},
        {"under a box a little see-through", {100, 60}, {0, 0}, 0, {0, 0, 1, 0.98f}, 0, false, true},
        {"reaching past the box", {420, 60}, {0, 0}, 0, {0, 0, 1, 1}, 0, false, true},
        {"its shadow reaching past the box", {360, 200}, {0, 0}, 30, {0, 0, 1, 1}, 0, false, true},
        {"beside a turned box's corner", {20, 20}, {185, 110}, 0, {0, 0, 1, 1}, 20, false, true},
        {"over the box", {100, 60}, {0, 0}, 0, {0, 0, 1, 1}, 0, true, true},
        {"off the screen", {100, 60}, {900, 0}, 0, {0, 0, 1, 0}, 0, false, false},
        {"its shadow reaching onto the screen", {100, 60}, {-700, 0}, 40, {0, 0, 1, 0}, 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* group = Widget("Group", nullptr, {1280, 720}, {0, 0});
        const auto addCover = [&] {
            GameObject* box = Widget("Cover", group->transform(), {400, 240}, {0, 0});
            auto* img = box->AddComponent<Image>();
            img->sprite = Sprite::Rounded(20);
            img->color = c.cover;
            box->transform()->setLocalEulerAngles({0, 0, c.turn});
        };
        if (c.coverFirst) addCover();
        GameObject* o = Widget("Red", group->transform(), c.size, c.pos);
        auto* img = o->AddComponent<Image>();
        img->color = red;
        img->shadowSize = c.shadow;
        img->shadowOffset = {0, 0};
        img->shadowColor = {1, 0, 0, 0.5f};
        if (!c.coverFirst) addCover();
        EXPECT_EQ(drawsRed(), c.drawn);
        // The same widget and box with the box gone: drawn again.
        if (!c.drawn && c.cover.w > 0) {
            group->transform()->Find("Cover")->gameObject()->SetActive(false);
            EXPECT_TRUE(drawsRed());
        }
        DestroyImmediate(group);
    }
}

// Under a clip a widget is cut to it; one wholly inside draws as if unclipped, one wholly
// outside not at all, and a widget after a clipped one is not cut.
TEST_F(UiFixture, ClippedWidgetsAreCutToTheirClipAndTheWidgetsAfterThemAreNot) {
    GameObject* viewport = Widget("Viewport", nullptr, {400, 200}, {0, 0});  // x 440..840, y 260..460
    viewport->AddComponent<RectMask2D>();
    const auto box = [&](const char* name, Transform* parent, Vector2 size, Vector2 pos, Vector4 col) {
        auto* img = Widget(name, parent, size, pos)->AddComponent<Image>();
        img->sprite = Sprite::Rounded(12);
        img->color = col;
        img->shadowSize = 0;
    };
    box("Inside", viewport->transform(), {100, 100}, {0, 0}, {1, 0, 0, 1});
    box("Across", viewport->transform(), {200, 100}, {200, 0}, {0, 1, 0, 1});
    box("Outside", viewport->transform(), {100, 100}, {400, 0}, {1, 1, 0, 1});
    box("After", nullptr, {100, 100}, {500, 0}, {0, 0, 1, 1});
    UiBatch b;
    sys.BuildBatch(1280, 720, b);
    Rect red{1e9f, 1e9f, -1e9f, -1e9f}, green = red, blue = red;
    bool yellow = false;
    for (const UiVertex& v : b.vertices()) {
        Rect* r = v.r == 255 && v.g == 0   ? &red
                  : v.g == 255 && v.r == 0 ? &green
                  : v.b == 255             ? &blue
                                           : nullptr;
        if (v.r == 255 && v.g == 255) yellow = true;
        if (!r) continue;
        r->xMin = std::min(r->xMin, v.x);
        r->xMax = std::max(r->xMax, v.x);
    }
    EXPECT_NEAR(red.xMin, 590, 0.01f);
    EXPECT_NEAR(red.xMax, 690, 0.01f);
    EXPECT_NEAR(green.xMin, 740, 0.01f);
    EXPECT_NEAR(green.xMax, 840, 0.01f);  // cut at the viewport's right edge
    EXPECT_FALSE(yellow);
    EXPECT_NEAR(blue.xMin, 1090, 0.01f);  // not cut to the viewport
    EXPECT_NEAR(blue.xMax, 1190, 0.01f);
    // The box inside the clip is drawn like any unclipped box: plain cells in the middle.
    bool redPlain = false;
    for (const UiDrawCommand& c : b.commands())
        for (uint32_t k = c.first; k < c.first + c.count && c.shading == UiShading::Plain; ++k)
            if (b.vertices()[b.indices()[k]].r == 255 && b.vertices()[b.indices()[k]].g == 0) redPlain = true;
    EXPECT_TRUE(redPlain);
}

// A rounded box is drawn as cells: those the fragment stage draws plain must be ones its
// rounded-box mask would have covered fully, and the cells together tile the box exactly once.
TEST(UiBatchShading, PlainCellsOfARoundedBoxLieWhereTheMaskCoversFully) {
    struct Case {
        Rect r;
        float radius, soft, scale, degrees;
    };
    const Case cases[] = {
        {{0, 0, 300, 80}, 40, 0, 1, 0},  // a pill: the corners meet in the middle
        {{-100, -50, 100, 50}, 12, 0, 1.5f, 0},
        {{10, 10, 400, 200}, 20, 18, 1, 0},  // a shadow with a wide blurred edge
        {{0, 0, 6, 4}, 2, 1, 1, 0},          // smaller than the blurred edge: no plain cell at all
        {{0, 0, 120, 60}, 0, 0, 0.75f, 0},   // square corners
        {{-60, -30, 60, 30}, 10, 0, 1, 30},  // turned
    };
    const auto sdf = [](const UiVertex& v) {  // the fragment stage's distance, in pixels
        const float qx = std::fabs(v.lx) - (v.hx - v.radius), qy = std::fabs(v.ly) - (v.hy - v.radius);
        return std::hypot(std::max(qx, 0.f), std::max(qy, 0.f)) + std::min(std::max(qx, qy), 0.f) - v.radius;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.r.width() << "x" << c.r.height() << " radius " << c.radius);
        UiBatch b;
        const Affine m = Affine::Rotate(c.degrees) * Affine::Scale({c.scale, c.scale});
        b.Quad(m, c.r, {{1, 0, 0, 1}, {0, 0, 1, 1}, c.radius, c.soft, true});
        ASSERT_FALSE(b.commands().empty());
        // Where a pixel lands in the box's own frame, in pixels from its centre (what the mask's
        // lx, ly hold; a side cell's lx holds its fade instead).
        const float rad = c.degrees * 3.14159265f / 180.f;
        const auto fromCentre = [&](float x, float y) {
            const float ux = (std::cos(rad) * x + std::sin(rad) * y) / c.scale;
            const float uy = (-std::sin(rad) * x + std::cos(rad) * y) / c.scale;
            UiVertex v{};
            v.lx = (ux - c.r.center().x) * c.scale;
            v.ly = (uy - c.r.center().y) * c.scale;
            v.hx = c.r.width() * 0.5f * c.scale;
            v.hy = c.r.height() * 0.5f * c.scale;
            v.radius = std::min(c.radius, std::min(c.r.width(), c.r.height()) * 0.5f) * c.scale;
            return v;
        };
        // The mask's edge width: the blur, or how fast the distance changes across the screen.
        const float edgeWidth =
            std::max(c.soft * c.scale * 2.f, std::fabs(std::cos(rad)) + std::fabs(std::sin(rad)));
        double area = 0, plainArea = 0;
        for (const UiDrawCommand& cmd : b.commands()) {
            EXPECT_TRUE(cmd.shading == UiShading::Plain || cmd.shading == UiShading::Shape ||
                        cmd.shading == UiShading::Edge);
            for (uint32_t i = cmd.first; i < cmd.first + cmd.count; i += 3) {
                const UiVertex& p = b.vertices()[b.indices()[i]];
                const UiVertex& q = b.vertices()[b.indices()[i + 1]];
                const UiVertex& r = b.vertices()[b.indices()[i + 2]];
                const double a = std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5;
                area += a;
                if (cmd.shading == UiShading::Edge) {
                    // A side's fade, interpolated across the cell, is what the mask would give at
                    // every point of it (checked at the corners and in between).
                    for (const auto& [wp, wq, wr] : {std::array<float, 3>{1, 0, 0},
                                                     {0, 1, 0},
                                                     {0, 0, 1},
                                                     {1.f / 3, 1.f / 3, 1.f / 3},
                                                     {0.5f, 0.5f, 0}}) {
                        const float x = p.x * wp + q.x * wq + r.x * wr, y = p.y * wp + q.y * wq + r.y * wr;
                        const float fade = p.lx * wp + q.lx * wq + r.lx * wr;
                        const float mask = std::clamp(0.5f - sdf(fromCentre(x, y)) / edgeWidth, 0.f, 1.f);
                        EXPECT_NEAR(std::clamp(fade, 0.f, 1.f), mask, 2e-3f) << x << "," << y;
                    }
                    continue;
                }
                if (cmd.shading != UiShading::Plain) continue;
                plainArea += a;
                // The distance is convex, so its largest value on a cell is at a corner; the mask
                // covers fully where it is below half the edge's width (the blur or 1.5 pixels).
                const float halfEdge = std::max(p.soft * 2.f, 1.5f) * 0.5f;
                for (const UiVertex* v : {&p, &q, &r}) EXPECT_LE(sdf(*v), -halfEdge + 1e-3f);
            }
        }
        const double full = static_cast<double>(c.r.width() * c.r.height() * c.scale * c.scale);
        EXPECT_NEAR(area, full, full * 1e-4);
        if (c.r.width() * c.scale > 40) EXPECT_GT(plainArea, full * 0.3);  // the saving is real
        if (c.r.width() < 10) EXPECT_EQ(plainArea, 0);
        // The gradient runs bottom to top across the cells as it did across the whole quad.
        for (const UiVertex& v : b.vertices()) {
            const float t = (fromCentre(v.x, v.y).ly / c.scale + c.r.height() * 0.5f) / c.r.height();
            EXPECT_NEAR(v.r, 255.f * t, 1.01f);
            EXPECT_NEAR(v.b, 255.f * (1 - t), 1.01f);
        }
    }
}

// Whether some triangle of the batch covers a pixel position.
bool Covered(const UiBatch& b, Vector2 at) {
    const auto& v = b.vertices();
    const auto& idx = b.indices();
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        const UiVertex &p = v[idx[i]], &q = v[idx[i + 1]], &r = v[idx[i + 2]];
        const auto side = [&](const UiVertex& a, const UiVertex& c) {
            return (c.x - a.x) * (at.y - a.y) - (c.y - a.y) * (at.x - a.x);
        };
        const float s0 = side(p, q), s1 = side(q, r), s2 = side(r, p);
        if ((s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0)) return true;
    }
    return false;
}

double Area(const UiBatch& b) {
    double area = 0;
    const auto& v = b.vertices();
    const auto& idx = b.indices();
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        const UiVertex &p = v[idx[i]], &q = v[idx[i + 1]], &r = v[idx[i + 2]];
        area += std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5;
    }
    return area;
}

// A full-screen shade leaves out what a large opaque card drawn after it hides, and only that;
// small, see-through, turned or earlier cards leave it whole.
TEST_F(UiFixture, AShadeLeavesOutWhatALargeOpaqueCardOverItHides) {
    const Vector4 shadeTop{1, 0, 0, 0.3f}, shadeBottom{1, 0, 0, 0.6f};
    struct Case {
        const char* what;
        Vector2 size;
        Vector4 colour;
        float turn;
        bool cardFirst, cut;
    };
    const Case cases[] = {
        {"a large opaque card", {1000, 520}, {0.1f, 0.1f, 0.2f, 1}, 0, false, true},
        {"a see-through card", {1000, 520}, {0.1f, 0.1f, 0.2f, 0.9f}, 0, false, false},
        {"a small card", {300, 200}, {0.1f, 0.1f, 0.2f, 1}, 0, false, false},
        {"a turned card", {1000, 520}, {0.1f, 0.1f, 0.2f, 1}, 5, false, false},
        {"a card drawn first", {1000, 520}, {0.1f, 0.1f, 0.2f, 1}, 0, true, false},
    };
    const auto shadeOnly = [](const UiBatch& b) {
        UiBatch red;
        const auto& v = b.vertices();
        const auto& idx = b.indices();
        std::vector<UiVertex> tri;
        for (size_t i = 0; i + 2 < idx.size(); i += 3) {
            const UiVertex& p = v[idx[i]];
            if (p.r != 255 || p.g != 0) continue;
            tri = {v[idx[i]], v[idx[i + 1]], v[idx[i + 2]]};
            const uint32_t k[3] = {0, 1, 2};
            red.Triangles(tri, k, 3, nullptr);
        }
        return red;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* page = Widget("Page", nullptr, {1280, 720}, {0, 0});
        const auto addCard = [&] {
            GameObject* card = Widget("Card", page->transform(), c.size, {0, -10});
            auto* img = card->AddComponent<Image>();
            img->sprite = Sprite::Rounded(26);
            img->color = c.colour;
            card->transform()->setLocalEulerAngles({0, 0, c.turn});
        };
        if (c.cardFirst) addCard();
        auto* shade = Widget("Shade", page->transform(), {1280, 720}, {0, 0})->AddComponent<Image>();
        shade->color = shadeTop;
        shade->gradientBottom = {1, 1, 1, shadeBottom.w / shadeTop.w};
        if (!c.cardFirst) addCard();
        UiBatch b;
        sys.BuildBatch(1280, 720, b);
        const UiBatch red = shadeOnly(b);
        const double full = 1280.0 * 720.0;
        if (c.cut) {
            EXPECT_LT(Area(red), full - 0.8 * c.size.x * c.size.y);
            EXPECT_FALSE(Covered(red, {640, 350}));
            EXPECT_FALSE(Covered(red, {640 - 450, 350 + 240}));
        } else {
            EXPECT_NEAR(Area(red), full, 1);
        }
        // Wherever the card does not hide it, the shade is drawn, shading from top to bottom.
        for (float x = 0.5f; x < 1280; x += 37.3f)
            for (float y = 0.5f; y < 720; y += 23.9f) {
                const bool underCard =
                    std::fabs(x - 640) < c.size.x * 0.5f && std::fabs(y - 350) < c.size.y * 0.5f;
                if (!underCard) {
                    ASSERT_TRUE(Covered(red, {x, y})) << x << "," << y;
                }
            }
        for (const UiVertex& v : red.vertices()) {
            const float expected = (shadeBottom.w + (shadeTop.w - shadeBottom.w) * v.y / 720.f) * 255.f;
            ASSERT_NEAR(v.a, expected, 1.01f) << v.y;
        }
        DestroyImmediate(page);
    }
}

// A box told what an opaque box over it hides leaves that out, and nothing else.
TEST(UiBatchShading, HiddenPartIsLeftOutAndTheRestStaysCovered) {
    struct Case {
        Rect r, hidden;
        float radius, soft;
    };
    const Case cases[] = {
        {{0, 0, 300, 120}, {40, 30, 260, 90}, 0, 0},     // square corners: the cut is exact
        {{0, 0, 300, 120}, {40, 30, 260, 90}, 24, 9},    // a soft shadow with fanned corners
        {{0, 0, 300, 120}, {-50, -50, 350, 60}, 60, 0},  // a pill, hidden across its lower half
        {{0, 0, 200, 200}, {60, 60, 140, 140}, 100, 0},  // a circle: its wedges are kept whole
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "radius " << c.radius << " soft " << c.soft);
        UiBatch whole, holed;
        ShapeStyle style{{1, 1, 1, 1}, {1, 1, 1, 1}, c.radius, c.soft, true};
        whole.Quad(Affine{}, c.r, style);
        style.hidden = c.hidden;
        holed.Quad(Affine{}, c.r, style);
        const Rect in{std::max(c.r.xMin, c.hidden.xMin), std::max(c.r.yMin, c.hidden.yMin),
                      std::min(c.r.xMax, c.hidden.xMax), std::min(c.r.yMax, c.hidden.yMax)};
        const double hiddenArea = static_cast<double>(in.width() * in.height());
        if (c.r.width() != c.r.height()) EXPECT_LE(Area(holed), Area(whole) - hiddenArea * 0.5);
        if (c.radius == 0) EXPECT_NEAR(Area(holed), Area(whole) - hiddenArea, 1e-2);
        // Every point of the box outside the hidden part is still drawn.
        for (float x = c.r.xMin + 0.37f; x < c.r.xMax; x += 4.1f)
            for (float y = c.r.yMin + 0.29f; y < c.r.yMax; y += 3.7f) {
                if (c.hidden.Contains({x, y}) || !Covered(whole, {x, y})) continue;
                ASSERT_TRUE(Covered(holed, {x, y})) << x << "," << y;
            }
    }
}

// Boxes drawn one after another share runs: the second starts with the corners the first ended
// with, and each still tiles its own rectangle exactly once.
TEST(UiBatchShading, BoxesInARowCarryOnTheRunBefore) {
    UiBatch b;
    const Rect first{0, 0, 200, 80}, second{300, 0, 500, 80};
    b.Quad(Affine{}, first, {{1, 1, 1, 1}, {1, 1, 1, 1}, 20, 0, true});
    const size_t runs = b.commands().size();
    b.Quad(Affine{}, second, {{1, 1, 1, 1}, {1, 1, 1, 1}, 20, 0, true});
    EXPECT_EQ(runs, 3u);
    EXPECT_EQ(b.commands().size(), runs + 2);
    EXPECT_NEAR(Area(b), 2 * 200 * 80, 1e-2);
    for (float x = 0.5f; x < 500; x += 5.3f)
        for (float y = 0.5f; y < 80; y += 3.1f) {
            const bool inBox = (x < 200 || x > 300) &&
                               Rect{x < 250 ? 20.f : 320.f, 0, x < 250 ? 180.f : 480.f, 80}.Contains({x, y});
            if (inBox) ASSERT_TRUE(Covered(b, {x, y})) << x << "," << y;
        }
}

// An opaque box's soft shadow and outline leave out what the box hides; a box that shows
// through (its own alpha, its group's, a picture) keeps them under it (a plain see-through face
// draws the inside they blend to once: see ui_layers_test).
TEST(UiBatchShading, ShadowAndOutlineSkipWhatAnOpaqueBoxHides) {
    const auto draw = [](Vector4 color, float groupAlpha, bool picture) {
        Image img;
        img.sprite = Sprite::Rounded(20);
        if (picture) img.sprite = Sprite::FromTexture(std::make_shared<Texture>(2, 2));
        img.color = color;
        img.outlineWidth = 3;
        img.outlineColor = {0, 0, 0, 1};
        img.shadowSize = 16;
        img.shadowOffset = {0, -8};
        UiBatch b;
        img.Populate(b, {{0, 0, 300, 100}, Affine::Translate({200, 200}), groupAlpha});
        return b;
    };
    const double solid = Area(draw({1, 0.5f, 0, 1}, 1, false));
    const double seeThrough = Area(draw({1, 0.5f, 0, 0.9f}, 1, false));
    EXPECT_LT(solid, seeThrough);
    EXPECT_NEAR(Area(draw({1, 0.5f, 0, 1}, 0.9f, false)), seeThrough, 1e-3);
    // Over a picture only the opaque outline hides (part of) the shadow.
    const double picture = Area(draw({1, 0.5f, 0, 1}, 1, true));
    EXPECT_GT(picture, seeThrough);
    EXPECT_GT(picture, solid + 200 * 50);
    // What is left still frames the box: the outline all round it, the shadow below it.
    const UiBatch b = draw({1, 0.5f, 0, 1}, 1, false);
    for (Vector2 p : {Vector2{201, 250}, Vector2{499, 250}, Vector2{350, 201}, Vector2{350, 299},
                      Vector2{350, 195}, Vector2{350, 350 - 150 - 12}})
        EXPECT_TRUE(Covered(b, p)) << p.x << "," << p.y;
}

// A batch of plain boxes (0) and glyph boxes (1) at given places, for the run order tests: each
// box is one quad with vertices of its own.
struct RunBox {
    int kind;  // 0 plain, 1 glyph
    Rect r;
};
UiBatch BoxBatch(const std::vector<RunBox>& boxes) {
    UiBatch b;
    const auto* atlas = text::FontAtlas::Get(text::FontStyle::Regular);
    const Vector4 col{0.2f, 0.4f, 0.6f, 0.5f};
    const Vector4 white{atlas->whiteU(), atlas->whiteV(), atlas->whiteU(), atlas->whiteV()};
    for (const RunBox& box : boxes) {
        if (box.kind == 0)
            b.Quad(Affine{}, box.r, {col, col, 0, 0, false});
        else
            b.Glyph(Affine{}, atlas, box.r, white, col);
    }
    return b;
}

// The drawing order a merger hands out: for each box, its place (the first index of its quad).
std::vector<size_t> PlaceOfEachBox(const UiBatch& b, const UiRunMerger& m, size_t boxes) {
    std::vector<size_t> place(boxes, SIZE_MAX);
    for (size_t i = 0; i < m.indices().size(); i += 6) {
        const size_t box = m.indices()[i] / 4;
        EXPECT_LT(box, boxes);
        if (box < boxes && place[box] == SIZE_MAX) place[box] = i;
    }
    EXPECT_EQ(m.indices().size(), b.indices().size());
    return place;
}

// Runs of the same shading join across runs that do not touch them; a run that shares pixels
// with one drawn before stays after it. Each case: boxes in order, and the runs expected.
TEST(UiRunOrder, RunsJoinPastWhatTheyDoNotTouchOnly) {
    struct Case {
        const char* what;
        std::vector<RunBox> boxes;
        size_t runs;
    };
    const Case cases[] = {
        {"apart: the second glyph joins the first",
         {{1, {0, 0, 10, 10}}, {0, {50, 0, 60, 10}}, {1, {100, 0, 110, 10}}},
         2},
        {"the second glyph lies over the plain box: three runs",
         {{1, {0, 0, 10, 10}}, {0, {50, 0, 60, 10}}, {1, {55, 5, 70, 20}}},
         3},
        {"boxes that only touch along a side share no pixel",
         {{1, {0, 0, 10, 10}}, {0, {50, 0, 60, 10}}, {1, {60, 0, 70, 10}}},
         2},
        {"a pixel's worth of overlap is enough to keep the order",
         {{1, {0, 0, 10, 10}}, {0, {50, 0, 60, 10}}, {1, {59, 9, 70, 20}}},
         3},
        {"over its own kind is fine: both glyphs over the first",
         {{1, {0, 0, 10, 10}}, {0, {50, 0, 60, 10}}, {1, {5, 5, 20, 20}}},
         2},
        {"a plain box spanning both sides with a gap: only its pieces count",
         {{1, {50, 0, 60, 10}}, {0, {0, 0, 10, 10}}, {0, {100, 0, 110, 10}}, {1, {45, 2, 65, 8}}},
         2},
        {"blocked by a run further back: the nearest same run is out of reach",
         {{1, {0, 0, 10, 10}},
          {0, {200, 0, 210, 10}},
          {1, {300, 0, 310, 10}},
          {0, {100, 0, 110, 10}},
          {1, {205, 5, 215, 15}}},
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const UiBatch b = BoxBatch(c.boxes);
        UiRunMerger m;
        m.Merge(b);
        EXPECT_EQ(m.commands().size(), c.runs);
        // Every triangle is drawn once, runs tile the indices in order, each run one shading.
        uint32_t next = 0;
        for (const UiDrawCommand& cmd : m.commands()) {
            EXPECT_EQ(cmd.first, next);
            next += cmd.count;
            for (uint32_t i = cmd.first; i < cmd.first + cmd.count; i += 6)
                EXPECT_EQ(cmd.shading,
                          c.boxes[m.indices()[i] / 4].kind ? UiShading::Glyph : UiShading::Plain);
        }
        EXPECT_EQ(next, b.indices().size());
        PlaceOfEachBox(b, m, c.boxes.size());
    }
}

// Overlap is judged on the triangles themselves, not their bounding boxes, and per shape: the
// cells of rounded buttons set apart join the runs of the first button's cells.
TEST(UiRunOrder, TrianglesAndShapesMoveOnTheirOwn) {
    const auto* atlas = text::FontAtlas::Get(text::FontStyle::Regular);
    const Vector4 col{0.2f, 0.4f, 0.6f, 0.5f};
    const Vector4 white{atlas->whiteU(), atlas->whiteV(), atlas->whiteU(), atlas->whiteV()};
    {
        // A glyph far off, a picture triangle (below the square's diagonal), a glyph in the
        // square above the diagonal: inside the triangle's box, outside the triangle.
        UiBatch b;
        b.Glyph(Affine{}, atlas, {300, 0, 310, 10}, white, col);
        Texture tex(2, 2);
        std::vector<UiVertex> tri(3);
        const float xy[3][2] = {{0, 0}, {100, 0}, {100, 100}};
        for (int k = 0; k < 3; ++k) tri[k].x = xy[k][0], tri[k].y = xy[k][1], tri[k].a = 255;
        const uint32_t idx[3] = {0, 1, 2};
        b.Triangles(tri, idx, 3, &tex);
        b.Glyph(Affine{}, atlas, {5, 70, 30, 95}, white, col);
        UiRunMerger m;
        m.Merge(b);
        EXPECT_EQ(b.commands().size(), 3u);
        EXPECT_EQ(m.commands().size(), 2u);
        // Moved over the diagonal, it must stay after the triangle.
        UiBatch over = b;
        over.Glyph(Affine{}, atlas, {60, 40, 80, 70}, white, col);
        m.Merge(over);
        EXPECT_EQ(m.commands().size(), 3u);
    }
    const auto buttons = [&](Rect second) {
        UiBatch b;
        for (const Rect& r : {Rect{0, 0, 200, 60}, second}) {
            b.Quad(Affine{}, r, {col, col, 20, 0, true});
            b.Glyph(Affine{}, atlas, {r.xMin + 60, r.yMin + 20, r.xMin + 80, r.yMin + 40}, white, col);
        }
        return b;
    };
    UiRunMerger m;
    const UiBatch apart = buttons({300, 0, 500, 60});
    m.Merge(apart);
    EXPECT_GT(apart.commands().size(), 6u);
    EXPECT_EQ(m.commands().size(), 4u);  // plain insides, straight sides, corners, glyphs
    const UiBatch stacked = buttons({40, 10, 240, 70});
    m.Merge(stacked);
    EXPECT_GT(m.commands().size(), 4u);
}

// Whatever the layout, boxes that share pixels are drawn in the order they were added, and a
// second merge with the scratch warmed up gives the same order.
TEST(UiRunOrder, OverlappingBoxesKeepTheirOrderInAnyLayout) {
    uint32_t seed = 12345;
    const auto next = [&seed](uint32_t n) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % n;
    };
    UiRunMerger m;
    for (int round = 0; round < 40; ++round) {
        std::vector<RunBox> boxes;
        const size_t n = 20 + next(60);
        for (size_t i = 0; i < n; ++i) {
            const float x = static_cast<float>(next(300)), y = static_cast<float>(next(200));
            boxes.push_back(
                {static_cast<int>(next(2)),
                 {x, y, x + 5 + static_cast<float>(next(60)), y + 5 + static_cast<float>(next(40))}});
        }
        const UiBatch b = BoxBatch(boxes);
        m.Merge(b);
        const std::vector<size_t> place = PlaceOfEachBox(b, m, n);
        const std::vector<uint32_t> first = m.indices();
        for (size_t i = 0; i < n; ++i)
            for (size_t k = i + 1; k < n; ++k) {
                const Rect &p = boxes[i].r, &q = boxes[k].r;
                const bool meet = p.xMin < q.xMax && q.xMin < p.xMax && p.yMin < q.yMax && q.yMin < p.yMax;
                if (meet) ASSERT_LT(place[i], place[k]) << "round " << round << ": " << i << " and " << k;
            }
        EXPECT_LE(m.commands().size(), b.commands().size());
        m.Merge(b);
        EXPECT_EQ(m.indices(), first);
    }
}

TEST(RawImage, DecodesPicturesAndRefusesOtherBytes) {
    // A 2x1 PNG: one red and one transparent pixel.
    const uint8_t png[] = {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d,
                           0x49, 0x48, 0x44, 0x52, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01,
                           0x08, 0x06, 0x00, 0x00, 0x00, 0xf4, 0x22, 0x7f, 0x8a, 0x00, 0x00, 0x00,
                           0x0f, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0x00,
                           0x44, 0x0c, 0x0c, 0x00, 0x0c, 0xfc, 0x01, 0xff, 0x5c, 0xfd, 0x14, 0x95,
                           0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
    auto t = RawImage::Decode(png);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->width(), 2);
    EXPECT_EQ(t->height(), 1);
    // A decoded picture keeps the file's bytes, not its pixels, until it is drawn; it decodes the
    // same pixels each time they are needed.
    EXPECT_FALSE(t->holdsPixels());
    const std::vector<uint8_t> want{255, 0, 0, 255, 0, 0, 0, 0};
    EXPECT_EQ(std::as_const(*t).pixels(), want);
    t->ReleasePixelsAfterUpload();
    EXPECT_FALSE(t->holdsPixels());
    EXPECT_EQ(std::as_const(*t).pixels(), want);
    const uint8_t html[] = {'<', 'h', 't', 'm', 'l', '>'};
    EXPECT_FALSE(RawImage::Decode(html));
    EXPECT_FALSE(RawImage::Decode(std::span<const uint8_t>{}));
    // A header that claims 5000 x 5000 is refused before anything is allocated for it.
    const uint8_t huge[] = {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d,
                            0x49, 0x48, 0x44, 0x52, 0x00, 0x00, 0x13, 0x88, 0x00, 0x00, 0x13, 0x88,
                            0x08, 0x06, 0x00, 0x00, 0x00, 0x5d, 0x98, 0x87, 0xcb, 0x00, 0x00, 0x00,
                            0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
    EXPECT_FALSE(RawImage::Decode(huge));
    RawImage keeper;
    keeper.texture = t;
    EXPECT_FALSE(keeper.LoadImage(html));
    EXPECT_EQ(keeper.texture, t);  // a failed load keeps the old picture
}

namespace {
// A 24-bit BMP with a 40-byte header claiming `w` x `h` and carrying `pixels` bytes of rows.
std::vector<uint8_t> Bmp(uint32_t w, uint32_t h, size_t pixels = 0) {
    std::vector<uint8_t> b(54 + pixels, 0);
    auto put32 = [&b](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) b[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
    };
    b[0] = 'B';
    b[1] = 'M';
    put32(2, static_cast<uint32_t>(b.size()));
    put32(10, 54);  // where the rows start
    put32(14, 40);  // header size
    put32(18, w);
    put32(22, h);
    b[26] = 1;   // planes
    b[28] = 24;  // bits per pixel
    for (size_t i = 54; i < b.size(); ++i) b[i] = static_cast<uint8_t>(i * 37);
    return b;
}
}  // namespace

TEST(RawImage, RefusesBmpSizesThatDoNotFitBeforeTouchingAnyPixel) {
    struct Case {
        const char* what;
        uint32_t w, h;
    };
    const Case bad[] = {{"height 2^31", 1, 0x80000000u},
                        {"width 2^31", 0x80000000u, 1},
                        {"height -2^31 + 1", 1, 0x80000001u},
                        {"width -1", 0xffffffffu, 1},
                        {"zero width", 0, 1},
                        {"zero height", 1, 0},
                        {"height 2^31 - 1", 1, 0x7fffffffu},
                        {"too tall", 1, 8193},
                        {"too many pixels", 8192, 8192}};
    for (const Case& c : bad) EXPECT_FALSE(RawImage::Decode(Bmp(c.w, c.h))) << c.what;
    // Rows stored top-down (a negative height) are an ordinary BMP and still decode.
    for (const uint32_t h : {2u, static_cast<uint32_t>(-2)}) {
        auto t = RawImage::Decode(Bmp(2, h, 16));
        ASSERT_TRUE(t) << static_cast<int32_t>(h);
        EXPECT_EQ(t->width(), 2);
        EXPECT_EQ(t->height(), 2);
        EXPECT_EQ(t->pixels().size(), 16u);
    }
}

TEST(RawImage, RefusesAJpegWhoseHuffmanTableHoldsMoreCodesThanItHasRoomFor) {
    // A small good JPEG: its tables fit and it decodes.
    std::ifstream in(std::string(TB_SOURCE_DIR) + "/tests/fuzz/corpus/picture/rgb-8x8.jpg", std::ios::binary);
    std::vector<uint8_t> jpeg{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_GT(jpeg.size(), 100u);
    auto good = RawImage::Decode(jpeg);
    ASSERT_TRUE(good);
    EXPECT_EQ(good->width(), 8);
    // Its first table's code counts raised to 16 * 17 = 272 codes (the segment's length to match,
    // with the codes themselves as zeros): the decoder would write past its 256-code table.
    size_t dht = 0;
    for (size_t i = 2; i + 1 < jpeg.size() && !dht; ++i)
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC4) dht = i;
    ASSERT_NE(dht, 0u);
    std::vector<uint8_t> bad(jpeg.begin(), jpeg.begin() + static_cast<ptrdiff_t>(dht));
    const size_t length = 2 + 17 + 272;
    for (const uint8_t b : {uint8_t{0xFF}, uint8_t{0xC4}, static_cast<uint8_t>(length >> 8),
                            static_cast<uint8_t>(length & 0xFF), uint8_t{0x00}})
        bad.push_back(b);
    bad.insert(bad.end(), 16, 17);
    bad.insert(bad.end(), 272, 0);
    const size_t oldLength = static_cast<size_t>(jpeg[dht + 2] << 8 | jpeg[dht + 3]);
    bad.insert(bad.end(), jpeg.begin() + static_cast<ptrdiff_t>(dht + 2 + oldLength), jpeg.end());
    EXPECT_FALSE(RawImage::Decode(bad));
    // The decoder takes fill bytes before the start marker: so does the check.
    for (std::vector<uint8_t>* file : {&jpeg, &bad}) file->insert(file->begin(), 5, 0xFF);
    EXPECT_TRUE(RawImage::Decode(jpeg));
    EXPECT_FALSE(RawImage::Decode(bad));
}

}  // namespace
}  // namespace tb::ui
