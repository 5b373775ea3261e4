/*
 * Shows the failure pop-up and runs the page hook for the current level; retrying reloads the
 * scene with CurrentLvl unchanged.
 */
#include "monetization/samples/LevelFailSample.h"

#include "monetization/samples/InGameSample.h"
#include "monetization/samples/SampleCoins.h"
#include "platform/GameObject.h"

namespace tb {

void LevelFailSample::Open() {
    SlideIn(gameObject(), PopUp);
    RunSampleActions(AdEnums::PageType::LFPage, InGameSample::CurrentLvl);
}

void LevelFailSample::RetryClick() {
    ReloadSampleScene();
}

void LevelFailSample::CloseClick() {
    LoadSampleScene("MenuSample");
}

}  // namespace tb
