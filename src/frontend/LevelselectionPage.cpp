/*
 * Draws the level cards from the stored unlock count and starts the level that is picked. Open
 * makes sure a count exists before AssignLocks reads it, numbers the cards, gives each its look
 * and scrolls the strip to the newest playable one. SelectLevel checks the count again, then
 * records the level and its theme in shared state before the scene load begins.
 */
#include "frontend/LevelselectionPage.h"

#include <algorithm>
#include <cstdio>

#include "frontend/LoadingPage.h"
#include "frontend/Monetization.h"
#include "frontend/UIManager.h"
#include "level/StoreManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"
#include "track/LoopManager.h"

namespace tb {

void Picture::ApplyTo(ui::Image* img) const {
    if (!img) return;
    img->sprite = sprite;
    img->color = color;
    img->gradientBottom = gradientBottom;
}

void LevelselectionPage::OnDestroy() {
    // Another page may have taken over instance by opening later, so only its present holder
    // clears it.
    if (instance == this) instance = nullptr;
}

void LevelselectionPage::Open() {
    Show();
    instance = this;
    // With no stored progress, level 1 is opened here, before the cards are marked.
    if (!Prefs::HasKey(StoreManager::LEVELS_UNLOCK)) Prefs::SetInt(StoreManager::LEVELS_UNLOCK, 1);
    AssignLocks();
    Monetization::RunActions(PageType::LvlSelection, CurrentLevel, 0);
}

void LevelselectionPage::AssignLocks() {
    if (!LevelsParent) return;
    totallevels = LevelsParent->childCount();
    unlokedlevelcount = StoreManager::GET_LEVELSUNLOCK();
    for (int i = 0; i < totallevels; ++i) {
        Transform* card = LevelsParent->GetChild(i);
        // Children 1 and 4 are fetched by position below, so a card needs at least five; the
        // number and the lock are found by name instead.
        if (card->childCount() < 5) continue;  // not a card
        levelImg = card->gameObject()->GetComponent<ui::Image>();
        locklevelImg = card->GetChild(1)->gameObject()->GetComponent<ui::Image>();
        auto* status = card->GetChild(4)->gameObject()->GetComponent<ui::Text>();
        for (int k = 0; k < card->childCount(); ++k) {
            GameObject* child = card->GetChild(k)->gameObject();
            if (child->name() == "LevelNo") {
                LevelnumberObj = child;
                char num[16];
                std::snprintf(num, sizeof num, "%02d", i + 1);
                if (auto* t = child->GetComponent<ui::Text>()) t->text = num;
            }
            if (child->name() == "Lock") {
                child->SetActive(true);
                if (i < unlokedlevelcount) {
                    // The count is also the number of the newest open level. With 3 open, cards 0
                    // and 1 read CLEAR, card 2 AVAILABLE and the rest LOCKED.
                    const bool newest = unlokedlevelcount == i + 1;
                    if (status) status->text = newest ? "AVAILABLE" : "CLEAR";
                    (newest ? levelAvailable : levelClear).ApplyTo(levelImg);
                    unlockimg.ApplyTo(locklevelImg);
                } else {
                    lockimg.ApplyTo(locklevelImg);
                    lockedlevel.ApplyTo(levelImg);
                    if (status) status->text = "LOCKED";
                }
            }
        }
    }
    if (HoriZontalBar && totallevels > 0)
        HoriZontalBar->SetValue(static_cast<float>(unlokedlevelcount) / static_cast<float>(totallevels));
    // The bar's share leaves the first card half cut off with one level open (and the newest
    // one out of sight on some screens); the newest playable card is shown whole.
    if (LevelsList && totallevels > 0) {
        // Winning the last level stores a count one past the cards, so it is clamped before it
        // becomes an index: with 10 cards, 11 gives card 9, and 0 gives card 0.
        const int newest = std::clamp(unlokedlevelcount, 1, totallevels) - 1;
        auto* rt = LevelsList->GetComponent<ui::RectTransform>();
        const float viewport = rt ? (rt->rect().width() > 0 ? rt->rect().width() : rt->sizeDelta.x) : 0.f;
        const float range =
            LevelsList->content ? std::max(0.f, LevelsList->content->sizeDelta.x - viewport) : 0.f;
        const float v = ValueShowingCard(LevelsList->value(), newest, viewport, range, LevelsList->itemWidth,
                                         LevelsList->spacing, LevelsList->padding);
        if (v != LevelsList->value()) {
            LevelsList->SetValue(v);
            if (HoriZontalBar) HoriZontalBar->SetValue(v);
        }
    }
}

float LevelselectionPage::ValueShowingCard(float value, int card, float viewport, float range,
                                           float itemWidth, float spacing, float padding) {
    // All cards already fit, so there is nothing to move; this also keeps the division at the end
    // from being by zero.
    if (range <= 0.f) return value;
    const float left = padding + static_cast<float>(card) * (itemWidth + spacing);
    const float right = left + itemWidth;
    // Works in strip units and turns back into a share at the end. With cards 200 wide, spacing
    // 20, padding 10, viewport 500 and range 600, card 3 spans 670 to 870. From value 0 its right
    // side needs 880 - 500 = 380, so the result is 380 / 600, about 0.63. A card already in view
    // leaves the offset alone.
    float offset = value * range;
    if (left - padding < offset) offset = left - padding;
    // Tested last, so when the card and its padding are wider than the viewport, the right edge is
    // the one shown.
    if (right + padding > offset + viewport) offset = right + padding - viewport;
    return std::clamp(offset / range, 0.f, 1.f);
}

void LevelselectionPage::SelectLevel(int Index) {
    Monetization::ShowFakeLoading(false);
    // Index counts from 1 like the stored count, so the level equal to the count is playable.
    if (StoreManager::GET_LEVELSUNLOCK() < Index) {
        Monetization::Toast("Locked Level");
        return;
    }
    CurrentLevel = Index;
    // Themes repeat every three levels: levels 1, 2, 3 and 4 get themes 1, 2, 0 and 1.
    LoopManager::ThemeIndex = Index % 3;
    if (UIManager::Obj) UIManager::Obj->ShowLoadingPage();
    log::Info("starting level {} (theme {})", Index, LoopManager::ThemeIndex);
    if (Engine* e = Engine::Current()) e->scenes().LoadSceneAsync(kLevelScene);
}

void LevelselectionPage::ShowMenu() {
    if (UIManager::Obj) UIManager::Obj->ShowMenuPage();
}

}  // namespace tb
