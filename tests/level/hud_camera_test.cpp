/*
 * Runs the chase camera and the HUD parts frame by frame in a small engine and checks what the
 * player would see. The parts meet in class-wide state: isGameEnded switches the camera from
 * following to gliding, NitrousCount and isDoubleSpeed join the nitro display to the bike, and the
 * gameEnded notification hides the play controls. Where a component needs its fields when it is
 * enabled, the test builds the object inactive, fills the fields and then activates it.
 */
#include <gtest/gtest.h>

#include "bike/BIKECamera.h"
#include "bike/PlayerHealth.h"
#include "bike/playerBIKEControl.h"
#include "level/GamePlayController.h"
#include "level/HealthDown.h"
#include "level/NitrousIndicator.h"
#include "level/UIControl.h"
#include "platform/EngineFixture.h"
#include "platform/SettingsStore.h"
#include "platform/TextMesh.h"
#include "platform/ui/Text.h"

using namespace tb;

// There are four views but the index runs 1, 2, 0, 1 from a start at 0: it wraps after 2, so the
// fourth view, index 3, is not reached by ChangeCamera.
TEST(BIKECameraTest, CyclesAllButTheLastViewAndGlidesAfterTheEnd) {
    tbtest::EngineFixture f;
    GameObject* bike = GameObject::Create("Bike");
    GameObject* camObj = GameObject::Create("Camera");
    auto* cam = camObj->AddComponent<BIKECamera>();
    cam->targetTrans = bike->transform();
    cam->OffectTypes = {{0, 8, -14}, {0, 5, -9}, {0, 14, -6}, {0, 3, 4}};
    cam->camRotations = {{15, 0, 0}, {10, 0, 0}, {40, 0, 0}, {0, 0, 0}};
    GamePlayController::isGameEnded = false;
    f.Frames(1);
    EXPECT_EQ(BIKECamera::Static, cam);
    std::vector<int> seen;
    for (int i = 0; i < 4; ++i) {
        cam->ChangeCamera();
        seen.push_back(cam->camIndex);
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 0, 1}));
    cam->camIndex = 0;
    // View 0 has the offset (0, 8, -14). The camera takes x from the bike (3) and z as 100 - 14 =
    // 86, but its height is the offset alone: 8, not 3.05 + 8.
    bike->transform()->setPosition({3, 3.05f, 100});
    f.Frames(1);
    const Vector3 p = camObj->transform()->position();
    EXPECT_FLOAT_EQ(p.x, 3.f);
    EXPECT_FLOAT_EQ(p.y, 8.f);
    EXPECT_FLOAT_EQ(p.z, 86.f);
    GamePlayController::isGameEnded = true;
    const Vector3 before = camObj->transform()->position();
    f.Seconds(0.5);
    const Vector3 after = camObj->transform()->position();
    const float glided = glm::length(after - before);
    // At 60 frames a second 0.4 s is 24 frames, so the path is 0.2 * 24 = 4.8. The margin of 0.4
    // allows two frames more or fewer.
    EXPECT_NEAR(glided, 0.2f * 24, 0.2f * 2);  // 0.2 a frame for the 0.4 s glide
    f.Seconds(1);
    EXPECT_FLOAT_EQ(glm::length(camObj->transform()->position() - after), 0.f);
    // The flag is class-wide and outlives this test, so it is put back for the tests that follow.
    GamePlayController::isGameEnded = false;
}

TEST(NitroTest, OneChargeBoostsFiveSecondsThenShowsZero) {
    // The settings are pointed at this local store, so the test must detach them at its end,
    // before the store goes out of scope.
    MemorySettingsStore store;
    Prefs::Use(&store);
    tbtest::EngineFixture f;
    GameObject* hud = GameObject::Create("NitroHUD");
    GameObject* bg = GameObject::Create("NitroBG", hud->transform());
    // Kept inactive until the label and background are set, because enabling the component writes
    // the count to the label at once: the checks after SetActive(true) run no frame in between.
    hud->SetActive(false);
    auto* nitro = hud->AddComponent<NitrousIndicator>();
    auto* text = GameObject::Create("count", hud->transform())->AddComponent<ui::Text>();
    nitro->countDown = text;
    nitro->NitroBG = bg;
    hud->SetActive(true);
    EXPECT_FLOAT_EQ(NitrousIndicator::NitrousCount, 1.f);  // fresh install: no gift, one charge
    EXPECT_EQ(text->text, "1");
    // The charge is taken by hand here; the flag alone starts the boost and does not take one.
    NitrousIndicator::NitrousCount -= 1;
    nitro->isNitrousOn = true;
    f.Frames(1);
    EXPECT_FLOAT_EQ(playerBIKEControl::isDoubleSpeed, 1.8f);
    EXPECT_TRUE(NitrousIndicator::isOnce);
    // The two waits close in on the five seconds: with the first frame the boost has run about
    // 4.92 s here and about 5.12 s after the next wait.
    f.Seconds(4.9);
    EXPECT_FLOAT_EQ(playerBIKEControl::isDoubleSpeed, 1.8f);
    f.Seconds(0.2);
    EXPECT_FLOAT_EQ(playerBIKEControl::isDoubleSpeed, 1.f);
    EXPECT_EQ(text->text, "0");
    EXPECT_FALSE(bg->activeSelf());
    EXPECT_FALSE(NitrousIndicator::isOnce);
    // With the classic main menu's gift stored, a level starts with 11 charges.
    store.SetFloat("NitrousGift", 10.f);
    // Switching the object off and on runs the enabling step again, which now finds the gift: 10 +
    // 1 = 11.
    hud->SetActive(false);
    hud->SetActive(true);
    EXPECT_EQ(text->text, "11");
    Prefs::Use(nullptr);
}

