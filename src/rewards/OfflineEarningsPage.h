#pragma once
// Offline earnings: coins for every whole hour since the page was last shown, five hours' worth
// at most, doubled after a rewarded video.
#include "platform/Behaviour.h"

namespace tb {

namespace ui {
class Button;
class Text;
}  // namespace ui

class OfflineEarningsPage : public Behaviour {
  public:
    static inline OfflineEarningsPage* Instance = nullptr;
    static constexpr int kMaxHours = 5;

    GameObject* PopUp = nullptr;
    ui::Button* ClaimDouble = nullptr;
    ui::Button* Claim = nullptr;
    ui::Text* CoinsTxt = nullptr;
    int offlineEarningcount = 0;
    GameObject* CoinsBlastEffect = nullptr;

    void Open(double Hours);
    void ClaimBtnClick();
    void Claim_DoubleClick();
    void _Claim_DoubleClick();
    void Close();

    // The earnings for a span at a rate: whole hours only, capped at kMaxHours.
    static int Earnings(double hours, int perHour);

    void Awake() override;
    void OnDestroy() override;

  protected:
    void DeclareOperations(OperationTable& table) override;

  private:
    void Pay();
    bool claimed_ = false;  // this showing has paid: another tap on the plain claim pays nothing
};

}  // namespace tb
