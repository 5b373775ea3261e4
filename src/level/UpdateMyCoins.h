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
    void Start() override;

  protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace tb
