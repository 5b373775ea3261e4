#include "bike/ClearView.h"

#include <algorithm>
#include <cmath>

#include "bike/BIKECamera.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"

namespace tb {

namespace {

std::vector<ViewBlocker*>& Listed() {
    static std::vector<ViewBlocker*> all;
    return all;
}

// See-through copies left by blockers that are gone, for the next blockers to fade (bounded).
constexpr size_t kSpareGhosts = 64;
std::vector<MaterialPtr>& SpareGhosts() {
    static std::vector<MaterialPtr> spare;
    return spare;
}

// A see-through copy of `paint` as it is now: a spare one when nothing else holds it, else new.
MaterialPtr GhostOf(const Material& paint, MaterialPtr reuse) {
    if (reuse && reuse.use_count() != 1) reuse = nullptr;  // held elsewhere: left alone
    auto& spare = SpareGhosts();
    if (!reuse && !spare.empty()) {
        reuse = std::move(spare.back());
        spare.pop_back();
    }
    if (!reuse) return std::make_shared<Material>(paint);
    *reuse = paint;
    return reuse;
}

// The line of sight ends this far short of the target (as a share of its length), and boxes
// count this much larger, so a blocker that only grazes the bike's outline still fades.
constexpr float kStopShort = 0.08f;
constexpr float kMargin = 0.5f;

// The points of the player bike (from its root, which rides 3 above the road) that must stay in
// sight: low on the bike and the rider's back.
constexpr Vector3 kSightPoints[2] = {{0, -2.f, 0}, {0, 2.5f, 0}};

}  // namespace

const std::vector<ViewBlocker*>& ViewBlocker::All() {
    return Listed();
}

void ViewBlocker::StockSpareCopies(const Material& like) {
    auto& spare = SpareGhosts();
    if (spare.capacity() < kSpareGhosts) spare.reserve(kSpareGhosts);
    while (spare.size() < kSpareGhosts) spare.push_back(std::make_shared<Material>(like));
}

void ViewBlocker::OnEnable() {
    if (std::find(Listed().begin(), Listed().end(), this) == Listed().end()) Listed().push_back(this);
}

void ViewBlocker::OnDisable() {
    std::erase(Listed(), this);
    alpha_ = 1.f;
    blocking_ = false;
    Restore();
}

void ViewBlocker::OnDestroy() {
    auto& spare = SpareGhosts();
    if (spare.capacity() < kSpareGhosts) spare.reserve(kSpareGhosts);
    faded_.clear();
    for (Ghost& g : ghosts_)
        if (g.copy && g.copy.use_count() == 1 && spare.size() < kSpareGhosts)
            spare.push_back(std::move(g.copy));
    ghosts_.clear();
}

bool ViewBlocker::Bounds(Vector3& center, Vector3& half) {
    // The object's colliders, looked up again only when its components change.
    const GameObject* g = gameObject();
    if (!collidersKnown_ || collidersRevision_ != g->shapeRevision()) {
        static std::vector<Collider*> found;  // kept between calls: a steady frame allocates nothing
        found.clear();
        g->GetComponents(found);
        colliders_.assign(found.begin(), found.end());
        collidersRevision_ = g->shapeRevision();
        collidersKnown_ = true;
    }
    for (Collider* c : colliders_)
        if (!c->isTrigger()) {
            c->GetBounds(center, half);
            return true;
        }
    return false;
}

void ViewBlocker::Step(bool blocking, float dt) {
    blocking_ = blocking;
    const float target = blocking ? kFadedAlpha : 1.f;
    if (alpha_ == target) return;
    const float stepBy = kFadePerSecond * std::max(dt, 0.f);
    alpha_ = alpha_ < target ? std::min(target, alpha_ + stepBy) : std::max(target, alpha_ - stepBy);
    Show();
}

void ViewBlocker::Show() {
    if (alpha_ >= 1.f) {
        Restore();
        return;
    }
    if (!collected_) {
        // The renderers as they are now; the entries (and the see-through copies) of an earlier
        // fade are kept for reuse, so a blocker fading again makes no new materials.
        static std::vector<MeshRenderer*> renderers;  // kept between calls
        renderers.clear();
        gameObject()->GetComponentsInChildren(renderers, true);
        faded_.resize(renderers.size());
        for (size_t i = 0; i < renderers.size(); ++i) {
            faded_[i].renderer = renderers[i];
            faded_[i].fresh = true;
        }
        collected_ = true;
    }
    for (Faded& f : faded_) {
        MeshRenderer* r = f.renderer.get();
        if (!r) continue;
        const size_t n = r->materials.size();
        f.own.resize(n);
        f.ghost.resize(n);
        for (size_t i = 0; i < n; ++i) {
            MaterialPtr& shown = r->materials[i];
            if (!shown) continue;
            if (f.fresh || shown != f.ghost[i]) {
                // Faded for the first time, or given a new paint since (a health bar turning).
                f.own[i] = shown;
                if (shown->transparent()) continue;
                f.ghost[i] = GhostFor(shown);
                shown = f.ghost[i];
            }
        }
        f.fresh = false;
    }
    for (Ghost& g : ghosts_) {
        if (!g.own) continue;
        Vector4 c = g.own->color();
        c.w *= alpha_;
        g.copy->setColor(c);
        // The world bend moves on every frame; the copy must bend with the original.
        g.copy->SetVector("_QOffset", g.own->GetVector("_QOffset"));
    }
}

const MaterialPtr& ViewBlocker::GhostFor(const MaterialPtr& paint) {
    for (Ghost& g : ghosts_)
        if (g.own == paint) return g.copy;
    Ghost* slot = nullptr;
    for (Ghost& g : ghosts_)
        if (!g.own) {
            slot = &g;
            break;
        }
    if (!slot) slot = &ghosts_.emplace_back();
    // A copy of the paint as it is now; the copy of an earlier fade is reused when nothing else
    // holds it.
    slot->own = paint;
    slot->copy = GhostOf(*paint, std::move(slot->copy));
    slot->copy->blend = BlendMode::Alpha;
    return slot->copy;
}

void ViewBlocker::Restore() {
    if (!collected_) return;
    for (Faded& f : faded_) {
        MeshRenderer* r = f.renderer.get();
        if (!r) continue;
        for (size_t i = 0; i < r->materials.size() && i < f.ghost.size(); ++i)
            if (f.ghost[i] && r->materials[i] == f.ghost[i]) r->materials[i] = f.own[i];
    }
    for (Faded& f : faded_) {
        for (MaterialPtr& own : f.own) own.reset();
        for (MaterialPtr& ghost : f.ghost) ghost.reset();
    }
    for (Ghost& g : ghosts_) g.own.reset();  // the copies stay, not the originals
    collected_ = false;
}

bool ClearView::Blocks(const Vector3& eye, const Vector3& target, const Vector3& center,
                       const Vector3& half) {
    // The segment against the slabs of the box (grown by the margin).
    const Vector3 d = target - eye;
    float t0 = 0.f, t1 = 1.f - kStopShort;
    for (int axis = 0; axis < 3; ++axis) {
        const float lo = center[axis] - half[axis] - kMargin, hi = center[axis] + half[axis] + kMargin;
        if (std::fabs(d[axis]) < 1e-6f) {
            if (eye[axis] < lo || eye[axis] > hi) return false;
            continue;
        }
        float a = (lo - eye[axis]) / d[axis], b = (hi - eye[axis]) / d[axis];
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        if (t0 > t1) return false;
    }
    return true;
}

void ClearView::LateUpdate() {
    Transform* aim = target;
    if (!aim)
        if (auto* chase = GetComponent<BIKECamera>()) aim = chase->targetTrans;
    const Vector3 eye = transform()->position();
    const float dt = Time::unscaledDeltaTime();
    const Vector3 aimAt = aim ? aim->position() : Vector3(0);
    for (ViewBlocker* b : ViewBlocker::All()) {
        bool blocks = false;
        Vector3 center, half;
        if (aim && b->Bounds(center, half))
            for (const Vector3& p : kSightPoints) blocks = blocks || Blocks(eye, aimAt + p, center, half);
        b->Step(blocks, dt);
    }
}

}  // namespace tb
