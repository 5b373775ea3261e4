#pragma once
// The sample level selection: a level button remembers the level and goes on to the garage.
#include "platform/Behaviour.h"

namespace tb {

class StoreSample;
namespace ui {
class Text;
}  // namespace ui

class LevelSelectionSample : public Behaviour {
  public:
    ui::Text* CoinsTxt = nullptr;
    StoreSample* Store = nullptr;

    void Start() override;
    void LevelClick(int level);
    void BackClick();
    void StoreClick();
    void AddCoins(int value);
};

}  // namespace tb
