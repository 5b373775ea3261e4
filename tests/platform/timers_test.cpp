/*
 * Checks calls delayed by name and coroutine routines against game time, and what cancelling,
 * disabling, deactivating or destroying does to them. Each test builds an EngineFixture first,
 * attaches a small behaviour to a new object, schedules work on it, and then moves the engine on
 * with Frames() or Seconds(). The behaviours only record what happened to them, as counts, times
 * or log lines, and the test reads those records between steps. Nothing waits in real time unless
 * the fixture does: the tests reckon with 60 frames to the second.
 */
#include <gtest/gtest.h>

#include "platform/EngineFixture.h"
#include "platform/Log.h"

using namespace tb;
using tbtest::EngineFixture;

namespace {

// Invoke() and its relatives find a method by the string it was given in DeclareOperations, so a
// method added here must be entered there too before a test can schedule it.
class Clock : public Behaviour {
  public:
    std::vector<float> fired;  // game time of each call
    int ticks = 0;
    int* tickSink = nullptr;  // outlives the clock
    void Fire() { fired.push_back(Time::time()); }
    void Tick() {
        ++ticks;
        if (tickSink) ++*tickSink;
    }
    // Cancels its own repeating entry while that entry is being run, so the timer code must bear a
    // removal in the middle of a call.
    void SelfCancel() {
        ++ticks;
        CancelInvoke("SelfCancel");
    }
    void DestroyMe() { Destroy(gameObject()); }

  protected:
    void DeclareOperations(OperationTable& t) override {
        t.Add("Fire", &Clock::Fire);
        t.Add("Tick", &Clock::Tick);
        t.Add("SelfCancel", &Clock::SelfCancel);
        t.Add("DestroyMe", &Clock::DestroyMe);
    }
};

// A routine that waits three seconds of game time and then notes the time.
class Waiter : public Behaviour {
  public:
    // Below zero means that the wait has not ended; the tests tell the two states apart by the
    // sign.
    float doneAt = -1;
    int frames = 0;
    Routine WaitThree() {
        co_await Wait(3.0);
        doneAt = Time::time();
    }
    // Counts before it waits, so starting it adds one at once and each later frame adds one more.
    // It has no end of its own and must be stopped from outside.
    Routine CountFrames() {
        for (;;) {
            ++frames;
            co_await NextFrame();
        }
    }
    // Only the pointer is kept across the waits, so the vector must outlive the routine. Awaiting
    // Inner holds this routine back until Inner has finished, which puts "outer ends" last.
    Routine Outer(std::vector<std::string>* log) {
        log->push_back("outer begins");
        co_await Inner(log);
        log->push_back("outer ends");
    }
    // Notes "<tag><step>" once a frame for `steps` frames, counting in a local of its own.
    Routine Steps(std::vector<std::string>* log, std::string tag, int steps) {
        // The count and the by-value tag live in the routine's own frame, so two of these can run
        // on one Waiter without mixing. With two steps it logs "a1" at the start and "a2" a frame
        // later, and ends in the frame after that.
        int done = 0;
        while (done < steps) {
            ++done;
            log->push_back(tag + std::to_string(done));
            co_await NextFrame();
        }
    }
    Routine Inner(std::vector<std::string>* log) {
        log->push_back("inner begins");
        co_await Wait(0.5);
        log->push_back("inner ends");
    }
};

struct ScaleCase {
    float scale;
    double runSeconds;  // real seconds to run
    bool fires;
    double firesAfter;  // real seconds
};

}  // namespace

