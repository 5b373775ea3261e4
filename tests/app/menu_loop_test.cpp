#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "app/Application.h"
#include "app/MenuBackdrop.h"
#include "app/PlayerBike.h"
#include "bike/playerBIKEControl.h"
#include "content/Models.h"
#include "frontend/LevelCompletePage.h"
#include "frontend/StorePage.h"
#include "frontend/UIManager.h"
#include "frontend/UpgradePage.h"
#include "level/GamePlayController.h"
#include "level/InGameUIManager.h"
#include "level/Page.h"
#include "monetization/AdNetworkController_Single.h"
#include "monetization/MonetizationReport.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/SettingsStore.h"
#include "platform/render/MeshRenderer.h"
#include "platform/services/AppServices.h"
#include "platform/ui/Button.h"

using namespace tb;
namespace fs = std::filesystem;

namespace {

// One run of the application on a given directory. Destroying it ends the run while the saved data
// stays on disk for the next one.
struct Launch {
    std::unique_ptr<Application> app;
    explicit Launch(const fs::path& dir, bool autoplay = true) {
        Options o;
        o.headless = true;
        o.autoplay = autoplay;
        o.seed = 7;
        o.dataDir = dir;
        app = std::make_unique<Application>(o);
        EXPECT_TRUE(app->Boot());
    }
    SettingsStore& store() { return app->store(); }
    const std::string& scene() { return app->engine().scenes().activeScene().name; }
    void Frame() { app->StepHeadless(); }
};

}  // namespace

// The whole loop from build index 0 on a fresh data directory, played by the built-in player,
// with the house advertisements of the shipped storage.
TEST(MenuLoop, AutoplayGoesFromTheLoaderThroughTheGarageAndWinsLevelOne) {
    const fs::path dir = fs::temp_directory_path() / ("tb-menu-loop-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    {
        Launch run(dir);
        EXPECT_EQ(run.scene(), "Loader");
        int frames = 0;
        while (run.scene() != "Menu" && frames++ < 600) run.Frame();
        ASSERT_EQ(run.scene(), "Menu");
        run.Frame();
        EXPECT_EQ(run.store().GetInt("STORECOINS"), 5000);
        EXPECT_EQ(run.store().GetInt("OnceCoinsGiven"), 1);

        // The garage: bike 2 bought with the whole gift; bike 3 won with its two videos, played
        // to their end on the house network; bike 4 refused; bike 5's videos wait for a later
        // visit.
        while (run.scene() == "Menu" && frames++ < 60 * 60) run.Frame();
        ASSERT_EQ(run.scene(), "THEME_CITY");
        EXPECT_EQ(run.store().GetString("Bike2"), "Unlock");
        EXPECT_EQ(run.store().GetInt("WatchVideo_2"), 2);
        EXPECT_EQ(run.store().GetString("Bike3"), "Unlock");
        EXPECT_EQ(run.store().GetString("Bike4"), "Lock");
        EXPECT_EQ(run.store().GetString("Bike5"), "Lock");
        EXPECT_EQ(run.store().GetInt("STORECOINS"), 0);
        EXPECT_EQ(UpgradePage::SelecetedBikeNo, 2);  // the best bike owned
        ASSERT_NE(AdNetworkController_Single::instance, nullptr);
        EXPECT_EQ(AdNetworkController_Single::instance->rewardedCompleted, 2);

        // Level 1 to its result page; the pay is counted as the page fills.
        int paidAt = -1, killed = -1, paidFrames = 0;
        while (run.scene() == "THEME_CITY" && frames++ < 60 * 400) {
            run.Frame();
            InGameUIManager* level = InGameUIManager::Obj;
            auto* complete = level ? dynamic_cast<LevelCompletePage*>(level->_levelcompletepage) : nullptr;
            if (complete && complete->filled() && paidAt < 0) {
                paidAt = frames;
                killed = GamePlayController::EnemyKilled;
            }
            if (paidAt >= 0) ++paidFrames;
        }
        ASSERT_GE(paidAt, 0) << "level 1 was not won";
        ASSERT_EQ(run.scene(), "Menu");
        EXPECT_GE(killed, 1);
        // The level's pay, and twice that again for the double-reward video.
        EXPECT_EQ(run.store().GetInt("STORECOINS"), 3 * 500 * killed);
        EXPECT_EQ(AdNetworkController_Single::instance->rewardedCompleted, 3);
        EXPECT_EQ(run.store().GetInt("LEVELSUNLOCK"), 2);
        run.Frame();
        ASSERT_NE(UIManager::Obj, nullptr);
        EXPECT_EQ(Page::lastShown, "UpgradePage");
        EXPECT_FALSE(InGameUIManager::isFromIngame);
        EXPECT_GT(paidFrames, 30);  // the result stayed on screen a while, paid once
    }
    {
        // A second launch gives no gift (the menu loads 3 s after start, then 0.6 s to load).
        Launch again(dir, false);
        const int coins = again.store().GetInt("STORECOINS");
        for (int i = 0; i < 240; ++i) again.Frame();
        EXPECT_EQ(again.scene(), "Menu");
        EXPECT_EQ(again.store().GetInt("STORECOINS"), coins);
        // The garage holds the bikes that --bike accepts, no more, no fewer.
        ASSERT_NE(UIManager::Obj, nullptr);
        EXPECT_EQ(UIManager::Obj->_upgradepage->bikeCount(), static_cast<int>(UpgradePage::speedBike.size()));
    }
    fs::remove_all(dir);
}

