#include "level/UpdateMyCoins.h"

#include <string>

#include "level/StoreManager.h"
#include "platform/LiveList.h"
#include "platform/ui/Text.h"

namespace tb {

void UpdateMyCoins::Awake() {
    Obj = this;
}
void UpdateMyCoins::Start() {
    UpdateCoins();
}
void UpdateMyCoins::OnEnable() {
    LiveList<UpdateMyCoins>::Add(this);
    // A label shown again may have missed a reward paid while it was hidden.
    if (started()) UpdateCoins();
}
void UpdateMyCoins::OnDisable() {
    LiveList<UpdateMyCoins>::Remove(this);
}
void UpdateMyCoins::RefreshAll() {
    for (UpdateMyCoins* label : LiveList<UpdateMyCoins>::all()) label->UpdateCoins();
}
void UpdateMyCoins::OnDestroy() {
    if (Obj == this) Obj = nullptr;
}

void UpdateMyCoins::UpdateCoins() {
    if (CoinsTxt) CoinsTxt->text = std::to_string(StoreManager::GET_COINS());
}

}  // namespace tb
