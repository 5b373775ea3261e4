#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "platform/EngineFixture.h"
#include "platform/PoolAllocator.h"
#include "platform/Prefab.h"

using namespace tb;
using tbtest::EngineFixture;
using tbtest::Recorder;

namespace {
// Matches the hook anywhere in an entry, so "Update" also drops "A:LateUpdate" and
// "A:FixedUpdate". Object names in these logs must not contain the hook's name.
std::vector<std::string> Without(const std::vector<std::string>& log, const std::string& hook) {
    std::vector<std::string> out;
    for (const auto& l : log)
        if (l.find(hook) == std::string::npos) out.push_back(l);
    return out;
}
}  // namespace

TEST(Lifecycle, OrderAcrossObjectsCreatedDuringAFrame) {
    std::vector<std::string> log;  // outlives the engine, whose teardown still logs
    EngineFixture f;
    GameObject* a = GameObject::Create("A");
    Recorder* ra = a->AddComponent<Recorder>(&log);
    bool spawned = false;
    ra->onUpdate = [&] {
        if (spawned) return;
        spawned = true;
        GameObject::Create("B")->AddComponent<Recorder>(&log);
    };
    f.Frames(1);
    // Frame 1 covers 1/60 s: no whole fixed step is owed yet. B is created in A's Update: it gets
    // Awake/OnEnable at once but no Update or LateUpdate before its Start on the next frame.
    const std::vector<std::string> frame1 = {"A:Awake", "A:OnEnable", "A:Start",     "A:Update",
                                             "B:Awake", "B:OnEnable", "A:LateUpdate"};
    EXPECT_EQ(log, frame1);
    log.clear();
    f.Frames(1);  // 2/60 s: one fixed step is now due, before Update
    const std::vector<std::string> frame2 = {"B:Start",  "A:FixedUpdate", "B:FixedUpdate", "A:Update",
                                             "B:Update", "A:LateUpdate",  "B:LateUpdate"};
    EXPECT_EQ(log, frame2);
    log.clear();
    Destroy(a);
    f.Frames(1);
    // Once destroyed, an object gets no more frame calls: only its disable and destroy steps.
    const auto rest = Without(Without(Without(log, "Update"), "LateUpdate"), "FixedUpdate");
    const std::vector<std::string> destroyed = {"A:OnDisable", "A:OnDestroy"};
    EXPECT_EQ(rest, destroyed);
}

TEST(Lifecycle, ActivationDrivesEnableAndDisable) {
    std::vector<std::string> log;  // outlives the engine, whose teardown still logs
    EngineFixture f;
    GameObject* parent = GameObject::Create("P");
    GameObject* child = GameObject::Create("C", parent->transform());
    child->AddComponent<Recorder>(&log, false);
    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    parent->SetActive(true);
    child->SetActive(false);
    child->SetActive(false);  // no second OnDisable
    const std::vector<std::string> expected = {"C:Awake", "C:OnEnable", "C:OnDisable", "C:OnEnable",
                                               "C:OnDisable"};
    EXPECT_EQ(log, expected);
}

TEST(Lifecycle, InactiveObjectsAwakeOnFirstActivationAndDisabledComponentsOnlyAwake) {
    std::vector<std::string> log;  // outlives the engine, whose teardown still logs
    EngineFixture f;
    GameObject* g = GameObject::Create("G");
    g->SetActive(false);
    auto* r = g->AddComponent<Recorder>(&log, false);
    EXPECT_TRUE(log.empty());
    GameObject* h = GameObject::Create("H");
    auto* disabled = h->AddComponent<Recorder>(&log, false);
    disabled->setEnabled(false);  // Awake ran at AddComponent, OnEnable too; disabling now
    g->SetActive(true);
    f.Frames(1);
    const std::vector<std::string> expected = {"H:Awake", "H:OnEnable", "H:OnDisable",
                                               "G:Awake", "G:OnEnable", "G:Start"};
    EXPECT_EQ(log, expected);
    EXPECT_TRUE(r->started());
    EXPECT_FALSE(disabled->started());
    disabled->setEnabled(true);
    f.Frames(1);
    EXPECT_TRUE(disabled->started());
}

