#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/GameObject.h"
#include "platform/Hash.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/PlatformHooks.h"
#include "platform/Screen.h"
#include "platform/Time.h"
#include "platform/render/Texture.h"
#include "platform/services/AppServices.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/UiRendererGL.h"

namespace tb::ui {

namespace {
// A press that travels this far (canvas units) becomes a drag and no longer clicks.
constexpr float kDragThreshold = 12.f;
}  // namespace

UiSystem::UiSystem(bool drawWithGl) : drawWithGl_(drawWithGl) {
    instance_ = this;
    // The hook answers only while this very server is the current one, so a later server (a new
    // run in the same process) never has its canvases drawn twice.
    static uint64_t serial = 0;
    serial_ = ++serial;
    if (drawWithGl_)
        hooks::AddOverlay(
            [id = serial_](int w, int h) {
                if (instance_ && instance_->serial_ == id) instance_->Draw(w, h);
            },
            [id = serial_](int w, int h, uint64_t& hash) {
                if (instance_ && instance_->serial_ == id) hash = instance_->Prepare(w, h, hash);
                return true;
            });
}

UiSystem::~UiSystem() {
    if (instance_ == this) instance_ = nullptr;
}

// Drops the component from the running gesture. pointerDown_ stays set, so the release still ends
// the gesture but brings the component no callback.
void UiSystem::OnComponentDestroyed(Component* c) {
    if (pressed_ == c) pressed_ = nullptr;
    if (dragging_ == c) dragging_ = nullptr;
    if (dragCandidate_ == c) dragCandidate_ = nullptr;
}

namespace {
// Most widgets are not turned: the turn of the unturned pose is worked out once, the same way
// as any other (from the Euler angles), so an unturned widget lays out exactly as before.
Affine LocalTurn(const Quaternion& q) {
    static const Quaternion kUnturned{1, 0, 0, 0};
    static const Affine kUnturnedTurn = Affine::Rotate(QuaternionToEuler(kUnturned).z);
    if (std::memcmp(&q, &kUnturned, sizeof q) == 0) return kUnturnedTurn;
    return Affine::Rotate(QuaternionToEuler(q).z);
}

// The smallest rectangle holding the points (anything with x and y); at least one is given.
template <class Points>
Rect BoundsOf(const Points& pts) {
    Rect b{pts[0].x, pts[0].y, pts[0].x, pts[0].y};
    for (const auto& p : pts) {
        b.xMin = std::min(b.xMin, p.x);
        b.yMin = std::min(b.yMin, p.y);
        b.xMax = std::max(b.xMax, p.x);
        b.yMax = std::max(b.yMax, p.y);
    }
    return b;
}

Rect PixelBounds(const Affine& m, const Rect& r) {
    const Vector2 pts[4] = {m.Apply({r.xMin, r.yMin}), m.Apply({r.xMax, r.yMin}), m.Apply({r.xMax, r.yMax}),
                            m.Apply({r.xMin, r.yMax})};
    return BoundsOf(pts);
}

Rect Intersect(const Rect& a, const Rect& b) {
    return {std::max(a.xMin, b.xMin), std::max(a.yMin, b.yMin), std::min(a.xMax, b.xMax),
            std::min(a.yMax, b.yMax)};
}
// Whether two rectangles share any area.
bool Overlaps(const Rect& a, const Rect& b) {
    return a.xMin < b.xMax && b.xMin < a.xMax && a.yMin < b.yMax && b.yMin < a.yMax;
}
// Whether `inner` lies wholly inside `outer`.
bool Contains(const Rect& outer, const Rect& inner) {
    return inner.xMin >= outer.xMin && inner.xMax <= outer.xMax && inner.yMin >= outer.yMin &&
           inner.yMax <= outer.yMax;
}
}  // namespace

namespace {
// Bit for bit, word by word (short enough to be worked out inline, unlike a call to memcmp).
template <typename T>
bool SameBits(const T& a, const T& b) {
    static_assert(sizeof(T) % sizeof(uint32_t) == 0);
    uint32_t x[sizeof(T) / sizeof(uint32_t)], y[sizeof(T) / sizeof(uint32_t)];
    std::memcpy(x, &a, sizeof x);
    std::memcpy(y, &b, sizeof y);
    uint32_t diff = 0;
    for (size_t i = 0; i < std::size(x); ++i) diff |= x[i] ^ y[i];
    return diff == 0;
}
}  // namespace

void UiSystem::ReadInputs(const LayoutStep& step, int w, int h, PlaceInputs& in) {
    static_assert(sizeof(PlaceInputs) == 20 * sizeof(float), "place inputs are compared as bytes");
    in = PlaceInputs{};  // compared as bytes: every word set (the struct has no padding)
    uint32_t flags = 0;
    if (const CanvasGroup* g = step.group) {
        flags |= (g->enabled() ? 1u : 0u) | (g->blocksRaycasts ? 2u : 0u) | (g->interactable ? 4u : 0u);
        in.groupAlpha = g->alpha;
    }
    if (const Graphic* g = step.graphic) flags |= (g->enabled() ? 8u : 0u) | (g->raycastTarget ? 16u : 0u);
    if (const RectMask2D* m = step.mask) flags |= m->enabled() ? 32u : 0u;
    in.flags = flags;
    if (const Canvas* c = step.canvas) {
        in.anchorMin = c->referenceResolution;
        in.anchorMax = {static_cast<float>(w), static_cast<float>(h)};
        in.pivot = {c->matchWidthOrHeight, 0};
        return;
    }
    if (const RectTransform* rt = step.rt) {
        in.anchorMin = rt->anchorMin;
        in.anchorMax = rt->anchorMax;
        in.pivot = rt->pivot;
        in.sizeDelta = rt->sizeDelta;
    }
    const Transform* t = step.transform;
    in.position = t->localPosition();
    in.rotation = t->localRotation();
    in.scale = t->localScale();
}

void UiSystem::PlaceCanvas(const LayoutStep& step, int w, int h, UiNode& n, Carry& down) const {
    Canvas* c = step.canvas;
    const float k = c->ScaleFactor(w, h);
    const Vector2 size = c->Size(w, h);
    // The canvas object itself spans the surface; its children lay out inside it.
    n = UiNode{};
    n.object = step.object;
    n.rect = Rect{0, 0, size.x, size.y};
    n.toPixels = Affine::Scale({k, k});
    n.canvas = c;
    float alpha = 1;
    bool hittable = true, interactable = true;
    if (auto* g = step.group; g && g->enabled()) {
        alpha = g->alpha;
        hittable = g->blocksRaycasts;
        interactable = g->interactable;
    }
    n.alpha = alpha;
    n.hasScrollList = step.hasScrollList;
    n.hasButton = step.hasButton;
    if (auto* g = step.graphic; g && g->enabled()) {
        n.graphic = g;
        n.hittable = hittable && g->raycastTarget;
    }
    down = {alpha, hittable, interactable, false, Rect{}};
}

void UiSystem::PlaceWidget(const LayoutStep& step, const UiNode& parent, const Carry& in, UiNode& n,
                           Carry& down) const {
    const Rect& parentRect = parent.rect;
    Transform* t = step.transform;
    RectTransform* rt = step.rt;
    Rect own;
    Vector2 pos{0, 0};
    if (rt) {
        const Vector2 pSize{parentRect.width(), parentRect.height()};
        const Vector2 aMin{parentRect.xMin + rt->anchorMin.x * pSize.x,
                           parentRect.yMin + rt->anchorMin.y * pSize.y};
        const Vector2 aMax{parentRect.xMin + rt->anchorMax.x * pSize.x,
                           parentRect.yMin + rt->anchorMax.y * pSize.y};
        const Vector2 size = (aMax - aMin) + rt->sizeDelta;
        pos = aMin + (aMax - aMin) * rt->pivot + rt->anchoredPosition();
        own = {-rt->pivot.x * size.x, -rt->pivot.y * size.y, (1 - rt->pivot.x) * size.x,
               (1 - rt->pivot.y) * size.y};
        rt->rect_ = own;
    } else {
        // A plain object inside a canvas fills its parent.
        pos = parentRect.center();
        own = {-parentRect.width() * 0.5f, -parentRect.height() * 0.5f, parentRect.width() * 0.5f,
               parentRect.height() * 0.5f};
    }
    const Vector3 s = t->localScale();
    const Affine local = Affine::Translate(pos) * LocalTurn(t->localRotation()) * Affine::Scale({s.x, s.y});
    const Affine px = parent.toPixels * local;
    const Affine cv = parent.toCanvas * local;
    down = in;
    if (auto* g = step.group; g && g->enabled()) {
        down.alpha *= std::clamp(g->alpha, 0.f, 1.f);
        down.hittable = down.hittable && g->blocksRaycasts;
        down.interactable = down.interactable && g->interactable;
    }
    n = UiNode{};
    n.object = step.object;
    n.rect = own;
    n.toPixels = px;
    n.toCanvas = cv;
    n.alpha = down.alpha;
    n.canvas = parent.canvas;
    n.interactable = down.interactable;
    n.clipped = in.clipped;
    n.clip = in.clip;
    n.hasScrollList = step.hasScrollList;
    n.hasButton = step.hasButton;
    if (auto* g = step.graphic; g && g->enabled()) {
        n.graphic = g;
        n.hittable = down.hittable && g->raycastTarget;
    }
    if (auto* m = step.mask; m && m->enabled()) {
        const Rect b = PixelBounds(px, own);
        down.clip = in.clipped ? Rect{std::max(in.clip.xMin, b.xMin), std::max(in.clip.yMin, b.yMin),
                                      std::min(in.clip.xMax, b.xMax), std::min(in.clip.yMax, b.yMax)}
                               : b;
        down.clipped = true;
    }
}

void UiSystem::LayoutTree(Transform* t, int parent) {
    GameObject* go = t->gameObject();
    if (!go->activeInHierarchy()) {
        asleep_.push_back(go);
        return;
    }
    LayoutStep step;
    step.object = go;
    step.transform = t;
    step.parent = parent;
    ScrollList* scroll;
    Button* button;
    go->GetFirstComponents(step.rt, step.group, step.graphic, step.mask, scroll, button);
    step.hasScrollList = scroll != nullptr;
    step.hasButton = button != nullptr;
    ReadInputs(step, 0, 0, step.inputs);
    const auto at = static_cast<int>(nodes_.size());
    nodes_.emplace_back();
    carried_.emplace_back();
    PlaceWidget(step, nodes_[static_cast<size_t>(parent)], carried_[static_cast<size_t>(parent)],
                nodes_.back(), carried_.back());
    steps_.push_back(step);
    for (Transform* c : t->children()) LayoutTree(c, at);
}

void UiSystem::FindRoots(std::vector<Root>& roots) const {
    roots.clear();
    for (Canvas* c : Canvas::All()) {
        if (!c->isActiveAndEnabled()) continue;
        bool nested = false;
        for (Transform* p = c->transform()->parent(); p && !nested; p = p->parent())
            if (auto* pc = p->GetComponent<Canvas>(); pc && pc->isActiveAndEnabled()) nested = true;
        if (!nested) roots.push_back({c->sortingOrder, c});
    }
    // Insertion sort: stable, and unlike std::stable_sort it needs no scratch buffer. The orders
    // sit beside the canvases, so sorting reads no canvas.
    for (size_t i = 1; i < roots.size(); ++i)
        for (size_t j = i; j > 0 && roots[j - 1].order > roots[j].order; --j)
            std::swap(roots[j - 1], roots[j]);
}

bool UiSystem::SameWidgetsAsLaidOut() const {
    if (!laidOut_ || laidOutRevision_ != Engine::structureRevision() || roots_ != laidOutRoots_) return false;
    for (const GameObject* g : asleep_)
        if (g->activeInHierarchy()) return false;
    for (const LayoutStep& s : steps_)
        if (s.parent >= 0 && !s.object->activeInHierarchy()) return false;
    return true;
}

const std::vector<UiNode>& UiSystem::Layout(int w, int h) {
    std::vector<Root>& roots = roots_;  // kept between frames: a steady frame allocates nothing
    FindRoots(roots);
    // While no object, component or parent has come or gone and the same widgets are awake, the
    // walk visits the same widgets in the same order with the same components: only the places are
    // worked out again, each from its parent's, the same way as on a full walk.
    if (!SameWidgetsAsLaidOut()) {
        nodes_.clear();
        carried_.clear();
        steps_.clear();
        asleep_.clear();
        for (const Root& root : roots) {
            Canvas* c = root.canvas;
            LayoutStep step;
            step.object = c->gameObject();
            step.transform = c->transform();
            step.canvas = c;
            step.group = c->GetComponent<CanvasGroup>();
            step.graphic = c->GetComponent<Graphic>();
            ScrollList* scroll;
            Button* button;
            c->gameObject()->GetFirstComponents(scroll, button);
            step.hasScrollList = scroll != nullptr;
            step.hasButton = button != nullptr;
            ReadInputs(step, w, h, step.inputs);
            const auto at = static_cast<int>(nodes_.size());
            nodes_.emplace_back();
            carried_.emplace_back();
            PlaceCanvas(step, w, h, nodes_.back(), carried_.back());
            steps_.push_back(step);
            for (Transform* child : c->transform()->children()) LayoutTree(child, at);
        }
        laidOutRoots_ = roots;
        laidOutRevision_ = Engine::structureRevision();
        laidOut_ = true;
        return nodes_;
    }
    // A widget is placed again when its own inputs or its parent's place moved; the others keep
    // what they were given, which is what placing them again would give.
    moved_.resize(steps_.size());
    PlaceInputs in;
    for (size_t i = 0; i < steps_.size(); ++i) {
        LayoutStep& s = steps_[i];
        ReadInputs(s, w, h, in);
        const bool parentMoved = s.parent >= 0 && moved_[static_cast<size_t>(s.parent)];
        const bool moved = parentMoved || !SameBits(in, s.inputs);
        moved_[i] = moved;
        if (!moved) continue;
        s.inputs = in;
        if (s.parent < 0)
            PlaceCanvas(s, w, h, nodes_[i], carried_[i]);
        else
            PlaceWidget(s, nodes_[static_cast<size_t>(s.parent)], carried_[static_cast<size_t>(s.parent)],
                        nodes_[i], carried_[i]);
    }
    return nodes_;
}

// The clip is tested in pixels but the rectangle in the widget's own space, which also works for
// rotated widgets. A transform that cannot be inverted, such as a zero scale, is never hit.
const UiNode* UiSystem::HitNode(Vector2 pixel) const {
    for (auto it = nodes_.rbegin(); it != nodes_.rend(); ++it) {
        if (!it->hittable || !it->graphic) continue;
        if (it->clipped && !it->clip.Contains(pixel)) continue;
        Affine inv;
        if (!it->toPixels.Invert(inv)) continue;
        if (it->rect.Contains(inv.Apply(pixel))) return &*it;
    }
    return nullptr;
}

GameObject* UiSystem::Raycast(Vector2 pixel) {
    const UiNode* n = HitNode(pixel);
    return n ? n->object : nullptr;
}

// Climbs from the hit object to the nearest enabled handler, so a press on a button's label
// reaches the button. With wantDrag, handlers that cannot be dragged are passed over. interactable
// is left to the caller, so a button with it off ends the climb instead of passing the press to
// its parent.
Interactive* UiSystem::HandlerFor(GameObject* o, bool wantDrag) const {
    for (Transform* t = o ? o->transform() : nullptr; t; t = t->parent()) {
        std::vector<Interactive*> found;
        t->gameObject()->GetComponents(found);
        for (Interactive* i : found)
            if (i->isActiveAndEnabled() && (!wantDrag || i->draggable())) return i;
    }
    return nullptr;
}

void UiSystem::BeginFrame() {
    const int w = Screen::width(), h = Screen::height();
    Layout(w, h);
    // What the layout noted of each object's scroll lists and buttons holds while no component has
    // come or gone since (anywhere); otherwise the object is asked again.
    uint64_t laidOut = Engine::structureRevision();
    const auto mayHave = [&](bool noted) { return noted || Engine::structureRevision() != laidOut; };
    // Scroll lists place their content from their own laid-out width; settle them, then lay out again.
    bool moved = false;
    std::vector<ScrollList*>& lists = listsScratch_;
    for (const UiNode& n : nodes_) {
        if (!mayHave(n.hasScrollList)) continue;
        lists.clear();
        n.object->GetComponents(lists);
        for (ScrollList* l : lists) {
            l->SetValue(l->value());
            moved = true;
        }
    }
    if (moved) {
        Layout(w, h);
        laidOut = Engine::structureRevision();
    }
    RoutePointer();
    std::vector<Button*>& buttons = buttonsScratch_;
    for (const UiNode& n : nodes_) {
        if (!mayHave(n.hasButton)) continue;
        buttons.clear();
        n.object->GetComponents(buttons);
        for (Button* b : buttons) b->RefreshLook();
    }
}

void UiSystem::RoutePointer() {
    bool held = Input::GetMouseButton(0);
    bool down = Input::GetMouseButtonDown(0);
    bool up = Input::GetMouseButtonUp(0);
    Vector2 p = Input::mousePosition();
    if (Input::touchCount() > 0) {
        const Touch& t = Input::GetTouch(0);
        p = t.position;
        down = t.phase == TouchPhase::Began;
        up = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        // This is true on the Began frame too, hence the !down test in the drag branch.
        held = !up;
    }
    const auto nodeOf = [&](Component* c) -> const UiNode* {
        for (const UiNode& n : nodes_)
            if (n.object == c->gameObject()) return &n;
        return nullptr;
    };
    const auto local = [&](const UiNode* n, Vector2 px) {
        Affine inv;
        return n && n->toPixels.Invert(inv) ? inv.Apply(px) : Vector2{0, 0};
    };

    if (down && !pointerDown_) {
        pointerDown_ = true;
        pressPixel_ = lastPixel_ = p;
        pressed_ = dragging_ = dragCandidate_ = nullptr;
        // A hit whose group is not interactable still takes the press: nothing beneath it is
        // tried.
        if (const UiNode* hit = HitNode(p); hit && hit->interactable) {
            Interactive* i = HandlerFor(hit->object, false);
            if (i && i->interactable) {
                pressed_ = i;
                i->pressed_ = true;
                i->OnPointerDown(local(nodeOf(i), p));
            }
            // Looked up apart from the press handler, so a button inside a scroll list can take
            // the press while the list waits for a drag.
            Interactive* d = HandlerFor(hit->object, true);
            if (d && d->interactable) dragCandidate_ = d;
        }
    }
    if (pointerDown_ && held && !down) {
        auto* cand = static_cast<Interactive*>(dragCandidate_.get());
        auto* drag = static_cast<Interactive*>(dragging_.get());
        if (!drag && cand) {
            const UiNode* n = nodeOf(cand);
            // The threshold is scaled to pixels: at scale 1.5 the pointer must be more than 18
            // pixels from where it went down.
            const float k = n ? n->toPixels.UniformScale() : 1.f;
            if (glm::length(p - pressPixel_) > kDragThreshold * k) {
                drag = cand;
                dragging_ = cand;
                // A drag takes the gesture: the pressed button will not click.
                if (auto* pr = static_cast<Interactive*>(pressed_.get()); pr && pr != cand) {
                    pr->pressed_ = false;
                    pr->OnPointerUp(false);
                    pressed_ = nullptr;
                } else if (pr == cand) {
                    // The pressed widget is itself being dragged. It gets no OnPointerUp;
                    // OnEndDrag closes the gesture at release.
                    pressed_ = nullptr;
                    cand->pressed_ = false;
                }
            }
        }
        if (drag && p != lastPixel_) {
            const UiNode* n = nodeOf(drag);
            // Both points go through the same inverse, so the step comes out in the widget's own
            // units. It counts from the last position, not from the press.
            drag->OnDrag(local(n, p) - local(n, lastPixel_), local(n, p));
        }
        lastPixel_ = p;
    }
    if (up && pointerDown_) {
        pointerDown_ = false;
        if (auto* drag = static_cast<Interactive*>(dragging_.get())) drag->OnEndDrag();
        if (auto* pr = static_cast<Interactive*>(pressed_.get())) {
            pr->pressed_ = false;
            const UiNode* hit = HitNode(p);
            // A click needs the release to land on the same handler as the press. Moving off and
            // back again still clicks, if no drag began.
            const bool over = hit && HandlerFor(hit->object, false) == pr;
            pr->OnPointerUp(over);
            if (over && pr->interactable) pr->OnClick();
        }
        pressed_ = dragging_ = dragCandidate_ = nullptr;
    }
}

void UiSystem::FindCovers(int w, int h) {
    covers_.clear();
    const Rect screen{0, 0, static_cast<float>(w), static_cast<float>(h)};
    for (size_t i = 0; i < nodes_.size(); ++i) {
        const UiNode& n = nodes_[i];
        if (!n.graphic || n.alpha <= 0.001f) continue;
        // Only an unturned box covers a pixel rectangle exactly.
        if (n.toPixels.b != 0 || n.toPixels.c != 0) continue;
        const Rect core = n.graphic->OpaqueCore({n.rect, n.toPixels, n.alpha});
        if (core.width() <= 0 || core.height() <= 0) continue;
        Rect px = Intersect(PixelBounds(n.toPixels, core), n.clipped ? Intersect(n.clip, screen) : screen);
        if (px.width() > 0 && px.height() > 0) covers_.push_back({i, px});
    }
}

UiSystem::Showing UiSystem::HowShown(size_t index, const UiNode& n, int w, int h) {
    const Rect screen{0, 0, static_cast<float>(w), static_cast<float>(h)};
    const Showing asLaidOut = n.clipped ? Showing::Clipped : Showing::Whole;
    // A cheap first look at the widget's own box: most widgets are on screen, under no cover and
    // in no clip.
    const Rect box = PixelBounds(n.toPixels, n.rect);
    bool look = n.clipped || !Overlaps(box, screen);
    for (const Cover& c : covers_)
        if (c.node > index && Overlaps(box, c.pixels)) look = true;
    if (!look) return asLaidOut;
    // What the widget really draws (shadows and text may reach past its box), before any clip.
    scratch_.Clear();
    scratch_.ClearClip();
    n.graphic->Populate(scratch_, {n.rect, n.toPixels, n.alpha});
    const auto& v = scratch_.vertices();
    if (scratch_.indices().empty()) return Showing::Hidden;
    Rect drawn = BoundsOf(v);
    Showing how = asLaidOut;
    if (n.clipped) {
        // Wholly inside its clip, cutting it changes nothing, and uncut boxes draw cheaper.
        if (Contains(n.clip, drawn))
            how = Showing::Whole;
        else
            drawn = Intersect(drawn, n.clip);
    }
    if (!Overlaps(drawn, screen)) return Showing::Hidden;
    for (const Cover& c : covers_)
        if (c.node > index && Contains(c.pixels, drawn)) return Showing::Hidden;
    return how;
}

Rect UiSystem::HiddenPart(size_t index, const UiNode& n) const {
    const Rect none{0, 0, 0, 0};
    // Worth it for large boxes under large covers only (a full-screen shade under a card): a cut
    // costs a few more cells, and the cells round it shade from colours rounded at the cut.
    constexpr float kLeastArea = 256.f * 256.f;
    if (n.toPixels.b != 0 || n.toPixels.c != 0) return none;
    const Rect box = PixelBounds(n.toPixels, n.rect);
    if (box.width() * box.height() < kLeastArea) return none;
    const Rect* best = nullptr;
    float bestArea = box.width() * box.height() / 8.f;
    for (const Cover& c : covers_) {
        if (c.node <= index) continue;
        const Rect o = Intersect(box, c.pixels);
        const float area = std::max(0.f, o.width()) * std::max(0.f, o.height());
        if (area > bestArea) {
            bestArea = area;
            best = &c.pixels;
        }
    }
    Affine toOwn;
    if (!best || !n.toPixels.Invert(toOwn)) return none;
    // A pixel inside the cover's edge on every side, so no rounding on the way into the box's own
    // space can leave a pixel uncovered.
    const Rect px{best->xMin + 1, best->yMin + 1, best->xMax - 1, best->yMax - 1};
    if (px.width() <= 0 || px.height() <= 0) return none;
    const Vector2 a = toOwn.Apply({px.xMin, px.yMin}), b = toOwn.Apply({px.xMax, px.yMax});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

void UiSystem::BuildBatch(int w, int h, UiBatch& out) {
    out.Clear();
    Layout(w, h);
    // A widget wholly under an opaque box drawn after it, or wholly off the surface or out of its
    // clip, changes no pixel: it is left out of the batch.
    FindCovers(w, h);
    for (size_t i = 0; i < nodes_.size(); ++i) {
        const UiNode& n = nodes_[i];
        if (!n.graphic || n.alpha <= 0.001f) continue;
        const Showing how = HowShown(i, n, w, h);
        if (how == Showing::Hidden) continue;
        if (how == Showing::Clipped)
            out.SetClip(n.clip);
        else
            out.ClearClip();
        n.graphic->Populate(out, {n.rect, n.toPixels, n.alpha, HiddenPart(i, n)});
    }
    out.ClearClip();
    if (AppServices::activityIndicatorShown()) DrawActivityIndicator(w, h, out);
}

void UiSystem::DrawActivityIndicator(int w, int h, UiBatch& batch) const {
    // Twelve dots around a circle, the brightest one travelling clockwise.
    const float k = std::min(w / 1280.f, h / 720.f);
    const Vector2 c{w * 0.5f, h * 0.5f};
    // Twelve steps a second make one full turn. With lead 3, dot 3 has alpha 1, dot 2 about 0.93
    // and dot 4 about 0.27.
    const int lead = static_cast<int>(Time::unscaledTime() * 12.f) % 12;
    for (int i = 0; i < 12; ++i) {
        const float a = -static_cast<float>(i) * 3.14159265f / 6.f;
        const Vector2 p = c + Vector2{std::sin(a), std::cos(a)} * (34.f * k);
        const float fade = static_cast<float>((lead - i + 12) % 12) / 12.f;
        const Vector4 col{1, 1, 1, 1.f - fade * 0.8f};
        const float r = 6.f * k;
        batch.Quad(Affine{}, {p.x - r, p.y - r, p.x + r, p.y + r}, {col, col, r, 0, true});
    }
}

uint64_t UiSystem::Prepare(int w, int h, uint64_t hash) {
    BuildBatch(w, h, batch_);
    prepared_ = {Time::frameCount(), w, h};
    const auto& v = batch_.vertices();
    const auto& i = batch_.indices();
    hash = HashBytes(hash, v.data(), v.size() * sizeof(UiVertex));
    hash = HashBytes(hash, i.data(), i.size() * sizeof(uint32_t));
    for (const UiDrawCommand& c : batch_.commands()) {
        const uint64_t words[4] = {reinterpret_cast<uintptr_t>(c.atlas),
                                   reinterpret_cast<uintptr_t>(c.texture),
                                   c.texture ? c.texture->version() : 0, (uint64_t{c.first} << 32) | c.count};
        hash = HashBytes(hash, words, sizeof words);
    }
    return hash;
}

void UiSystem::Draw(int w, int h) {
    // The batch the renderer had prepared for this very frame is drawn as it is.
    const Prepared now{Time::frameCount(), w, h};
    if (!(prepared_ == now)) BuildBatch(w, h, batch_);
    prepared_ = {};
    if (batch_.indices().empty()) {
        lastDrawCalls_ = 0;
        return;
    }
    if (!gl_) gl_ = std::make_unique<UiRendererGL>();
    lastDrawCalls_ = gl_->Draw(batch_, w, h);
}

}  // namespace tb::ui
