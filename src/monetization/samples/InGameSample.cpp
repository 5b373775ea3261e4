/*
 * Runs a level's play page: Awake locks both result buttons, Start shows the level and schedules
 * their release, and a click opens the matching pop-up.
 */
#include "monetization/samples/InGameSample.h"

#include "monetization/samples/LevelCompleteSample.h"
#include "monetization/samples/PreLFPage.h"
#include "monetization/samples/SampleCoins.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace tb {

void InGameSample::DeclareOperations(OperationTable& t) {
    // The name must match the string Start passes to Invoke.
    t.Add("EnableButtons", &InGameSample::EnableButtons);
}

void InGameSample::Awake() {
    // Locked in Awake, before Start runs, so the buttons are off before the timer begins.
    if (LevelCompleteBtn) LevelCompleteBtn->interactable = false;
    if (LevelFailBtn) LevelFailBtn->interactable = false;
}

void InGameSample::Start() {
    SetSampleText(LevelTxt, "Level" + std::to_string(CurrentLvl));
    RunSampleActions(AdEnums::PageType::InGame, CurrentLvl);
    Invoke("EnableButtons", 3.0f);
}

void InGameSample::EnableButtons() {
    if (LevelCompleteBtn) LevelCompleteBtn->interactable = true;
    if (LevelFailBtn) LevelFailBtn->interactable = true;
}

void InGameSample::LevelCompleteClick() {
    if (LevelComplete) LevelComplete->Open();
}

void InGameSample::LevelFailClick() {
    if (PreLevelFail) PreLevelFail->Open();
}

}  // namespace tb
