/*
 * Shows one stored counter in a text label. Start schedules ShowCount by name, so the name has to
 * be registered in DeclareOperations for the timer to find it. When the call comes, CountText
 * picks the key and reads the store, and the result goes into CountTxt.
 */
#include "monetization/samples/Session_N_PageNav_CountDisplay.h"

#include "monetization/samples/SampleCoins.h"
#include "platform/GameObject.h"
#include "platform/SettingsStore.h"
#include "platform/ui/Text.h"

namespace tb {

void Session_N_PageNav_CountDisplay::DeclareOperations(OperationTable& t) {
    t.Add("ShowCount", &Session_N_PageNav_CountDisplay::ShowCount);
}

void Session_N_PageNav_CountDisplay::Start() {
    Invoke("ShowCount", 0.5f);
}

std::string Session_N_PageNav_CountDisplay::CountText() const {
    if (isSessionNavteCount) return "SessionCount=" + std::to_string(Prefs::GetInt("SessionCount", 1));
    // A page type other than LvlSelection or Upgrade gets the menu's count.
    const char* key = pageType == AdEnums::PageType::LvlSelection ? "LevelsPageNavigationCount"
                      : pageType == AdEnums::PageType::Upgrade    ? "UpgradePageNavigationCount"
                                                                  : "MenuPageNavigationCount";
    return "PageNavigationCount=" + std::to_string(Prefs::GetInt(key, 0));
}

void Session_N_PageNav_CountDisplay::ShowCount() {
    SetSampleText(CountTxt, CountText());
}

}  // namespace tb
