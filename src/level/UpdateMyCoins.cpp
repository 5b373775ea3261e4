#include "level/UpdateMyCoins.h"

#include <string>

#include "level/StoreManager.h"
#include "platform/ui/Text.h"

namespace tb {

void UpdateMyCoins::Awake() {
    Obj = this;
}
void UpdateMyCoins::Start() {
    UpdateCoins();
}
void UpdateMyCoins::OnDestroy() {
    if (Obj == this) Obj = nullptr;
}

void UpdateMyCoins::UpdateCoins() {
    if (CoinsTxt) CoinsTxt->text = std::to_string(StoreManager::GET_COINS());
}

}  // namespace tb
