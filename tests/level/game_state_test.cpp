/*
 * Checks that the class-wide names used by the game rules, such as
 * LevelselectionPage::CurrentLevel, refer to the one GameState object instead of holding copies.
 * One test writes through the class names and reads back through GameState; the reset test then
 * reads through the class names. The values have two lifetimes: those in gs.level start again with
 * BeginLevel, while the ones outside it stay until Reset. The last test leaves that state aside
 * and follows ChaseView and RideSounds, two links that are set when a camera or sound player
 * starts and cleared when it is destroyed.
 */
#include <gtest/gtest.h>

#include "bike/BIKECamera.h"
#include "bike/coinControl.h"
#include "bike/playerBIKEControl.h"
#include "frontend/LevelCompletePage.h"
#include "frontend/LevelselectionPage.h"
#include "frontend/MenuAutoplay.h"
#include "frontend/SoundController.h"
#include "frontend/StorePage.h"
#include "frontend/UpgradePage.h"
#include "level/ChaseView.h"
#include "level/GamePlayController.h"
#include "level/GameState.h"
#include "level/InGameUIManager.h"
#include "level/NitrousIndicator.h"
#include "level/Page.h"
#include "level/RideSounds.h"
#include "level/UIControl.h"
#include "platform/EngineFixture.h"
#include "rivals/JustOneHeavyVechileOnScene.h"
#include "track/LoopManager.h"
#include "track/RoadGenerator.h"

using namespace tb;

namespace {

// The state is one process-wide object, so it is reset on both sides of a test: before, to drop
// what an earlier test left, and after, so that the values written here do not reach the next one.
struct GameStateTest : ::testing::Test {
    GameState& gs = GameState::Get();
    void SetUp() override { gs.Reset(); }
    void TearDown() override { gs.Reset(); }
};

// Writes every class-wide name the rules use, so that each of them is seen to write the game state.
void WriteEveryNamedValue() {
    // The values below differ from the ones a reset gives, otherwise the reset test could pass
    // without a reset. For example the level is 3 here and 5 after a reset, and the road block
    // count is 6 here and 1 after.
    LevelselectionPage::CurrentLevel = 3;
    LoopManager::ThemeIndex = 2;
    UpgradePage::SelecetedBikeNo = 4;
    InGameUIManager::isFromIngame = true;
    LevelCompletePage::TotalScore = 2500;
    StorePage::RandNo = 2;
    GamePlayController::collectedCoinsCounts = 350;
    GamePlayController::distanceTravelled = 120;
    GamePlayController::isGameEnded = true;
    GamePlayController::EnemyKilled = 2;
    GamePlayController::isMissionComplete = true;
    InGameUIManager::PlayerRank = 3;
    coinControl::isONMagetPower = true;
    NitrousIndicator::isOnce = true;
    UIControl::isPunchActive = UIControl::isRightPunchActive = UIControl::isKickActive = true;
    UIControl::isLeftKickActive = UIControl::isLeft = UIControl::isRight = UIControl::isBrakesOn = true;
    NitrousIndicator::NitrousCount = 4.f;
    playerBIKEControl::isDoubleSpeed = 1.8f;
    playerBIKEControl::thisPosition = {1, 2, 3};
    playerBIKEControl::IsBikerDead = true;
    // Zero is the changed value here, because the camera speed starts at 0.2.
    BIKECamera::speed = 0.f;
    coinControl::turnCount = 8;
    JustOneHeavyVechileOnScene::isHeavyVechileOnScene = true;
    RoadGenerator::roadBlockCount = 6;
    Page::lastShown = "StorePage";
    MenuAutoplay::enabled = true;
}

}  // namespace

