#pragma once
// The advertisement check: each format the adapter can show (interstitial, rewarded video,
// rewarded interstitial, app-open, banner, medium rectangle and the loading cover), whether it is
// loaded, loading, on screen or switched off, and buttons to request, show and hide it. Shows go
// through the adapter, so its network check, remote switches and pacing apply as in the game; the
// page says when a show did not happen.
#include <array>
#include <string>

#include "platform/Behaviour.h"

namespace tb {

namespace ui {
class Text;
}  // namespace ui

class AdsCheckPage : public Behaviour {
  public:
    enum class Row { Interstitial, Rewarded, RewardedInterstitial, AppOpen, Banner, Mrec, LoadingCover };
    static constexpr int kRows = 7;
    static const char* RowName(Row r);
    // Whether the row's format can be hidden (banner, medium rectangle) rather than only shown.
    static bool Hideable(Row r) { return r == Row::Banner || r == Row::Mrec; }
    // Whether the row's format is loaded before it is shown (the full-screen ones); a banner or
    // medium rectangle is requested by showing it.
    static bool Requestable(Row r) { return r <= Row::AppOpen; }

    ui::Text* StateTxt = nullptr;           // network, adapter, consent and rewards
    std::array<ui::Text*, kRows> RowTxt{};  // each format's state
    ui::Text* LastTxt = nullptr;            // what the last button did

    void Update() override;
    void Request(Row r);
    void Show(Row r);
    void Hide(Row r);
    void BackClick();

    std::string StateText() const;
    std::string RowState(Row r) const;
    const std::string& LastText() const { return last_; }
    int rewardsSeen() const { return rewardsSeen_; }

  private:
    int ShownCount(Row r) const;
    void Pending(Row r, const std::string& what);

    int rewardsSeen_ = 0;
    std::string last_ = "Press a button to try a format";
    // A show waiting to be seen: its row, the shown count before it and when it was asked.
    bool pending_ = false;
    Row pendingRow_ = Row::Interstitial;
    int pendingCount_ = 0;
    double pendingAt_ = 0;
    std::string pendingWhat_, pendingWhy_;
};

}  // namespace tb
