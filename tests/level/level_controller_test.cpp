/*
 * Plays whole levels through InGameUIManager with plain templates and checks the order of help,
 * objective and race, the spawning rules, the attack and nitro buttons, and what a crash leads to.
 * The fixture builds the pages and an inactive level object; StartLevel sets the level number and
 * activates it, and time then advances only through the engine fixture. Spawned templates write
 * their names to a log, which the tests count. Crashes arrive through the gameEnded notification,
 * and the controller answers with the resume page or the fail page, depending on ReviveOffer and
 * on whether the offer was already used.
 */
#include <gtest/gtest.h>

#include <map>

#include "bike/BIKECamera.h"
#include "bike/coinControl.h"
#include "bike/playerBIKEControl.h"
#include "frontend/LevelCompletePage.h"
#include "frontend/LevelFailPage.h"
#include "frontend/LevelselectionPage.h"
#include "frontend/Monetization.h"
#include "frontend/ResumePage.h"
#include "frontend/UpgradePage.h"
#include "level/GamePlayController.h"
#include "level/GameState.h"
#include "level/InGameUIManager.h"
#include "level/NitrousIndicator.h"
#include "level/ReviveOffer.h"
#include "level/UIControl.h"
#include "platform/EngineFixture.h"
#include "platform/Random.h"
#include "platform/SettingsStore.h"
#include "platform/ui/Text.h"

using namespace tb;

namespace {

// A small level: plain templates that record what was placed, the overlays and the pages.
struct LevelFixture : ::testing::Test {
    // Declared before the engine, so it is destroyed after it and is still there while the engine
    // shuts down.
    MemorySettingsStore store;
    tbtest::EngineFixture f;
    InGameUIManager* c = nullptr;
    GameObject* helpPage = nullptr;
    GameObject* help1 = nullptr;
    GameObject* help2 = nullptr;
    GameObject* targetPage = nullptr;
    ui::Text* targetText = nullptr;
    ui::Text* targetCount = nullptr;
    ui::Text* coins = nullptr;
    LevelFailPage* failPage = nullptr;
    ResumePage* resumePage = nullptr;
    std::vector<std::string> placed;  // template names in placement order

    // Makes a template that tags its object and logs its name when an instance is built. Name and
    // tag are captured by value because the template outlives this call; the log is a pointer, so
    // all templates add to the one list of the fixture.
    static Prefab Tagged(const std::string& name, const std::string& tag, std::vector<std::string>* log) {
        return Prefab(name, [name, tag, log](GameObject& root) {
            root.setTag(tag);
            log->push_back(name);
        });
    }

