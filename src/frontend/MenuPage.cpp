/*
 * Shows the title page, then runs its page actions with a score of 0.
 */
#include "frontend/MenuPage.h"

#include "frontend/LevelselectionPage.h"
#include "frontend/Monetization.h"

namespace tb {

void MenuPage::Open() {
    Show();
    Monetization::RunActions(PageType::Menu, LevelselectionPage::CurrentLevel, 0);
}

}  // namespace tb
