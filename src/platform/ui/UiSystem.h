#pragma once
// The UI server: lays out every canvas for the current surface, routes the pointer (mouse or the
// first touch) to the top-most widget, and draws the canvases through an overlay after the 3D
// pass. Layout and input work with no GL at all; drawing needs the renderer's context.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/UiBatch.h"

namespace tb {
class GameObject;
}

namespace tb::ui {

class Button;
class Canvas;
class CanvasGroup;
class Graphic;
class Interactive;
class RectMask2D;
class RectTransform;
class ScrollList;
class UiRendererGL;

// One widget as laid out this frame, in drawing order.
struct UiNode {
    GameObject* object = nullptr;
    Graphic* graphic = nullptr;  // may be null for plain containers
    Rect rect;                   // own space, origin at the pivot, canvas units
    Affine toPixels;             // own space to surface pixels (origin bottom-left)
    Affine toCanvas;             // own space to the canvas's space
    float alpha = 1;
    bool hittable = false;
    bool interactable = true;
    bool clipped = false;  // drawn and hit only inside `clip` (pixels)
    Rect clip;
    Canvas* canvas = nullptr;
    // Whether the object had a scroll list or a button when it was laid out.
    bool hasScrollList = false;
    bool hasButton = false;
};

class UiSystem final : public EngineSystem {
  public:
    explicit UiSystem(bool drawWithGl);
    ~UiSystem() override;
    static UiSystem* instance() { return instance_; }

    void BeginFrame() override;
    void OnComponentDestroyed(Component* c) override;

    // Lays every canvas out for a surface of w x h pixels.
    const std::vector<UiNode>& Layout(int w, int h);
    const std::vector<UiNode>& nodes() const { return nodes_; }
    // The next layout walks every canvas afresh instead of reusing the last walk's widget list.
    void ForgetLayout() { laidOut_ = false; }
    // The top-most widget taking hits under a pixel (origin bottom-left), or null.
    GameObject* Raycast(Vector2 pixel);
    // Fills a batch with everything visible (the overlay uploads and draws it).
    void BuildBatch(int w, int h, UiBatch& out);

    // Overlay entry point: lays out, batches and draws with GL.
    void Draw(int w, int h);
    // Builds this frame's batch ahead of drawing and mixes its content into `hash`.
    uint64_t Prepare(int w, int h, uint64_t hash);
    int lastDrawCalls() const { return lastDrawCalls_; }

  private:
    // Everything a widget's own place and look in the layout are worked out from, besides its
    // parent's: compared bit for bit with the last layout's to tell whether it moved. For a root
    // canvas the anchors hold its reference size, the surface size and its match.
    struct PlaceInputs {
        Vector2 anchorMin{0, 0}, anchorMax{0, 0}, pivot{0, 0}, sizeDelta{0, 0};
        Vector3 position{0, 0, 0};
        Quaternion rotation{0, 0, 0, 0};
        Vector3 scale{0, 0, 0};
        float groupAlpha = 0;
        uint32_t flags = 0;
    };
    // One widget of the last full walk: its object, the components that place it, and the node of
    // its parent (-1 for a canvas at the root).
    struct LayoutStep {
        GameObject* object = nullptr;
        Transform* transform = nullptr;
        Canvas* canvas = nullptr;  // set for a root canvas
        RectTransform* rt = nullptr;
        CanvasGroup* group = nullptr;
        Graphic* graphic = nullptr;
        RectMask2D* mask = nullptr;
        int parent = -1;
        bool hasScrollList = false;
        bool hasButton = false;
        PlaceInputs inputs;
    };
    // What a widget hands down to its children besides its place.
    struct Carry {
        float alpha = 1;
        bool hittable = true;
        bool interactable = true;
        bool clipped = false;
        Rect clip;
    };
    struct Root {
        int order;
        Canvas* canvas;
        bool operator==(const Root&) const = default;
    };
    void FindRoots(std::vector<Root>& roots) const;
    void LayoutTree(Transform* t, int parent);
    void PlaceCanvas(const LayoutStep& step, int w, int h, UiNode& n, Carry& down) const;
    void PlaceWidget(const LayoutStep& step, const UiNode& parent, const Carry& in, UiNode& n,
                     Carry& down) const;
    bool SameWidgetsAsLaidOut() const;
    static void ReadInputs(const LayoutStep& step, int w, int h, PlaceInputs& in);
    void RoutePointer();
    const UiNode* HitNode(Vector2 pixel) const;
    Interactive* HandlerFor(GameObject* o, bool wantDrag) const;
    void DrawActivityIndicator(int w, int h, UiBatch& batch) const;
    // The opaque boxes of this layout (in drawing order), and how a widget is to be drawn: not at
    // all when it draws nothing a player could see (all of it under a cover drawn later, off the
    // surface or out of its clip), without its clip when all of it lies inside.
    void FindCovers(int w, int h);
    enum class Showing { Hidden, Whole, Clipped };
    Showing HowShown(size_t index, const UiNode& n, int w, int h);
    // What of a large unturned widget the biggest opaque cover drawn after it hides, in the
    // widget's own space (zero size: nothing worth cutting out).
    Rect HiddenPart(size_t index, const UiNode& n) const;
    struct Cover {
        size_t node;
        Rect pixels;
    };
    std::vector<Cover> covers_;
    UiBatch scratch_;

    std::vector<Root> roots_;
    // The last full walk: steps_, carried_ and nodes_ line up one to one.
    std::vector<LayoutStep> steps_;
    std::vector<Carry> carried_;
    std::vector<uint8_t> moved_;       // per step, during a layout: placed again this time
    std::vector<GameObject*> asleep_;  // inactive objects the walk stopped at
    std::vector<Root> laidOutRoots_;
    uint64_t laidOutRevision_ = 0;
    bool laidOut_ = false;
    std::vector<ScrollList*> listsScratch_;  // kept between frames
    std::vector<Button*> buttonsScratch_;
    std::vector<UiNode> nodes_;
    UiBatch batch_;
    struct Prepared {
        int64_t frame = -1;
        int w = 0, h = 0;
        bool operator==(const Prepared&) const = default;
    };
    Prepared prepared_;  // the frame and size batch_ was built for ahead of drawing
    std::unique_ptr<UiRendererGL> gl_;
    bool drawWithGl_;
    int lastDrawCalls_ = 0;
    uint64_t serial_ = 0;

    // The pointer gesture under way.
    bool pointerDown_ = false;
    Ref<Component> pressed_;   // Interactive pressed
    Ref<Component> dragging_;  // Interactive dragged
    Ref<Component> dragCandidate_;
    Vector2 pressPixel_{0, 0}, lastPixel_{0, 0};
    static inline UiSystem* instance_ = nullptr;
};

}  // namespace tb::ui
