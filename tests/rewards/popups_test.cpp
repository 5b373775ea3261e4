// The reward hook and the reward pop-ups: the coins pop-up by description type, the gift box,
// the watch-to-unlock rotation and its unlock.
#include <sqlite3.h>
#include <stdlib.h>

#include <climits>
#include <filesystem>

#include "RewardsFixture.h"
#include "level/UpdateMyCoins.h"
#include "platform/SettingsStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

namespace tb {
namespace {

using tbtest::Rewards;
using Desc = AdEnums::RewardDescType;

// Drives the reward hook and the pop-ups by calling their button handlers and letting frames pass.
// The Rewards fixture builds the pop-ups, which the tests then reach through static instance
// pointers, and its rewarded videos finish within the call unless completes is false. Credits end
// in the wallet, read back with Coins(), while RewardsReport separately counts openings and coins
// by type. Tests with animations or delayed payments move time on with Seconds, at 60 frames each.
TEST(AddCoins, CreditsTheWalletOnceAndRefreshesEveryBalanceOnScreen) {
    Rewards r;
    r.engine.BeginConstruction();
    std::vector<ui::Text*> labels;
    for (int i = 0; i < 2; ++i) {
        GameObject* o = GameObject::Create("Balance" + std::to_string(i));
        auto* label = o->AddComponent<ui::Text>();
        o->AddComponent<UpdateMyCoins>()->CoinsTxt = label;
        labels.push_back(label);
    }
    r.engine.EndConstruction();
    r.Frames(1);
    StoreManager::SET_COINS(40);
    CallbacksController::instance->AddCoins(500, Desc::Sharing, AdEnums::RewardType::Coins);
    EXPECT_EQ(Rewards::Coins(), 540);
    for (ui::Text* t : labels) EXPECT_EQ(t->text, "540");
    CallbacksController::instance->AddCoins(-300);  // a reward never takes coins
    EXPECT_EQ(Rewards::Coins(), 540);
    // Only 5 more coins fit, so adding 100 has to stop at INT_MAX and not wrap round to a negative
    // balance.
    StoreManager::SET_COINS(INT_MAX - 5);
    CallbacksController::instance->AddCoins(100);
    EXPECT_EQ(Rewards::Coins(), INT_MAX);
    EXPECT_EQ(RewardsReport::coinsByType["Sharing"], 500);
    // 500 and 100 make 600: the report counts the amount given, even though only 5 of the 100
    // fitted in the wallet. The refused -300 is not counted.
    EXPECT_EQ(RewardsReport::coinsCredited, 600);
    // The controller's delayed social rewards come through the same hook.
    StoreManager::SET_COINS(0);
    r.manager->FBLike(250);
    // The social reward is paid after a delay, so 126 frames pass before the balance is read.
    // Sharing then stands at 500 + 250 = 750.
    r.Seconds(2.1);
    EXPECT_EQ(Rewards::Coins(), 250);
    EXPECT_EQ(RewardsReport::coinsByType["Sharing"], 750);
}

TEST(CoinsAddedPopUp, TheThankYouLineByTypeAndBothClaims) {
    Rewards r;
    CoinsAddedPopUp& pop = *CoinsAddedPopUp::instance;
    const struct {
        Desc type;
        const char* line;
    } lines[] = {
        {Desc::WatchVideo, "Thank you for Watching!"},
        {Desc::Sharing, "Thank you for Sharing!"},
        {Desc::Rating, "Thank you for Rating!"},
        {Desc::Notification, ""},
        {Desc::Gift, "Claim your gift."},
        {Desc::Other, ""},
    };
    for (const auto& k : lines) {
        // A marker text tells a line that was cleared from one that was never touched.
        // Notification and Other must clear it.
        pop.Desc->text = "before";
        pop.Open(500, k.type);
        EXPECT_EQ(pop.Desc->text, k.line) << static_cast<int>(k.type);
    }
    // A welcome gift keeps the text already there, and so does a value outside the enumeration,
    // such as 42.
    pop.Desc->text = "Welcome!";
    pop.Open(500, Desc::WelcomeGift);
    EXPECT_EQ(pop.Desc->text, "Welcome!");
    pop.Desc->text = "Welcome!";
    pop.Open(500, static_cast<Desc>(42));
    EXPECT_EQ(pop.Desc->text, "Welcome!");

    pop.Open(500, Desc::Gift);
    EXPECT_EQ(pop.RewardDesc->text, "500");
    // Open sets the starting pose at once, before a frame has run: the panel high above its place
    // and the button shrunk to nothing. The tweens then bring the panel down to -20.
    EXPECT_FLOAT_EQ(pop.PopUp->transform()->localPosition().y, 1000);
    EXPECT_FLOAT_EQ(pop.ClaimBtn->transform()->localScale().x, 0);
    r.Seconds(1.0);
    EXPECT_NEAR(pop.PopUp->transform()->localPosition().y, -20, 1e-3);
    EXPECT_NEAR(pop.Claim2XBtn->transform()->localScale().x, 1, 1e-3);
    EXPECT_FLOAT_EQ(pop.ClaimBtn->transform()->localScale().x, 0);  // the single claim comes last
    pop.ClaimBtnClick();
    EXPECT_EQ(Rewards::Coins(), 500);
    EXPECT_FALSE(Rewards::Showing(&pop));

    pop.Open(500, Desc::Gift);
    // The doubled claim pays 1000 on top of the earlier 500. The fixture's video completes inside
    // this call, so the coins can be checked without a frame passing.
    pop.Claim2XBtnClick();
    EXPECT_EQ(Rewards::Coins(), 1500);
    EXPECT_EQ(Rewards::LastToast(), "1000 coins added successfully");
    r.Seconds(0.4);
    // Unlike the single claim, which closes at once, this one stays open for a while: still
    // showing after 24 frames, gone after 36.
    EXPECT_TRUE(Rewards::Showing(&pop));
    r.Seconds(0.2);
    EXPECT_FALSE(Rewards::Showing(&pop));
    EXPECT_EQ(RewardsReport::coinsByType["Gift"], 1500);
}

TEST(GiftBoxPopUp, PaysOneOfItsAmountsOrOpensTheCoinsPopUp) {
    Ad_Configs::Authored plain;
    plain.CoinsAddedPopDesign = 0;
    // The amount is picked from the list, so the test is repeated, each time with a new fixture,
    // and accepts any listed value.
    for (int run = 0; run < 5; ++run) {
        Rewards r(tbtest::kTen, plain);
        r.c().GiftBoxCoinsList = {100, 200, 300};
        r.manager->RewardToWatchAnotherVideo = 7;  // only the coins pop-up adds it
        GiftBoxPopUp::instance->Open();
        GiftBoxPopUp::instance->ContinueBtnClick();
        const int paid = Rewards::Coins();
        // Adding the extra 7 here would give 107, 207 or 307 and fail this check.
        EXPECT_TRUE(paid == 100 || paid == 200 || paid == 300) << paid;
        EXPECT_FALSE(Rewards::Showing(GiftBoxPopUp::instance));
        EXPECT_EQ(Rewards::Opened("CoinsAddedPopUp"), 0);
        EXPECT_TRUE(MonetizationReport::toasts.empty());
    }
    Rewards r;
    r.c().GiftBoxCoinsList = {400};
    GiftBoxPopUp::instance->Open();
    GiftBoxPopUp::instance->ContinueBtnClick();
    // With the default design the gift box itself pays nothing. It hands the 400 to the coins
    // pop-up, which credits them only when claimed.
    EXPECT_EQ(Rewards::Coins(), 0);
    ASSERT_TRUE(Rewards::Showing(CoinsAddedPopUp::instance));
    EXPECT_EQ(CoinsAddedPopUp::instance->gotCoins, 400);
    EXPECT_EQ(CoinsAddedPopUp::instance->Desc->text, "Claim your gift.");
    // No amounts to give: nothing opens, a log line says why.
    r.c().GiftBoxCoinsList.clear();
    // The coins pop-up is still open from the step above and would spoil the check that nothing
    // opens.
    CoinsAddedPopUp::instance->Close();
    GiftBoxPopUp::instance->Open();
    GiftBoxPopUp::instance->ContinueBtnClick();
    EXPECT_FALSE(Rewards::Showing(CoinsAddedPopUp::instance));
    EXPECT_EQ(r.log.Count("the gift box has no amounts"), 1);
    // No thanks: closed, nothing paid.
    GiftBoxPopUp::instance->Open();
    GiftBoxPopUp::instance->NoThanksBtnClick();
    EXPECT_FALSE(Rewards::Showing(GiftBoxPopUp::instance));
    EXPECT_EQ(Rewards::Coins(), 0);
}

// One unlock writes two keys, Sportbike_3 and Bike3. The test makes the second one fail and checks
// that the first does not remain on its own, then lets the same click succeed.
TEST(WatchToUnlockPopUp, TheItemAndItsGarageBikeAreStoredTogetherOrNotAtAll) {
    Rewards r;
    char folder[] = "/tmp/tb-unlock-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::filesystem::path file = std::filesystem::path(folder) / "settings.db";
    // What another program does to the file, on a connection of its own.
    const auto other = [&](const std::string& sql) {
        sqlite3* db = nullptr;
        sqlite3_open(file.c_str(), &db);
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
        sqlite3_close(db);
    };
    {
        // Opening the store comes first because the triggers below need its settings table to
        // exist.
        SqliteSettingsStore disk(file);
        // Prefs writes to the file only within this block. It has to be pointed back at the
        // fixture's store before disk is destroyed, or it would keep a dangling pointer.
        Prefs::Use(&disk);
        // The disk takes every write but the bike's, as a disk that fills between two writes would.
        for (const char* when : {"INSERT", "UPDATE"})
            other(std::string("CREATE TRIGGER refuse_") + when + " BEFORE " + when +
                  " ON settings WHEN NEW.key = 'Bike3' BEGIN SELECT RAISE(ABORT, 'disk full'); END;");
        WatchToUnlockPopUp& pop = *WatchToUnlockPopUp::instance;
        pop.UnlockUpgradeIndexs = {3};
        pop.Open();
        EXPECT_THROW(pop.WatchToUnlockBtnClick(), StorageError);
        EXPECT_EQ(Prefs::GetInt("Sportbike_3"), 0);
        // A second store on the same file sees only what was committed, whatever the first one
        // holds in memory.
        EXPECT_EQ(SqliteSettingsStore(file).GetInt("Sportbike_3"), 0);  // what a restart would read
        other("DROP TRIGGER refuse_INSERT; DROP TRIGGER refuse_UPDATE;");
        // The pop-up is not opened again: after the failed write the same button must still work.
        pop.WatchToUnlockBtnClick();
        SqliteSettingsStore again(file);
        EXPECT_EQ(again.GetInt("Sportbike_3"), 1);
        EXPECT_EQ(again.GetString("Bike3"), "Unlock");
        Prefs::Use(&r.store);
    }
    std::filesystem::remove_all(folder);
}

TEST(WatchToUnlockPopUp, RotatesOverTheLockedItemsAndUnlocksTheGarageBike) {
    Rewards r;
    WatchToUnlockPopUp& pop = *WatchToUnlockPopUp::instance;
    GameObject* camera = r.manager->Upgrades_N_Camera;
    ASSERT_NE(camera, nullptr);
    // Positions 0, 1 and 2 stand for bikes 3, 5 and 7. SelectedUpgradeIndex holds the position,
    // while the stored keys use the bike's number.
    pop.UnlockUpgradeIndexs = {3, 5, 7};
    Prefs::SetInt("Sportbike_5", 1);
    // A page of the scene under the pop-up steps aside while the showcase is seen.
    r.engine.BeginConstruction();
    auto* page = GameObject::Create("PagesCanvas")->AddComponent<ui::Canvas>();
    page->sortingOrder = 20;
    r.engine.EndConstruction();
    std::vector<int> offered;
    for (int i = 0; i < 3; ++i) {
        pop.Open();
        offered.push_back(pop.SelectedUpgradeIndex);
        EXPECT_TRUE(pop.WatchTounlockPop->activeSelf());
        EXPECT_FALSE(pop.CongratulationsPop->activeSelf());
        EXPECT_TRUE(camera->activeSelf());
        EXPECT_TRUE(pop.AllUpgrades[static_cast<size_t>(pop.SelectedUpgradeIndex)]->activeSelf());
        EXPECT_FALSE(page->enabled());
        pop.Close();
        EXPECT_FALSE(camera->activeSelf());
        EXPECT_TRUE(page->enabled());
    }
    // Position 1 is passed over because bike 5 is already unlocked, and after position 2 the
    // rotation wraps round to 0. The last position offered is also stored, so the next opening
    // goes on from there.
    EXPECT_EQ(offered, (std::vector<int>{0, 2, 0}));
    EXPECT_EQ(Prefs::GetInt("CurrentUpgradeIndex"), 0);

    // The text of "No, thanks" shows only after its wait.
    pop.Open();  // offers position 2, bike 7
    ui::Text* noThanks = pop.NoThanksBtn->transform()->GetChild(0)->gameObject()->GetComponent<ui::Text>();
    EXPECT_FLOAT_EQ(noThanks->color.w, 0);
    // The fade is about half way after 2.9 seconds and complete by 4.1, hence the loose bounds
    // here and the exact value afterwards.
    r.Seconds(2.9);
    EXPECT_GT(noThanks->color.w, 0.3f);
    EXPECT_LT(noThanks->color.w, 0.7f);
    r.Seconds(1.2);
    EXPECT_FLOAT_EQ(noThanks->color.w, 1);

    // A video that is not watched to the end unlocks nothing and leaves the pop-up usable for the
    // second try.
    r.completes = false;
    pop.WatchToUnlockBtnClick();
    EXPECT_EQ(Prefs::GetInt("Sportbike_7"), 0);
    r.completes = true;
    pop.WatchToUnlockBtnClick();
    EXPECT_EQ(Prefs::GetInt("Sportbike_7"), 1);
    EXPECT_EQ(Prefs::GetString("Bike7"), "Unlock");
    EXPECT_EQ(Prefs::GetInt("UpgradeSingleItemWatch"), 1);
    EXPECT_TRUE(pop.CongratulationsPop->activeSelf());
    EXPECT_FALSE(pop.WatchTounlockPop->activeSelf());
    EXPECT_TRUE(pop.AllUpgrades[2]->activeSelf());
    pop.ContinueBtnClick();
    EXPECT_FALSE(Rewards::Showing(&pop));
    // The controller no longer offers it after a level.
    r.c().WatchToUnlockPopList_LC = {3};
    // The pop-up has already opened several times in this test, so the count is compared with its
    // present value and not with zero.
    const int before = Rewards::Opened("WatchToUnlockPopUp");
    r.manager->RunActions(AdManager::PageType::LCPage, 3, 0);
    EXPECT_EQ(Rewards::Opened("WatchToUnlockPopUp"), before);

    // Everything unlocked and no success to show: nothing opens.
    Rewards fresh;
    // The new fixture builds its own pop-ups and resets the report. The instance is therefore read
    // again, and the count of openings below starts from zero.
    WatchToUnlockPopUp& other = *WatchToUnlockPopUp::instance;
    for (int id : other.UnlockUpgradeIndexs) Prefs::SetInt(WatchToUnlockPopUp::ItemKey(id), 1);
    other.Open();
    EXPECT_FALSE(Rewards::Showing(&other));
    EXPECT_EQ(Rewards::Opened("WatchToUnlockPopUp"), 0);
    // An empty list counts as everything unlocked, so there is nothing to offer.
    other.UnlockUpgradeIndexs.clear();
    EXPECT_TRUE(other.IsAllUpgradesUnLocked());
}

// The clock is held at kTen, so the stored gift time can be compared as exact text. The claim pays
// 1000, which must appear both in the total and under Gift.
TEST(RewardsReport, TellsOpeningsCreditsAndTheStoredTimes) {
    Rewards r;
    r.Frames(1);
    DailyGiftPage::Instance->Open();
    DailyGiftPage::Instance->ClaimBtnClick();
    const std::string json = RewardsReport::Json();
    EXPECT_NE(json.find("\"opened\": {\"DailyGiftPage\": 1}"), std::string::npos) << json;
    EXPECT_NE(json.find("\"coins_credited\": {\"total\": 1000, \"by_type\": {\"Gift\": 1000}}"),
              std::string::npos)
        << json;
    EXPECT_NE(json.find("\"DailyGiftLastTime\": \"" + DateController::ToStoredText(tbtest::kTen) + "\""),
              std::string::npos)
        << json;
}

}  // namespace
}  // namespace tb
