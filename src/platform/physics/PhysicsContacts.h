#pragma once
// Internal to the physics server: which colliders touch or overlap, step after step, and the
// enter/stay/exit calls that follow from it.
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "platform/PoolAllocator.h"
#include "platform/physics/BulletBridge.h"
#include "platform/physics/Collision.h"

namespace tb {
class Behaviour;
class GameObject;
}  // namespace tb

namespace tb::phys {

struct PairKey {
    uint64_t a, b;
    bool operator==(const PairKey& o) const { return a == o.a && b == o.b; }
};
struct PairKeyHash {
    size_t operator()(const PairKey& k) const {
        return std::hash<uint64_t>()(k.a * 0x9E3779B97F4A7C15ull ^ k.b);
    }
};

class Contacts {
  public:
    explicit Contacts(btCollisionDispatcher& dispatcher);
    Contacts(const Contacts&) = delete;
    Contacts& operator=(const Contacts&) = delete;

    // After a step: reads the simulation's touching pairs and queues enter, stay and exit calls.
    void Gather();
    // The collider leaves the simulation: each of its pairs that was entered gets its exit call.
    void EndPairsOf(const Collider* c);
    // Makes the queued calls (not again while they are being made).
    void Dispatch();
    // Drops the calls not yet made (the objects they name are going).
    void DropQueued() { queue_.clear(); }

    size_t pairCount() const { return pairs_.size(); }

  private:
    enum class EventType {
        TriggerEnter,
        TriggerStay,
        TriggerExit,
        CollisionEnter,
        CollisionStay,
        CollisionExit
    };

    struct Pair {
        Collider* a = nullptr;
        Collider* b = nullptr;
        uint64_t serial = 0;
        uint64_t lastStep = 0;
        bool trigger = false;
        bool entered = false;
    };

    struct Event {
        EventType type;
        PairKey key;
        uint64_t serial;
        Collider* a;
        Collider* b;
        GameObject* aBody;  // object of the body each side moves with (or null)
        GameObject* bBody;
        Rigidbody* aRb;
        Rigidbody* bRb;
        std::vector<ContactPoint> contacts;  // from a's side
        Vector3 relVel{0, 0, 0};             // b's velocity minus a's
    };

    struct Touch {
        ColliderRec* a;
        ColliderRec* b;
        bool trigger;
        std::vector<ContactPoint> contacts;
    };

    void QueueTouch(EventType type, const PairKey& key, const Pair& pair, Touch&& t);
    void QueueExit(const PairKey& key, const Pair& pair);
    // Forgets the pairs; each one that was entered gets its exit call queued.
    void EndPairs(std::vector<PairKey>& keys);
    void Deliver(Event& e);
    // Hands a used contact-point list back (emptied) for a later touch; SpareContacts takes one.
    void Recycle(std::vector<ContactPoint>& points);
    std::vector<ContactPoint> SpareContacts();
    static constexpr size_t kMaxSpareContacts = 256;
    static constexpr size_t kContactsPerList = 8;  // a pair may span two manifolds of four
    // Pairs in touch at once that the lists and maps have room for from the start.
    static constexpr size_t kRoomForPairs = 128;
    static const char* HookName(EventType t);
    static void MakeCollision(const Event& e, bool sideA, Collision& c);
    void DeliverSide(const Event& e, GameObject* own, GameObject* bodyObj, Collider* other,
                     const Collision& col);

    btCollisionDispatcher& dispatcher_;
    template <typename V>
    using PairMap = std::unordered_map<PairKey, V, PairKeyHash, std::equal_to<PairKey>,
                                       PoolAllocator<std::pair<const PairKey, V>>>;
    PairMap<Pair> pairs_;
    std::vector<Event> queue_;
    // Kept from step to step so that a steady stream of contacts allocates nothing: the step's
    // touches and their index, the pairs that ended, the calls' collisions and receivers, and
    // contact-point lists handed back by delivered calls for the next ones to reuse.
    std::vector<Touch> touches_;
    PairMap<size_t> touchIndex_;
    std::vector<PairKey> gone_, ended_;
    Collision collisionA_, collisionB_;
    std::vector<Behaviour*> receivers_;
    std::vector<std::vector<ContactPoint>> spareContacts_;
    bool dispatching_ = false;
    uint64_t step_ = 0;
    uint64_t nextSerial_ = 1;
};

}  // namespace tb::phys
