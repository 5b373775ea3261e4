/*
 * Drives a sample screen: it shows the coin label, runs the page's sample actions, and answers
 * clicks with scene loads or the store pop-up.
 */
#include "monetization/samples/UpgradeSample.h"

#include "monetization/samples/SampleCoins.h"
#include "monetization/samples/StoreSample.h"
#include "platform/GameObject.h"
#include "platform/ui/Text.h"

namespace tb {

void UpgradeSample::Start() {
    SetSampleText(CoinsTxt, SampleCoins::Label());
    RunSampleActions(AdEnums::PageType::Upgrade, 1);
}

void UpgradeSample::BikeClick() {
    LoadSampleScene("InGameSample");
}

void UpgradeSample::BackClick() {
    LoadSampleScene("LevelSelectionSample");
}

void UpgradeSample::StoreClick() {
    if (Store) Store->Open();
}

void UpgradeSample::AddCoins(int value) {
    SampleCoins::Add(value);
    // The label holds a finished text, so it is set again after the add.
    SetSampleText(CoinsTxt, SampleCoins::Label());
}

}  // namespace tb
