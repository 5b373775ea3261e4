/*
 * Shows the crash pop-up; closing it hides this page first and then opens the level-failed pop-up,
 * when one is set.
 */
#include "monetization/samples/PreLFPage.h"

#include "monetization/samples/LevelFailSample.h"
#include "monetization/samples/SampleCoins.h"
#include "platform/GameObject.h"
#include "platform/ui/Text.h"

namespace tb {

void PreLFPage::Open() {
    SetSampleText(Desc, "You Crashed");
    SlideIn(gameObject(), PopUp);
}

void PreLFPage::Hide() {
    gameObject()->SetActive(false);
}

void PreLFPage::Close() {
    Hide();
    if (LevelFail) LevelFail->Open();
}

}  // namespace tb