TEST(Lifecycle, TemplateCopiesAwakeWithTheirWholeHierarchyAndKeepTheirRotation) {
    EngineFixture f;
    // The builder below adds this component before it creates the wheel. Awake can only find the
    // wheel if it is held back until the builder has finished the whole hierarchy.
    struct SeesChild : Behaviour {
        bool sawWheel = false;
        void Awake() override { sawWheel = transform()->Find("Wheel") != nullptr; }
    };
    const Quaternion tilted = EulerToQuaternion({0, 90, 0});
    Prefab bike("Bike", [&](GameObject& root) {
        root.setTag("Player");
        root.AddComponent<SeesChild>();
        root.transform()->setRotation(tilted);
        GameObject::Create("Wheel", root.transform())->transform()->setLocalPosition({0, 0, 1});
    });
    GameObject* a = bike.Instantiate({10, 0, 5});
    GameObject* b = bike.Instantiate({-10, 0, 5});
    ASSERT_NE(a, b);
    EXPECT_TRUE(a->GetComponent<SeesChild>()->sawWheel);
    EXPECT_NEAR(a->transform()->position().x, 10.f, 1e-5f);
    // The dot product of two unit quaternions is 1 when they are the same rotation. Instantiate
    // was given only a position, so the rotation set in the builder has to survive.
    EXPECT_NEAR(glm::dot(a->transform()->rotation(), tilted), 1.f, 1e-5f);
    // The wheel sits one unit ahead along the rotated forward (+x after a 90 degree yaw).
    const Vector3 wheel = a->transform()->Find("Wheel")->position();
    EXPECT_NEAR(wheel.x, 11.f, 1e-4f);
    EXPECT_NEAR(wheel.z, 5.f, 1e-4f);
    // Two copies and nothing else: the template must not turn up in tag lookups as a third player.
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Player").size(), 2u);
}

TEST(Lifecycle, DestroyNowAndLaterAndChecksReferences) {
    std::vector<std::string> log;  // outlives the engine, whose teardown still logs
    EngineFixture f;
    GameObject* now = GameObject::Create("Now");
    GameObject* later = GameObject::Create("Later");
    GameObject* child = GameObject::Create("Child", later->transform());
    child->AddComponent<Recorder>(&log, false);
    // A Ref turns false once its object is removed, whereas the raw pointers must not be used
    // after that.
    Ref<GameObject> refNow(now), refChild(child);
    Destroy(now);
    EXPECT_TRUE(refNow);  // removal happens at the end of the frame step
    // Lookups skip the object as soon as Destroy is called, although it still exists until the
    // frame ends.
    EXPECT_EQ(GameObject::Find("Now"), nullptr);
    f.Frames(1);
    EXPECT_FALSE(refNow);
    Destroy(later, 0.5f);
    // 0.4 s is 24 frames, short of the 0.5 s delay. The next 0.2 s adds 12 frames and reaches 0.6
    // s.
    f.Seconds(0.4);
    EXPECT_TRUE(refChild);
    f.Seconds(0.2);
    EXPECT_FALSE(refChild);
    // Only the parent was passed to Destroy; the child goes with it and still gets its hook.
    EXPECT_EQ(log.back(), "Child:OnDestroy");
    EXPECT_EQ(f.engine.objects().size(), 0u);
}

