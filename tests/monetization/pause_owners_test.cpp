// Everything that stops or slows play at once: the level's pause page, the exit prompt, a
// full-screen advertisement and a knock-off's slow motion. Whoever pauses holds its own pause;
// ending one never lets play run under another.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "frontend/PausePage.h"
#include "monetization/AdScreens.h"
#include "monetization/ExitPopUp.h"
#include "platform/EngineFixture.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/services/AdNetwork.h"

using namespace tb;

namespace {

struct Pausers {
    tbtest::EngineFixture f;
    PausePage* pause = nullptr;
    ExitPopUp* exit = nullptr;
    AdScreens* ads = nullptr;
    int knockOff = 0;  // owner of the slow motion

    Pausers() {
        f.engine.BeginConstruction();
        GameObject* page = GameObject::Create("PausePage");
        page->SetActive(false);
        pause = page->AddComponent<PausePage>();
        exit = GameObject::Create("ExitCanvas")->AddComponent<ExitPopUp>();
        ads = GameObject::Create("AdScreens")->AddComponent<AdScreens>();
        f.engine.EndConstruction();
        f.Frames(1);
    }
    ~Pausers() { Time::setTimeScale(1); }

    void Step(const std::string& s) {
        if (s == "slow") {
            Time::BeginSlowMotion(&knockOff, 0.5f);
        } else if (s == "unslow") {
            Time::EndSlowMotion(&knockOff);
        } else if (s == "pause") {
            pause->Open();
        } else if (s == "unpause") {
            pause->Close();
        } else if (s == "home") {
            pause->OnHome();
        } else if (s == "exit" || s == "unexit") {
            ASSERT_EQ(exit->isNativeExitOpened, s == "unexit");
            exit->ToggleExit();
        } else if (s == "ad") {
            auto ad = std::make_shared<ads::Creative>();
            ad->format = ads::Format::Interstitial;
            ad->id = "test";
            ads->Present(ad, {}, {});
            ASSERT_NE(ads->showing(), nullptr);
        } else if (s == "unad") {
            ads->PressClose();
            ASSERT_EQ(ads->showing(), nullptr);
        } else {
            FAIL() << "unknown step " << s;
        }
        f.Frames(1);
    }
};

}  // namespace

TEST(PauseOwners, EachPauserEndsOnlyItsOwnPauseAndTheSlowMotionOnlyItsOwnFactor) {
    struct Case {
        const char* steps;
        float after;  // the time scale once every step has run
    };
    const Case cases[] = {
        // Each alone: the values players see.
        {"pause", 0.f},
        {"pause unpause", 1.f},
        {"slow", 0.5f},
        {"slow unslow", 1.f},
        {"exit", 0.f},
        {"exit unexit", 1.f},
        {"ad unad", 1.f},
        // The slow motion under a pause: paused while held, slow again once let go.
        {"slow pause", 0.f},
        {"slow pause unslow", 0.f},
        {"slow pause unslow unpause", 1.f},
        {"slow pause unpause", 0.5f},
        {"slow exit unexit", 0.5f},
        {"slow ad unad", 0.5f},
        {"slow ad unslow", 0.f},
        // The exit prompt respects the pause page's pause, and the other way round.
        {"pause exit unexit", 0.f},
        {"pause exit unexit unpause", 1.f},
        {"exit pause unexit", 0.f},
        {"exit pause unpause", 0.f},
        {"exit pause unpause unexit", 1.f},
        {"pause exit unpause", 0.f},
        {"pause exit unpause unexit", 1.f},
        // An advertisement over the prompt or the pause page, closed in either order.
        {"exit ad unad", 0.f},
        {"exit ad unexit", 0.f},
        {"exit ad unexit unad", 1.f},
        {"ad exit unad", 0.f},
        {"ad exit unad unexit", 1.f},
        {"ad pause unad", 0.f},
        {"pause ad unpause unad", 1.f},
        // Home from the pause page while the prompt is up: the prompt still holds play.
        {"pause exit home", 0.f},
        {"pause home", 1.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        Pausers p;
        std::istringstream in(c.steps);
        for (std::string s; in >> s;) {
            p.Step(s);
            if (testing::Test::HasFatalFailure()) return;
        }
        EXPECT_EQ(Time::timeScale(), c.after);
        // And it stays so: nothing puts it back behind the players' backs.
        p.f.Frames(30);
        EXPECT_EQ(Time::timeScale(), c.after);
        Time::EndSlowMotion(&p.knockOff);
    }
}

TEST(PauseOwners, APauserTakenAwayWhileHoldingLetsGo) {
    Pausers p;
    p.Step("pause");
    p.Step("exit");
    p.Step("ad");
    ASSERT_EQ(Time::timeScale(), 0.f);
    for (Behaviour* b : {static_cast<Behaviour*>(p.pause), static_cast<Behaviour*>(p.exit),
                         static_cast<Behaviour*>(p.ads)}) {
        EXPECT_EQ(Time::timeScale(), 0.f);
        Destroy(b->gameObject());
        p.f.Frames(1);
    }
    EXPECT_EQ(Time::timeScale(), 1.f);
    EXPECT_FALSE(Time::pauseHeld());
}

// The base scale, the slow motions and the pauses combine; owners are counted once each.
TEST(PauseOwners, TheScaleIsZeroWhileHeldElseTheBaseTimesTheSlowestSlowMotion) {
    tbtest::EngineFixture f;  // a fresh clock
    int a = 0, b = 0, c = 0;
    Time::BeginSlowMotion(&a, 0.5f);
    Time::BeginSlowMotion(&b, 0.25f);
    EXPECT_EQ(Time::timeScale(), 0.25f);
    Time::EndSlowMotion(&b);
    EXPECT_EQ(Time::timeScale(), 0.5f);
    Time::setTimeScale(0.5f);
    EXPECT_EQ(Time::timeScale(), 0.25f);
    Time::HoldPause(&c);
    Time::HoldPause(&c);
    EXPECT_EQ(Time::timeScale(), 0.f);
    EXPECT_TRUE(Time::pauseHeldBy(&c));
    Time::ReleasePause(&c);  // held twice is held once
    EXPECT_EQ(Time::timeScale(), 0.25f);
    Time::ReleasePause(&a);  // never held: changes nothing
    EXPECT_EQ(Time::timeScale(), 0.25f);
    Time::EndSlowMotion(&a);
    Time::setTimeScale(1);
    EXPECT_EQ(Time::timeScale(), 1.f);
    // Game time stands still under a pause.
    Time::HoldPause(&c);
    const double t = Time::timeAsDouble();
    f.Frames(10);
    EXPECT_EQ(Time::timeAsDouble(), t);
    Time::ReleasePause(&c);
    f.Frames(10);
    EXPECT_GT(Time::timeAsDouble(), t);
}