TEST(Timers, DelayedCallsAndRoutinesCountGameTime) {
    // Three game seconds take 3 / 1 = 3 real seconds at full speed and 3 / 0.5 = 6 at half speed;
    // at zero they never pass. The firing cases run one second longer than they need.
    const ScaleCase cases[] = {{1.f, 4, true, 3}, {0.5f, 7, true, 6}, {0.f, 10, false, 0}};
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE("time scale " + std::to_string(c.scale));
        EngineFixture f;
        auto* clock = GameObject::Create("Clock")->AddComponent<Clock>();
        auto* waiter = GameObject::Create("Waiter")->AddComponent<Waiter>();
        Time::setTimeScale(c.scale);
        clock->Invoke("Fire", 3.f);
        waiter->StartRoutine("WaitThree", waiter->WaitThree());
        double realFired = -1, realDone = -1;
        // Steps a single frame at a time to catch the first frame in which each result shows. This
        // is exact to a frame, hence the tolerance of 1.5 / 60 seconds below.
        for (int i = 0; i < static_cast<int>(c.runSeconds * 60); ++i) {
            f.Frames(1);
            if (realFired < 0 && !clock->fired.empty()) realFired = Time::unscaledTime();
            if (realDone < 0 && waiter->doneAt >= 0) realDone = Time::unscaledTime();
        }
        if (!c.fires) {
            EXPECT_TRUE(clock->fired.empty());
            EXPECT_LT(waiter->doneAt, 0.f);
            // At scale zero the call is still waiting, not lost.
            EXPECT_TRUE(clock->IsInvoking("Fire"));
            continue;
        }
        ASSERT_EQ(clock->fired.size(), 1u);
        EXPECT_NEAR(realFired, c.firesAfter, 1.5 / 60);
        EXPECT_NEAR(realDone, c.firesAfter, 1.5 / 60);
        // A call may come up to a frame late but not early; the 1e-4 only allows for rounding in
        // the summed float time.
        EXPECT_GE(clock->fired[0], 3.f - 1e-4f);
        EXPECT_FALSE(clock->IsInvoking("Fire"));
    }
}

TEST(Timers, RepeatingCallsCancelByNameOrAll) {
    EngineFixture f;
    auto* clock = GameObject::Create("Clock")->AddComponent<Clock>();
    clock->InvokeRepeating("Tick", 1.f, 0.5f);
    clock->Invoke("Fire", 2.5f);
    // The extra 0.05 puts the check clear of the tick at 2.0 and well before 2.5, when both the
    // next tick and Fire are due.
    f.Seconds(2.05);  // ticks at 1.0, 1.5, 2.0
    EXPECT_EQ(clock->ticks, 3);
    EXPECT_TRUE(clock->IsInvoking("Tick"));
    EXPECT_TRUE(clock->IsInvoking());
    clock->CancelInvoke("Tick");
    EXPECT_FALSE(clock->IsInvoking("Tick"));
    EXPECT_TRUE(clock->IsInvoking("Fire"));
    // Runs to about 3.05 and so past the ticks that were due at 2.5 and 3.0. Fire, due at 2.5,
    // must still come although Tick was cancelled.
    f.Seconds(1.0);
    EXPECT_EQ(clock->ticks, 3);
    EXPECT_EQ(clock->fired.size(), 1u);

    clock->InvokeRepeating("Tick", 0.f, 0.1f);
    clock->Invoke("Fire", 0.5f);
    // Cancelled before a single frame has run, so even the Tick with no delay must not happen.
    clock->CancelInvoke();
    EXPECT_FALSE(clock->IsInvoking());
    f.Seconds(1.0);
    EXPECT_EQ(clock->ticks, 3);
    EXPECT_EQ(clock->fired.size(), 1u);
}

TEST(Timers, ARepeatingCallCanCancelItselfAndUnknownNamesAreRefused) {
    EngineFixture f;
    auto* clock = GameObject::Create("Clock")->AddComponent<Clock>();
    clock->InvokeRepeating("SelfCancel", 0.1f, 0.1f);
    // This name is not in Clock's table. The final IsInvoking() check shows that it leaves no
    // pending entry behind.
    clock->Invoke("NoSuchOperation", 0.1f);
    f.Seconds(1.0);
    // Without the cancel, one second at this rate would give about ten ticks.
    EXPECT_EQ(clock->ticks, 1);
    EXPECT_FALSE(clock->IsInvoking());
}

