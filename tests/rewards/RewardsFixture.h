#pragma once
// The rewards on the monetization controller's engine: the time keeper, the reward hook and the
// pop-ups as the first scene builds them, a clock held where a test puts it, and rewarded videos
// that a test completes or not.
#include <cstdlib>
#include <ctime>
#include <functional>
#include <string>

#include "frontend/Monetization.h"
#include "level/StoreManager.h"
#include "monetization/MonetizationFixture.h"
#include "monetization/MonetizationReport.h"
#include "monetization/ToastHandler.h"
#include "platform/LocalClock.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Button.h"
#include "rewards/CallbacksController.h"
#include "rewards/CoinsAddedPopUp.h"
#include "rewards/DailyGiftPage.h"
#include "rewards/DateController.h"
#include "rewards/GiftBoxPopUp.h"
#include "rewards/OfflineEarningsPage.h"
#include "rewards/RewardPopUps.h"
#include "rewards/RewardsReport.h"
#include "rewards/WatchToUnlockPopUp.h"

namespace tbtest {

// 2027-01-02 10:00:00 UTC.
inline constexpr int64_t kTen = 639'344'808'000'000'000;
inline constexpr int64_t kHour = tb::LocalClock::kTicksPerHour;

// Every rewards test reads the clock in UTC, so local and universal times agree.
inline void UseUtc() {
    setenv("TZ", "UTC", 1);
    tzset();
}

struct Rewards : Controller {
    tb::tween::TweenSystem tweens;
    int videos = 0;         // rewarded videos asked for
    bool completes = true;  // whether they are watched to the end

    explicit Rewards(int64_t now = kTen, tb::Ad_Configs::Authored authored = {})
        : Controller("file:///nowhere/", false, authored) {
        UseUtc();
        tb::LocalClock::Hold(now);
        tb::LocalClock::SetOffsetHours(0);
        tb::RewardsReport::Reset();
        engine.AddSystem(&tweens);
        engine.BeginConstruction();
        tb::BuildRewardPopUps(*manager);
        tb::GameObject::Create("Toast")->AddComponent<tb::ToastHandler>();
        engine.EndConstruction();
        tb::Monetization::showRewarded = [this](std::function<void()> done) {
            ++videos;
            if (completes) done();
        };
    }
    ~Rewards() {
        tb::Monetization::showRewarded = nullptr;
        tb::LocalClock::Hold(std::nullopt);
        engine.RemoveSystem(&tweens);
    }
    void At(int64_t now) { tb::LocalClock::Hold(now); }
    // The stored text of an instant some hours before the held clock.
    static std::string Before(int64_t now, double hours) {
        return tb::DateController::ToStoredText(now - static_cast<int64_t>(hours * kHour));
    }
    void MenuOpens() { manager->RunActions(tb::AdManager::PageType::Menu, 1, 0); }
    static int Opened(const std::string& popUp) {
        const auto it = tb::RewardsReport::opened.find(popUp);
        return it == tb::RewardsReport::opened.end() ? 0 : it->second;
    }
    static bool Showing(tb::Component* c) { return c && c->gameObject()->activeSelf(); }
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
    static int Coins() { return tb::StoreManager::GET_COINS(); }
    static std::string LastToast() {
        return tb::MonetizationReport::toasts.empty() ? "" : tb::MonetizationReport::toasts.back();
    }
};

}  // namespace tbtest
