#pragma once
// The sample garage: a bike button starts the sample play.
#include "platform/Behaviour.h"

namespace tb {

class StoreSample;
namespace ui {
class Text;
}  // namespace ui

class UpgradeSample : public Behaviour {
  public:
    ui::Text* CoinsTxt = nullptr;
    StoreSample* Store = nullptr;

    void Start() override;
    void BikeClick();
    void BackClick();
    void StoreClick();
    void AddCoins(int value);
};

}  // namespace tb
