/*
 * Checks the two coin balances of the game, both kept in the settings store under keys of their
 * own. StoreManager is the main wallet: it refuses a purchase that the balance cannot cover and
 * stops at the ends of the int range. TotalCoins is a component that goes below zero if asked to
 * and refreshes its text from the store as frames run. UpdateMyCoins shows the main wallet in a
 * label. The tests often read the store directly, so that a wrong value cannot be hidden by the
 * class that wrote it.
 */
#include <gtest/gtest.h>

#include <climits>

#include "level/StoreManager.h"
#include "level/TotalCoins.h"
#include "level/UpdateMyCoins.h"
#include "platform/EngineFixture.h"
#include "platform/Input.h"
#include "platform/SettingsStore.h"
#include "platform/StoreTestKit.h"
#include "platform/TextMesh.h"
#include "platform/ui/Text.h"

using namespace tb;

namespace {
// The store comes first so that it outlives the engine, and TearDown detaches the settings before
// either is destroyed.
struct WalletTest : ::testing::Test {
    MemorySettingsStore store;
    tbtest::EngineFixture f;
    void SetUp() override { Prefs::Use(&store); }
    void TearDown() override { Prefs::Use(nullptr); }

    // Returns a wallet ready for use and hands its text back through the pointer. The label is set
    // before the frame runs, so the component starts with it.
    TotalCoins* ClassicWallet(TextMesh** text) {
        GameObject* g = GameObject::Create("Coins");
        *text = g->AddComponent<TextMesh>();
        auto* w = g->AddComponent<TotalCoins>();
        w->coinsTxt = *text;
        f.Frames(1);
        return w;
    }
};
}  // namespace

TEST_F(WalletTest, FreshInstallReadCreatesTheKey) {
    EXPECT_FALSE(store.HasKey("STORECOINS"));
    // Reading has a side effect: it stores 0 under the key. The fallback of -1 in the last check
    // tells a stored 0 from a key that is still absent.
    EXPECT_EQ(StoreManager::GET_COINS(), 0);
    EXPECT_TRUE(store.HasKey("STORECOINS"));
    EXPECT_EQ(store.GetInt("STORECOINS", -1), 0);
}

TEST_F(WalletTest, AddingZeroOnAFreshInstallStoresZero) {
    StoreManager::ADDCOINS(0);
    EXPECT_EQ(store.GetInt("STORECOINS", -1), 0);
}

TEST_F(WalletTest, CheckAndDeductPaysOnlyWhenTheBalanceSuffices) {
    struct Case {
        int balance, price;
        bool paid;
        int after;
    };
    // A price equal to the balance is paid and leaves 0; one coin short is refused and leaves 4999
    // untouched. A price of 0 succeeds without changing anything.
    const Case cases[] = {
        {5000, 5000, true, 0}, {4999, 5000, false, 4999}, {6000, 0, true, 6000}, {0, 1, false, 0}};
    for (const Case& c : cases) {
        StoreManager::SET_COINS(c.balance);
        EXPECT_EQ(StoreManager::CHECK_AND_DEDUCTCOINS(c.price), c.paid) << c.balance << " vs " << c.price;
        EXPECT_EQ(StoreManager::GET_COINS(), c.after);
    }
    // The last case left the balance at 0, so this gives exactly -300: adding can go below zero
    // although a purchase cannot.
    StoreManager::ADDCOINS(-300);  // no bound is applied
    EXPECT_EQ(StoreManager::GET_COINS(), -300);
}

TEST_F(WalletTest, AddingStopsAtTheEndsOfTheIntRangeAndSaysSo) {
    struct Case {
        int balance, add, after;
        bool saturated;
    };
    // INT_MAX is 2147483647, so 2147483000 + 1000 is 353 too many and is cut, while + 647 lands
    // exactly on the limit and must not be reported. INT_MAX + INT_MIN is -1 and fits.
    const Case cases[] = {{2147483000, 1000, INT_MAX, true}, {2147483000, 647, INT_MAX, false},
                          {INT_MAX, 1, INT_MAX, true},       {-2147483000, -1000, INT_MIN, true},
                          {INT_MIN, INT_MIN, INT_MIN, true}, {5, -10, -5, false},
                          {INT_MAX, INT_MIN, -1, false}};
    for (const Case& c : cases) {
        // A new capture for each case, so that a message from an earlier case is not taken for one
        // from this case.
        tbtest::LogCapture log;
        StoreManager::SET_COINS(c.balance);
        StoreManager::ADDCOINS(c.add);
        EXPECT_EQ(StoreManager::GET_COINS(), c.after) << c.balance << " + " << c.add;
        EXPECT_EQ(log.Has("wallet"), c.saturated) << c.balance << " + " << c.add << ": " << log.text();
    }
}

