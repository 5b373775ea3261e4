/*
 * Activates the cover, adds a store notice when there is one, and sweeps the bar by unscaled time,
 * whatever the game's time scale.
 */
#include "frontend/LoadingPage.h"

#include <cmath>

#include "content/Theme.h"
#include "level/StoreManager.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace tb {

void LoadingPage::Open() {
    gameObject()->SetActive(true);
    const std::string notice = StoreManager::StoreNotice();
    if (!notice.empty() && !storeNotice)
        storeNotice = ui::theme::Label(transform(), "StoreNotice", notice, {{1160, 44}, {0, 150}, {0.5f, 0}},
                                       28, true, ui::theme::kGold);
    if (storeNotice) {
        storeNotice->text = notice;
        storeNotice->gameObject()->SetActive(!notice.empty());
    }
}

void LoadingPage::Update() {
    t_ += Time::unscaledDeltaTime();
    // Runs between 0.15 and 1: at t_ = 0 the cosine is 1, giving 0.15; at about 1.26 s it is -1,
    // giving 1.
    if (bar) bar->fillAmount = 0.15f + 0.85f * (0.5f - 0.5f * std::cos(t_ * 2.5f));
}

}  // namespace tb
