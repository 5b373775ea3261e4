// A classic run: its distance count, the draws its spawners share, the countdown that reveals the
// finish, the end-of-run screen's count and payment, and the HUD's speed needle.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "level/ClassicSpawns.h"
#include "level/EndScoreDisplayer.h"
#include "level/GamePlayController.h"
#include "level/TimerForMissionComplete.h"
#include "level/UIControl.h"
#include "platform/Camera.h"
#include "platform/EngineFixture.h"
#include "platform/Random.h"
#include "platform/SettingsStore.h"
#include "platform/TextMesh.h"
#include "platform/Time.h"
#include "platform/tween/TweenSystem.h"

using namespace tb;

// 895.985 lies 2000 units past the origin at -1104.015, hence 200. A started metre does not show:
// 1.49 reads as 1 and 0.4 as 0.
TEST(ClassicRunDistance, TenUnitsOfRoadAreAMetreFromTheStartOfTheRoad) {
    EXPECT_EQ(GamePlayController::DistanceAt(-1104.015f), 0);
    EXPECT_EQ(GamePlayController::DistanceAt(895.985f), 200);
    EXPECT_EQ(GamePlayController::DistanceAt(-1104.015f + 14.9f), 1);
    EXPECT_EQ(GamePlayController::DistanceAt(-1104.015f + 4.f), 0);
}

// DrawUnlike takes last by reference, updates it on a placed draw and returns a negative number
// for a skipped turn. The fixed seed makes the 400 turns the same on each run.
TEST(ClassicSpawns, ADrawEqualToTheLastIsDrawnOnceMoreAndASecondEqualDrawSkips) {
    Random::Seed(11);
    int skips = 0, placed = 0;
    int last = 0;
    for (int i = 0; i < 400; ++i) {
        const int before = last;
        const int r = classic::DrawUnlike(last, 0, 2);
        if (r < 0) {
            ++skips;
            EXPECT_EQ(last, before);  // a skipped turn remembers nothing
        } else {
            ++placed;
            EXPECT_NE(r, before);
            EXPECT_EQ(last, r);
        }
    }
    // From two templates: a quarter of the turns are skipped.
    EXPECT_GT(skips, 60);
    // Two draws in a row must match the last one, 1/2 * 1/2, so about 100 of 400 turns are
    // skipped; the bounds leave 40 either way.
    EXPECT_LT(skips, 140);
    EXPECT_EQ(skips + placed, 400);
}

namespace {

// A classic level's engine, with the tweens the end-of-run screen counts with, on a fresh store.
struct ClassicRun {
    MemorySettingsStore store;
    tbtest::EngineFixture f;
    tween::TweenSystem tweens;
    ClassicRun() {
        Prefs::Use(&store);
        f.engine.AddSystem(&tweens);
        Time::setTimeScale(1.f);
    }
    // This body runs before the members are destroyed, so Prefs lets go of the store while it
    // still exists. The time scale is global and would otherwise leave the next test frozen after
    // one that paused.
    ~ClassicRun() {
        Time::setTimeScale(1.f);
        Prefs::Use(nullptr);
    }
};

TextMesh* TextOn(GameObject* parent, const char* name) {
    return GameObject::Create(name, parent->transform())->AddComponent<TextMesh>();
}

}  // namespace

TEST(ClassicCountdown, RevealsTheFinishTwoMinutesAndTenSecondsALevelInAndKeepsItShown) {
    struct Case {
        int selectLevel;  // -1: never stored
        double reveal;    // seconds after the start
    };
    // The wait is 120 seconds plus 10 for each step of SelectLevel: 3 gives 150 and 7 gives 190. A
    // level never stored waits as long as level 0.
    for (const Case& c : {Case{-1, 120}, Case{0, 120}, Case{3, 150}, Case{7, 190}}) {
        SCOPED_TRACE(c.selectLevel);
        ClassicRun run;
        if (c.selectLevel >= 0) run.store.SetInt("SelectLevel", c.selectLevel);
        GameObject* finish = GameObject::Create("objMissionComplete");
        auto* timer = GameObject::Create("Timer")->AddComponent<TimerForMissionComplete>();
        timer->objMissionComplete = finish;
        // Nothing in the test hides the finish, so finding it hidden after one frame shows that
        // the timer did it.
        run.f.Frames(1);
        EXPECT_FALSE(finish->activeSelf());
        run.f.Seconds(c.reveal - 0.5);
        EXPECT_FALSE(finish->activeSelf());
        // The count moves in whole seconds, so half a second before the end it still reads 1.
        EXPECT_FLOAT_EQ(timer->timeRemaining, 1.f);
        run.f.Seconds(1.0);
        EXPECT_TRUE(finish->activeSelf());
        EXPECT_TRUE(timer->revealed());
        run.f.Seconds(3.0);
        EXPECT_TRUE(finish->activeSelf());
    }
}

