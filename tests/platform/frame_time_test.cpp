// How much game time one frame covers, and how many fixed steps run for it.
#include <gtest/gtest.h>

#include "platform/EngineFixture.h"

using namespace tb;
using tbtest::EngineFixture;

namespace {

class StepCounter : public Behaviour {
  public:
    int fixedUpdates = 0;
    int calls = 0;
    void FixedUpdate() override { ++fixedUpdates; }
    void Call() { ++calls; }

  protected:
    void DeclareOperations(OperationTable& t) override { t.Add("Call", &StepCounter::Call); }
};

class PhysicsStepCounter : public EngineSystem {
  public:
    int steps = 0;
    float covered = 0;
    void FixedStep(float dt) override {
        ++steps;
        covered += dt;
    }
};

}  // namespace

TEST(FrameTime, ALongFrameCountsAsAtMostAThirdOfASecondOfGameTime) {
    struct Case {
        const char* what;
        double frame;  // real seconds the frame took
        float scale;
        double gameSeconds;  // game time it covers
        int fixedSteps;      // whole 0.02 s steps in that game time
    };
    const Case cases[] = {
        {"a short frame counts in full", 0.1, 1.f, 0.1, 5},
        {"a 2 s stall is cut to 1/3 s", 2.0, 1.f, 1.0 / 3.0, 16},
        {"the cut comes before the slow motion", 2.0, 0.5f, 1.0 / 6.0, 8},
        {"a 30 s stall, the same", 30.0, 1.f, 1.0 / 3.0, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EngineFixture f;
        PhysicsStepCounter physics;
        f.engine.AddSystem(&physics);
        auto* counter = GameObject::Create("Counter")->AddComponent<StepCounter>();
        counter->Invoke("Call", 1.f);           // one second of game time from now
        f.engine.Frame(Time::kFixedDeltaTime);  // the counter starts; no part of a step is left owed
        Time::setTimeScale(c.scale);
        const int fixedBefore = counter->fixedUpdates;
        const int stepsBefore = physics.steps;
        const double timeBefore = Time::timeAsDouble();
        const double realBefore = Time::unscaledTimeAsDouble();

        f.engine.Frame(c.frame);

        EXPECT_NEAR(Time::timeAsDouble() - timeBefore, c.gameSeconds, 1e-9);
        EXPECT_NEAR(Time::deltaTime(), c.gameSeconds, 1e-6);
        EXPECT_NEAR(Time::unscaledTimeAsDouble() - realBefore, c.frame, 1e-9);  // the wall clock is not cut
        EXPECT_EQ(counter->fixedUpdates - fixedBefore, c.fixedSteps);
        EXPECT_EQ(physics.steps - stepsBefore, c.fixedSteps);
        // A delayed call counts the cut game time too: one stall does not fire a call a second away.
        EXPECT_EQ(counter->calls, 0);
        f.engine.RemoveSystem(&physics);
    }
}
