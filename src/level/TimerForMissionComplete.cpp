/*
 * Counts down once a second and keeps the finish object hidden until the time runs out. The
 * repeating call lowers timeRemaining, and Update watches it and reveals the finish once, after
 * which revealed_ blocks further changes.
 */
#include "level/TimerForMissionComplete.h"

#include "level/StoreKeys.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"

namespace tb {

void TimerForMissionComplete::DeclareOperations(OperationTable& t) {
    t.Add("decreaseTimeRemaining", &TimerForMissionComplete::decreaseTimeRemaining);
    t.Add("FindLevelFinishBoard", &TimerForMissionComplete::FindLevelFinishBoard);
}

void TimerForMissionComplete::Start() {
    InvokeRepeating("decreaseTimeRemaining", 1.f, 1.f);
    // Level index 3 adds 30 seconds to the default 120, giving 150.
    timeRemaining += kSecondsPerLevel * static_cast<float>(Prefs::GetInt(StoreKeys::SELECT_LEVEL, 0));
}

void TimerForMissionComplete::decreaseTimeRemaining() {
    timeRemaining -= 1.f;
}

void TimerForMissionComplete::FindLevelFinishBoard() {
    GameObject* board = GameObject::Find("objMissionComplete");
    if (!objMissionComplete && board)
        objMissionComplete = board;
    else if (board)
        CancelInvoke("FindLevelFinishBoard");
}

void TimerForMissionComplete::Update() {
    if (timeRemaining > 0.f && !revealed_) {
        // Checked every frame, so a finish object assigned or activated during the countdown is
        // hidden again.
        if (objMissionComplete && objMissionComplete->activeSelf()) objMissionComplete->SetActive(false);
        return;
    }
    if (revealed_) return;
    revealed_ = true;
    timeRemaining = 0.f;
    if (objMissionComplete) objMissionComplete->SetActive(true);
    log::Info("Mission Completed Bridge Has Been Shown!");
}

}  // namespace tb
