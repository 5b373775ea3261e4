/*
 * Turns Bullet's contact manifolds into enter, stay and exit calls on game behaviours. Gather
 * reduces the manifolds to one touch per collider pair, compares these with the pairs known from
 * earlier steps and queues events; Dispatch delivers them later. Since hooks may change the world
 * in between, each pair carries a serial and an entered flag, which let Deliver drop outdated
 * events and limit exits to pairs whose enter had its turn. Contact lists circulate between
 * touches, events and a spare pool to avoid allocation.
 */
#include "platform/physics/PhysicsContacts.h"

#include <algorithm>

#include "platform/Behaviour.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace tb::phys {

namespace {

// Puts the smaller id first, so colliders 9 and 4 give {4, 9} whichever way round they arrive.
PairKey KeyOf(const Collider* x, const Collider* y) {
    const uint64_t i = x->instanceId(), j = y->instanceId();
    return i < j ? PairKey{i, j} : PairKey{j, i};
}

// Parts of one body never report each other. A trigger needs a body on at least one side,
// kinematic or not; two solids need a non-kinematic one. A kinematic door touching a static wall
// therefore reports nothing, but entering a static trigger does.
bool Reportable(const ColliderRec& a, const ColliderRec& b) {
    if (a.body && a.body == b.body) return false;
    if (a.collider->isTrigger() || b.collider->isTrigger()) return a.body || b.body;
    const bool da = a.body && !a.body->rb->isKinematic();
    const bool db = b.body && !b.body->rb->isKinematic();
    return da || db;
}

Rigidbody* RbOf(const Collider* c) {
    ColliderRec* r = Access::rec(*const_cast<Collider*>(c));
    return r && r->body ? r->body->rb : nullptr;
}

Vector3 VelocityOf(const Collider* c, const Vector3& point) {
    Rigidbody* rb = RbOf(c);
    if (!rb) return {0, 0, 0};
    const btRigidBody& body = *Access::rec(*rb)->body;
    // Includes the spin: Bullet expects the point relative to the centre of mass, in world axes.
    return FromBt(body.getVelocityInLocalPoint(ToBt(point) - body.getCenterOfMassPosition()));
}

GameObject* BodyObject(Rigidbody* rb) {
    return rb ? rb->gameObject() : nullptr;
}

}  // namespace

Contacts::Contacts(btCollisionDispatcher& dispatcher) : dispatcher_(dispatcher) {
    // Room for a busy moment's touches from the start (rivals, traffic and their trigger volumes
    // all at once), so that the first time that many touch allocates nothing mid-ride.
    touches_.reserve(kRoomForPairs);
    queue_.reserve(kRoomForPairs);
    gone_.reserve(kRoomForPairs);
    ended_.reserve(kRoomForPairs);
    spareContacts_.reserve(kMaxSpareContacts);
    for (size_t i = 0; i < kRoomForPairs; ++i) {
        std::vector<ContactPoint> points;
        points.reserve(kContactsPerList);
        spareContacts_.push_back(std::move(points));
    }
    pairs_.reserve(kRoomForPairs);
    touchIndex_.reserve(kRoomForPairs);
    // The maps' nodes come from pools shared by every world: filled once, they stay.
    static bool nodesMade = false;
    // The flag is static, so only the first Contacts built fills the pools; the keys are fillers
    // and are cleared at once.
    if (!nodesMade) {
        nodesMade = true;
        for (uint64_t i = 0; i < kRoomForPairs; ++i) {
            pairs_.try_emplace(PairKey{i, i + 1});
            touchIndex_.try_emplace(PairKey{i, i + 1}, 0);
        }
        pairs_.clear();
        touchIndex_.clear();
    }
}

void Contacts::Recycle(std::vector<ContactPoint>& points) {
    // A list whose storage was moved into an event has nothing left to keep.
    if (points.capacity() == 0) return;
    if (spareContacts_.size() < kMaxSpareContacts) {
        points.clear();
        spareContacts_.push_back(std::move(points));
    }
    points = {};
}

