/*
 * Sets up an engine with a physics world for each test and supplies the builders and recorder the
 * tests share. A test places colliders with Box, gives some of them a Rigidbody through Body,
 * attaches Hits where it wants to listen, then advances time with Steps. Callbacks arriving during
 * those steps end up in the counters and log of Hits, which the test reads afterwards.
 */
#pragma once
// A real engine with the physics server installed, stepped one fixed step per frame (0.02 s).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace tbtest {

struct PhysicsTest : ::testing::Test {
    tb::Engine engine;
    tb::PhysicsWorld world;
    PhysicsTest() { engine.AddSystem(&world); }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(0.02);
    }

    // Adds no Rigidbody, so the box is a static collider until Body is called on it. The size is
    // the full edge length: a unit box at z = 10 has its front face at z = 9.5.
    static tb::GameObject* Box(const std::string& name, tb::Vector3 pos, tb::Vector3 size = {1, 1, 1},
                               bool trigger = false) {
        auto* g = tb::GameObject::Create(name);
        g->transform()->setPosition(pos);
        auto* c = g->AddComponent<tb::BoxCollider>();
        c->setSize(size);
        c->setIsTrigger(trigger);
        return g;
    }
    // Gravity is off by default, so a body placed in mid-air does not fall out of the test.
    static tb::Rigidbody* Body(tb::GameObject* g, bool gravity = false, bool kinematic = false) {
        auto* rb = g->AddComponent<tb::Rigidbody>();
        rb->setUseGravity(gravity);
        rb->setIsKinematic(kinematic);
        return rb;
    }
};

// Counts every contact and trigger callback its object receives, with the other side's names.
class Hits : public tb::Behaviour {
  public:
    int triggerEnter = 0, triggerStay = 0, triggerExit = 0;
    int collisionEnter = 0, collisionStay = 0, collisionExit = 0;
    std::vector<std::string> log;              // "Hook:other"
    std::vector<std::string>* sink = nullptr;  // a copy of the log that outlives the object
    tb::Collision lastEnter;
    std::function<void(tb::Collider*)> onTriggerEnter, onTriggerStay;
    std::function<void(const tb::Collision&)> onCollisionEnter, onCollisionStay;

    // The sink gets its copy first, because the move into log leaves the line's content
    // unspecified.
    void Note(std::string line) {
        if (sink) sink->push_back(line);
        log.push_back(std::move(line));
    }
    // Counting and logging come before the hook, since a hook may destroy the collider or its
    // object.
    void OnTriggerEnter(tb::Collider* o) override {
        ++triggerEnter;
        Note("TriggerEnter:" + o->name());
        if (onTriggerEnter) onTriggerEnter(o);
    }
    void OnTriggerStay(tb::Collider* o) override {
        ++triggerStay;
        Note("TriggerStay:" + o->name());
        if (onTriggerStay) onTriggerStay(o);
    }
    void OnTriggerExit(tb::Collider* o) override {
        ++triggerExit;
        Note("TriggerExit:" + o->name());
    }
    void OnCollisionEnter(const tb::Collision& c) override {
        ++collisionEnter;
        lastEnter = c;
        Note("CollisionEnter:" + c.gameObject->name());
        if (onCollisionEnter) onCollisionEnter(c);
    }
    void OnCollisionStay(const tb::Collision& c) override {
        ++collisionStay;
        Note("CollisionStay:" + c.gameObject->name());
        if (onCollisionStay) onCollisionStay(c);
    }
    void OnCollisionExit(const tb::Collision& c) override {
        ++collisionExit;
        Note("CollisionExit:" + c.gameObject->name());
    }
};

}  // namespace tbtest