    void SetUp() override {
        Prefs::Use(&store);
        // A fixed seed makes the random choices of lanes, vehicles and formations the same in each
        // run.
        Random::Seed(11);
        GameState::Get().Reset();
        GameObject* pages = GameObject::Create("Pages");
        helpPage = GameObject::Create("HelpPage", pages->transform());
        help1 = GameObject::Create("Help_1", helpPage->transform());
        help2 = GameObject::Create("Help_2", helpPage->transform());
        helpPage->SetActive(false);
        targetPage = GameObject::Create("TargetPage", pages->transform());
        targetText = targetPage->AddComponent<ui::Text>();
        GameObject* hud = GameObject::Create("HUD");
        targetCount = GameObject::Create("Target", hud->transform())->AddComponent<ui::Text>();
        coins = GameObject::Create("Coins", hud->transform())->AddComponent<ui::Text>();
        GameObject* fail = GameObject::Create("LevelFailPage", pages->transform());
        failPage = fail->AddComponent<LevelFailPage>();
        fail->SetActive(false);
        GameObject* resume = GameObject::Create("ResumePage", pages->transform());
        resumePage = resume->AddComponent<ResumePage>();
        resume->SetActive(false);

        GameObject* level = GameObject::Create("Level");
        level->SetActive(false);  // filled in before its creation steps run, as a scene would be
        c = level->AddComponent<InGameUIManager>();
        c->HelpPage = helpPage;
        c->Help_1 = help1;
        c->Help_2 = help2;
        c->TargetPage = targetPage;
        c->TargetText = targetText;
        c->TargetCount = targetCount;
        c->coinsText = coins;
        c->_levelfailpage = failPage;
        c->_resumepage = resumePage;
        // The player template does not write to the log, so the log holds only traffic, coins,
        // power-ups and rivals.
        c->Player = Prefab("PlayerBike", [](GameObject& r) { r.setTag("Player"); });
        GameObject* start = GameObject::Create("playerPosi");
        start->transform()->setPosition({0, 3.05f, 10});
        c->playerPosi = start->transform();
        for (int i = 0; i < 11; ++i)
            c->Traffic.push_back(Tagged("traffic" + std::to_string(i), "trafficCar", &placed));
        for (int i = 0; i < 4; ++i)
            c->CoisSet.push_back(Tagged("coins" + std::to_string(i), "coin", &placed));
        c->PowerPickups = {Tagged("Magnet", "Untagged", &placed),
                           Tagged("InstantNitrous", "Untagged", &placed)};
        c->AiBikes = {Tagged("rival0", "EnemyBiker", &placed), Tagged("rival1", "EnemyBiker", &placed)};
        c->TrafficPositions = {-6, -2, 2, 6};
        c->AiPosition = {-4, 0, 4};
        // Six grid points on one line at z = 30, with x from -6 to 6.5 in steps of 2.5. A level
        // may use fewer of them: level 1 fills three.
        for (int i = 0; i < 6; ++i) {
            GameObject* m = GameObject::Create("grid" + std::to_string(i));
            m->transform()->setPosition({-6.f + 2.5f * static_cast<float>(i), 0, 30});
            c->AiInitPosition.push_back(m->transform());
        }
    }
    // Detaches the settings from the fixture's store, which is about to be destroyed. The game
    // state is not reset here but in SetUp.
    void TearDown() override { Prefs::Use(nullptr); }

    // The level number must be in place before the activation, because the creation steps that
    // read it run inside SetActive. Fields of the controller that a test wants to change must be
    // changed before this call too.
    void StartLevel(int level) {
        LevelselectionPage::CurrentLevel = level;
        c->gameObject()->SetActive(true);
    }
    int Count(const std::string& prefix) const {
        int n = 0;
        // Looking backwards from position 0 can match only at the very start, so this is a "starts
        // with" test: "rival" counts rival0 and rival1 together. The result is the number of
        // placements, including objects destroyed since.
        for (const auto& p : placed) n += p.rfind(prefix, 0) == 0 ? 1 : 0;
        return n;
    }
};

}  // namespace

// The steps fall at 1 s (first help page), 4 s (second), 7 s (objective) and 10 s (race). The
// checks are placed just before or just after these moments, so a step that shifts by more than a
// fraction of a second is noticed.
TEST_F(LevelFixture, LevelOneShowsTwoHelpPagesThenTheObjectiveThenRaces) {
    StartLevel(1);
    f.Seconds(0.5);
    EXPECT_FALSE(helpPage->activeSelf());
    EXPECT_FALSE(targetPage->activeSelf());
    ASSERT_TRUE(c->PlayerObj);
    EXPECT_NEAR(c->PlayerObj->transform()->position().z, 10.f, 1e-4f);
    f.Seconds(0.6);  // 1.1 s
    EXPECT_TRUE(helpPage->activeSelf());
    EXPECT_TRUE(help1->activeSelf());
    EXPECT_FALSE(help2->activeSelf());
    f.Seconds(3.0);  // 4.1 s
    EXPECT_FALSE(help1->activeSelf());
    EXPECT_TRUE(help2->activeSelf());
    f.Seconds(3.0);  // 7.1 s
    EXPECT_FALSE(helpPage->activeSelf());
    EXPECT_TRUE(targetPage->activeSelf());
    EXPECT_EQ(targetText->text, "DAMAGE 1 ENIMES TO CLEAR THE LEVEL");
    // The objective is on screen but the rivals are not placed until the race starts.
    EXPECT_EQ(Count("rival"), 0);
    f.Seconds(2.8);  // 9.9 s
    EXPECT_EQ(Count("coins"), 0);
    f.Seconds(0.2);  // 10.1 s: grid placed, first coins at once
    EXPECT_FALSE(targetPage->activeSelf());
    // All three grid rivals come from the first template, although two are available.
    EXPECT_EQ(Count("rival0"), 3);
    EXPECT_EQ(Count("coins"), 1);
    EXPECT_EQ(targetCount->text, "TARGET:  0/1");
}

