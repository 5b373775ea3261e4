#pragma once
// The player's own bike stays in sight. A rival or a vehicle that comes between the chase camera
// and the player bike fades to a see-through ghost while it is there, and back once it is out
// of the way. `ViewBlocker` goes on whatever may block the view; `ClearView` goes on the chase
// camera, after the camera's own component, and decides each frame which of them block.
#include <cstdint>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/SpareBlocks.h"
#include "platform/render/Material.h"

namespace tb {

class Collider;
class MeshRenderer;

class ViewBlocker : public Behaviour {
  public:
    // How see-through a blocker gets, and how fast it fades (share of full opacity per second).
    static constexpr float kFadedAlpha = 0.28f;
    static constexpr float kFadePerSecond = 6.f;

    float alpha() const { return alpha_; }
    bool blocking() const { return blocking_; }
    // Eases toward faded (blocking) or solid over `dt` seconds and shows the result.
    void Step(bool blocking, float dt);
    // The box to test against the line of sight: its solid collider's, else its models'.
    bool Bounds(Vector3& center, Vector3& half);

    static const std::vector<ViewBlocker*>& All();
    // Lays in spare see-through copies made from `like` (up to the bound on them), so that the
    // first blockers to fade take those instead of making new materials mid-ride.
    static void StockSpareCopies(const Material& like);

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    // The renderers faded so far: their own materials and the see-through copies shown instead.
    struct Faded {
        Ref<MeshRenderer> renderer;
        std::vector<MaterialPtr, spare::Allocator<MaterialPtr>> own, ghost;
        bool fresh = true;  // the fade has just begun: every paint is taken afresh
    };
    // One see-through copy for each paint this blocker shows faded, shared by all its renderers
    // that show that paint (a rider's many parts share two or three). Kept after the fade for
    // the next one, unbound (no `own`) until then.
    struct Ghost {
        MaterialPtr own;
        MaterialPtr copy;
    };
    void Show();
    void Restore();
    const MaterialPtr& GhostFor(const MaterialPtr& paint);
    std::vector<Faded, spare::Allocator<Faded>> faded_;
    std::vector<Ghost, spare::Allocator<Ghost>> ghosts_;
    std::vector<Collider*, spare::Allocator<Collider*>> colliders_;  // as of collidersRevision_
    uint64_t collidersRevision_ = 0;
    bool collidersKnown_ = false;
    bool collected_ = false;  // faded_ lists the renderers of the fade under way
    float alpha_ = 1.f;
    bool blocking_ = false;
};

class ClearView : public Behaviour {
  public:
    // Whether a box (centre, half extents) cuts the line of sight from `eye` to `target`, short
    // of the target itself (a rider alongside it does not hide it).
    static bool Blocks(const Vector3& eye, const Vector3& target, const Vector3& center, const Vector3& half);

    // What is kept in sight: the chase camera's target unless set.
    Transform* target = nullptr;

    void LateUpdate() override;
};

}  // namespace tb