TEST(NitroTest, APickUpDuringABoostEndsItAndAddsACharge) {
    MemorySettingsStore store;
    Prefs::Use(&store);
    tbtest::EngineFixture f;
    auto* nitro = GameObject::Create("NitroHUD")->AddComponent<NitrousIndicator>();
    // Set after the component is added, because enabling it gives the count its starting value.
    NitrousIndicator::NitrousCount = 0;
    nitro->isNitrousOn = true;
    f.Seconds(1);
    EXPECT_FLOAT_EQ(playerBIKEControl::isDoubleSpeed, 1.8f);
    NitrousIndicator::NitrousCount += 1;  // what the bike does on an "InstantNitrous"
    // No frame runs between this call and the checks, so the call itself must end the boost and
    // restore normal speed. The new charge stays in the count.
    nitro->UpdateNitrousDisplay();
    EXPECT_FLOAT_EQ(playerBIKEControl::isDoubleSpeed, 1.f);
    EXPECT_FALSE(nitro->isNitrousOn);
    EXPECT_FLOAT_EQ(NitrousIndicator::NitrousCount, 1.f);
    Prefs::Use(nullptr);
}

TEST(HudTest, HealthBarShrinksFromItsBuiltSizeWithTheRidersHealth) {
    tbtest::EngineFixture f;
    GameObject* rider = GameObject::Create("Rider");
    rider->setTag("Player");
    auto* health = rider->AddComponent<PlayerHealth>();
    GameObject* bar = GameObject::Create("HealthBar");
    bar->transform()->setLocalScale({2, 0.3f, 1});
    bar->AddComponent<HealthDown>();
    f.Frames(1);
    EXPECT_FLOAT_EQ(bar->transform()->localScale().x, 2.f);  // full health: as built
    // The width is scaled from the size the bar was built with: at health 25 it is 2 * 0.25 = 0.5.
    // The height keeps its built value, so only x may change.
    health->health = 25;
    f.Frames(1);
    EXPECT_FLOAT_EQ(bar->transform()->localScale().x, 0.5f);
    EXPECT_FLOAT_EQ(bar->transform()->localScale().y, 0.3f);
}

TEST(HudTest, CoinAwardMessagePaysOnceWhileShownAndHidesAgain) {
    tbtest::EngineFixture f;
    GameObject* hud = GameObject::Create("HUD");
    GameObject* message = GameObject::Create("message", hud->transform());
    auto* text = message->AddComponent<TextMesh>();
    message->SetActive(false);
    GameObject* pause = GameObject::Create("pause", hud->transform());
    // Inactive while the fields are filled, so that the component is enabled with its message,
    // label and pause button in place.
    hud->SetActive(false);
    auto* ui = hud->AddComponent<UIControl>();
    ui->messageParent = message;
    ui->coinMessageText = text;
    ui->pauseButton = pause;
    hud->SetActive(true);
    EXPECT_EQ(UIControl::Static, ui);
    GamePlayController::collectedCoinsCounts = 0;
    ui->showCoinAwardMessage();
    // If the second call paid as well, the total below would be twice kCloseCallCoins.
    ui->showCoinAwardMessage();  // already shown: nothing more
    EXPECT_EQ(text->text, "+ 10");
    EXPECT_EQ(GamePlayController::collectedCoinsCounts, UIControl::kCloseCallCoins);
    EXPECT_TRUE(message->activeSelf());
    f.Seconds(UIControl::kCoinMessageSeconds + 0.1);
    EXPECT_FALSE(message->activeSelf());
    // Once the message has hidden itself, a new award pays again, which brings the total to two
    // awards.
    ui->showCoinAwardMessage();
    EXPECT_EQ(GamePlayController::collectedCoinsCounts, 2 * UIControl::kCloseCallCoins);
    // The end of the ride hides the play controls; a disabled HUD no longer listens.
    playerBIKEControl::gameEnded.Raise(nullptr, EventArgs{});
    EXPECT_FALSE(pause->activeSelf());
    // The button is shown again by hand; without this, a HUD that still listened after being
    // disabled could not be told from one that does not.
    pause->SetActive(true);
    ui->setEnabled(false);
    playerBIKEControl::gameEnded.Raise(nullptr, EventArgs{});
    EXPECT_TRUE(pause->activeSelf());
}