// Without help pages the objective shows from the first frame and the race starts at 3 s; the
// checks before and after that moment are at about 2.9 s and 3.1 s.
TEST_F(LevelFixture, LevelFourStatesTheObjectiveAtOnceAndPutsFourRivalsOnTheGrid) {
    StartLevel(4);
    f.Frames(1);
    EXPECT_TRUE(targetPage->activeSelf());
    EXPECT_EQ(targetText->text, "DAMAGE 3 ENIMES AND\nGET 3 POSITION TO CLEAR THE LEVEL");
    f.Seconds(2.9);
    EXPECT_EQ(Count("rival"), 0);
    f.Seconds(0.2);
    EXPECT_EQ(Count("rival0"), 4);
    // The log shows that four were placed; the search by tag shows that all four are still on the
    // road.
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("EnemyBiker").size(), 4u);
}

TEST_F(LevelFixture, LevelTablesAndCounters) {
    EXPECT_EQ(InGameUIManager::TargetCounter(10, 0), "TARGET:  0/5");
    EXPECT_EQ(InGameUIManager::LevelAiCount[12], 6);
    EXPECT_EQ(InGameUIManager::DamageAi[12], 6);
    EXPECT_EQ(InGameUIManager::LevelRank[12], 1);
    // The counter is padded with zeros to three digits and longer numbers are not cut: 7 gives 007
    // and 1234 stays 1234.
    const std::pair<int, const char*> coinsCases[] = {{0, "000"}, {7, "007"}, {120, "120"}, {1234, "1234"}};
    for (const auto& [n, s] : coinsCases) EXPECT_EQ(InGameUIManager::CoinCounter(n), s);
    StartLevel(2);
    // Written after the start, because starting a level sets the counter to 0.
    GamePlayController::collectedCoinsCounts = 7;
    f.Frames(1);
    EXPECT_EQ(coins->text, "007");
}

TEST_F(LevelFixture, SpawnRulesForCoinsPowerUpsTrafficAndRivals) {
    StartLevel(2);
    NitrousIndicator::NitrousCount = 1;  // one charge left: no power-ups
    f.Seconds(3.1);                      // objective over, race starts
    // The grid and the first coins are in the log by now. The traffic loop below starts from this
    // index and so looks only at what was placed later.
    const size_t gridCount = placed.size();
    // Power-ups are due at 15 s and 45 s of racing, but a charge is left.
    f.Seconds(46);
    // About 46 s of racing have passed, so both due times were reached and both were skipped
    // because of the charge.
    EXPECT_EQ(Count("Magnet") + Count("InstantNitrous"), 0);
    NitrousIndicator::NitrousCount = 0;
    // This brings the race to about 76 s and past the next due time at 75 s. Exactly one power-up
    // also shows that the two skipped ones are not made up for.
    f.Seconds(30);
    EXPECT_EQ(Count("Magnet") + Count("InstantNitrous"), 1);
    std::string last;
    int traffic = 0;
    for (size_t i = gridCount; i < placed.size(); ++i) {
        // Other placements between two vehicles are skipped without touching "last", so the
        // comparison is with the previous vehicle, not with the previous log entry.
        if (placed[i].rfind("traffic", 0) != 0) continue;
        ++traffic;
        EXPECT_NE(placed[i], "traffic0");
        EXPECT_NE(placed[i], last) << "the same vehicle twice running";
        last = placed[i];
    }
    // Guards the loop above, which would pass without checking anything if no traffic had been
    // placed.
    EXPECT_GT(traffic, 10);
    // The grid put three rivals on the road, so no further rival was ever placed.
    EXPECT_EQ(Count("rival"), 3);
    // One formation every 5 s, counting the one at the start: 75 / 5 + 1 = 16.
    EXPECT_EQ(Count("coins"), 16);  // at 0, 5, ... 75 s of racing
    for (GameObject* coin : GameObject::FindGameObjectsWithTag("coin")) {
        const Vector3 p = coin->transform()->position();
        EXPECT_FLOAT_EQ(p.y, 3.f);
        EXPECT_FLOAT_EQ(p.z, 10.f + 180.f);  // the test's player does not move
        EXPECT_GE(p.x, -8.f);
        EXPECT_LE(p.x, 5.f);
    }
    EXPECT_EQ(Count("coins3"), 0);  // the last formation is never chosen
}

