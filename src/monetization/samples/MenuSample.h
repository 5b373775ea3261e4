#pragma once
// The sample title page: its coins, the menu hook a moment after it starts, and a button for each
// thing a game's menu asks of the framework.
#include "platform/Behaviour.h"

namespace tb {

namespace ui {
class Text;
}  // namespace ui

class MenuSample : public Behaviour {
  public:
    ui::Text* CoinsTxt = nullptr;

    void Start() override;
    void CallMenuActions();
    void PlayClick();
    void WatchVideoClick();
    void MoreGamesClick();
    void ShareClick();
    void BannerOnClick();
    void BannerOffClick();
    void RequestRewardedClick();
    void AdsCheckClick();
    void NoEffectClick() {}  // leaderboard, achievements, login, score, network buttons

  protected:
    void DeclareOperations(OperationTable& table) override;
};

}  // namespace tb