std::vector<ContactPoint> Contacts::SpareContacts() {
    if (spareContacts_.empty()) return {};
    std::vector<ContactPoint> v = std::move(spareContacts_.back());
    spareContacts_.pop_back();
    return v;
}

void Contacts::Gather() {
    // Pairs stamped with this number were touching in this step; those with an older one have
    // ended.
    ++step_;
    std::vector<Touch>& touches = touches_;
    for (Touch& t : touches) Recycle(t.contacts);
    touches.clear();
    auto& index = touchIndex_;
    index.clear();
    const int n = dispatcher_.getNumManifolds();
    for (int m = 0; m < n; ++m) {
        btPersistentManifold* man = dispatcher_.getManifoldByIndexInternal(m);
        const int points = man->getNumContacts();
        // Bullet keeps a manifold while the bounds overlap, even when the shapes do not touch.
        if (points == 0) continue;
        const btCollisionObject* o0 = man->getBody0();
        const btCollisionObject* o1 = man->getBody1();
        ColliderRec* last0 = nullptr;
        ColliderRec* last1 = nullptr;
        size_t lastTouch = 0;
        for (int p = 0; p < points; ++p) {
            const btManifoldPoint& pt = man->getContactPoint(p);
            ColliderRec* r0 = Resolve(o0, pt.m_index0);
            ColliderRec* r1 = Resolve(o1, pt.m_index1);
            size_t ti;
            bool trigger;
            if (r0 && r0 == last0 && r1 == last1) {
                // Further points of a pair already seen in this manifold.
                ti = lastTouch;
                trigger = touches[ti].trigger;
                if (trigger) break;
            } else {
                if (!r0 || !r1 || r0 == r1 || !Reportable(*r0, *r1)) continue;
                trigger = r0->collider->isTrigger() || r1->collider->isTrigger();
                // Manifolds also hold points slightly apart. A gap of 0.01 does not count as being
                // inside a trigger, while solid contacts keep it as their separation.
                if (trigger && pt.getDistance() > 0.f) continue;
                const PairKey key = KeyOf(r0->collider, r1->collider);
                // One pair can appear in several manifolds, so the index is shared by all of them.
                // The value offered is the position the new touch is about to take.
                auto [it, fresh] = index.try_emplace(key, touches.size());
                if (fresh) {
                    // The same order as in KeyOf, so a and b of a touch match the stored pair in
                    // every step.
                    const bool r0First = r0->collider->instanceId() < r1->collider->instanceId();
                    touches.push_back({r0First ? r0 : r1, r0First ? r1 : r0, trigger, SpareContacts()});
                }
                ti = it->second;
                last0 = r0;
                last1 = r1;
                lastTouch = ti;
                if (trigger) continue;
            }
            Touch& t = touches[ti];
            ContactPoint cp;
            const bool r0IsA = t.a == r0;
            cp.point = FromBt(pt.getPositionWorldOnB());
            const Vector3 nOnB = FromBt(pt.m_normalWorldOnB);  // from body 1 toward body 0
            // The normal points toward collider a. For a crate as body 0 on the ground, Bullet
            // gives up; if the ground is a, down is stored, and MakeCollision turns it up again
            // for the crate.
            cp.normal = r0IsA ? nOnB : -nOnB;
            cp.separation = pt.getDistance();
            cp.thisCollider = t.a->collider;
            cp.otherCollider = t.b->collider;
            // Room for a full manifold at once rather than growing one point at a time (the
            // list keeps that room when it goes back to the spares).
            if (t.contacts.capacity() < kContactsPerList) t.contacts.reserve(kContactsPerList);
            t.contacts.push_back(cp);
        }
    }
    for (Touch& t : touches) {
        const PairKey key = KeyOf(t.a->collider, t.b->collider);
        auto [it, fresh] = pairs_.try_emplace(key);
        Pair& pair = it->second;
        // A collider switched between solid and trigger while touching ends the old kind of
        // contact and begins the new one.
        if (fresh || pair.trigger != t.trigger) {
            // Queued before the pair is overwritten, so that the exit has the old kind and serial.
            if (!fresh && pair.entered) QueueExit(key, pair);
            // The new serial separates this touch from an earlier one of the same colliders whose
            // events may still be queued.
            pair = Pair{t.a->collider, t.b->collider, nextSerial_++, step_, t.trigger, false};
            QueueTouch(t.trigger ? EventType::TriggerEnter : EventType::CollisionEnter, key, pair,
                       std::move(t));
        } else {
            pair.lastStep = step_;
            QueueTouch(t.trigger ? EventType::TriggerStay : EventType::CollisionStay, key, pair,
                       std::move(t));
        }
    }
    std::vector<PairKey>& gone = gone_;
    gone.clear();
    for (auto& [key, pair] : pairs_)
        if (pair.lastStep != step_) gone.push_back(key);
    EndPairs(gone);
}

