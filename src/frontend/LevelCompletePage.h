#pragma once
// The level-complete page: records the progress, shows the result, pays 500 coins per rival
// knocked off and offers a rewarded video that pays twice that again.
#include "level/GameState.h"
#include "level/Page.h"

namespace tb {

namespace ui {
class Text;
}

class LevelCompletePage : public Page {
  public:
    static constexpr int kScorePerRival = 500;
    static inline int& TotalScore =
        GameState::Get().TotalScore;  // every level completed since launch; not stored

    ui::Text* TotalHurt = nullptr;
    ui::Text* CoinsEarned = nullptr;
    ui::Text* LevelScore = nullptr;
    ui::Text* Rank = nullptr;
    int temp = 0;

    void Open() override;
    void CALL_LC();
    void OnDoubleReward();
    void _OnDoubleReward();
    void Next();
    void Home();

    bool filled() const { return filled_; }
    static std::string RankText(int rank) { return "YOUR    " + std::to_string(rank) + "    POSITION"; }

    // Whoever shows the page - Open, or the finish switching the page's object on - it is
    // filled (and pays) exactly once.
    void Update() override;

  protected:
    void DeclareOperations(OperationTable& t) override;

  private:
    bool filled_ = false;
};

}  // namespace tb