TEST(Lifecycle, ComponentDestroyLeavesTheObject) {
    std::vector<std::string> log;  // outlives the engine, whose teardown still logs
    EngineFixture f;
    GameObject* g = GameObject::Create("G");
    auto* r = g->AddComponent<Recorder>(&log, false);
    Destroy(r);
    f.Frames(1);
    EXPECT_EQ(g->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(log.back(), "G:OnDestroy");
    EXPECT_NE(GameObject::Find("G"), nullptr);
}

TEST(Lifecycle, ExceptionInAHookIsLoggedAndTheFrameGoesOn) {
    EngineFixture f;
    struct Thrower : Behaviour {
        void Update() override { throw std::runtime_error("boom"); }
    };
    struct Counter : Behaviour {
        int updates = 0;
        void Update() override { ++updates; }
    };
    GameObject::Create("T")->AddComponent<Thrower>();
    auto* c = GameObject::Create("C")->AddComponent<Counter>();
    f.Frames(3);
    // One update per frame: the throw from the other object must neither end the frame nor switch
    // off updates for the rest of the scene.
    EXPECT_EQ(c->updates, 3);
}

namespace lookup {
struct Rideable {
    virtual ~Rideable() = default;
    int seats = 2;
};
class Vehicle : public Behaviour {};
class Car : public Vehicle, public Rideable {};
class Sign : public Behaviour {};
}  // namespace lookup

TEST(Lookup, ComponentsByClassBaseAndInterface) {
    tbtest::EngineFixture fx;
    // Each class asked twice, so answers come from the first lookup's table as well.
    for (int round = 0; round < 2; ++round) {
        GameObject* g = GameObject::Create("Car");
        auto* sign = g->AddComponent<lookup::Sign>();
        auto* car = g->AddComponent<lookup::Car>();
        EXPECT_EQ(g->GetComponent<lookup::Car>(), car);
        EXPECT_EQ(g->GetComponent<lookup::Vehicle>(), car);
        EXPECT_EQ(g->GetComponent<Behaviour>(), sign);  // the first one added
        // An interface that is not a component: the pointer lands on the right part of the object.
        lookup::Rideable* r = g->GetComponent<lookup::Rideable>();
        ASSERT_EQ(r, static_cast<lookup::Rideable*>(car));
        EXPECT_EQ(r->seats, 2);
        std::vector<Behaviour*> all;
        g->GetComponents(all);
        EXPECT_EQ(all.size(), 2u);
        EXPECT_EQ(GameObject::Create("Empty")->GetComponent<lookup::Vehicle>(), nullptr);
        EXPECT_EQ(sign->GetComponent<lookup::Sign>(), sign);
        DestroyImmediate(car);
        EXPECT_EQ(g->GetComponent<lookup::Rideable>(), nullptr);
        EXPECT_EQ(g->GetComponent<lookup::Vehicle>(), nullptr);
    }
}

TEST(Lookup, FirstComponentsOfSeveralKindsInOneWalk) {
    tbtest::EngineFixture fx;
    GameObject* g = GameObject::Create("Car");
    auto* sign = g->AddComponent<lookup::Sign>();
    auto* car = g->AddComponent<lookup::Car>();
    auto* second = g->AddComponent<lookup::Car>();
    lookup::Car* c = nullptr;
    lookup::Rideable* r = nullptr;
    lookup::Sign* s = nullptr;
    Behaviour* b = nullptr;
    g->GetFirstComponents(c, r, s, b);
    EXPECT_EQ(c, car);
    EXPECT_EQ(r, static_cast<lookup::Rideable*>(car));
    EXPECT_EQ(s, sign);
    EXPECT_EQ(b, sign);
    // A destroyed component is passed over, as GetComponent passes it over; a kind not there is null.
    DestroyImmediate(car);
    DestroyImmediate(sign);
    g->GetFirstComponents(c, r, s, b);
    EXPECT_EQ(c, second);
    EXPECT_EQ(r, static_cast<lookup::Rideable*>(second));
    EXPECT_EQ(s, nullptr);
    EXPECT_EQ(b, second);
}

TEST(Lookup, TheStructureRevisionMovesOnWithEveryChangeAScanSortsBy) {
    tbtest::EngineFixture fx;
    GameObject* g = GameObject::Create("Car");
    GameObject* other = GameObject::Create("Other");
    auto* sign = g->AddComponent<lookup::Sign>();
    fx.Frames(1);
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"create", [] { GameObject::Create("New"); }},
        {"rename", [&] { g->setName("Van"); }},
        {"retag", [&] { g->setTag("coin"); }},
        {"add a component", [&] { g->AddComponent<lookup::Car>(); }},
        {"destroy a component", [&] { DestroyImmediate(sign); }},
        {"destroy an object", [&] { DestroyImmediate(other); }},
        {"a frame freeing what was destroyed",
         [&] {
             Destroy(g);
             fx.Frames(1);
         }},
    };
    for (const auto& [what, change] : changes) {
        const uint64_t before = Engine::structureRevision();
        change();
        EXPECT_NE(Engine::structureRevision(), before) << what;
    }
    // Plain frames, moves and (de)activation leave the structure as it was.
    GameObject* still = GameObject::Create("Still");
    fx.Frames(1);
    const uint64_t steady = Engine::structureRevision();
    still->SetActive(false);
    still->transform()->setLocalPosition({1, 2, 3});
    fx.Frames(3);
    EXPECT_EQ(Engine::structureRevision(), steady);
}

