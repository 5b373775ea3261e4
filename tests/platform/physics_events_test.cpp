// Trigger overlaps and solid contacts as behaviours see them, once per physics step.
#include <gtest/gtest.h>

#include <algorithm>

#include "physics_fixture.h"
#include "platform/physics/SphereCollider.h"

using namespace tb;
using tbtest::Hits;

namespace {

struct TriggerEvents : tbtest::PhysicsTest {};

// A box passing through a trigger, moved by its velocity or (kinematic) by its transform.
TEST_F(TriggerEvents, PassingThroughGivesOneEnterStaysAndOneExit) {
    for (const bool kinematic : {false, true}) {
        SCOPED_TRACE(kinematic ? "kinematic, moved by transform" : "dynamic, moved by velocity");
        GameObject* gate = Box("Gate", {0, 0, 5}, {4, 4, 1}, true);
        Hits* gateHits = gate->AddComponent<Hits>();
        GameObject* bike = Box("Bike", {0, 0, 0});
        Rigidbody* rb = Body(bike, false, kinematic);
        Hits* bikeHits = bike->AddComponent<Hits>();
        for (int i = 0; i < 60; ++i) {
            if (kinematic)
                bike->transform()->setPosition({0, 0, 0.2f * static_cast<float>(i + 1)});
            else
                rb->setVelocity({0, 0, 10});
            Steps(1);
        }
        // 0.2 units per step over an overlap 2 units long: about ten steps inside.
        for (Hits* h : {gateHits, bikeHits}) {
            EXPECT_EQ(h->triggerEnter, 1);
            EXPECT_EQ(h->triggerExit, 1);
            EXPECT_GE(h->triggerStay, 6);
            EXPECT_LE(h->triggerStay, 12);
            EXPECT_EQ(h->collisionEnter, 0);
            ASSERT_FALSE(h->log.empty());
            EXPECT_TRUE(h->log.front().starts_with("TriggerEnter:"));
            EXPECT_TRUE(h->log.back().starts_with("TriggerExit:"));
        }
        EXPECT_EQ(gateHits->log.front(), "TriggerEnter:Bike");
        EXPECT_EQ(bikeHits->log.front(), "TriggerEnter:Gate");
        Destroy(gate);
        Destroy(bike);
        Steps(1);
    }
}

TEST_F(TriggerEvents, NothingIsReportedBetweenTwoStaticColliders) {
    Hits* a = Box("Coin", {0, 0, 0}, {1, 1, 1}, true)->AddComponent<Hits>();
    Hits* b = Box("Road", {0, 0, 0}, {10, 1, 10})->AddComponent<Hits>();
    Steps(5);
    EXPECT_TRUE(a->log.empty());
    EXPECT_TRUE(b->log.empty());
}

// A trigger on a child of a body reports to the child's behaviours and to the body's object.
TEST_F(TriggerEvents, ChildTriggerReportsToItsObjectAndItsBody) {
    GameObject* rider = GameObject::Create("Rider");
    Body(rider);
    Hits* riderHits = rider->AddComponent<Hits>();
    GameObject* foot = Box("Foot", {0, 0, 0}, {0.5f, 0.5f, 0.5f}, true);
    foot->transform()->SetParent(rider->transform());
    foot->transform()->setLocalPosition({0, 0, 1});
    Hits* footHits = foot->AddComponent<Hits>();
    GameObject* rival = Box("Rival", {0, 0, 3});
    Body(rival);
    Steps(2);
    EXPECT_EQ(footHits->triggerEnter, 0);
    rider->transform()->setPosition({0, 0, 1.8f});  // the foot now reaches into the rival
    Steps(2);
    EXPECT_EQ(footHits->triggerEnter, 1);
    EXPECT_EQ(riderHits->triggerEnter, 1);
    EXPECT_EQ(footHits->log.front(), "TriggerEnter:Rival");
    EXPECT_EQ(foot->GetComponent<BoxCollider>()->attachedRigidbody(), rider->GetComponent<Rigidbody>());
}

// How a pick-up removes the coin's volume in the bike's enter callback.
enum class Removal { DestroyCollider, DestroyColliderNow, DisableCollider, DestroyObject, DeactivateObject };

TEST_F(TriggerEvents, VolumeRemovedInItsEnterCallbackIsCountedOnceAndLeftOnce) {
    for (const Removal how : {Removal::DestroyCollider, Removal::DestroyColliderNow, Removal::DisableCollider,
                              Removal::DestroyObject, Removal::DeactivateObject}) {
        SCOPED_TRACE(static_cast<int>(how));
        GameObject* coinA = Box("coinA", {0, 0, 0}, {1, 1, 1}, true);
        GameObject* coinB = Box("coinB", {0, 0, 0.5f}, {1, 1, 1}, true);
        coinA->setTag("coin");
        coinB->setTag("coin");
        std::vector<std::string> coinLog;  // the coin object may be gone when it is read
        coinA->AddComponent<Hits>()->sink = &coinLog;
        const Ref<GameObject> refA(coinA), refB(coinB);
        GameObject* bike = Box("Bike", {0, 0, -5});
        Rigidbody* rb = Body(bike);
        Hits* bikeHits = bike->AddComponent<Hits>();
        int collected = 0;
        bikeHits->onTriggerEnter = [&](Collider* other) {
            if (!other->gameObject()->TagContains("coin")) return;
            collected += 50;
            switch (how) {
                case Removal::DestroyCollider:
                    Destroy(other);
                    break;
                case Removal::DestroyColliderNow:
                    DestroyImmediate(other);
                    break;
                case Removal::DisableCollider:
                    other->setEnabled(false);
                    break;
                case Removal::DestroyObject:
                    Destroy(other->gameObject());
                    break;
                case Removal::DeactivateObject:
                    other->gameObject()->SetActive(false);
                    break;
            }
        };
        Steps(1);
        rb->setPosition({0, 0, 0.2f});  // overlaps both coins in the same step
        for (int i = 0; i < 10; ++i) {
            rb->setVelocity({0, 0, 0.5f});
            Steps(1);
        }
        EXPECT_EQ(collected, 100);
        EXPECT_EQ(bikeHits->triggerEnter, 2);
        EXPECT_EQ(bikeHits->triggerStay, 0);
        EXPECT_EQ(bikeHits->triggerExit, 2);
        EXPECT_EQ(world.overlapCount(), 0u);
        // The coin's own behaviour hears the end only while its object is still there.
        const bool objectGone = how == Removal::DestroyObject || how == Removal::DeactivateObject;
        const auto count = [&](const char* hook) { return std::count(coinLog.begin(), coinLog.end(), hook); };
        EXPECT_EQ(count("TriggerEnter:Bike"), 1);
        EXPECT_EQ(count("TriggerStay:Bike"), 0);
        EXPECT_EQ(count("TriggerExit:Bike"), objectGone ? 0 : 1);
        EXPECT_EQ(coinLog.size(), objectGone ? 1u : 2u);
        for (Ref<GameObject> g : {refA, refB, Ref<GameObject>(bike)})
            if (g) Destroy(g.get());
        Steps(1);
    }
}

// The magnet grows a coin's volume so the bike reaches it from farther away, then shrinks it.
TEST_F(TriggerEvents, VolumeResizedAtRunTimeStartsAndEndsTheOverlap) {
    GameObject* coin = Box("coin", {0, 0, 3}, {1, 1, 1}, true);
    Hits* coinHits = coin->AddComponent<Hits>();
    GameObject* bike = Box("Bike", {0, 0, 0});
    Body(bike);
    Steps(2);
    EXPECT_EQ(coinHits->triggerEnter, 0);
    coin->GetComponent<BoxCollider>()->setSize({9, 9, 9});
    Steps(2);
    EXPECT_EQ(coinHits->triggerEnter, 1);
    coin->GetComponent<BoxCollider>()->setSize({1, 1, 1});
    Steps(2);
    EXPECT_EQ(coinHits->triggerExit, 1);
}

// A static trigger moved by its transform finds a body that sleeps where it lands.
TEST_F(TriggerEvents, StaticVolumeFollowsItsTransform) {
    GameObject* piece = Box("Trackpiece", {0, 0, 50}, {4, 4, 1}, true);
    Hits* pieceHits = piece->AddComponent<Hits>();
    GameObject* bike = Box("Bike", {0, 0, 0});
    Rigidbody* rb = Body(bike);
    rb->Sleep();
    Steps(3);
    EXPECT_EQ(pieceHits->triggerEnter, 0);
    piece->transform()->setPosition({0, 0, 0.5f});
    Steps(1);
    EXPECT_EQ(pieceHits->triggerEnter, 1);
    EXPECT_TRUE(rb->IsSleeping());
    piece->transform()->setPosition({0, 0, 2000});
    Steps(1);
    EXPECT_EQ(pieceHits->triggerExit, 1);
}

struct ContactEvents : tbtest::PhysicsTest {};

// Traffic is a body frozen in every axis and moved by its transform; here a kinematic box
// drives through one.
TEST_F(ContactEvents, KinematicBoxAndFrozenBodyBeginAndEndOnce) {
    GameObject* car = Box("Car", {0, 0, 0}, {2, 2, 4});
    car->setTag("trafficCar");
    Rigidbody* carBody = Body(car, true);
    carBody->setConstraints(RigidbodyConstraints::FreezeAll);
    Hits* carHits = car->AddComponent<Hits>();
    GameObject* mover = Box("Mover", {0, 0, -6});
    mover->setTag("Player");
    Body(mover, false, true);
    Hits* moverHits = mover->AddComponent<Hits>();
    const Vector3 carStart = car->transform()->position();
    const Quaternion carRot = car->transform()->rotation();
    for (int i = 0; i < 60; ++i) {
        mover->transform()->setPosition({0, 0, -6.f + 0.2f * static_cast<float>(i + 1)});
        Steps(1);
    }
    for (Hits* h : {carHits, moverHits}) {
        EXPECT_EQ(h->collisionEnter, 1);
        EXPECT_EQ(h->collisionExit, 1);
        EXPECT_GT(h->collisionStay, 10);
        EXPECT_EQ(h->triggerEnter, 0);
    }
    EXPECT_EQ(carHits->lastEnter.gameObject, mover);
    EXPECT_TRUE(carHits->lastEnter.collider->CompareTag("Player"));
    EXPECT_EQ(moverHits->lastEnter.gameObject, car);
    EXPECT_TRUE(moverHits->lastEnter.gameObject->TagContains("trafficCar"));
    ASSERT_FALSE(moverHits->lastEnter.contacts.empty());
    // The mover came from -z, so the car pushes it back toward -z.
    EXPECT_LT(moverHits->lastEnter.contacts.front().normal.z, -0.5f);
    EXPECT_GT(carHits->lastEnter.contacts.front().normal.z, 0.5f);
    EXPECT_EQ(car->transform()->position(), carStart);
    EXPECT_EQ(car->transform()->rotation(), carRot);
}

// Contact lists are reused from step to step: every call still sees only its own pair's points,
// from its own side.
TEST_F(ContactEvents, EveryCallSeesItsOwnContactPoints) {
    GameObject* ground = Box("Ground", {0, -0.5f, 0}, {40, 1, 40});
    Hits* groundHits = ground->AddComponent<Hits>();
    int wrong = 0, calls = 0;
    for (const float x : {-8.f, 0.f, 8.f}) {
        GameObject* crate = Box("Crate", {x, 0.6f, 0});
        Body(crate, true);
        auto* own = crate->GetComponent<BoxCollider>();
        crate->AddComponent<Hits>()->onCollisionStay = [&, x, own](const Collision& c) {
            ++calls;
            if (c.contacts.empty()) ++wrong;
            for (const ContactPoint& p : c.contacts)
                if (p.thisCollider != own || std::fabs(p.point.x - x) > 1.f || p.normal.y < 0.5f) ++wrong;
        };
    }
    groundHits->onCollisionStay = [&](const Collision& c) {
        ++calls;
        for (const ContactPoint& p : c.contacts)
            if (p.otherCollider != c.collider || std::fabs(p.point.x - c.transform->position().x) > 1.f ||
                p.normal.y > -0.5f)
                ++wrong;
    };
    Steps(40);
    EXPECT_GT(calls, 150);
    EXPECT_EQ(wrong, 0);
}

// Far more resting contacts than the world keeps ready: every crate still lands, is reported
// and stays on the ground, and contacts made past the ready ones end cleanly when crates go.
TEST_F(ContactEvents, MoreContactsThanTheReadyPoolAreAllKept) {
    Box("Ground", {0, -0.5f, 0}, {200, 1, 200});
    constexpr int kSide = 20;  // 400 crates, each touching the ground on its own
    std::vector<GameObject*> crates;
    std::vector<Hits*> hits;
    for (int i = 0; i < kSide * kSide; ++i) {
        GameObject* crate = Box("Crate", {static_cast<float>(i % kSide) * 4.f - 40.f, 0.55f,
                                          static_cast<float>(i / kSide) * 4.f - 40.f});
        Body(crate, true);
        crates.push_back(crate);
        hits.push_back(crate->AddComponent<Hits>());
    }
    Steps(30);
    EXPECT_EQ(world.overlapCount(), crates.size());
    int landed = 0, resting = 0;
    for (size_t i = 0; i < crates.size(); ++i) {
        landed += hits[i]->collisionEnter == 1 && hits[i]->collisionStay > 5;
        resting += std::fabs(crates[i]->transform()->position().y - 0.5f) < 0.05f;
    }
    EXPECT_EQ(landed, kSide * kSide);
    EXPECT_EQ(resting, kSide * kSide);
    for (size_t i = 0; i < crates.size(); i += 2) Destroy(crates[i]);
    Steps(3);
    EXPECT_EQ(world.overlapCount(), crates.size() / 2);
    for (size_t i = 1; i < crates.size(); i += 2)
        crates[i]->GetComponent<Rigidbody>()->setVelocity({0, 8, 0});
    Steps(10);
    EXPECT_EQ(world.overlapCount(), 0u);
    int ended = 0;
    for (size_t i = 1; i < crates.size(); i += 2) ended += hits[i]->collisionExit == 1;
    EXPECT_EQ(ended, kSide * kSide / 2);
}

// A box resting on the ground: its contact ends once whether the ground goes in a frame or in
// the middle of a contact callback.
TEST_F(ContactEvents, DisablingAColliderMidContactEndsItOnce) {
    for (const bool inCallback : {false, true}) {
        SCOPED_TRACE(inCallback ? "disabled in OnCollisionStay" : "disabled between frames");
        GameObject* ground = Box("Ground", {0, -0.5f, 0}, {20, 1, 20});
        Hits* groundHits = ground->AddComponent<Hits>();
        GameObject* crate = Box("Crate", {0, 0.6f, 0});
        Body(crate, true);
        Hits* crateHits = crate->AddComponent<Hits>();
        Steps(20);
        ASSERT_EQ(crateHits->collisionEnter, 1);
        ASSERT_GT(crateHits->collisionStay, 5);
        auto* groundCollider = ground->GetComponent<BoxCollider>();
        if (inCallback) {
            crateHits->onCollisionStay = [&](const Collision& c) { c.collider->setEnabled(false); };
            Steps(1);
            crateHits->onCollisionStay = nullptr;
        } else {
            groundCollider->setEnabled(false);
        }
        EXPECT_FALSE(groundCollider->enabled());
        const int staysBefore = crateHits->collisionStay;
        Steps(20);
        EXPECT_EQ(crateHits->collisionExit, 1);
        EXPECT_EQ(groundHits->collisionExit, 1);
        EXPECT_EQ(crateHits->collisionStay, staysBefore);
        EXPECT_LT(crate->transform()->position().y, 0.f);  // nothing holds it up any more
        Destroy(ground);
        Destroy(crate);
        Steps(1);
    }
}

// Destroying the other object inside the contact callback, the way two traffic cars clear each
// other, is safe, and each side hears the end once.
TEST_F(ContactEvents, DestroyingBothObjectsInTheCallbackIsSafe) {
    GameObject* a = Box("carA", {0, 0, 0}, {2, 2, 4});
    GameObject* b = Box("carB", {0, 0, 3}, {2, 2, 4});
    for (GameObject* g : {a, b}) {
        g->setTag("trafficCar");
        Body(g)->setConstraints(RigidbodyConstraints::FreezeAll);
        g->AddComponent<Hits>()->onCollisionEnter = [g](const Collision& c) {
            if (c.gameObject->TagContains("traffic")) Destroy(g);
        };
    }
    Hits* watcher = Box("Watcher", {0, 0, 1.5f}, {1, 1, 1}, true)->AddComponent<Hits>();
    Steps(3);
    EXPECT_FALSE(GameObject::Find("carA"));
    EXPECT_FALSE(GameObject::Find("carB"));
    EXPECT_EQ(watcher->triggerEnter, 2);
    EXPECT_EQ(watcher->triggerExit, 2);
    EXPECT_EQ(world.overlapCount(), 0u);
}

// A rival knocked off has its collider disabled and turned into a trigger: no further contacts.
TEST_F(ContactEvents, ColliderTurnedIntoATriggerStopsContacts) {
    GameObject* rival = Box("Rival", {0, 0, 0});
    Body(rival);
    Hits* rivalHits = rival->AddComponent<Hits>();
    GameObject* player = Box("Player", {0, 0, 0.9f});
    Body(player, false, true);
    Steps(2);
    ASSERT_EQ(rivalHits->collisionEnter, 1);
    auto* c = rival->GetComponent<BoxCollider>();
    c->setIsTrigger(true);
    Steps(2);
    EXPECT_EQ(rivalHits->collisionExit, 1);
    EXPECT_EQ(rivalHits->triggerEnter, 1);  // a trigger with a body still overlaps
    c->setEnabled(false);
    Steps(2);
    EXPECT_EQ(rivalHits->triggerExit, 1);
    EXPECT_EQ(rivalHits->collisionEnter, 1);
}

}  // namespace