// While the menu is up, a window left alone draws it at the idle rate; once it is gone, frames
// follow the display again.
TEST(MenuStage, TheMenuAsksForTheIdleFrameRateWhileItIsUp) {
    const fs::path dir = fs::temp_directory_path() / ("tb-menu-idle-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    {
        Options o;
        o.headless = true;
        o.seed = 3;
        o.dataDir = dir;
        o.scene = "Menu";
        Application app(o);
        ASSERT_TRUE(app.Boot());
        for (int i = 0; i < 10; ++i) app.StepHeadless();
        EXPECT_EQ(AppServices::idleFrameRate(), menu::StageSwitch::kIdleFrameRate);
        GameObject* holder = GameObject::Find("MenuStage");
        ASSERT_NE(holder, nullptr);
        Destroy(holder);
        app.StepHeadless();
        EXPECT_EQ(AppServices::idleFrameRate(), 0);
    }
    fs::remove_all(dir);
}

// The garage opens on its showroom with its own camera; every other page has the bike last chosen
// in the garage riding the highway behind it, on a road that never runs out.
TEST(MenuStage, TheGarageShowsItsShowroomAndTheOtherPagesTheChosenBikeOnTheHighway) {
    const fs::path dir = fs::temp_directory_path() / ("tb-menu-stage-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    {
        Options o;
        o.headless = true;
        o.seed = 3;
        o.dataDir = dir;
        o.scene = "Menu";
        Application app(o);
        ASSERT_TRUE(app.Boot());
        const auto frames = [&](int n) {
            for (int i = 0; i < n; ++i) app.StepHeadless();
        };
        frames(240);
        GameObject* holder = GameObject::Find("MenuStage");
        ASSERT_NE(holder, nullptr);
        auto* stage = holder->GetComponent<menu::StageSwitch>();
        ASSERT_NE(stage, nullptr);
        ASSERT_NE(UIManager::Obj, nullptr);
        const menu::Highway& road = stage->highway;
        const auto shows = [&](bool showroom) {
            EXPECT_EQ(stage->showroom.root->activeSelf(), showroom);
            EXPECT_EQ(stage->garageSet->activeSelf(), showroom);
            EXPECT_EQ(stage->showroomCamera->enabled(), showroom);
            EXPECT_EQ(road.root->activeSelf(), !showroom);
        };
        shows(false);

        UIManager::Obj->ShowUpgradePage();
        frames(2);
        shows(true);

        UpgradePage::SelecetedBikeNo = 3;
        UIManager::Obj->ShowMenuPage();
        frames(2);
        shows(false);
        const auto bodyOf = [](GameObject* bike) {
            return bike->transform()->FindDeep("Body")->gameObject()->GetComponent<MeshRenderer>();
        };
        EXPECT_EQ(bodyOf(road.bike)->mesh,
                  bodyOf(models::BuildBike(0, nullptr, models::BikeKind::Chopper))->mesh);
        EXPECT_EQ(bodyOf(road.bike)->sharedMaterial(), models::BikePaint(3));
        EXPECT_FLOAT_EQ(road.ride->speed, playerBIKEControl::kBikeSpeeds[3] * PlayerBikeTuning::turnSpeed);

        // Half a minute on: the stretches still lie end to end from the horizon to past the camera.
        frames(30 * 60);
        std::vector<float> z;
        for (Transform* t : road.ride->segments) z.push_back(t->localPosition().z);
        std::sort(z.begin(), z.end());
        ASSERT_EQ(z.size(), 3u);
        EXPECT_GE(z.front(), road.ride->farZ);
        EXPECT_LT(z.front(), road.ride->farZ + road.ride->segmentLength);
        for (size_t i = 1; i < z.size(); ++i) EXPECT_NEAR(z[i] - z[i - 1], road.ride->segmentLength, 0.5f);
        UpgradePage::SelecetedBikeNo = 0;
    }
    fs::remove_all(dir);
}

// The store's prices are buttons: with no payment service in the game, a tap says so on screen
// and no coins change hands.
TEST(MenuStore, ATappedPriceSaysThePacksAreNotOnSaleAndChangesNoCoins) {
    const fs::path dir = fs::temp_directory_path() / ("tb-menu-store-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    {
        Options o;
        o.headless = true;
        o.seed = 3;
        o.dataDir = dir;
        Application app(o);
        ASSERT_TRUE(app.Boot());
        // From the loader, so the framework that shows the toasts is there.
        for (int i = 0; i < 600 && app.engine().scenes().activeScene().name != "Menu"; ++i)
            app.StepHeadless();
        app.StepHeadless();
        ASSERT_NE(UIManager::Obj, nullptr);
        UIManager::Obj->ShowStorePage();
        app.StepHeadless();
        std::vector<ui::Button*> all, prices;
        UIManager::Obj->_storepage->gameObject()->GetComponentsInChildren(all);
        for (ui::Button* b : all)
            if (b->gameObject()->name() == "Buy") prices.push_back(b);
        ASSERT_EQ(prices.size(), 3u);
        const int coins = app.store().GetInt("STORECOINS");
        MonetizationReport::toasts.clear();
        for (ui::Button* b : prices) {
            b->Click();
            app.StepHeadless();
        }
        EXPECT_EQ(std::count(MonetizationReport::toasts.begin(), MonetizationReport::toasts.end(),
                             std::string(StorePage::kNotOnSale)),
                  3);
        EXPECT_EQ(app.store().GetInt("STORECOINS"), coins);
        EXPECT_TRUE(UIManager::Obj->_storepage->isOpen());
    }
    fs::remove_all(dir);
}