namespace hooks {
struct Counts {
    int fixed = 0, update = 0, late = 0;
};
class Plain : public Behaviour {};
class Open : public Behaviour {
  public:
    explicit Open(Counts* c) : c_(c) {}
    void FixedUpdate() override { ++c_->fixed; }
    void Update() override { ++c_->update; }
    Counts* c_;
};
class Hidden : public Behaviour {
  public:
    explicit Hidden(Counts* c) : c_(c) {}
    Counts* c_;

  protected:
    void LateUpdate() override { ++c_->late; }
};
class HiddenChild : public Hidden {
  public:
    using Hidden::Hidden;
};
}  // namespace hooks

TEST(Lifecycle, EveryFrameHookOfItsOwnIsCalledWhateverItsAccess) {
    // Only a class with no hook of its own is passed over.
    EXPECT_EQ((detail::FrameHooks<hooks::Plain, Behaviour>()), 0);
    EXPECT_EQ((detail::FrameHooks<hooks::Open, Behaviour>()), 1 | 2);
    EXPECT_NE((detail::FrameHooks<hooks::Hidden, Behaviour>()) & 4, 0);
    EXPECT_NE((detail::FrameHooks<hooks::HiddenChild, Behaviour>()) & 4, 0);
    hooks::Counts open, hidden, child;
    EngineFixture f;
    GameObject* g = GameObject::Create("G");
    g->AddComponent<hooks::Plain>();
    g->AddComponent<hooks::Open>(&open);
    g->AddComponent<hooks::Hidden>(&hidden);
    GameObject::Create("H")->AddComponent<hooks::HiddenChild>(&child);
    f.Frames(1);  // the first frame starts them
    f.Frames(3);
    EXPECT_GE(open.fixed, 3);  // a step a frame, give or take the clock's rounding
    EXPECT_EQ(open.update, 4);
    EXPECT_EQ(hidden.late, 4);
    EXPECT_EQ(child.late, 4);
    // The hooks follow their behaviours when the list closes up after a destroy.
    DestroyImmediate(g->GetComponent<hooks::Plain>());
    f.Frames(2);
    EXPECT_GE(open.fixed, 5);
    EXPECT_EQ(open.update, 6);
    EXPECT_EQ(hidden.late, 6);
    EXPECT_EQ(child.late, 6);
}

TEST(Lifecycle, AFrameWalkSkipsWhatItsHooksDestroyAndWaitsForWhatTheyMake) {
    // Behaviours with different hooks of their own, some destroyed or made in the middle of the
    // walk: each hook still reaches exactly the live ones, in creation order, across list
    // rebuilds after the destroys.
    std::vector<std::string> log;  // outlives the engine, whose teardown still logs
    EngineFixture f;
    hooks::Counts lateOnly, later;
    Recorder* first = GameObject::Create("First")->AddComponent<Recorder>(&log);
    GameObject::Create("Late")->AddComponent<hooks::Hidden>(&lateOnly);
    Recorder* victim = GameObject::Create("Victim")->AddComponent<Recorder>(&log);
    GameObject::Create("Last")->AddComponent<Recorder>(&log);
    f.Frames(1);  // the first frame starts them
    log.clear();
    bool done = false;
    first->onUpdate = [&] {
        if (done) return;
        done = true;
        DestroyImmediate(victim->gameObject());
        GameObject::Create("Made")->AddComponent<hooks::Hidden>(&later);
    };
    f.Frames(1);
    const std::vector<std::string> walk = {"First:Update", "Victim:OnDisable", "Victim:OnDestroy",
                                           "Last:Update",  "First:LateUpdate", "Last:LateUpdate"};
    EXPECT_EQ(Without(log, "FixedUpdate"), walk);
    EXPECT_EQ(lateOnly.late, 2);
    EXPECT_EQ(later.late, 0);  // made during the frame: starts on the next
    log.clear();
    f.Frames(1);
    const std::vector<std::string> next = {"First:Update", "Last:Update", "First:LateUpdate",
                                           "Last:LateUpdate"};
    EXPECT_EQ(Without(log, "FixedUpdate"), next);
    EXPECT_EQ(lateOnly.late, 3);
    EXPECT_EQ(later.late, 1);
}