TEST(Timers, DestroyedObjectsNeverFireAndDisabledOnesStillDo) {
    EngineFixture f;
    auto* gone = GameObject::Create("Gone")->AddComponent<Clock>();
    auto* off = GameObject::Create("Off")->AddComponent<Clock>();
    auto* self = GameObject::Create("Self")->AddComponent<Clock>();
    int goneTicks = 0;
    // The count goes to a local because `gone` itself can no longer be read once its object is
    // destroyed.
    gone->tickSink = &goneTicks;
    gone->InvokeRepeating("Tick", 0.5f, 0.5f);
    off->Invoke("Tick", 0.5f);
    self->InvokeRepeating("DestroyMe", 0.2f, 0.2f);
    // A Ref turns false when its target is destroyed. The raw pointer `self` does not, and must
    // not be used after the frames below.
    Ref<Clock> selfRef(self);
    // Stops between DestroyMe at 0.2 and the ticks at 0.5, so `gone` is destroyed and `off` is
    // switched off while their calls are still pending.
    f.Seconds(0.3);
    EXPECT_FALSE(selfRef);  // destroyed by its own call, which never came back
    Destroy(gone->gameObject());
    off->setEnabled(false);
    off->gameObject()->SetActive(false);
    f.Seconds(1.0);
    EXPECT_EQ(goneTicks, 0);
    EXPECT_EQ(off->ticks, 1);
}

TEST(Routines, StopByNameNestAndEndWithTheObject) {
    EngineFixture f;
    auto* w = GameObject::Create("W")->AddComponent<Waiter>();
    std::vector<std::string> log;
    w->StartRoutine("Count", w->CountFrames());
    EXPECT_EQ(w->frames, 1);  // runs at once up to its first wait
    w->StartRoutine("Outer", w->Outer(&log));
    f.Frames(3);
    // One count at the start plus one for each of three frames.
    EXPECT_EQ(w->frames, 4);
    w->StopRoutine("Count");
    EXPECT_FALSE(w->IsRoutineRunning("Count"));
    EXPECT_TRUE(w->IsRoutineRunning("Outer"));
    f.Frames(3);
    EXPECT_EQ(w->frames, 4);
    // Six frames, about 0.1 seconds, have already passed since Outer began; another half second
    // takes it safely over Inner's wait of 0.5.
    f.Seconds(0.5);
    const std::vector<std::string> expected = {"outer begins", "inner begins", "inner ends", "outer ends"};
    EXPECT_EQ(log, expected);
    EXPECT_FALSE(w->IsRoutineRunning("Outer"));

    // Disabling the behaviour keeps its routines; deactivating the object ends them.
    w->StartRoutine("Count", w->CountFrames());
    w->setEnabled(false);
    f.Frames(2);
    // Four from before, one for the new start and two for the frames run while disabled.
    EXPECT_EQ(w->frames, 7);
    w->gameObject()->SetActive(false);
    EXPECT_FALSE(w->IsRoutineRunning("Count"));
    // The id 0 stands for a refusal. Calling CountFrames() only makes the routine without running
    // its body, which is why the count stays at 7.
    EXPECT_EQ(w->StartRoutine("Count", w->CountFrames()), 0u);  // refused on an inactive object
    EXPECT_EQ(w->frames, 7);
}

TEST(Routines, RoutinesStartedAfterOthersEndedRunAfreshUnderTheirOwnNames) {
    EngineFixture f;
    auto* w = GameObject::Create("W")->AddComponent<Waiter>();
    std::vector<std::string> log;
    for (int round = 0; round < 3; ++round) {
        // A name this long is stored outside the string object itself, so a name that was not
        // properly kept or renewed for a later routine would show in the lookups below.
        const std::string a = "a" + std::to_string(round) + "-with-a-name-too-long-to-fit-inline";
        const std::string b = "b" + std::to_string(round);
        log.clear();
        const uint64_t ia = w->StartRoutine(a, w->Steps(&log, "a", 2));
        const uint64_t ib = w->StartRoutine(b, w->Steps(&log, "b", 3));
        EXPECT_NE(ia, ib);
        // The start logs a1 and b1, and the first frame a2 and b2. In the second frame "a" finds
        // its steps done and ends, while "b" logs b3 and still has one wait to go.
        f.Frames(2);
        EXPECT_FALSE(w->IsRoutineRunning(a));
        EXPECT_TRUE(w->IsRoutineRunning(b));
        f.Frames(2);
        const std::vector<std::string> expected = {"a1", "b1", "a2", "b2", "b3"};
        EXPECT_EQ(log, expected) << "round " << round;
        EXPECT_EQ(f.engine.routines().size(), 0u);
    }
    // Stopping a routine by the name of one that has ended leaves the ones started since alone.
    w->StartRoutine("old", w->CountFrames());
    w->StopRoutine("old");
    f.Frames(1);
    // Taken after "old" was stopped. The new routine adds one at its start and two in the frames
    // after, so a sum above three would mean that "old" still runs.
    const int frames = w->frames;
    const uint64_t id = w->StartRoutine("new", w->CountFrames());
    w->StopRoutine("old");
    f.Frames(2);
    EXPECT_TRUE(w->IsRoutineRunning("new"));
    EXPECT_EQ(w->frames, frames + 3);
    w->StopRoutine(id);
    EXPECT_FALSE(w->IsRoutineRunning("new"));
}

