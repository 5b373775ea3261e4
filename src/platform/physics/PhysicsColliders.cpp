/*
 * Decides for each registered collider whether it joins a body's shape or gets a collision object
 * of its own. Attach makes that choice and Detach undoes it; the other changes of owner are built
 * from these two. SyncStandalone wakes statics that moved, and RestoreStatics has to run after the
 * step to put them back to sleep, with wokenStatics_ carrying the list between them.
 */
#include "platform/physics/PhysicsColliders.h"

#include <algorithm>

#include "platform/physics/PhysicsBodies.h"
#include "platform/physics/PhysicsShapes.h"
#include "platform/physics/PhysicsSimulation.h"

namespace tb::phys {

void Colliders::PlaceStandalone(ColliderRec& r) {
    const btTransform pose = ShapePose(*r.collider);
    r.object->setWorldTransform(pose);
    r.object->setInterpolationWorldTransform(pose);
    // Needs the broadphase handle, so Attach adds the object to the world before placing it.
    sim_.world.updateSingleAabb(r.object.get());
    r.lastMatrix = r.collider->transform()->localToWorldMatrix();
}

void Colliders::Attach(ColliderRec& r, BodyRec* body) {
    r.body = body;
    if (!r.collider->isTrigger() && body) {
        if (r.shapeDirty || !r.shape) BuildShape(r);
        body->parts.push_back(&r);
        bodies_.Rebuild(*body);
        return;
    }
    // A trigger under a body still gets its own object: the no-response flag applies to a whole
    // object, not to one child of a compound.
    if (body) body->triggers.push_back(&r);
    if (r.shapeDirty || !r.shape) BuildShape(r);
    r.object = std::make_unique<btCollisionObject>();
    r.object->setCollisionShape(r.shape.get());
    r.object->setUserPointer(static_cast<Owner*>(&r));
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (r.collider->isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    r.object->setCollisionFlags(flags);
    r.group = r.collider->isTrigger() ? (body ? kBodyTrigger : kStaticTrigger) : kStatic;
    sim_.world.addCollisionObject(r.object.get(), r.group, MaskFor(r.group));
    PlaceStandalone(r);
    // Bullet skips pairs in which both objects are inactive. A body's trigger stays awake so that
    // it is still tested against sleeping objects.
    r.object->forceActivationState(r.group == kBodyTrigger ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
}

void Colliders::Detach(ColliderRec& r) {
    if (r.object) {
        sim_.world.removeCollisionObject(r.object.get());
        r.object.reset();
        // The list holds raw pointers, and Remove destroys the record soon after this.
        std::erase(wokenStatics_, &r);
    }
    if (BodyRec* b = r.body) {
        std::erase(b->triggers, &r);
        const size_t before = b->parts.size();
        std::erase(b->parts, &r);
        // Losing a trigger leaves the shape unchanged, so only a lost part costs a rebuild.
        // Bodies::Remove relies on this by emptying the lists first.
        if (b->parts.size() != before) bodies_.Rebuild(*b);
    }
    r.body = nullptr;
}

void Colliders::Move(ColliderRec& r, BodyRec* body) {
    Detach(r);
    r.shapeDirty = true;
    Attach(r, body);
}

void Colliders::Add(Collider* c) {
    auto rec = std::make_unique<ColliderRec>();
    rec->collider = c;
    ColliderRec* r = rec.get();
    colliders_.push_back(std::move(rec));
    Access::rec(*c) = r;
    Access::world(*c) = server_;
    BodyRec* body = FindBody(c);
    r->body = body;
    r->parent = c->transform()->parent();
    BuildShape(*r);
    Attach(*r, body);
}

void Colliders::Remove(ColliderRec& r) {
    // Copied out because the erase at the end destroys r.
    Collider* c = r.collider;
    Detach(r);
    Access::rec(*c) = nullptr;
    Access::world(*c) = nullptr;
    std::erase_if(colliders_, [&](const std::unique_ptr<ColliderRec>& p) { return p.get() == &r; });
}

void Colliders::SyncParents() {
    for (auto& cp : colliders_) {
        ColliderRec& r = *cp;
        const Transform* parent = r.collider->transform()->parent();
        if (parent == r.parent) continue;
        r.parent = parent;
        BodyRec* now = FindBody(r.collider);
        // Moving to another parent below the same body changes no ownership.
        if (now == r.body) continue;
        Move(r, now);
    }
}

void Colliders::SyncStandalone() {
    for (auto& cp : colliders_) {
        ColliderRec& r = *cp;
        if (!r.object) continue;
        const Transform* t = r.collider->transform();
        const bool moved = t->localToWorldMatrix() != r.lastMatrix;
        if (!moved && !r.shapeDirty) continue;
        if (r.shapeDirty || AbsScale(t) != r.scale) {
            BuildShape(r);
            r.object->setCollisionShape(r.shape.get());
            // Cached pair algorithms were made for the old shape.
            sim_.broadphase.getOverlappingPairCache()->cleanProxyFromPairs(r.object->getBroadphaseHandle(),
                                                                           &sim_.dispatcher);
        }
        PlaceStandalone(r);
        // The flag keeps a static from entering the list twice in one step. Waking it lets Bullet
        // compute its contacts with sleeping bodies.
        if (r.group != kBodyTrigger && !r.movedThisStep) {
            r.movedThisStep = true;
            r.object->forceActivationState(ACTIVE_TAG);
            wokenStatics_.push_back(&r);
        }
    }
}

void Colliders::RestoreStatics() {
    for (ColliderRec* r : wokenStatics_) {
        r->movedThisStep = false;
        if (r->object) r->object->forceActivationState(ISLAND_SLEEPING);
    }
    wokenStatics_.clear();
}

void Colliders::Forget() {
    for (auto& c : colliders_) {
        if (c->object) sim_.world.removeCollisionObject(c->object.get());
        Access::world(*c->collider) = nullptr;
        // Only the links from the components are cut; the records stay in colliders_.
        Access::rec(*c->collider) = nullptr;
    }
}

}  // namespace tb::phys
