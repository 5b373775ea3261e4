#include "app/Autoplay.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "app/ClassicAutoplay.h"
#include "app/FreeRideSession.h"
#include "app/FreeRideTrack.h"
#include "bike/MotorControl.h"
#include "bike/PlayerHealth.h"
#include "bike/playerBIKEControl.h"
#include "frontend/LevelselectionPage.h"
#include "level/GamePlayController.h"
#include "level/InGameUIManager.h"
#include "level/NitrousIndicator.h"
#include "platform/GameObject.h"
#include "platform/Screen.h"
#include "platform/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Collider.h"
#include "rivals/trafficCar.h"

namespace tb {

namespace {

// The rider reckons with a box of these half sizes around the bike's position, not with the bike's
// own collider.
constexpr float kBikeHalfWidth = 1.6f;
constexpr float kBikeHalfLength = 4.5f;
constexpr float kRoadEdge = 25.f;
// Room kept between the bike's flank and a vehicle's, on top of touching distance.
constexpr float kTrafficMargin = 2.5f;
// Rivals are hit from beside them: this far off their middle, and attacked within this reach.
constexpr float kAttackOffset = 5.f;
constexpr float kAttackReachX = 9.f;
constexpr float kAttackReachZ = 6.f;
constexpr float kAttackEvery = 1.05f;  // the rider's attack lock is a second

// The bounds of the first enabled collider of an object that is solid (or a trigger).
bool SolidOrTriggerBounds(std::span<Collider* const> colliders, bool trigger, Autoplay::Thing& out) {
    for (Collider* c : colliders)
        if (c->enabled() && c->isTrigger() == trigger) {
            c->GetBounds(out.center, out.half);
            return true;
        }
    return false;
}

// What an object is to the rider: told by its components, tag and name alone (whether it is
// active, or still has its volume, changes without the world's structure changing).
enum class Kind : uint8_t { None, Traffic, Rival, Coin, Pickup };
Kind KindOf(const GameObject& g) {
    if (g.GetComponent<trafficCar>()) return Kind::Traffic;
    if (g.CompareTag("EnemyBiker")) return Kind::Rival;
    if (g.TagContains("coin")) return Kind::Coin;
    if (g.name().find("Magnet") != std::string::npos || g.name().find("InstantNitrous") != std::string::npos)
        return Kind::Pickup;
    return Kind::None;
}

// The objects worth looking at, in creation order, with what they are and their colliders. Most
// frames create, free, rename or retag nothing and add or remove no component, so the walk over
// every object on the road is only redone when the world's structure has moved on; the list then
// holds the same objects, kinds and colliders, in the same order, as a fresh walk would. The walk
// itself keeps what it found for each object whose own shape has not moved since the last walk
// (objects stay in creation order, so the last walk is followed alongside), and only looks again
// at the components, tag and name of new objects and of those that changed.
struct RoadThing {
    const GameObject* object;
    Kind kind;
    size_t firstCollider, colliderCount;
};
struct Seen {
    uint64_t id, shape;
    Kind kind;
    uint32_t firstCollider, colliderCount;  // into Road::colliders of the walk that saw it
};
struct Road {
    std::vector<RoadThing> things;
    std::vector<Collider*> colliders;
    std::vector<Seen> seen, lastSeen;  // every object of the walk, in order
    std::vector<Collider*> lastColliders;
    uint64_t revision = 0;
    bool valid = false;
};
const Road& ThingsOnTheRoad(const Engine& engine) {
    static Road road;
    if (!road.valid || road.revision != Engine::structureRevision()) {
        road.lastSeen.swap(road.seen);
        road.lastColliders.swap(road.colliders);
        road.things.clear();
        road.colliders.clear();
        road.seen.clear();
        size_t last = 0;
        for (const auto& up : engine.objects()) {
            const GameObject& g = *up;
            const uint64_t id = g.instanceId(), shape = g.shapeRevision();
            while (last < road.lastSeen.size() && road.lastSeen[last].id < id) ++last;
            const Seen* before = last < road.lastSeen.size() && road.lastSeen[last].id == id &&
                                         road.lastSeen[last].shape == shape
                                     ? &road.lastSeen[last]
                                     : nullptr;
            const Kind kind = before ? before->kind : KindOf(g);
            const size_t first = road.colliders.size();
            if (kind != Kind::None) {
                if (before) {
                    const auto from = road.lastColliders.begin() + before->firstCollider;
                    road.colliders.insert(road.colliders.end(), from, from + before->colliderCount);
                } else {
                    g.GetComponents(road.colliders);
                }
                road.things.push_back({&g, kind, first, road.colliders.size() - first});
            }
            road.seen.push_back({id, shape, kind, static_cast<uint32_t>(first),
                                 static_cast<uint32_t>(road.colliders.size() - first)});
        }
        road.revision = Engine::structureRevision();
        road.valid = true;
    }
    return road;
}

float Clamp01(float v) {
    return std::clamp(v, 0.f, 1.f);
}

}  // namespace

void Autoplay::Look(View& v) {
    // A fresh view that keeps the lists' storage.
    View fresh;
    for (auto list : {&View::traffic, &View::rivals, &View::coins, &View::pickups}) {
        (fresh.*list).swap(v.*list);
        (fresh.*list).clear();
    }
    v = std::move(fresh);
    InGameUIManager* level = InGameUIManager::Obj;
    GamePlayController* run = GamePlayController::instance;
    Engine* engine = Engine::Current();
    GameObject* bike = level ? level->PlayerObj.get() : run ? run->playerObj.get() : nullptr;
    if (!bike || !engine) return;
    v.bike = bike->transform()->position();
    const auto* health = bike->GetComponent<PlayerHealth>();
    v.riding = !playerBIKEControl::IsBikerDead && !GamePlayController::isGameEnded &&
               (!health || health->health > 0);
    const int li = LevelselectionPage::CurrentLevel - 1;
    // A classic run has no target: every rival knocked off pays at a completed run.
    if (!level)
        v.needMoreKnockOffs = true;
    else if (li >= 0 && li < static_cast<int>(InGameUIManager::DamageAi.size()))
        v.needMoreKnockOffs =
            GamePlayController::EnemyKilled < InGameUIManager::DamageAi[static_cast<size_t>(li)];
    const NitrousIndicator* nitro = NitrousIndicator::Static;
    v.nitroReady = nitro && NitrousIndicator::NitrousCount >= 1.f && !nitro->isNitrousOn &&
                   !NitrousIndicator::isOnce && playerBIKEControl::isDoubleSpeed == 1.f;
    const Road& road = ThingsOnTheRoad(*engine);
    for (const RoadThing& thing : road.things) {
        const GameObject& g = *thing.object;
        if (g.isDestroyed() || !g.activeInHierarchy()) continue;
        const std::span<Collider* const> colliders(road.colliders.data() + thing.firstCollider,
                                                   thing.colliderCount);
        Thing t;
        switch (thing.kind) {
            case Kind::Traffic:
                if (SolidOrTriggerBounds(colliders, false, t)) v.traffic.push_back(t);
                break;
            case Kind::Rival:
                if (!SolidOrTriggerBounds(colliders, false, t)) t.center = g.transform()->position();
                v.rivals.push_back(t);
                break;
            case Kind::Coin:
                if (SolidOrTriggerBounds(colliders, true, t))
                    v.coins.push_back(t);  // a collected coin has lost its volume
                break;
            case Kind::Pickup:
                if (SolidOrTriggerBounds(colliders, true, t)) v.pickups.push_back(t);
                break;
            case Kind::None:
                break;
        }
    }
}

void Autoplay::Prepare(const View& v, Near& n) {
    n.traffic.clear();
    n.rivalsAhead.clear();
    n.rivalsToHit.clear();
    n.coins.clear();
    n.pickups.clear();
    const float bz = v.bike.z;
    // How soon traffic ahead is reached: vehicles drive at 30 to 55.
    const float closing = std::max(v.bikeSpeed - 35.f, 20.f);
    const float horizon = closing * 3.f + 30.f;
    for (const Thing& t : v.traffic) {
        const float zmin = t.center.z - t.half.z, zmax = t.center.z + t.half.z;
        if (zmax < bz - kBikeHalfLength - 1.f || zmin > bz + horizon) continue;
        n.traffic.push_back({t.center.x, t.half.x + kBikeHalfWidth + kTrafficMargin,
                             1000.f + 2000.f * (1.f - Clamp01((zmin - bz) / horizon))});
    }
    // A rival straight ahead is in the way (one held at the finish line blocks the road for good).
    for (const Thing& r : v.rivals) {
        const float dz = r.center.z - bz;
        if (dz > 4.f && dz < 70.f)
            n.rivalsAhead.push_back(
                {r.center.x, r.half.x + kBikeHalfWidth + 1.f, 300.f * (1.f - dz / 70.f) + 50.f});
    }
    if (v.needMoreKnockOffs) {
        for (const Thing& r : v.rivals) {
            const float dz = r.center.z - bz;
            if (dz < -40.f || dz > 300.f) continue;
            const float weight = 1.f - std::fabs(dz) / 300.f;
            n.rivalsToHit.push_back({r.center.x, 12.f * weight, std::fabs(dz) < 30.f});
        }
    }
    for (const Thing& c : v.coins) {
        const float dz = c.center.z - bz;
        if (dz < 3.f || dz > 150.f) continue;
        n.coins.push_back({c.center.x, c.half.x + kBikeHalfWidth, 4.f * (1.f - dz / 150.f)});
    }
    for (const Thing& p : v.pickups) {
        const float dz = p.center.z - bz;
        if (dz < 3.f || dz > 250.f) continue;
        n.pickups.push_back({p.center.x, p.half.x + kBikeHalfWidth, 80.f});
    }
}

float Autoplay::Score(const View& v, const Near& n, float x) const {
    float s = -0.15f * std::fabs(x - v.bike.x);
    for (const Near::Band& t : n.traffic)
        if (std::fabs(x - t.x) < t.reach) s -= t.value;
    for (const Near::Band& r : n.rivalsAhead)
        if (std::fabs(x - r.x) < r.reach) s -= r.value;
    for (const Near::Target& r : n.rivalsToHit) {
        const float d = std::min(std::fabs(x - (r.x - kAttackOffset)), std::fabs(x - (r.x + kAttackOffset)));
        s += r.weight * std::max(0.f, 12.f - d);
        // Riding into a rival only slows the bike down.
        if (std::fabs(x - r.x) < 3.5f && r.close) s -= 40.f;
    }
    for (const Near::Band& c : n.coins)
        if (std::fabs(x - c.x) < c.reach) s += c.value;
    for (const Near::Band& p : n.pickups)
        if (std::fabs(x - p.x) < p.reach) s += p.value;
    return s;
}

// Tells whether a vehicle gets in the way while the bike moves sideways between two positions.
// Both ends belong to the swept strip, so a vehicle close ahead in the bike's present lane blocks
// a move as well. The side margin is smaller than in Score, as the bike only passes through.
bool Autoplay::PathBlocked(const View& v, float from, float to) const {
    const float lo = std::min(from, to), hi = std::max(from, to);
    const float closing = std::max(v.bikeSpeed - 35.f, 20.f);
    for (const Thing& t : v.traffic) {
        const float zmin = t.center.z - t.half.z, zmax = t.center.z + t.half.z;
        // Beside the bike now, or reached before the bike could be across its lane.
        const float reachTime = (hi - lo) / kSideSpeed + 0.3f;
        // With a closing speed of 40 and a one-second crossing, vehicles whose near end is within
        // 44.5 units ahead count.
        if (zmax < v.bike.z - kBikeHalfLength - 1.f ||
            zmin > v.bike.z + kBikeHalfLength + closing * reachTime)
            continue;
        const float clear = t.half.x + kBikeHalfWidth + 0.8f;
        if (t.center.x + clear > lo && t.center.x - clear < hi) return true;
    }
    return false;
}

Autoplay::Decision Autoplay::Decide(const View& v, float now) {
    Decision d;
    if (!v.riding) return d;
    float best = v.bike.x, bestScore = -1e30f;
    Prepare(v, near_);
    for (float x = -kRoadEdge; x <= kRoadEdge + 0.01f; x += 1.f) {
        float s = Score(v, near_, x);
        // Staying where it is never crosses anything; any move must not cut across traffic.
        if (std::fabs(x - v.bike.x) > 0.5f && PathBlocked(v, v.bike.x, x)) s -= 5000.f;
        if (s > bestScore) bestScore = s, best = x;
    }
    d.targetX = best;
    d.tilt = std::clamp((best - v.bike.x) * 3.f / kSideSpeed, -1.f, 1.f);
    // Nothing safe in reach and a vehicle close ahead in the bike's own path: brake.
    if (bestScore < -500.f)
        for (const Thing& t : v.traffic) {
            const float gap = t.center.z - t.half.z - v.bike.z;
            if (gap > 0 && gap < 60.f && std::fabs(t.center.x - v.bike.x) < t.half.x + kBikeHalfWidth + 1.f)
                d.brake = true;
        }
    if (now - lastAttack_ >= kAttackEvery)
        for (const Thing& r : v.rivals) {
            if (std::fabs(r.center.z - v.bike.z) < kAttackReachZ + r.half.z &&
                std::fabs(r.center.x - v.bike.x) < kAttackReachX) {
                (punchNext_ ? d.punch : d.kick) = true;
                punchNext_ = !punchNext_;
                lastAttack_ = now;
                break;
            }
        }
    if (v.nitroReady && !d.kick && !d.punch && now - lastNitro_ > 1.f) {
        bool rivalAhead = false;
        for (const Thing& r : v.rivals)
            if (r.center.z - v.bike.z > -40.f && r.center.z - v.bike.z < 400.f) rivalAhead = true;
        bool clearAhead = true;
        for (const Thing& t : v.traffic)
            if (t.center.z > v.bike.z && t.center.z - v.bike.z < 250.f &&
                std::fabs(t.center.x - v.bike.x) < 12.f)
                clearAhead = false;
        if ((!v.needMoreKnockOffs || !rivalAhead) && clearAhead) {
            d.nitro = true;
            lastNitro_ = now;
        }
    }
    return d;
}

// Sends an event only when the state changes, so it can be called every frame with the same value.
void Autoplay::Hold(KeyCode k, bool held) {
    const bool was = std::find(held_.begin(), held_.end(), k) != held_.end();
    if (held == was) return;
    if (held)
        held_.push_back(k);
    else
        std::erase(held_, k);
    input_->OnKey(k, held);
}

void Autoplay::Tap(KeyCode k) {
    input_->OnKey(k, true);
    // The release waits for the next EndFrame, so the game has a frame in which to see the key
    // down.
    release_.push_back(k);
}

void Autoplay::Steer(float tilt) {
    // On a screen 1280 wide, full lean puts the pointer at 1152 or 128 and no lean at 640.
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // The desktop tilt: right button held, the pointer's distance from the middle is the lean.
    const Vector2 p{w * 0.5f + tilt * w * 0.5f * 0.8f, h * 0.5f};
    input_->OnMouseMove(p, {0, 0});
    // Pressed once, after the first move, and then kept down, since the lean counts only while it
    // is held.
    if (!steering_) input_->OnMouseButton(1, true, p);
    steering_ = true;
}

void Autoplay::RideFreely() {
    const FreeRideSession& s = *FreeRideSession::instance;
    if (!s.motor || !s.path) return;
    const Transform* bike = s.motor->transform();
    FreeRideAutoplay::View v;
    v.position = bike->position();
    const Vector3 f = bike->forward();
    v.heading = glm::degrees(std::atan2(f.x, f.z));
    v.speed = s.motor->speed;
    v.along = s.along();
    v.axis = Input::GetAxis("Horizontal");
    const FreeRideAutoplay::Decision d = freeRide_.Decide(*s.path, v);
    Hold(KeyCode::RightArrow, d.right);
    Hold(KeyCode::LeftArrow, d.left);
    Hold(KeyCode::Space, d.brake);
}

void Autoplay::EndFrame() {
    if (!input_) return;
    for (KeyCode k : release_) input_->OnKey(k, false);
    release_.clear();
    if (FreeRideSession::instance) {
        RideFreely();
        return;
    }
    // The classic screens' buttons are pressed with the pointer; the tilt lets go of it then.
    if (ClassicAutoplay* classic = ClassicAutoplay::Current(); classic && classic->Act(*input_)) {
        if (steering_) input_->OnMouseButton(1, false, {0, 0});
        steering_ = false;
        Hold(KeyCode::Space, false);
        return;
    }
    View& v = view_;
    Look(v);
    const float dt = Time::deltaTime();
    if (haveZ_ && dt > 0) speed_ = speed_ * 0.9f + 0.1f * (v.bike.z - lastZ_) / dt;
    lastZ_ = v.bike.z;
    haveZ_ = true;
    v.bikeSpeed = speed_;
    const Decision d = Decide(v, Time::time());
    Steer(v.riding ? d.tilt : 0.f);
    Hold(KeyCode::S, d.brake);
    if (d.kick) Tap(KeyCode::K);
    if (d.punch) Tap(KeyCode::J);
    // The classic HUD's nitro burns while its key is held: held for a boost's length.
    if (GamePlayController::instance) {
        if (d.nitro) nitroHeldUntil_ = Time::time() + kClassicNitroSeconds;
        Hold(KeyCode::Space, v.riding && Time::time() < nitroHeldUntil_);
    } else if (d.nitro) {
        Tap(KeyCode::Space);
    }
}

}  // namespace tb
