/*
 * Plays the menus by checking on each timed step which page is open and acting on that page, so it
 * can carry on from whatever it finds. The store is closed, the garage goes to GarageStep, the
 * level page gets a level selected, and anything else leads to the garage. GarageStep first walks
 * the bikes and buys, then walks to the one to ride; its progress lives in fields because a call
 * makes at most one move.
 */
#include "frontend/MenuAutoplay.h"

#include <algorithm>

#include "frontend/LevelselectionPage.h"
#include "frontend/LoadingPage.h"
#include "frontend/MenuPage.h"
#include "frontend/Monetization.h"
#include "frontend/SettingPage.h"
#include "frontend/StorePage.h"
#include "frontend/UIManager.h"
#include "frontend/UpgradePage.h"
#include "level/StoreManager.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "platform/Time.h"

namespace tb {

namespace {
template <typename P>
bool Open(P* p) {
    return p && p->isOpen();
}
}  // namespace

void MenuAutoplay::Update() {
    wait_ -= Time::unscaledDeltaTime();
    if (wait_ > 0) return;
    wait_ = stepSeconds;
    UIManager* ui = UIManager::Obj;
    if (!ui || Open(ui->_loadingpage)) return;
    // Leaving the garage ends the visit, so the next one starts with fresh marks and a new video
    // allowance.
    if (!Open(ui->_upgradepage)) inGarage_ = false;
    if (Open(ui->_storepage)) {
        ui->_storepage->Close();
    } else if (Open(ui->_upgradepage)) {
        GarageStep();
    } else if (Open(ui->_levelselectionpage)) {
        const int cards =
            ui->_levelselectionpage->totallevels > 0 ? ui->_levelselectionpage->totallevels : 15;
        // A stored level outside the cards is pulled in: with 15 cards, 20 gives 15 and 0 gives 1.
        const int level = std::clamp(Prefs::GetInt(StoreManager::LEVELS_UNLOCK, 1), 1, cards);
        log::Info("autoplay: level {}", level);
        ui->_levelselectionpage->SelectLevel(level);
    } else {
        ui->ShowUpgradePage();  // from the menu page, the settings or nothing at all
    }
}

void MenuAutoplay::GarageStep() {
    UpgradePage* g = UIManager::Obj->_upgradepage;
    const int count = g->bikeCount();
    if (count == 0) return;
    if (!inGarage_) {
        inGarage_ = true;
        choosing_ = false;
        videoBike_ = -1;
        watched_ = 0;
        visited_.assign(static_cast<size_t>(count), false);
    }
    const int i = std::clamp(g->Index, 0, count - 1);
    if (!choosing_) {
        if (!visited_[static_cast<size_t>(i)]) {
            const bool video = g->WatchVideoCount.at(static_cast<size_t>(i)) > 0;
            // The first video bike still locked is worth its videos: one at a time, while one
            // is ready, until it is unlocked (the bikes after it wait for a later visit).
            if (video && !g->isUnlocked(i) && (videoBike_ < 0 || videoBike_ == i)) {
                videoBike_ = i;
                // The bike is not marked visited yet, so the next step comes back to it.
                if (Monetization::AdShowing() || Monetization::RewardedPending()) return;
                if (Monetization::RewardedReady() && watched_ < kMostVideos) {
                    ++watched_;
                    log::Info("autoplay: watch a video for bike {}", i + 1);
                    g->BuyBike();
                    return;
                }
            }
            // Marked before buying, so a coin bike that cannot be paid for is tried once and the
            // walk moves on.
            visited_[static_cast<size_t>(i)] = true;
            if (!g->isUnlocked(i) && !video) {
                log::Info("autoplay: buy bike {} for {}", i + 1,
                          StoreManager::BikeCost.at(static_cast<size_t>(i)));
                g->BuyBike();
            }
            return;
        }
        if (i < count - 1) {
            g->Next();
            return;
        }
        choosing_ = true;
    }
    // Best means the highest unlocked index. With 0 and 2 unlocked and bike 4 showing, two steps
    // go back and the third opens level selection.
    int best = 0;
    for (int k = 0; k < count; ++k)
        if (g->isUnlocked(k)) best = k;
    if (i > best)
        g->Prev();
    else if (i < best)
        g->Next();
    else
        g->ShowLevelSelection();
}

}  // namespace tb