TEST(Lifecycle, GapsLeftByDestroysCloseUpInCreationOrder) {
    // Destroyed at once: the first behaviour, two neighbours in the middle, the last, and one
    // component of an object that stays. Each hook then reaches the rest, in creation order, and
    // newcomers line up behind them; the object that stays lists only what it still has.
    std::vector<std::string> log;  // outlives the engine, whose teardown still logs
    EngineFixture f;
    std::vector<GameObject*> objects;
    for (const char* n : {"A", "B", "C", "D", "E", "F", "G"}) {
        objects.push_back(GameObject::Create(n));
        objects.back()->AddComponent<Recorder>(&log);
    }
    GameObject* keeper = objects[4];
    Recorder* spare = keeper->AddComponent<Recorder>(&log);
    hooks::Counts late;
    keeper->AddComponent<hooks::Hidden>(&late);
    f.Frames(1);
    for (GameObject* g : {objects[0], objects[2], objects[3], objects[6]}) Destroy(g);
    Destroy(spare);
    f.Frames(1);
    EXPECT_EQ(keeper->components().size(), 2u);  // its first recorder and the hidden hook
    EXPECT_EQ(keeper->GetComponent<hooks::Hidden>()->gameObject(), keeper);
    GameObject::Create("H")->AddComponent<Recorder>(&log);
    f.Frames(1);  // H starts
    log.clear();
    const int lateBefore = late.late;
    f.Frames(1);
    const std::vector<std::string> updates = {"B:Update", "E:Update", "F:Update", "H:Update"};
    EXPECT_EQ(Without(Without(log, "FixedUpdate"), "LateUpdate"), updates);
    const std::vector<std::string> lates = {"B:LateUpdate", "E:LateUpdate", "F:LateUpdate", "H:LateUpdate"};
    EXPECT_EQ(Without(Without(log, "FixedUpdate"), ":Update"), lates);
    EXPECT_EQ(late.late, lateBefore + 1);
    // Another round of gaps after the first: the places moved once move again.
    Destroy(objects[1]);
    Destroy(objects[5]);
    f.Frames(1);
    log.clear();
    f.Frames(1);
    const std::vector<std::string> after = {"E:Update", "H:Update"};
    EXPECT_EQ(Without(Without(log, "FixedUpdate"), "LateUpdate"), after);
}

TEST(PoolAllocator, NodesComeAndGoWithoutMixingUp) {
    // Churn: nodes freed by one map are taken back by the next inserts, of this map or another.
    using Pooled =
        std::map<int, std::string, std::less<int>, PoolAllocator<std::pair<const int, std::string>>>;
    Pooled a, b;
    std::map<int, std::string> ref;
    for (int i = 0; i < 2000; ++i) {
        const int k = (i * 37) % 101;
        if (i % 3 == 2) {
            a.erase(k);
            ref.erase(k);
            b[k] = "b" + std::to_string(i);
        } else {
            a[k] = std::string(static_cast<size_t>(k % 40), 'x') + std::to_string(i);
            ref[k] = a[k];
            b.erase(k);
        }
    }
    EXPECT_TRUE(std::equal(a.begin(), a.end(), ref.begin(), ref.end()));
    for (const auto& [k, v] : b) EXPECT_EQ(a.count(k), 0u) << k << " " << v;
    PoolAllocator<double> alloc;
    double* many = alloc.allocate(16);
    for (int i = 0; i < 16; ++i) many[i] = i;
    EXPECT_EQ(many[15], 15.0);
    alloc.deallocate(many, 16);
}