TEST_F(LevelFixture, WithOneRivalOnTheRoadAnotherMayJoin) {
    // Done before the level starts, so the grid has three points when it is filled.
    c->AiInitPosition.resize(3);
    StartLevel(1);
    f.Seconds(10.1);
    // Clears the road so that there is room for new rivals. The frame that follows completes the
    // destruction before the 30 s begin.
    for (GameObject* r : GameObject::FindGameObjectsWithTag("EnemyBiker")) Destroy(r);
    f.Frames(1);
    f.Seconds(30);
    // Placements never leave more than two rivals on the road from a single one.
    EXPECT_LE(GameObject::FindGameObjectsWithTag("EnemyBiker").size(), 2u);
    // Three from the grid and at least one later arrival. This counts placements, while the limit
    // of two above counts the rivals alive at the end.
    EXPECT_GE(Count("rival"), 3 + 1);
}

TEST_F(LevelFixture, AttackButtonsEndTheNitroAndNitroNeedsACharge) {
    StartLevel(2);
    GameObject* hud = GameObject::Create("NitroHUD");
    auto* nitro = hud->AddComponent<NitrousIndicator>();
    f.Frames(1);
    // Set after the indicator has been created and has run a frame, since enabling it writes a
    // starting count of its own.
    NitrousIndicator::NitrousCount = 0;
    c->NitroButton();
    EXPECT_FALSE(nitro->isNitrousOn);
    NitrousIndicator::NitrousCount = 1;
    // The button both starts the boost and pays for it: the count goes from 1 to 0. With 0 charges
    // the same call above did nothing.
    c->NitroButton();
    EXPECT_TRUE(nitro->isNitrousOn);
    EXPECT_FLOAT_EQ(NitrousIndicator::NitrousCount, 0.f);
    // An attack ends the boost, and each attack button clears the flag of the other, so kick and
    // punch are not active together.
    c->KickButton();
    EXPECT_FALSE(nitro->isNitrousOn);
    EXPECT_TRUE(UIControl::isKickActive);
    EXPECT_FALSE(UIControl::isPunchActive);
    c->PunchButton();
    EXPECT_TRUE(UIControl::isPunchActive);
    EXPECT_FALSE(UIControl::isKickActive);
}

TEST_F(LevelFixture, ACrashCancelsAPendingResumeOfferAndFailsTheLevel) {
    StartLevel(2);
    f.Frames(1);
    // Queues an offer by hand, one second ahead. The crash must cancel it, otherwise the resume
    // page would open over the fail page.
    c->Invoke("ShowResumePage", 1.f);
    playerBIKEControl::gameEnded.Raise(nullptr, EventArgs{});
    EXPECT_TRUE(failPage->isOpen());
    EXPECT_FALSE(c->IsInvoking("ShowResumePage"));
    // Runs past the moment the offer was due, to show that it is really gone and not just hidden
    // from IsInvoking.
    f.Seconds(1.5);
    EXPECT_FALSE(resumePage->isOpen());
    // Unsubscribed with the fail page: a second notification changes nothing.
    failPage->Close();
    playerBIKEControl::gameEnded.Raise(nullptr, EventArgs{});
    EXPECT_FALSE(failPage->isOpen());
}

TEST_F(LevelFixture, ACrashAfterTheRiderIsMarkedDeadChangesNothing) {
    StartLevel(2);
    f.Frames(1);
    // The flag acts as a lock: once it is set the controller ignores the notification, so a rider
    // already dead does not open the fail page.
    playerBIKEControl::IsBikerDead = true;
    playerBIKEControl::gameEnded.Raise(nullptr, EventArgs{});
    EXPECT_FALSE(failPage->isOpen());
    // Class-wide, and TearDown does not reset the game state, so the test puts it back itself.
    playerBIKEControl::IsBikerDead = false;
}

