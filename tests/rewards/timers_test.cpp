// The time keeper's stored format and spans, and the daily gift and offline earnings that the
// menu offers by them.
#include <climits>
#include <functional>

#include "RewardsFixture.h"
#include "platform/Input.h"
#include "platform/ui/Text.h"

namespace tb {
namespace {

using tbtest::kHour;
using tbtest::kTen;
using tbtest::Rewards;
constexpr int64_t kDay = 24 * kHour;

TEST(DateController, StoresALocalTimeAsTheNegativeTextOfItsBits) {
    tbtest::UseUtc();
    EXPECT_EQ(DateController::ToStoredText(kTen), "-8584027228854775808");
    EXPECT_EQ(DateController::FromStoredText("-8584027228854775808"), kTen);
    // Universal times (bit 62) and times of no zone read as well.
    EXPECT_EQ(DateController::FromStoredText(std::to_string(kTen | (int64_t{1} << 62))), kTen);
    EXPECT_EQ(DateController::FromStoredText(std::to_string(kTen)), kTen);
    const std::string bad[] = {
        "",
        "abc",
        "-858402722885477580x",
        " -8584027228854775808",
        "-8584027228854775808 ",
        "+5",
        "1.5",
        "9223372036854775808",  // past the 64-bit range
        // the mark with a tick count past 9999-12-31
        std::to_string(static_cast<int64_t>((uint64_t{1} << 63) | uint64_t{LocalClock::kMaxTicks + 1})),
    };
    for (const std::string& text : bad) EXPECT_EQ(DateController::FromStoredText(text), std::nullopt) << text;
}

TEST(DateController, FirstLaunchStartsBothWaitsAndNothingOpens) {
    Rewards r;
    r.Frames(1);
    EXPECT_EQ(Prefs::GetString(DateController::kOfflineEarningsKey), DateController::ToStoredText(kTen));
    EXPECT_EQ(Prefs::GetString(DateController::kDailyGiftKey), DateController::ToStoredText(kTen));
    r.At(kTen + kHour / 2);
    r.MenuOpens();
    EXPECT_TRUE(RewardsReport::opened.empty());
    // A later launch changes neither.
    r.manager->gameObject()->GetComponent<DateController>()->FirstLaunch();
    EXPECT_EQ(Prefs::GetString(DateController::kDailyGiftKey), DateController::ToStoredText(kTen));
}

TEST(DateController, ClockSetBackAndUnreadableTimes) {
    Rewards r;
    Prefs::SetString(DateController::kOfflineEarningsKey, Rewards::Before(kTen, -30));
    Prefs::SetString(DateController::kDailyGiftKey, Rewards::Before(kTen, -30));
    r.Frames(1);
    DateController& d = *DateController::Instance;
    EXPECT_DOUBLE_EQ(d.GetTimeSpanDifference_DailyGift().TotalHours(), -30);
    r.MenuOpens();
    EXPECT_TRUE(RewardsReport::opened.empty());
    EXPECT_EQ(Prefs::GetString(DateController::kDailyGiftKey), Rewards::Before(kTen, -30));
    // The gift waits until the clock passes the stored time plus a day.
    r.At(kTen + 30 * kHour + kDay - 1);
    r.MenuOpens();
    EXPECT_EQ(Rewards::Opened("DailyGiftPage"), 0);
    r.At(kTen + 30 * kHour + kDay);
    r.MenuOpens();
    EXPECT_EQ(Rewards::Opened("DailyGiftPage"), 1);

    // Text that is no time counts as now, with a log line; the next launch starts its wait over.
    Prefs::SetString(DateController::kDailyGiftKey, "yesterday");
    EXPECT_EQ(d.GetTimeSpanDifference_DailyGift().Ticks, 0);
    EXPECT_GE(r.log.Count("DailyGiftLastTime holds \"yesterday\""), 1);
    d.FirstLaunch();
    EXPECT_EQ(DateController::FromStoredText(Prefs::GetString(DateController::kDailyGiftKey)),
              kTen + 30 * kHour + kDay);
}

TEST(RewardTimers, TheDailyGiftComesBackADayAfterItWasShown) {
    Rewards r;
    Prefs::SetString(DateController::kOfflineEarningsKey, Rewards::Before(kTen, 0.5));
    Prefs::SetString(DateController::kDailyGiftKey, Rewards::Before(kTen, 25));
    r.MenuOpens();
    ASSERT_EQ(Rewards::Opened("DailyGiftPage"), 1);
    EXPECT_EQ(DailyGiftPage::Instance->RewardValueTxt->text, "1000");
    EXPECT_EQ(Prefs::GetString(DateController::kDailyGiftKey), DateController::ToStoredText(kTen));
    DailyGiftPage::Instance->Close();  // dismissed without claiming
    r.At(kTen + kDay - 60 * LocalClock::kTicksPerSecond);
    r.MenuOpens();
    EXPECT_EQ(Rewards::Opened("DailyGiftPage"), 1);
    r.At(kTen + kDay);
    r.MenuOpens();
    EXPECT_EQ(Rewards::Opened("DailyGiftPage"), 2);
    EXPECT_EQ(Rewards::Coins(), 0);
}

TEST(RewardTimers, OneOfferAtATimeAndWholeHoursOfEarnings) {
    struct Case {
        double daily, offline;
        int gifts, offers, earnings;
    } cases[] = {
        {30, 3, 1, 0, 0},  // the daily gift wins; the offline span keeps growing
        {2, 0.99, 0, 0, 0},  {2, 1.0, 0, 1, 200}, {2, 1.99, 0, 1, 200},
        {2, 4.5, 0, 1, 800}, {2, 7, 0, 1, 1000},
    };
    for (const Case& k : cases) {
        Rewards r;
        Prefs::SetString(DateController::kOfflineEarningsKey, Rewards::Before(kTen, k.offline));
        Prefs::SetString(DateController::kDailyGiftKey, Rewards::Before(kTen, k.daily));
        r.MenuOpens();
        EXPECT_EQ(Rewards::Opened("DailyGiftPage"), k.gifts) << k.offline;
        EXPECT_EQ(Rewards::Opened("OfflineEarningsPage"), k.offers) << k.offline;
        if (k.offers) {
            EXPECT_EQ(OfflineEarningsPage::Instance->offlineEarningcount, k.earnings) << k.offline;
            EXPECT_EQ(OfflineEarningsPage::Instance->CoinsTxt->text, std::to_string(k.earnings));
            EXPECT_EQ(Prefs::GetString(DateController::kOfflineEarningsKey),
                      DateController::ToStoredText(kTen));
        } else {
            EXPECT_EQ(Prefs::GetString(DateController::kOfflineEarningsKey),
                      Rewards::Before(kTen, k.offline));
        }
    }
    EXPECT_EQ(OfflineEarningsPage::Earnings(1e12, 200), 1000);
    EXPECT_EQ(OfflineEarningsPage::Earnings(3, INT_MAX / 2), INT_MAX);  // held, not wrapped round
    EXPECT_EQ(OfflineEarningsPage::Earnings(-2, 200), 0);
}

TEST(RewardTimers, ClaimsPayThroughTheHookAndCloseAfterTheirWait) {
    Rewards r;
    r.manager->RewardToWatchAnotherVideo = 50;
    DailyGiftPage& gift = *DailyGiftPage::Instance;
    gift.Open();
    gift.ClaimBtnClick();
    EXPECT_EQ(Rewards::Coins(), 1050);
    EXPECT_EQ(Rewards::LastToast(), "1050 coins added successfully");
    EXPECT_TRUE(gift.CoinEffect->activeSelf());
    r.Seconds(1.4);
    EXPECT_TRUE(Rewards::Showing(&gift));
    r.Seconds(0.2);
    EXPECT_FALSE(Rewards::Showing(&gift));

    // Each completed video doubles the gift again before it is paid.
    gift.Open();
    gift.ClaimVideoBtnClick();
    EXPECT_EQ(Rewards::Coins(), 1050 + 2050);
    EXPECT_EQ(Rewards::LastToast(), "2050 coins added successfully");
    gift.ClaimVideoBtnClick();
    EXPECT_EQ(Rewards::Coins(), 1050 + 2050 + 4050);
    // A video not watched to the end pays nothing and leaves the page up.
    r.completes = false;
    gift.Open();
    gift.ClaimVideoBtnClick();
    EXPECT_EQ(Rewards::Coins(), 7150);
    r.Seconds(2);
    EXPECT_TRUE(Rewards::Showing(&gift));

    r.completes = true;
    OfflineEarningsPage& offline = *OfflineEarningsPage::Instance;
    offline.Open(3.2);
    offline.Claim_DoubleClick();
    EXPECT_EQ(Rewards::Coins(), 7150 + 1250);
    EXPECT_EQ(Rewards::LastToast(), "1250 coins added successfully");
    r.Seconds(1.6);
    EXPECT_FALSE(Rewards::Showing(&offline));
    EXPECT_EQ(RewardsReport::coinsCredited, 8400);
    EXPECT_EQ(RewardsReport::coinsByType["Gift"], 7150);
    EXPECT_EQ(RewardsReport::coinsByType["Other"], 1250);
}

// A second tap on the plain claim while the page is still closing (or Enter pressed twice) pays
// nothing more; each showing pays its plain claim once. The double-claim videos pay as before.
TEST(RewardTimers, ThePlainClaimPaysOncePerShowing) {
    struct Case {
        const char* what;
        std::function<void()> open, claim, video;
        int paid;  // coins the steps pay, one showing, then the same again on a second showing
    };
    const auto gift = [] { return DailyGiftPage::Instance; };
    const auto offline = [] { return OfflineEarningsPage::Instance; };
    const auto coins = [] { return CoinsAddedPopUp::instance; };
    const Case cases[] = {
        {"daily gift: claim, claim", [&] { gift()->Open(); }, [&] { gift()->ClaimBtnClick(); }, nullptr,
         1000},
        {"daily gift: video, claim", [&] { gift()->Open(); }, [&] { gift()->ClaimBtnClick(); },
         [&] { gift()->ClaimVideoBtnClick(); }, 2000},
        {"offline: claim, claim", [&] { offline()->Open(3.5); }, [&] { offline()->ClaimBtnClick(); }, nullptr,
         600},
        {"offline: video, claim", [&] { offline()->Open(3.5); }, [&] { offline()->ClaimBtnClick(); },
         [&] { offline()->Claim_DoubleClick(); }, 1200},
        {"coins pop-up: video, claim", [&] { coins()->Open(500, AdEnums::RewardDescType::Gift); },
         [&] { coins()->ClaimBtnClick(); }, [&] { coins()->Claim2XBtnClick(); }, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rewards r;
        for (int showing = 1; showing <= 2; ++showing) {
            c.open();
            if (c.video) c.video();
            c.claim();
            c.claim();
            EXPECT_EQ(Rewards::Coins(), c.paid * showing);
            r.Seconds(2);  // closed by now
        }
    }
}

TEST(RewardTimers, TheButtonsPopInOnTheirTimings) {
    Rewards r;
    DailyGiftPage& gift = *DailyGiftPage::Instance;
    gift.Open();
    const auto scale = [](ui::Button* b) { return b->transform()->localScale().x; };
    EXPECT_FLOAT_EQ(gift.PopUp->transform()->localPosition().x, -1000);
    r.Seconds(0.55);
    EXPECT_FLOAT_EQ(scale(gift.ClaimDouble), 0);
    r.Seconds(0.6);  // 1.15 s: the double claim is growing, the close button still waits
    EXPECT_GT(scale(gift.ClaimDouble), 0.5f);
    EXPECT_GT(scale(gift.Claim), 0.f);
    EXPECT_FLOAT_EQ(scale(gift.CloseBtn), 0);
    r.Seconds(2.0);
    EXPECT_NEAR(gift.PopUp->transform()->localPosition().x, 0, 1e-3);
    EXPECT_NEAR(scale(gift.CloseBtn), 1, 1e-3);
    // Closed mid-way and opened again, everything starts over and still ends at full size.
    gift.Open();
    r.Seconds(0.2);
    gift.Close();
    gift.Open();
    r.Seconds(3.2);
    for (ui::Button* b : {gift.ClaimDouble, gift.Claim, gift.CloseBtn}) EXPECT_NEAR(scale(b), 1, 1e-3);
}

TEST(RewardTimers, EnterClaimsAndEscapeClosesOnceTheirButtonsHaveGrownIn) {
    Rewards r;
    DailyGiftPage& gift = *DailyGiftPage::Instance;
    gift.Open();
    const auto press = [&r](KeyCode k) {
        Input::state().down[static_cast<size_t>(k)] = true;
        r.Frames(1);
        // Taken by the pop-up, so the page under it sees no press.
        EXPECT_FALSE(Input::GetKeyDown(k));
        Input::state().down[static_cast<size_t>(k)] = false;
    };
    press(KeyCode::Escape);  // the close button is not there yet
    press(KeyCode::Return);  // nor the claim
    EXPECT_TRUE(Rewards::Showing(&gift));
    EXPECT_EQ(Rewards::Coins(), 0);
    r.Seconds(3.1);
    press(KeyCode::Escape);
    EXPECT_FALSE(Rewards::Showing(&gift));
    EXPECT_EQ(Rewards::Coins(), 0);
    gift.Open();
    r.Seconds(1.5);
    press(KeyCode::Return);
    EXPECT_EQ(Rewards::Coins(), 1000);
}

}  // namespace
}  // namespace tb
