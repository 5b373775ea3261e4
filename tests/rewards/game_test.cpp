// The whole game: the time keeper's first launch, then later launches moved on by --clock-offset
// that the menu greets with the daily gift and then the offline earnings.
#include "RewardsFixture.h"
#include "app/Application.h"

namespace tb {
namespace {

using tbtest::GameRun;

// Runs the whole application three times over one data folder, stepping each launch until the menu
// page has been counted. What one launch leaves for the next, the stored times and the coins,
// passes through that folder, so each application is destroyed before the following one boots.
// Launch moves the clock on by a number of hours.
bool MenuOpened() {
    return MonetizationReport::pageCounts["Menu"] >= 1;
}

std::unique_ptr<Application> Launch(const std::filesystem::path& dir, double clockOffset) {
    Options o;
    o.headless = true;
    o.offline = true;
    o.dataDir = dir;
    o.clockOffsetHours = clockOffset;
    auto app = std::make_unique<Application>(o);
    EXPECT_TRUE(app->Boot());
    for (int i = 0; i < 900 && !MenuOpened(); ++i) app->StepHeadless();
    EXPECT_TRUE(MenuOpened());
    return app;
}

TEST(RewardsInTheGame, LaterLaunchesOpenTheGiftThenTheEarnings) {
    GameRun first("", true);
    ASSERT_TRUE(first.FramesUntil(MenuOpened, 900));
    EXPECT_TRUE(RewardsReport::opened.empty());
    const std::string startedAt = first.app->store().GetString(DateController::kOfflineEarningsKey);
    EXPECT_EQ(first.app->store().GetString(DateController::kDailyGiftKey), startedAt);
    EXPECT_LT(std::stoll(startedAt), 0);
    const std::filesystem::path dir = first.dir;
    first.app.reset();

    {
        // After 25 hours the gift is due and opens alone. The earnings time must stay as first
        // stored, or the next launch would measure from the wrong moment.
        auto app = Launch(dir, 25);
        EXPECT_EQ(RewardsReport::opened, (std::map<std::string, int>{{"DailyGiftPage", 1}}));
        EXPECT_EQ(app->store().GetString(DateController::kOfflineEarningsKey), startedAt);
        const std::string report = app->ReportJson();
        EXPECT_NE(report.find("\"rewards\": {\"opened\": {\"DailyGiftPage\": 1}"), std::string::npos)
            << report;
        const int before = app->store().GetInt("STORECOINS");
        DailyGiftPage::Instance->ClaimBtnClick();
        EXPECT_EQ(app->store().GetInt("STORECOINS"), before + 1000);
    }
    {
        // The gift was claimed at hour 25, only two hours earlier, so now the earnings open alone.
        auto app = Launch(dir, 27);
        EXPECT_EQ(RewardsReport::opened, (std::map<std::string, int>{{"OfflineEarningsPage", 1}}));
        EXPECT_EQ(OfflineEarningsPage::Instance->offlineEarningcount, 1000);
    }
}

}  // namespace
}  // namespace tb