TEST_F(LevelFixture, ADestroyedControllerNoLongerHearsTheCrash) {
    StartLevel(2);
    f.Frames(1);
    Destroy(c->gameObject());
    f.Frames(1);
    // The notification is class-wide and outlives the controller. A listener left behind would be
    // called on a destroyed object at the next crash.
    EXPECT_EQ(playerBIKEControl::gameEnded.count(), 0u);
    EXPECT_EQ(InGameUIManager::Obj, nullptr);
}

// The level's counters and locks start afresh when the level scene loads, whatever the level
// before left in them; the choices made in the menus and the run's totals carry on.
TEST_F(LevelFixture, ALevelStartsAFreshSessionAndKeepsTheChoices) {
    // Stands for what an earlier level left behind; it has to be written before the start, which
    // is the step that clears it.
    GamePlayController::collectedCoinsCounts = 900;
    GamePlayController::EnemyKilled = 4;
    GamePlayController::isGameEnded = true;
    GamePlayController::isMissionComplete = true;
    InGameUIManager::PlayerRank = 3;
    coinControl::isONMagetPower = true;
    NitrousIndicator::isOnce = true;
    UpgradePage::SelecetedBikeNo = 2;
    LevelCompletePage::TotalScore = 1500;
    StartLevel(7);
    // No frame has run since the activation, so the fresh session must already be in place when
    // StartLevel returns.
    EXPECT_EQ(GamePlayController::collectedCoinsCounts, 0);
    EXPECT_EQ(GamePlayController::EnemyKilled, 0);
    EXPECT_FALSE(GamePlayController::isGameEnded);
    EXPECT_FALSE(GamePlayController::isMissionComplete);
    EXPECT_EQ(InGameUIManager::PlayerRank, 0);
    EXPECT_FALSE(coinControl::isONMagetPower);
    EXPECT_FALSE(NitrousIndicator::isOnce);
    EXPECT_EQ(LevelselectionPage::CurrentLevel, 7);
    EXPECT_EQ(UpgradePage::SelecetedBikeNo, 2);
    EXPECT_EQ(LevelCompletePage::TotalScore, 1500);
}

// The second chance: offered once per level while a rewarded video is ready; a watched video
// puts the rider back, and a later crash ends the level.
TEST_F(LevelFixture, ACrashOffersTheRevivePageOnceWhileAVideoIsReady) {
    ReviveOffer::available = [] { return true; };
    Monetization::showRewarded = [](std::function<void()> done) { done(); };
    StartLevel(2);
    f.Frames(1);
    playerBIKEControl::gameEnded.Raise(nullptr, EventArgs{});
    EXPECT_TRUE(resumePage->isOpen());
    EXPECT_FALSE(failPage->isOpen());
    resumePage->WatchVideo();
    EXPECT_FALSE(resumePage->isOpen());
    // A countdown still running after the revival would end the level during this wait.
    f.Seconds(9);  // longer than the countdown: the level goes on
    EXPECT_FALSE(failPage->isOpen());
    // A video is still reported as ready here, so it is the used offer, not a missing video, that
    // sends the second crash to the fail page.
    playerBIKEControl::gameEnded.Raise(nullptr, EventArgs{});
    EXPECT_FALSE(resumePage->isOpen());
    EXPECT_TRUE(failPage->isOpen());
    // Taken out again, since the hooks would otherwise stay set for the tests that follow.
    ReviveOffer::available = nullptr;
    Monetization::Clear();
}

TEST_F(LevelFixture, WithoutAReadyVideoACrashFailsTheLevelAtOnce) {
    // Answers "no" explicitly, which is a different case from the unset hook used by the other
    // crash tests.
    ReviveOffer::available = [] { return false; };
    StartLevel(2);
    f.Frames(1);
    playerBIKEControl::gameEnded.Raise(nullptr, EventArgs{});
    EXPECT_FALSE(resumePage->isOpen());
    EXPECT_TRUE(failPage->isOpen());
    ReviveOffer::available = nullptr;
}
