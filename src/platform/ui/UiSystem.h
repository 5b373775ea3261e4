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
class Graphic;
class Interactive;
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
    void LayoutTree(Transform* t, const Rect& parentRect, const Affine& parentPx, const Affine& parentCanvas,
                    float alpha, bool hittable, bool interactable, Canvas* canvas, bool clipped, Rect clip);
    void RoutePointer();
    const UiNode* HitNode(Vector2 pixel) const;
    Interactive* HandlerFor(GameObject* o, bool wantDrag) const;
    void DrawActivityIndicator(int w, int h, UiBatch& batch) const;

    struct Root {
        int order;
        Canvas* canvas;
    };
    std::vector<Root> roots_;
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
