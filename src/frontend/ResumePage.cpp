/*
 * Opening restarts a repeating tick that drains fillamount and the image. Two exits end it:
 * ResumeNow revives the rider through InGameUIManager, and ShowLevelFailPage gives the level up.
 * Both go through Close, which stops the tick.
 */
#include "frontend/ResumePage.h"

#include "frontend/Monetization.h"
#include "level/InGameUIManager.h"
#include "platform/Time.h"
#include "platform/ui/Image.h"

namespace tb {

void ResumePage::Awake() {
    Obj = this;
}

void ResumePage::OnDestroy() {
    if (Obj == this) Obj = nullptr;
}

void ResumePage::DeclareOperations(OperationTable& t) {
    t.Add("StartCountDown", &ResumePage::StartCountDown);
}

void ResumePage::Open() {
    Show();
    Time::setTimeScale(1.f);
    fillamount = 100;
    ticks = 0;
    if (FillImage) FillImage->fillAmount = 1.f;
    // Without this, reopening an open page would leave two timers draining one countdown.
    CancelInvoke("StartCountDown");
    StartCountDown();
    if (fillamount > 0) InvokeRepeating("StartCountDown", kTickSeconds, kTickSeconds);
}

void ResumePage::Close() {
    // A closed page counts nothing down: a revived rider must not lose the level seconds later.
    CancelInvoke("StartCountDown");
    Page::Close();
    Time::setTimeScale(1.f);
}

// From 100 in steps of 0.12 this takes about 834 ticks; the first runs inside Open, so roughly 833
// waits of 0.01 s remain.
void ResumePage::StartCountDown() {
    fillamount -= kStep;
    ++ticks;
    if (fillamount > 0) {
        if (FillImage) FillImage->fillAmount = fillamount / 100.f;
        return;
    }
    CancelInvoke("StartCountDown");
    ShowLevelFailPage();
}

void ResumePage::WatchVideo() {
    // The countdown keeps running while the video plays.
    Ref<ResumePage> self(this);
    Monetization::ShowRewarded([self] {
        if (self) self->ResumeNow();
    });
}

void ResumePage::ResumeNow() {
    if (InGameUIManager::Obj) InGameUIManager::Obj->ResetPlayer();
    Close();
}

void ResumePage::ShowLevelFailPage() {
    Close();
    if (InGameUIManager::Obj) InGameUIManager::Obj->ShowLevelFailPage();
}

}  // namespace tb