TEST(ClassicCountdown, StandsStillWhileTheGameIsPaused) {
    ClassicRun run;
    auto* timer = GameObject::Create("Timer")->AddComponent<TimerForMissionComplete>();
    // The extra 0.2 puts the clock clearly past the tenth tick, so the reading does not hang on
    // frame rounding.
    run.f.Seconds(10.2);
    EXPECT_FLOAT_EQ(timer->timeRemaining, 110.f);
    Time::setTimeScale(0.f);
    // Thirty seconds of frames would bring the count down to 80 if the pause did not hold it.
    run.f.Seconds(30);
    EXPECT_FLOAT_EQ(timer->timeRemaining, 110.f);
    Time::setTimeScale(1.f);
    run.f.Seconds(1);
    EXPECT_FLOAT_EQ(timer->timeRemaining, 109.f);
}

namespace {

// The end-of-run screen with its texts, badge and two buttons, hidden until the run ends.
struct EndScreen {
    GameObject* root = GameObject::Create("EndOfRun");
    EndScoreDisplayer* score = nullptr;
    int adsRaised = 0;
    Subscription ads;
    EndScreen() {
        // Hidden before the displayer is added, so the texts and buttons below are in place before
        // it first wakes; showing the root is what makes it pay and count.
        root->SetActive(false);
        score = root->AddComponent<EndScoreDisplayer>();
        score->coinsText = TextOn(root, "coins");
        score->distancetext = TextOn(root, "distance");
        score->bestDistanceText = TextOn(root, "best");
        score->killedEnemy = TextOn(root, "killed");
        score->NewSticker = GameObject::Create("NewSticker", root->transform());
        score->playAgainButton = GameObject::Create("PlayAgain", root->transform());
        score->mainMenuButton = GameObject::Create("mainmenu", root->transform());
        // The handler captures this, so an EndScreen has to stay at the address where it was
        // built.
        ads =
            EndScoreDisplayer::showFullScreenAd.Subscribe([this](Object*, const EventArgs&) { ++adsRaised; });
    }
};

// A run starts (its controller resets the counters) and ends with these figures.
void RunEnds(ClassicRun& run, int coins, int killed, int metres, bool completed) {
    GameObject::Create("GamePlayController")->AddComponent<GamePlayController>();
    // The figures go in after this frame; set any earlier, they would be wiped by the new
    // controller's reset.
    run.f.Frames(1);
    GamePlayController::collectedCoinsCounts = coins;
    GamePlayController::EnemyKilled = killed;
    GamePlayController::isMissionComplete = completed;
    // The bike stands where the run ended; the controller counts the metres from there.
    GameState::Get().thisPosition.z = GamePlayController::kDistanceOrigin + 10.f * static_cast<float>(metres);
    run.f.Frames(1);
    // A failed ASSERT leaves only this helper, and the calling test goes on.
    ASSERT_EQ(GamePlayController::distanceTravelled, metres);
}

}  // namespace

// Each rival down adds 100 to a completed run: 30 + 4 * 100 = 430 and 7 + 100 = 107. A run not
// completed pays its 30 coins alone.
TEST(ClassicEndOfRun, PaysTheCoinsWithTheRivalBonusOnlyForACompletedRunAndCountsThemUp) {
    struct Case {
        int coins, killed;
        bool completed;
        int paid;
    };
    for (const Case& c :
         {Case{30, 4, true, 430}, Case{30, 4, false, 30}, Case{0, 0, true, 0}, Case{7, 1, true, 107}}) {
        SCOPED_TRACE(testing::Message()
                     << c.coins << " coins, " << c.killed << " down, completed " << c.completed);
        ClassicRun run;
        // A total that is not 0 shows that the payment is added to it and does not replace it.
        run.store.SetInt("TotalCoins", 1000);
        EndScreen end;
        RunEnds(run, c.coins, c.killed, 250, c.completed);
        end.root->SetActive(true);
        // Paid at once; the texts start from 0 and the buttons wait for the count.
        EXPECT_EQ(run.store.GetInt("TotalCoins"), 1000 + c.paid);
        // The run's own counter now holds the sum with the bonus, and the coin text counts up to
        // that.
        EXPECT_EQ(GamePlayController::collectedCoinsCounts, c.paid);
        EXPECT_EQ(end.score->coinsText->text, "0");
        EXPECT_EQ(end.score->distancetext->text, "0");
        EXPECT_FALSE(end.score->playAgainButton->activeSelf());
        run.f.Seconds(1.7);  // half way through the coin count
        // A payment of 0 has no value strictly between start and end, so only the larger sums are
        // looked at half way.
        if (c.paid > 100) {
            const int shown = std::stoi(end.score->coinsText->text);
            EXPECT_GT(shown, 0);
            EXPECT_LT(shown, c.paid);
        }
        // The checks stand at 2.3 seconds for the coins, 3.5 for the distance, rivals and best,
        // and 4.1 for the buttons. The advert is raised once, somewhere between the last two.
        run.f.Seconds(0.6);
        EXPECT_EQ(end.score->coinsText->text, std::to_string(c.paid));
        run.f.Seconds(1.2);
        EXPECT_EQ(end.score->distancetext->text, "250m");
        EXPECT_EQ(end.score->killedEnemy->text, std::to_string(c.killed));
        EXPECT_EQ(end.score->bestDistanceText->text, "250m");
        EXPECT_EQ(end.adsRaised, 0);
        run.f.Seconds(0.6);
        EXPECT_TRUE(end.score->playAgainButton->activeSelf());
        EXPECT_TRUE(end.score->mainMenuButton->activeSelf());
        EXPECT_EQ(end.adsRaised, 1);
    }
}