TEST(Lookup, NamesTagsAndChildren) {
    EngineFixture f;
    // The names and tags overlap on purpose: "trafficCarHeavy" contains "trafficCar", which
    // separates the exact lookups from the containing ones.
    GameObject* car = GameObject::Create("trafficCar_bus");
    car->setTag("trafficCarHeavy");
    GameObject* van = GameObject::Create("trafficCar_van");
    van->setTag("trafficCar");
    GameObject* magnet = GameObject::Create("Magnet(pickup)");
    GameObject* body = GameObject::Create("Body", car->transform());
    GameObject* lamp = GameObject::Create("LampEffect", body->transform());
    GameObject* hidden = GameObject::Create("Hidden");
    hidden->setTag("trafficCar");
    hidden->SetActive(false);

    EXPECT_EQ(GameObject::Find("trafficCar_van"), van);
    EXPECT_EQ(GameObject::Find("trafficCar"), nullptr);  // exact
    EXPECT_EQ(GameObject::FindContaining("Magnet"), magnet);
    EXPECT_EQ(GameObject::FindWithTag("trafficCar"), van);  // exact; the inactive one is skipped
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("trafficCar").size(), 1u);
    // Finds the car and the van. The hidden object matches too but is inactive, so it is left out.
    EXPECT_EQ(GameObject::FindAllWithTagContaining("trafficCar").size(), 2u);
    EXPECT_EQ(GameObject::FindWithTagContaining("Heavy"), car);
    EXPECT_EQ(car->transform()->Find("Body"), body->transform());
    EXPECT_EQ(car->transform()->Find("Body/LampEffect"), lamp->transform());
    EXPECT_EQ(car->transform()->Find("LampEffect"), nullptr);  // not a direct child
    EXPECT_EQ(car->transform()->FindDeep("LampEffect"), lamp->transform());
    EXPECT_EQ(car->transform()->FindContaining("Effect"), lamp->transform());
}

TEST(Transform, WorldAndLocalFollowTheParent) {
    EngineFixture f;
    GameObject* p = GameObject::Create("P");
    GameObject* c = GameObject::Create("C", p->transform());
    c->transform()->setLocalPosition({0, 0, 2});
    p->transform()->setPosition({1, 0, 0});
    p->transform()->setEulerAngles({0, 90, 0});
    p->transform()->setLocalScale({2, 2, 2});
    const Vector3 w = c->transform()->position();
    EXPECT_NEAR(w.x, 5.f, 1e-4f);  // 1 + 2 * 2 along the turned forward
    EXPECT_NEAR(w.z, 0.f, 1e-4f);
    EXPECT_NEAR(c->transform()->forward().x, 1.f, 1e-5f);
    // Re-parenting keeps the world pose.
    c->transform()->SetParent(nullptr);
    // The local values have to be recomputed when the parent goes; keeping the old local position
    // would put the child at z = 2 instead of x = 5.
    EXPECT_NEAR(c->transform()->position().x, 5.f, 1e-4f);
    EXPECT_NEAR(c->transform()->eulerAngles().y, 90.f, 1e-3f);
    EXPECT_EQ(p->transform()->childCount(), 0);
}

TEST(Transform, EulerRoundTrip) {
    const Vector3 cases[] = {{0, 0, 0}, {10, 20, 30}, {350, 45, 0}, {0, 270, 15}, {80, 0, 0}, {30, 180, 300}};
    for (const Vector3& e : cases) {
        const Quaternion q = EulerToQuaternion(e);
        const Quaternion back = EulerToQuaternion(QuaternionToEuler(q));
        // Compares rotations, not angles, because different Euler triples can describe the same
        // one. The absolute value is needed since q and -q are also the same rotation.
        EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.f, 1e-4f) << e.x << "," << e.y << "," << e.z;
    }
    // Away from the poles and with small positive angles, the very same triple must come back.
    const Vector3 e = QuaternionToEuler(EulerToQuaternion({10, 20, 30}));
    EXPECT_NEAR(e.x, 10.f, 1e-3f);
    EXPECT_NEAR(e.y, 20.f, 1e-3f);
    EXPECT_NEAR(e.z, 30.f, 1e-3f);
}
