#pragma once
// The second-chance page after a crash: a countdown of about 8.3 seconds during which a rewarded
// video puts the rider back on the bike; when it runs out the level is lost.
#include "level/Page.h"

namespace tb {

namespace ui {
class Image;
}

class ResumePage : public Page {
  public:
    static inline ResumePage* Obj = nullptr;
    static constexpr float kStep = 0.12f;  // points per tick
    static constexpr float kTickSeconds = 0.01f;

    float fillamount = 100;
    ui::Image* FillImage = nullptr;
    int ticks = 0;  // countdown ticks since the last opening

    void Open() override;
    void Close() override;
    void StartCountDown();
    void WatchVideo();
    void ResumeNow();
    void ShowLevelFailPage();

  protected:
    void Awake() override;
    void OnDestroy() override;
    void DeclareOperations(OperationTable& t) override;
};

}  // namespace tb