TEST(ClassicEndOfRun, ShownAgainInTheSameRunItCountsAgainButPaysOnce) {
    ClassicRun run;
    EndScreen end;
    RunEnds(run, 30, 4, 100, true);
    end.root->SetActive(true);
    run.f.Seconds(5);
    // The fresh store began with no coins, so the total is this one payment. A second would make
    // it 860.
    EXPECT_EQ(run.store.GetInt("TotalCoins"), 430);
    end.root->SetActive(false);
    end.root->SetActive(true);
    EXPECT_EQ(end.score->coinsText->text, "0");
    run.f.Seconds(5);
    EXPECT_EQ(run.store.GetInt("TotalCoins"), 430);
    EXPECT_EQ(end.score->coinsText->text, "430");  // the bonus is not added twice either
    // The next run pays its own.
    end.root->SetActive(false);
    // A new controller starts a new run, which opens payment again: 430 + 20 = 450.
    RunEnds(run, 20, 0, 100, false);
    end.root->SetActive(true);
    EXPECT_EQ(run.store.GetInt("TotalCoins"), 450);
}

// Only a strictly longer run is a new best: 431 after 431 gets no badge and leaves the stored
// value alone.
TEST(ClassicEndOfRun, ABestDistanceBeatenShowsTheBadgeAndIsKept) {
    struct Case {
        float bestBefore;
        int metres;
        bool badge;
        float bestAfter;
        const char* text;
    };
    ClassicRun run;
    EndScreen end;
    for (const Case& c : {Case{400, 431, true, 431, "431m"}, Case{431, 430, false, 431, "431m"},
                          Case{431, 431, false, 431, "431m"}, Case{0, 12, true, 12, "12m"}}) {
        SCOPED_TRACE(testing::Message() << c.metres << " m after " << c.bestBefore);
        run.store.SetFloat("BestDistance", c.bestBefore);
        // The cases share one screen, so it is hidden first to make the next SetActive a new
        // showing.
        end.root->SetActive(false);
        RunEnds(run, 0, 0, c.metres, false);
        end.root->SetActive(true);
        // The badge starts hidden even when the case before left it showing, and appears only as
        // the count goes on.
        EXPECT_FALSE(end.score->NewSticker->activeSelf());
        run.f.Seconds(4);
        EXPECT_EQ(end.score->NewSticker->activeSelf(), c.badge);
        EXPECT_FLOAT_EQ(run.store.GetFloat("BestDistance"), c.bestAfter);
        EXPECT_EQ(end.score->bestDistanceText->text, c.text);
    }
}

TEST(ClassicHudNeedle, SettlesOnItsAngleForTheSpeedAndTheBikeAndTrembles) {
    struct Case {
        int index, bike;
        float angle;
    };
    // The angle is the needle's entry for the index plus the bike's number in degrees: 80 + 3 = 83
    // and -60 + 5 = -55.
    for (const Case& c : {Case{0, 0, 0}, Case{2, 3, 83}, Case{1, 5, -55}}) {
        SCOPED_TRACE(testing::Message() << "index " << c.index << ", bike " << c.bike);
        ClassicRun run;
        GameState::Get().classic.BIKEIndex = c.bike;
        GameObject* hudObj = GameObject::Create("HUD");
        auto* hud = hudObj->AddComponent<UIControl>();
        hud->UICamera = GameObject::Create("HUDCamera")->AddComponent<Camera>();
        hud->speedoMeterNeedle = GameObject::Create("Needle")->transform();
        hud->needleRotations = {0.f, -60.f, 80.f};
        hud->neddleIndex = c.index;
        EXPECT_FLOAT_EQ(hud->NeedleAngle(), c.angle);
        // After 900 frames 0.99^900, about 0.0001, of the starting gap is left: for 83 degrees,
        // under a hundredth of a degree.
        run.f.Frames(900);  // a hundredth of the way a frame: long enough to settle
        float lo = 1e9f, hi = -1e9f;
        for (int i = 0; i < 120; ++i) {
            run.f.Frames(1);
            // Folds the angle into -180 to 180, so that 305 reads as -55 and a needle trembling
            // about 0 does not jump to 359.
            const float z = std::remainder(hud->speedoMeterNeedle->localEulerAngles().z, 360.f);
            lo = std::min(lo, z);
            hi = std::max(hi, z);
        }
        // Drawn from -3 to 2 degrees about its angle, it never sits still.
        EXPECT_GT(lo, c.angle - 3.f);
        EXPECT_LT(hi, c.angle + 2.f);
        EXPECT_GT(hi - lo, 0.01f);
        // The bike index is global state that ClassicRun does not put back.
        GameState::Get().classic.BIKEIndex = 0;
    }
}
