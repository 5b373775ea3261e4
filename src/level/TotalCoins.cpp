/*
 * Shows and changes the classic wallet balance. The settings store holds the true value;
 * totalCoins and the label are copies that UpdateCoins refreshes after each change and on every
 * frame.
 */
#include "level/TotalCoins.h"

#include <string>

#include "level/StoreKeys.h"
#include "platform/Input.h"
#include "platform/SettingsStore.h"
#include "platform/TextMesh.h"

namespace tb {

namespace {
const char* const kKey = StoreKeys::TOTAL_COINS;
}

void TotalCoins::UpdateCoins() {
    totalCoins = Prefs::GetInt(kKey, 0);
    if (coinsTxt) coinsTxt->text = std::to_string(totalCoins);
}

void TotalCoins::Start() {
    staticInstance = this;
    UpdateCoins();
}

void TotalCoins::OnDestroy() {
    if (staticInstance == this) staticInstance = nullptr;
}

// Reads the store directly, so the answer does not depend on when the copy was last refreshed.
int TotalCoins::getCoinCount() const {
    return Prefs::GetInt(kKey, 0);
}

void TotalCoins::AddCoins(int coins) {
    Prefs::SetInt(kKey, Prefs::GetInt(kKey, 0) + coins);
    UpdateCoins();
}

void TotalCoins::deductCoins(int coins) {
    Prefs::SetInt(kKey, Prefs::GetInt(kKey, 0) - coins);
    UpdateCoins();
}

void TotalCoins::ClearCoins() {
    Prefs::DeleteAll();
    UpdateCoins();
}

void TotalCoins::Update() {
    if (Input::GetKeyDown(KeyCode::G)) AddCoins(1000);  // developer shortcut
    // Picks up balance changes written to the same key by other code.
    UpdateCoins();
}

}  // namespace tb
