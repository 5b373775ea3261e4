#pragma once
// The failed-level page: the result, no coins, a rewarded video that skips the level, and a
// retry that starts the same level over at once.
#include "level/Page.h"

namespace tb {

namespace ui {
class Text;
}

class LevelFailPage : public Page {
  public:
    ui::Text* TotalHurt = nullptr;
    ui::Text* CoinsEarned = nullptr;
    ui::Text* LevelScore = nullptr;
    ui::Text* Rank = nullptr;

    void Open() override;
    void CALL_LF();
    void OnSkipLevel();
    void _OnSkipLevel();
    void Next();
    void Home();
    // The same level again, straight away: its scene loads afresh behind the cover.
    void Retry();

    bool filled() const { return filled_; }
    // Filled once however the page comes to be shown.
    void Update() override;

  private:
    bool filled_ = false;
};

}  // namespace tb