TEST_F(GameStateTest, TheNamedClassFieldsAreTheGameState) {
    WriteEveryNamedValue();
    EXPECT_EQ(gs.CurrentLevel, 3);
    EXPECT_EQ(gs.ThemeIndex, 2);
    EXPECT_EQ(gs.SelecetedBikeNo, 4);
    EXPECT_TRUE(gs.isFromIngame);
    EXPECT_EQ(gs.TotalScore, 2500);
    EXPECT_EQ(gs.RandNo, 2);
    EXPECT_EQ(gs.level.collectedCoinsCounts, 350);
    EXPECT_EQ(gs.level.distanceTravelled, 120);
    EXPECT_TRUE(gs.level.isGameEnded);
    EXPECT_EQ(gs.level.EnemyKilled, 2);
    EXPECT_TRUE(gs.level.isMissionComplete);
    EXPECT_EQ(gs.level.PlayerRank, 3);
    EXPECT_TRUE(gs.level.isONMagetPower);
    EXPECT_TRUE(gs.level.isOnce);
    EXPECT_TRUE(gs.isPunchActive && gs.isRightPunchActive && gs.isKickActive && gs.isLeftKickActive);
    EXPECT_TRUE(gs.isLeft && gs.isRight && gs.isBrakesOn);
    EXPECT_EQ(gs.NitrousCount, 4.f);
    // Exact comparison of floats is sound here: the same literal is stored and read back with no
    // arithmetic in between.
    EXPECT_EQ(gs.isDoubleSpeed, 1.8f);
    EXPECT_EQ(gs.thisPosition, Vector3(1, 2, 3));
    EXPECT_TRUE(gs.IsBikerDead);
    EXPECT_EQ(gs.cameraSpeed, 0.f);
    EXPECT_EQ(gs.turnCount, 8);
    EXPECT_TRUE(gs.isHeavyVechileOnScene);
    EXPECT_EQ(gs.roadBlockCount, 6);
    EXPECT_EQ(gs.lastShownPage, "StorePage");
    EXPECT_TRUE(gs.menuAutoplay);
    // The notifications are compared by address, since two separate objects could look equal. One
    // shared object means that a listener added through either name hears what is raised through
    // the other.
    EXPECT_EQ(&playerBIKEControl::gameEnded, &gs.gameEnded);
    EXPECT_EQ(&playerBIKEControl::switchOnMagnetPower, &gs.switchOnMagnetPower);
    EXPECT_EQ(&playerBIKEControl::switchOFFMagnetPower, &gs.switchOFFMagnetPower);
}

// One reset gives every value its process-start value (the "Initial" of the rules' tables);
// whoever listens to the bike's notifications keeps listening.
TEST_F(GameStateTest, OneResetStartsEverythingAfreshAndKeepsTheListeners) {
    int ended = 0;
    // The lambda holds the counter by reference. The subscription is declared after the counter,
    // so it is destroyed first.
    Subscription sub = playerBIKEControl::gameEnded.Subscribe([&](Object*, const EventArgs&) { ++ended; });
    WriteEveryNamedValue();
    // SetUp has already reset the state once; this second call, made on fully changed values, is
    // the one under test.
    gs.Reset();
    EXPECT_EQ(LevelselectionPage::CurrentLevel, 5);
    EXPECT_EQ(LoopManager::ThemeIndex, 0);
    EXPECT_EQ(UpgradePage::SelecetedBikeNo, 0);
    EXPECT_FALSE(InGameUIManager::isFromIngame);
    EXPECT_EQ(LevelCompletePage::TotalScore, 0);
    EXPECT_EQ(StorePage::RandNo, 0);
    EXPECT_EQ(GamePlayController::collectedCoinsCounts, 0);
    EXPECT_EQ(GamePlayController::distanceTravelled, 0);
    EXPECT_FALSE(GamePlayController::isGameEnded);
    EXPECT_EQ(GamePlayController::EnemyKilled, 0);
    EXPECT_FALSE(GamePlayController::isMissionComplete);
    EXPECT_EQ(InGameUIManager::PlayerRank, 0);
    EXPECT_FALSE(coinControl::isONMagetPower);
    EXPECT_FALSE(NitrousIndicator::isOnce);
    // The flags are joined with "or", so one flag left on is enough to fail the check.
    EXPECT_FALSE(UIControl::isPunchActive || UIControl::isRightPunchActive || UIControl::isKickActive ||
                 UIControl::isLeftKickActive || UIControl::isLeft || UIControl::isRight ||
                 UIControl::isBrakesOn);
    EXPECT_EQ(NitrousIndicator::NitrousCount, 0.f);
    EXPECT_EQ(playerBIKEControl::isDoubleSpeed, 1.f);
    EXPECT_EQ(playerBIKEControl::thisPosition, Vector3(0));
    EXPECT_FALSE(playerBIKEControl::IsBikerDead);
    EXPECT_EQ(BIKECamera::speed, 0.2f);
    EXPECT_EQ(coinControl::turnCount, 0);
    EXPECT_FALSE(JustOneHeavyVechileOnScene::isHeavyVechileOnScene);
    EXPECT_EQ(RoadGenerator::roadBlockCount, 1);
    EXPECT_EQ(Page::lastShown, "");
    EXPECT_FALSE(MenuAutoplay::enabled);
    // WriteEveryNamedValue does not touch this flag, so the line checks only its value after a
    // reset, not that a reset changes it.
    EXPECT_FALSE(gs.outcomeDecided);
    // Raised only after the reset. A count of exactly 1 shows that the listener is still attached,
    // is attached once, and was not called by the reset itself.
    playerBIKEControl::gameEnded.Raise(nullptr);
    EXPECT_EQ(ended, 1);
}

