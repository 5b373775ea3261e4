#include "bike/BikeSpacing.h"

#include <algorithm>
#include <cmath>

#include "bike/BikeRide.h"
#include "platform/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace tb {

namespace {

// Moves `f` by up to `by` within its limits; returns how far it went.
float Shift(BikeSpacing::Footprint& f, float by) {
    if (!f.movable) return 0.f;
    const float to = std::clamp(f.x + by, f.minX, f.maxX);
    const float moved = to - f.x;
    f.x = to;
    return moved;
}

bool OverlapAt(const BikeSpacing::Footprint& a, const BikeSpacing::Footprint& b, float ax) {
    return std::fabs(b.z - a.z) < a.halfLength + b.halfLength &&
           std::fabs(b.x - ax) < a.halfWidth + b.halfWidth;
}

// Two riding bikes share the push, each away from the other.
bool PushApart(BikeSpacing::Footprint& a, BikeSpacing::Footprint& b) {
    if (!OverlapAt(a, b, a.x)) return false;
    const float dx = b.x - a.x;
    // b goes to the side it already leans to; side by side exactly, toward the middle of the road.
    float dir = dx > 0 ? 1.f : -1.f;
    if (dx == 0.f) dir = b.x > 0 ? -1.f : 1.f;
    const float need = a.halfWidth + b.halfWidth + BikeSpacing::kGap - std::fabs(dx);
    float left = need - std::fabs(Shift(b, dir * need * 0.5f));
    left -= std::fabs(Shift(a, -dir * left));
    // What a could not take (at its limit) goes back to b.
    if (left > 1e-4f) Shift(b, dir * left);
    return true;
}

// A riding bike in a held one (a rival stopped at the line) moves to the nearest place beside it
// that is clear of every held bike, within its limits.
bool StepAside(size_t mi, std::vector<BikeSpacing::Footprint>& bikes, const BikeSpacing::MayPush& mayPush) {
    BikeSpacing::Footprint& m = bikes[mi];
    const auto clearOfHeld = [&](float x) {
        for (const BikeSpacing::Footprint& h : bikes)
            if (!h.movable && OverlapAt(m, h, x)) return false;
        return true;
    };
    bool due = false;
    for (size_t hi = 0; hi < bikes.size(); ++hi)
        if (!bikes[hi].movable && OverlapAt(m, bikes[hi], m.x) && (!mayPush || mayPush(mi, hi))) due = true;
    if (!due) return false;
    float best = m.x, bestDistance = 1e30f;
    for (const BikeSpacing::Footprint& h : bikes) {
        if (h.movable) continue;
        for (float side : {-1.f, 1.f}) {
            const float x = h.x + side * (h.halfWidth + m.halfWidth + BikeSpacing::kGap);
            if (x < m.minX || x > m.maxX || !clearOfHeld(x)) continue;
            if (std::fabs(x - m.x) < bestDistance) best = x, bestDistance = std::fabs(x - m.x);
        }
    }
    if (bestDistance == 1e30f) return false;  // nowhere clear: left where it is
    m.x = best;
    return true;
}

}  // namespace

bool BikeSpacing::Overlap(const Footprint& a, const Footprint& b) {
    return OverlapAt(a, b, a.x);
}

bool BikeSpacing::Separate(std::vector<Footprint>& bikes, const MayPush& mayPush) {
    bool any = false;
    // A push can move a bike into a third one; a few rounds settle a small pack.
    for (int round = 0; round < 4; ++round) {
        bool moved = false;
        for (size_t i = 0; i < bikes.size(); ++i)
            if (bikes[i].movable) moved |= StepAside(i, bikes, mayPush);
        for (size_t i = 0; i < bikes.size(); ++i)
            for (size_t j = i + 1; j < bikes.size(); ++j)
                if (bikes[i].movable && bikes[j].movable && (!mayPush || mayPush(i, j)))
                    moved |= PushApart(bikes[i], bikes[j]);
        any |= moved;
        if (!moved) break;
    }
    return any;
}

namespace {

// The solid box of a bike that still takes part in contacts (a knocked-off rider's and a crashed
// player's are switched off).
Collider* SolidBody(const BikeRide& bike, std::vector<Collider*>& colliders) {
    colliders.clear();
    bike.gameObject()->GetComponents(colliders);
    for (Collider* c : colliders)
        if (c->isActiveAndEnabled() && !c->isTrigger()) return c;
    return nullptr;
}

// A pair the same whichever way round it is named.
std::pair<const BikeRide*, const BikeRide*> Key(const BikeRide* a, const BikeRide* b) {
    return std::less<const BikeRide*>()(a, b) ? std::make_pair(a, b) : std::make_pair(b, a);
}

}  // namespace

void BikeSpacing::FixedUpdate() {
    ++stepsSinceLook_;
}

void BikeSpacing::LateUpdate() {
    footprints_.clear();
    bikes_.clear();
    for (BikeRide* bike : BikeRide::All()) {
        if (bike->isDestroyed() || !bike->gameObject()->activeInHierarchy()) continue;
        Collider* body = SolidBody(*bike, colliders_);
        if (!body) continue;
        Vector3 center, half;
        body->GetBounds(center, half);
        Footprint f;
        f.x = center.x;
        f.z = center.z;
        f.halfWidth = half.x;
        f.halfLength = half.z;
        // Limits are of the bike's root; the box's middle may sit off it.
        const float offset = center.x - bike->transform()->position().x;
        if (bike->limits.size() > 1) {
            f.minX = bike->limits[0] + offset;
            f.maxX = bike->limits[1] + offset;
        }
        const Rigidbody* rb = body->attachedRigidbody();
        f.movable = bike->enabled() && rb && (rb->constraints() & RigidbodyConstraints::FreezePositionX) == 0;
        footprints_.push_back(f);
        bikes_.push_back(bike);
    }
    // The pairs that overlap now; those already overlapping at the last look, with a physics
    // step in between, have had their contact reported and may be pushed apart.
    const bool stepped = stepsSinceLook_ > 0;
    stepsSinceLook_ = 0;
    std::swap(seen_, touching_);  // touching_: the pairs seen last time
    seen_.clear();
    for (size_t i = 0; i < footprints_.size(); ++i)
        for (size_t j = i + 1; j < footprints_.size(); ++j)
            if (Overlap(footprints_[i], footprints_[j])) seen_.push_back(Key(bikes_[i], bikes_[j]));
    if (seen_.empty() || !stepped) return;
    const auto ripe = [&](size_t i, size_t j) {
        return std::find(touching_.begin(), touching_.end(), Key(bikes_[i], bikes_[j])) != touching_.end();
    };
    before_.clear();
    for (const Footprint& f : footprints_) before_.push_back(f.x);
    if (!Separate(footprints_, ripe)) return;
    for (size_t i = 0; i < bikes_.size(); ++i) {
        const float dx = footprints_[i].x - before_[i];
        if (dx == 0.f) continue;
        Transform* t = bikes_[i]->transform();
        Vector3 p = t->position();
        p.x += dx;
        if (auto* rb = bikes_[i]->GetComponent<Rigidbody>())
            rb->setPosition(p);
        else
            t->setPosition(p);
    }
}

}  // namespace tb
