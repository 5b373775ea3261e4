/*
 * Runs an offer in two passes through Open(): first a locked bike with its video button, then,
 * once the video's callback has stored the unlock, the same bike with the congratulations panel.
 * IsShowUnlockedPop picks the pass, and SelectedUpgradeIndex carries the bike from one to the
 * other. ShowUpgrade() turns on the showcase camera and disables the canvases below. Close() or
 * OnDestroy() must run afterwards to enable them again.
 */
#include "rewards/WatchToUnlockPopUp.h"

#include "frontend/Monetization.h"
#include "level/StoreManager.h"
#include "monetization/AdManager.h"
#include "monetization/AdManagerHooks.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "rewards/PopUpMotion.h"
#include "rewards/RewardsReport.h"

namespace tb {

namespace {
void SetActive(GameObject* o, bool on) {
    if (o) o->SetActive(on);
}
GameObject* ShowcaseCamera() {
    return AdManager::instance ? AdManager::instance->Upgrades_N_Camera : nullptr;
}
}  // namespace

void WatchToUnlockPopUp::DeclareOperations(OperationTable& table) {
    // Invoke() in Open() asks for FadeIn by this name, so the two strings must stay the same.
    table.Add("FadeIn", &WatchToUnlockPopUp::FadeIn);
}

// Sets up the instance and the hook before the object hides itself; Open() is what makes it active
// again.
void WatchToUnlockPopUp::Awake() {
    instance = this;
    AdManagerHooks::openWatchToUnlock = [] {
        if (instance) instance->Open();
    };
    gameObject()->SetActive(false);
}

void WatchToUnlockPopUp::OnDestroy() {
    // Comes before the instance check, so a pop-up that has since been replaced still gives back
    // the canvases it disabled. Only the current instance may clear the hook, or it would cut off
    // its successor.
    RestoreScreens();
    if (instance != this) return;
    instance = nullptr;
    AdManagerHooks::openWatchToUnlock = nullptr;
}

// Takes a place in UnlockUpgradeIndexs, not a bike number; at() throws for a place outside the
// list. An item with no saved value counts as locked.
bool WatchToUnlockPopUp::IsLocked(int position) const {
    return Prefs::GetInt(ItemKey(UnlockUpgradeIndexs.at(static_cast<size_t>(position))), 0) == 0;
}

bool WatchToUnlockPopUp::IsAllUpgradesUnLocked() const {
    for (int p = 0; p < static_cast<int>(UnlockUpgradeIndexs.size()); ++p)
        if (IsLocked(p)) return false;
    return true;
}

// Walks on from the place saved by the last offer and saves each step, so the next offer starts
// after this one. With three bikes, a saved 2 and place 0 already unlocked, it tries 0, then
// returns 1 and leaves 1 saved. Open() calls it only after finding a locked bike, which also rules
// out an empty list.
int WatchToUnlockPopUp::GetLockedUpgradeIndex() {
    const int n = static_cast<int>(UnlockUpgradeIndexs.size());
    int p = Prefs::GetInt(kRotationKey, -1);
    // Once round the list is enough to find the locked item the caller promised is there.
    for (int tries = 0; tries <= n; ++tries) {
        // Past the end or below zero wraps to 0; the default of -1 therefore starts at the first
        // bike.
        p = p + 1 >= n || p + 1 < 0 ? 0 : p + 1;
        Prefs::SetInt(kRotationKey, p);
        if (IsLocked(p)) return p;
    }
    return p;
}

void WatchToUnlockPopUp::Open() {
    // The success pass must get through even when the bike just unlocked was the last locked one.
    if (IsAllUpgradesUnLocked() && !IsShowUnlockedPop) {
        log::Info("---- every offered bike is unlocked: no offer");
        return;
    }
    gameObject()->SetActive(true);
    RewardsReport::NoteOpened("WatchToUnlockPopUp");
    SetActive(WatchTounlockPop, false);
    SetActive(CongratulationsPop, false);
    for (GameObject* m : AllUpgrades) SetActive(m, false);
    // SelectedUpgradeIndex is left alone here, so the panel shows the bike of the offer before it.
    if (IsShowUnlockedPop) {
        Prefs::SetInt(kWatchedKey, 1);
        SetActive(CongratulationsPop, true);
        ShowUpgrade();
    } else {
        SetActive(WatchTounlockPop, true);
        SelectedUpgradeIndex = GetLockedUpgradeIndex();
        ShowUpgrade();
        popup::PopIn(popup::ObjectOf(NoThanksBtn), 0.5f);
    }
    popup::SlideIn(PopUp, {0, 0, 0}, {0, 1000, 0}, 0.4f);
    // A fade still running from an earlier opening would raise the alpha again after this reset,
    // so it is stopped first.
    if (ui::Text* t = NoThanksText()) {
        tween::Stop(t->gameObject());
        t->color.w = 0;
    }
    // Drops a fade still waiting from an earlier opening. The text stays invisible for 2 seconds,
    // then takes 2 more to appear fully.
    CancelInvoke("FadeIn");
    Invoke("FadeIn", 2.f);
}

ui::Text* WatchToUnlockPopUp::NoThanksText() const {
    if (!NoThanksBtn || NoThanksBtn->transform()->childCount() == 0) return nullptr;
    return NoThanksBtn->transform()->GetChild(0)->gameObject()->GetComponent<ui::Text>();
}

void WatchToUnlockPopUp::FadeIn() {
    ui::Text* t = NoThanksText();
    if (!t) return;
    // The tween can outlive the text, so its callback holds a Ref and checks it on every step.
    Ref<ui::Text> text(t);
    tween::ValueTo(
        t->gameObject(), t->color.w, 1.f, 2.f,
        [text](float a) {
            if (text) text->color.w = a;
        },
        tween::Options::Eased(tween::Ease::Linear));
}

void WatchToUnlockPopUp::HideScreensBelow() {
    const ui::Canvas* own = gameObject()->GetComponentInParent<ui::Canvas>();
    if (!own) return;
    // A copy: disabling a canvas takes it off the live list.
    const std::vector<ui::Canvas*> live = ui::Canvas::All();
    // Only canvases with a strictly lower sorting order go: with the pop-up at 10, one at 9 is
    // disabled and another at 10 stays. Those already disabled are not on the live list, so
    // RestoreScreens() won't switch them on by mistake.
    for (ui::Canvas* c : live)
        if (c != own && c->sortingOrder < own->sortingOrder) {
            c->setEnabled(false);
            hidden_.emplace_back(c);
        }
}

void WatchToUnlockPopUp::RestoreScreens() {
    for (const Ref<ui::Canvas>& c : hidden_)
        if (c) c->setEnabled(true);
    hidden_.clear();
}

void WatchToUnlockPopUp::ShowUpgrade() {
    SetActive(ShowcaseCamera(), true);
    // The success pass opens without a Close() in between, so a list already filled is kept rather
    // than gathered again.
    if (hidden_.empty()) HideScreensBelow();
    // One index serves two lists, the models and the bike numbers, and each is checked against its
    // own length. With numbers {4, 7}, index 1 shows the second model and the name "SPORT BIKE_7".
    if (SelectedUpgradeIndex >= 0 && SelectedUpgradeIndex < static_cast<int>(AllUpgrades.size()))
        SetActive(AllUpgrades[static_cast<size_t>(SelectedUpgradeIndex)], true);
    if (ItemName && SelectedUpgradeIndex >= 0 &&
        SelectedUpgradeIndex < static_cast<int>(UnlockUpgradeIndexs.size()))
        ItemName->text =
            "SPORT BIKE_" + std::to_string(UnlockUpgradeIndexs[static_cast<size_t>(SelectedUpgradeIndex)]);
}

void WatchToUnlockPopUp::WatchToUnlockBtnClick() {
    // The pop-up may be destroyed before the video's callback arrives; the Ref then turns the
    // callback into a no-op.
    Ref<WatchToUnlockPopUp> self(this);
    Monetization::ShowRewarded([self] {
        if (self) self->_WatchToUnlockBtnClick();
    });
}

void WatchToUnlockPopUp::_WatchToUnlockBtnClick() {
    if (SelectedUpgradeIndex < 0 || SelectedUpgradeIndex >= static_cast<int>(UnlockUpgradeIndexs.size()))
        return;
    const int id = UnlockUpgradeIndexs[static_cast<size_t>(SelectedUpgradeIndex)];
    {
        StoreTransaction unlock;  // the item and its garage bike are stored together or not at all
        Prefs::SetInt(ItemKey(id), 1);
        // The item is the garage's bike of that number: it is the player's to ride from now on.
        if (id >= 1 && id <= static_cast<int>(StoreManager::BikeUnlock.size()))
            Prefs::SetString(StoreManager::BikeUnlock[static_cast<size_t>(id - 1)], "Unlock");
        unlock.Commit();
    }
    // Set before Open(), which reads it to choose the congratulations panel. The transaction's
    // scope has ended by then, so what Open() saves is not part of it.
    IsShowUnlockedPop = true;
    Open();
}

void WatchToUnlockPopUp::ContinueBtnClick() {
    Close();
}

void WatchToUnlockPopUp::Close() {
    SetActive(ShowcaseCamera(), false);
    RestoreScreens();
    gameObject()->SetActive(false);
}

}  // namespace tb