void Contacts::QueueTouch(EventType type, const PairKey& key, const Pair& pair, Touch&& t) {
    // The bodies are looked up now, and the event keeps them even if a collider changes owner
    // before delivery.
    Event e{type, key, pair.serial, pair.a, pair.b, nullptr, nullptr, RbOf(pair.a), RbOf(pair.b), {}, {}};
    e.aBody = BodyObject(e.aRb);
    e.bBody = BodyObject(e.bRb);
    if (!t.trigger) {
        e.contacts = std::move(t.contacts);
        const Vector3 at = e.contacts.empty() ? pair.a->transform()->position() : e.contacts.front().point;
        // The velocity of b as seen from a, at the first contact point: if a moves at 5 along x
        // and b rests, x is -5.
        e.relVel = VelocityOf(pair.b, at) - VelocityOf(pair.a, at);
    }
    queue_.push_back(std::move(e));
}

void Contacts::QueueExit(const PairKey& key, const Pair& pair) {
    Event e{pair.trigger ? EventType::TriggerExit : EventType::CollisionExit,
            key,
            pair.serial,
            pair.a,
            pair.b,
            nullptr,
            nullptr,
            RbOf(pair.a),
            RbOf(pair.b),
            {},
            {}};
    e.aBody = BodyObject(e.aRb);
    e.bBody = BodyObject(e.bRb);
    queue_.push_back(std::move(e));
}

// Keys are collected first, because EndPairs erases from the map being walked.
void Contacts::EndPairsOf(const Collider* c) {
    std::vector<PairKey>& ended = ended_;
    ended.clear();
    for (auto& [key, pair] : pairs_)
        if (pair.a == c || pair.b == c) ended.push_back(key);
    EndPairs(ended);
}

void Contacts::EndPairs(std::vector<PairKey>& keys) {
    // In key order, so the exit calls do not depend on the order of the hash map.
    std::sort(keys.begin(), keys.end(),
              [](const PairKey& x, const PairKey& y) { return x.a != y.a ? x.a < y.a : x.b < y.b; });
    for (const PairKey& key : keys) {
        auto it = pairs_.find(key);
        // If the enter was never delivered, the pair goes silently, and its queued enter is
        // dropped later when Deliver no longer finds it.
        if (it->second.entered) QueueExit(key, it->second);
        pairs_.erase(it);
    }
}

void Contacts::Dispatch() {
    // A hook that leads back here returns at once; the loop already running also reaches events
    // added meanwhile, since it reads the queue's size each time.
    if (dispatching_) return;
    dispatching_ = true;
    for (size_t i = 0; i < queue_.size(); ++i) {
        // Moved out because a hook may queue more events, and the growing vector would invalidate
        // a reference.
        Event e = std::move(queue_[i]);
        Deliver(e);
        Recycle(e.contacts);
    }
    queue_.clear();
    dispatching_ = false;
}

