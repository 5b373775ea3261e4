/*
 * Exercises subscribing, raising and unsubscribing on Notification with a small payload. Some
 * tests hold a Subscription directly, while Listener subscribes through its component, so that
 * enabling, disabling and destroying it decide whether it hears a raise. The checks rest on what
 * the handlers recorded and on the count of handlers left.
 */
#include <gtest/gtest.h>

#include "platform/EngineFixture.h"

using namespace tb;
using tbtest::EngineFixture;

namespace {
struct Hit {
    int damage = 0;
};

class Listener : public Behaviour {
  public:
    explicit Listener(Notification<Hit>* n) : n_(n) {}
    int received = 0;
    // There is no matching OnDisable: Listen ties the subscription to the enabled state, and each
    // new enable subscribes again.
    void OnEnable() override {
        Listen(*n_, [this](Object*, const Hit& h) { received += h.damage; });
    }

  private:
    Notification<Hit>* n_;
};
}  // namespace

TEST(Notification, HandlerRemovedDuringARaiseIsNotCalledAfterwards) {
    Notification<Hit> n;
    std::vector<std::string> calls;
    // Declared ahead of the first handler, which captures it by reference and resets it in the
    // middle of the first raise, before its turn comes.
    Subscription second;
    Subscription first = n.Subscribe([&](Object*, const Hit&) {
        calls.push_back("first");
        second.Reset();
    });
    second = n.Subscribe([&](Object*, const Hit&) { calls.push_back("second"); });
    n.Raise(nullptr, Hit{5});
    n.Raise(nullptr, Hit{5});
    const std::vector<std::string> expected = {"first", "first"};
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(n.count(), 1u);
}

TEST(Notification, RaisingWithNoHandlerDoesNothingAndSenderAndArgsArrive) {
    Notification<Hit> n;
    n.Raise(nullptr, Hit{1});
    Object* seen = nullptr;
    int damage = 0;
    EngineFixture f;
    GameObject* sender = GameObject::Create("Sender");
    auto s = n.Subscribe([&](Object* o, const Hit& h) {
        seen = o;
        damage = h.damage;
    });
    n.Raise(sender, Hit{50});
    EXPECT_EQ(seen, sender);
    EXPECT_EQ(damage, 50);
}

TEST(Notification, ADisabledOrDestroyedComponentIsNoLongerCalled) {
    EngineFixture f;
    Notification<Hit> n;
    auto* l = GameObject::Create("L")->AddComponent<Listener>(&n);
    n.Raise(nullptr, Hit{10});
    l->setEnabled(false);
    n.Raise(nullptr, Hit{10});
    EXPECT_EQ(l->received, 10);
    l->setEnabled(true);
    n.Raise(nullptr, Hit{1});
    // 10 from before the disable plus 1 now; the raise in between is lost, not delivered late.
    EXPECT_EQ(l->received, 11);
    Destroy(l->gameObject());
    f.Frames(1);
    n.Raise(nullptr, Hit{1});  // would touch freed memory under ASan if still subscribed
    EXPECT_EQ(n.count(), 0u);
}

// The subscription is declared outside the block so that the notification dies first; it must then
// report inactive, and Reset must still be callable.
TEST(Notification, SubscriptionOutlivingItsNotificationIsHarmless) {
    Subscription s;
    {
        Notification<Hit> n;
        s = n.Subscribe([](Object*, const Hit&) {});
        EXPECT_TRUE(s.active());
    }
    EXPECT_FALSE(s.active());
    s.Reset();
}
