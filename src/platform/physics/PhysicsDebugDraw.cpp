/*
 * Draws the server's records as wires and changes none of them. A collider's box takes its size
 * from the bounds of its simulation shape and its place from the transform, so it follows the
 * object's current pose. A mounted wheel is drawn from its collider's settings and the compression
 * that the last step stored.
 */
#include "platform/physics/PhysicsDebugDraw.h"

#include "platform/DebugDraw.h"
#include "platform/physics/PhysicsColliders.h"
#include "platform/physics/PhysicsShapes.h"
#include "platform/physics/PhysicsWheels.h"

namespace tb::phys {

namespace {

void LocalBox(const ColliderRec& r, Vector3& half) {
    btVector3 mn, mx;
    r.shape->getAabb(btTransform::getIdentity(), mn, mx);
    half = FromBt((mx - mn) * 0.5f);
}

}  // namespace

void DrawDebug(const Colliders& colliders, const Wheels& wheels) {
    for (const auto& cp : colliders.all()) {
        const ColliderRec& r = *cp;
        // A record whose shape has not been built yet has no bounds to draw.
        if (!r.shape) continue;
        Vector3 half;
        LocalBox(r, half);
        const Transform* t = r.collider->transform();
        const bool asleep = r.body && r.body->body->getActivationState() == ISLAND_SLEEPING;
        // The first match wins: a trigger stays yellow even on a sleeping body, and grey is left
        // for colliders without a body.
        const Vector4 color = r.collider->isTrigger() ? Vector4(1, 0.85f, 0, 1)
                              : asleep                ? Vector4(0.4f, 0.4f, 0.6f, 1)
                              : r.body                ? Vector4(0, 1, 0, 1)
                                                      : Vector4(0.6f, 0.6f, 0.6f, 1);
        DebugDraw::WireBox(t->TransformPoint(CenterOf(*r.collider)), half, t->rotation(), color);
    }
    for (const auto& w : wheels.all()) {
        if (!w->body) continue;
        const WheelCollider& wc = *w->wheel;
        const Vector3 top = WheelTop(wc);
        const Vector3 down = wc.transform()->rotation() * Vector3(0, -1, 0);
        // With a suspension distance of 0.3 and a compression of 0.1, the tyre's centre is drawn
        // 0.2 below the top.
        const float len = wc.suspensionDistance - Access::compression(wc);
        const Vector3 centre = top + down * len;
        DebugDraw::Line(top, centre, {0, 0.8f, 1, 1});
        DebugDraw::WireBox(centre, Vector3(0.05f, wc.radius, wc.radius), wc.transform()->rotation(),
                           {0, 0.8f, 1, 1});
    }
}

}  // namespace tb::phys
