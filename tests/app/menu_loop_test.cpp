#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "app/Application.h"
#include "frontend/LevelCompletePage.h"
#include "frontend/UIManager.h"
#include "frontend/UpgradePage.h"
#include "level/GamePlayController.h"
#include "level/InGameUIManager.h"
#include "level/Page.h"
#include "platform/Engine.h"
#include "platform/SettingsStore.h"

using namespace tb;
namespace fs = std::filesystem;

namespace {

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

// The whole loop from build index 0 on a fresh data directory, played by the built-in player.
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

        // The garage: bike 2 bought with the whole gift; bike 4 refused.
        while (run.scene() == "Menu" && frames++ < 60 * 60) run.Frame();
        ASSERT_EQ(run.scene(), "THEME_CITY");
        EXPECT_EQ(run.store().GetString("Bike2"), "Unlock");
        EXPECT_EQ(run.store().GetString("Bike4"), "Lock");
        EXPECT_EQ(run.store().GetInt("STORECOINS"), 0);
        EXPECT_EQ(UpgradePage::SelecetedBikeNo, 1);  // the best bike owned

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
        EXPECT_EQ(run.store().GetInt("STORECOINS"), 500 * killed);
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
    }
    fs::remove_all(dir);
}
