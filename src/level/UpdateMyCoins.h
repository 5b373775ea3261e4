#pragma once
// The balance label of the main front end.
#include "platform/Behaviour.h"

namespace tb {

namespace ui {
class Text;
}

class UpdateMyCoins : public Behaviour {
  public:
    ui::Text* CoinsTxt = nullptr;
    static inline UpdateMyCoins* Obj = nullptr;

    void UpdateCoins();
    // Every balance label on screen shows the wallet again.
    static void RefreshAll();
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

  protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace tb