TEST_F(WalletTest, BikeTables) {
    EXPECT_EQ(StoreManager::BikeCost[0], 0);
    EXPECT_EQ(StoreManager::BikeCost[9], 850000);
    EXPECT_EQ(StoreManager::BikeUnlock[0], "Bike1");
    EXPECT_EQ(StoreManager::BikeUnlock[14], "Bike15");
    EXPECT_EQ(StoreManager::KEY_COINS, "STORECOINS");
}

TEST_F(WalletTest, ClassicWalletDeductsBelowZeroAndShowsIt) {
    TextMesh* text = nullptr;
    TotalCoins* w = ClassicWallet(&text);
    EXPECT_EQ(TotalCoins::staticInstance, w);
    w->AddCoins(100);
    // 100 - 300 = -200: unlike the main wallet's purchase, this deduction does not compare with
    // the balance first.
    w->deductCoins(300);
    EXPECT_EQ(store.GetInt("TotalCoins"), -200);
    EXPECT_EQ(text->text, "-200");
    EXPECT_EQ(w->getCoinCount(), -200);
}

TEST_F(WalletTest, TheTwoWalletsAreIndependent) {
    TextMesh* text = nullptr;
    TotalCoins* w = ClassicWallet(&text);
    StoreManager::ADDCOINS(700);
    EXPECT_EQ(w->getCoinCount(), 0);
    w->AddCoins(50);
    EXPECT_EQ(StoreManager::GET_COINS(), 700);
}

TEST_F(WalletTest, ClearCoinsErasesEveryKey) {
    TextMesh* text = nullptr;
    TotalCoins* w = ClassicWallet(&text);
    StoreManager::SET_COINS(5000);
    store.SetInt("LEVELSUNLOCK", 6);
    store.SetString("IsPlayingSound", "false");
    w->AddCoins(10);
    w->ClearCoins();
    // The store must be empty, not merely hold zeros: settings that have nothing to do with coins,
    // such as the unlocked levels, go as well.
    EXPECT_TRUE(store.Entries().empty());
    EXPECT_EQ(text->text, "0");
    EXPECT_EQ(store.GetInt("LEVELSUNLOCK", 1), 1);
}

TEST_F(WalletTest, DisplayFollowsOutsideChangesAndTheGShortcutAdds1000) {
    TextMesh* text = nullptr;
    ClassicWallet(&text);
    // Written past the wallet, straight to the store, so the text can be right only if the
    // component reads the store again during a frame.
    store.SetInt("TotalCoins", 42);  // changed elsewhere
    f.Frames(1);
    EXPECT_EQ(text->text, "42");
    // The key is down for one frame only. Left down for the second frame it could add another
    // 1000; released, the result is 42 + 1000 = 1042.
    Input::state().down[static_cast<size_t>(KeyCode::G)] = true;
    f.Frames(1);
    Input::Reset();
    f.Frames(1);
    EXPECT_EQ(text->text, "1042");
}

TEST_F(WalletTest, BalanceLabelShowsTheMainWallet) {
    GameObject* g = GameObject::Create("Balance");
    auto* label = g->AddComponent<ui::Text>();
    auto* coins = g->AddComponent<UpdateMyCoins>();
    coins->CoinsTxt = label;
    // Set as soon as the component is added, before any frame has run.
    EXPECT_EQ(UpdateMyCoins::Obj, coins);
    StoreManager::SET_COINS(5000);
    f.Frames(1);
    EXPECT_EQ(label->text, "5000");
    coins->CoinsTxt = nullptr;
    coins->UpdateCoins();  // no label: nothing happens
    Destroy(g);
    f.Frames(1);
    EXPECT_EQ(UpdateMyCoins::Obj, nullptr);
}