const char* Contacts::HookName(EventType t) {
    switch (t) {
        case EventType::TriggerEnter:
            return "OnTriggerEnter";
        case EventType::TriggerStay:
            return "OnTriggerStay";
        case EventType::TriggerExit:
            return "OnTriggerExit";
        case EventType::CollisionEnter:
            return "OnCollisionEnter";
        case EventType::CollisionStay:
            return "OnCollisionStay";
        case EventType::CollisionExit:
            return "OnCollisionExit";
    }
    return "";
}

void Contacts::Deliver(Event& e) {
    const bool exit = e.type == EventType::TriggerExit || e.type == EventType::CollisionExit;
    // Exits skip this check: their pair was already erased or replaced when they were queued.
    if (!exit) {
        auto it = pairs_.find(e.key);
        if (it == pairs_.end() || it->second.serial != e.serial) return;  // ended before its turn
        // Set before the hooks run, so a pair ended by one of them still gets its exit.
        it->second.entered = true;
    }
    const bool trigger = e.type == EventType::TriggerEnter || e.type == EventType::TriggerStay ||
                         e.type == EventType::TriggerExit;
    // Calls are not made while others are (Dispatch runs once at a time), so one pair of
    // collisions serves every call; each is handed over fresh.
    Collision& ca = collisionA_;
    Collision& cb = collisionB_;
    if (!trigger) {
        MakeCollision(e, true, ca);
        MakeCollision(e, false, cb);
    }
    DeliverSide(e, e.a->gameObject(), e.aBody, e.b, ca);
    DeliverSide(e, e.b->gameObject(), e.bBody, e.a, cb);
}

// The event is stored from the view of a. For b, the velocity and normals change sign and the
// colliders swap, so each receiver sees itself as thisCollider.
void Contacts::MakeCollision(const Event& e, bool sideA, Collision& c) {
    Collider* other = sideA ? e.b : e.a;
    c.collider = other;
    c.gameObject = other->gameObject();
    c.transform = other->transform();
    c.rigidbody = sideA ? e.bRb : e.aRb;
    c.relativeVelocity = sideA ? e.relVel : -e.relVel;
    c.contacts.assign(e.contacts.begin(), e.contacts.end());
    if (!sideA)
        for (ContactPoint& p : c.contacts) {
            p.normal = -p.normal;
            std::swap(p.thisCollider, p.otherCollider);
        }
}

void Contacts::DeliverSide(const Event& e, GameObject* own, GameObject* bodyObj, Collider* other,
                           const Collision& col) {
    // The collider's own object comes first, then its body's; when they are the same object, it is
    // called only once.
    GameObject* targets[2] = {own, bodyObj != own ? bodyObj : nullptr};
    std::vector<Behaviour*>& list = receivers_;
    for (GameObject* g : targets) {
        // Tested right before use, since an earlier hook may have destroyed or deactivated the
        // object.
        if (!g || g->isDestroyed() || !g->activeInHierarchy()) continue;
        list.clear();
        g->GetComponents(list);
        for (size_t i = 0; i < list.size(); ++i) {
            Behaviour* b = list[i];
            // Tested again for each behaviour, because the one before it may have changed this
            // too.
            if (b->isDestroyed() || !b->gameObject()->activeInHierarchy()) continue;
            Engine::Guard(HookName(e.type), g->name(), [&] {
                switch (e.type) {
                    case EventType::TriggerEnter:
                        b->OnTriggerEnter(other);
                        break;
                    case EventType::TriggerStay:
                        b->OnTriggerStay(other);
                        break;
                    case EventType::TriggerExit:
                        b->OnTriggerExit(other);
                        break;
                    case EventType::CollisionEnter:
                        b->OnCollisionEnter(col);
                        break;
                    case EventType::CollisionStay:
                        b->OnCollisionStay(col);
                        break;
                    case EventType::CollisionExit:
                        b->OnCollisionExit(col);
                        break;
                }
            });
        }
    }
}

}  // namespace tb::phys