// A new level gets a fresh session; what the menus chose and the run's totals stay.
TEST_F(GameStateTest, ANewLevelSessionLeavesTheRestAlone) {
    WriteEveryNamedValue();
    gs.BeginLevel();
    // A default-built session supplies the expected values, so these checks keep holding if a
    // default in LevelSession is changed.
    const LevelSession fresh;
    EXPECT_EQ(gs.level.collectedCoinsCounts, fresh.collectedCoinsCounts);
    EXPECT_EQ(gs.level.EnemyKilled, fresh.EnemyKilled);
    EXPECT_EQ(gs.level.PlayerRank, fresh.PlayerRank);
    EXPECT_FALSE(gs.level.isGameEnded || gs.level.isMissionComplete || gs.level.isONMagetPower ||
                 gs.level.isOnce);
    // These values live outside gs.level. A field moved into the session would go back to its
    // default at each level start and fail here.
    EXPECT_EQ(gs.CurrentLevel, 3);
    EXPECT_EQ(gs.SelecetedBikeNo, 4);
    EXPECT_EQ(gs.TotalScore, 2500);
    EXPECT_EQ(gs.NitrousCount, 4.f);
    EXPECT_TRUE(gs.IsBikerDead);
}

// The camera and the sound player that the level and the ride reach from below are the ones the
// scene started last, and they are gone with their objects (nothing calls into a destroyed one).
TEST(GameLinks, TheChaseViewAndTheRideSoundsComeAndGoWithTheirObjects) {
    tbtest::EngineFixture f;
    auto* first = GameObject::Create("Camera")->AddComponent<BIKECamera>();
    auto* sounds = GameObject::Create("SoundController")->AddComponent<SoundController>();
    // Adding the component is not enough to register it; the links are filled during the first
    // frame, when the components start.
    EXPECT_EQ(ChaseView::Current(), nullptr);  // not before they start, like their own Static
    EXPECT_EQ(RideSounds::Current(), nullptr);
    f.Frames(1);
    EXPECT_EQ(ChaseView::Current(), first);
    EXPECT_EQ(RideSounds::Current(), sounds);
    auto* second = GameObject::Create("Camera2")->AddComponent<BIKECamera>();
    f.Frames(1);
    // The later camera takes over the link although the first one still exists.
    EXPECT_EQ(ChaseView::Current(), second);
    // A camera that goes may clear the link only while the link points to itself. Clearing it
    // regardless would drop the second camera here and leave the level without a view.
    Destroy(first->gameObject());  // the first one going leaves the second registered
    f.Frames(1);
    EXPECT_EQ(ChaseView::Current(), second);
    Destroy(second->gameObject());
    Destroy(sounds->gameObject());
    // Destruction is completed by running a frame, so the links are read only after it.
    f.Frames(1);
    EXPECT_EQ(ChaseView::Current(), nullptr);
    EXPECT_EQ(RideSounds::Current(), nullptr);
}
