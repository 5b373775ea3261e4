/*
 * Shows the coin count, passes the chosen level on and opens the store when one is set.
 */
#include "monetization/samples/LevelSelectionSample.h"

#include "monetization/samples/InGameSample.h"
#include "monetization/samples/SampleCoins.h"
#include "monetization/samples/StoreSample.h"
#include "platform/GameObject.h"
#include "platform/ui/Text.h"

namespace tb {

void LevelSelectionSample::Start() {
    SetSampleText(CoinsTxt, SampleCoins::Label());
    RunSampleActions(AdEnums::PageType::LvlSelection, 1);
}

void LevelSelectionSample::LevelClick(int level) {
    // Kept in a static, so the choice outlives this scene and the play page can read it.
    InGameSample::CurrentLvl = level;
    LoadSampleScene("UpgradeSample");
}

void LevelSelectionSample::BackClick() {
    LoadSampleScene("MenuSample");
}

void LevelSelectionSample::StoreClick() {
    if (Store) Store->Open();
}

void LevelSelectionSample::AddCoins(int value) {
    SampleCoins::Add(value);
    // The label does not follow the count by itself.
    SetSampleText(CoinsTxt, SampleCoins::Label());
}

}  // namespace tb