TEST(Routines, DestroyedObjectsRoutinesNeverResume) {
    EngineFixture f;
    auto* w = GameObject::Create("W")->AddComponent<Waiter>();
    w->StartRoutine("WaitThree", w->WaitThree());
    // Destroyed one second into a wait of three. The three seconds after that pass the point at
    // which it would have resumed.
    f.Seconds(1);
    Destroy(w->gameObject());
    f.Seconds(3);
    EXPECT_EQ(f.engine.routines().size(), 0u);
}

namespace {

// Starts one routine from the hook or call named by `from`; the routine notes the frame it
// began in and the frame it went on in after its first wait.
class SameFrameProbe : public Behaviour {
  public:
    enum class From { FixedUpdate, Update, DelayedCall };
    enum class Awaits { NextFrame, ElapsedWait };
    From from = From::Update;
    Awaits awaits = Awaits::NextFrame;
    int64_t beganIn = -1, resumedIn = -1;

    void FixedUpdate() override {
        if (from == From::FixedUpdate) Begin();
    }
    void Update() override {
        if (from == From::Update) Begin();
    }
    void Begin() {
        // StartRoutine runs Probe up to its first wait, so beganIn is set before it returns. The
        // hooks call this every frame, and the check keeps them from starting a second routine.
        if (beganIn < 0) StartRoutine("Probe", Probe());
    }

  protected:
    void DeclareOperations(OperationTable& t) override { t.Add("Begin", &SameFrameProbe::Begin); }

  private:
    Routine Probe() {
        beganIn = Time::frameCount();
        if (awaits == Awaits::NextFrame)
            co_await NextFrame();
        else
            co_await Wait(0);  // over as soon as it is asked for
        resumedIn = Time::frameCount();
    }
};

}  // namespace

TEST(Routines, AWaitNeverEndsInTheFrameThatBeganIt) {
    using From = SameFrameProbe::From;
    using Awaits = SameFrameProbe::Awaits;
    struct Case {
        const char* what;
        From from;
        Awaits awaits;
    };
    // Each hook and call runs before the frame's waiting routines are looked at.
    const Case cases[] = {
        {"next frame, begun in Update", From::Update, Awaits::NextFrame},
        {"next frame, begun in FixedUpdate", From::FixedUpdate, Awaits::NextFrame},
        {"next frame, begun by a delayed call", From::DelayedCall, Awaits::NextFrame},
        {"an elapsed wait, begun in Update", From::Update, Awaits::ElapsedWait},
        {"an elapsed wait, begun in FixedUpdate", From::FixedUpdate, Awaits::ElapsedWait},
        {"an elapsed wait, begun by a delayed call", From::DelayedCall, Awaits::ElapsedWait},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EngineFixture f;
        auto* probe = GameObject::Create("Probe")->AddComponent<SameFrameProbe>();
        probe->from = c.from;
        probe->awaits = c.awaits;
        // For this case neither hook does anything, so the timer is the only way into Begin().
        if (c.from == From::DelayedCall) probe->Invoke("Begin", 0.1f);
        f.Seconds(0.5);
        // The fields start at -1, so a routine that never began is caught here, and one that began
        // but never resumed fails the next check.
        ASSERT_GT(probe->beganIn, 0);
        EXPECT_EQ(probe->resumedIn, probe->beganIn + 1);
    }
}
