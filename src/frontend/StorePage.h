#pragma once
// The store: the balance and one featured offer at a time, taking turns across openings.
#include <vector>

#include "level/GameState.h"
#include "level/Page.h"

namespace tb {

namespace ui {
class Text;
}

class StorePage : public Page {
  public:
    std::vector<Behaviour*> AllAnims;  // the offers' animation players
    ui::Text* coinsValue = nullptr;
    static inline int& RandNo = GameState::Get().RandNo;  // the next featured player, for the whole process

    void Open() override;
    void Start() override;
    // A tap on an offer's price. The game has no payment service: the player is told so, and no
    // coins change hands.
    void BuyOffer();

    static constexpr const char* kNotOnSale = "Coin packs are not on sale yet";
};

// A gentle breathing scale and glow: the featured offer's animation player.
class OfferPulse : public Behaviour {
  public:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

  private:
    float t_ = 0;
};

}  // namespace tb
