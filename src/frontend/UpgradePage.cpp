/*
 * Shows one garage bike at a time and turns its lock state into the action on offer: play, watch a
 * video or pay. Index is the bike on view and SelecetedBikeNo the one chosen for riding; the first
 * becomes the second only when an unlocked bike is played. Locks and video counts live in Prefs,
 * and AssignLocks reads them again after each step or purchase. Open must fill in missing locks
 * before that, and it records the rest pose that BikeTween returns to.
 */
#include "frontend/UpgradePage.h"

#include <algorithm>
#include <cmath>

#include "bike/RiderRig.h"
#include "bike/playerBIKEControl.h"
#include "content/Models.h"
#include "frontend/LevelselectionPage.h"
#include "frontend/Monetization.h"
#include "frontend/UIManager.h"
#include "level/NitrousIndicator.h"
#include "level/StoreManager.h"
#include "level/UpdateMyCoins.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"

namespace tb {

namespace {
void SetActive(GameObject* g, bool on) {
    if (g) g->SetActive(on);
}
}  // namespace

void UpgradePage::Start() {
    StoreTransaction firstRun;  // the first start's counts go to the file in one write
    for (int i = 0; i < bikeCount(); ++i)
        if (!Prefs::HasKey(VideoKey(i))) Prefs::SetInt(VideoKey(i), 0);
    firstRun.Commit();
}

void UpgradePage::OnDestroy() {
    if (instance == this) instance = nullptr;
}

// Only the exact string "Unlock" counts as open; a missing key reads as locked. The index must be
// in range, since at() throws otherwise.
bool UpgradePage::isUnlocked(int index) const {
    return Prefs::GetString(StoreManager::BikeUnlock.at(static_cast<size_t>(index))) == "Unlock";
}

// The index is clamped to the speed table, and 3.6 turns metres per second into km/h: a table
// speed of 20 at scale 1 gives 72.
float UpgradePage::TopSpeedKmh(int index, float rideSpeedScale) {
    const auto& speeds = playerBIKEControl::kBikeSpeeds;
    return speeds.at(static_cast<size_t>(std::clamp(index, 0, static_cast<int>(speeds.size()) - 1))) *
           rideSpeedScale * 3.6f;
}

// Share of the fastest bike's speed, so that bike gives 1. Both sides use scale 1 and the factor
// 3.6 cancels out.
float UpgradePage::SpeedShare(int index) {
    const auto& speeds = playerBIKEControl::kBikeSpeeds;
    return TopSpeedKmh(index, 1.f) / (*std::max_element(speeds.begin(), speeds.end()) * 3.6f);
}

void UpgradePage::Paint() {
    if (Index < 0 || Index >= bikeCount()) return;
    // Each garage bike has its own shape as well as its paint.
    if (MainBike)
        if (Transform* model = MainBike->FindDeep("Bike"))
            models::ShapeBike(model->gameObject(), models::GarageBikeKind(Index));
    if (Bike) Bike->setSharedMaterial(AllBikeMat[static_cast<size_t>(Index)]);
    // The rider list may be shorter than the bike list; beyond its end the rider keeps the paint
    // he has.
    if (Biker && Index < static_cast<int>(AllBikerMat.size()))
        PaintRider(*Biker, AllBikerMat[static_cast<size_t>(Index)]);
}

void UpgradePage::Open() {
    Show();
    SetActive(UpgradeSet, true);
    SetActive(DummyPlayBtn, false);
    instance = this;
    Index = SelecetedBikeNo;
    // Back from a test ride: the bike ridden is on show again.
    int& ridden = GameState::Get().testRideBike;
    if (ridden >= 0 && ridden < bikeCount()) Index = ridden;
    // Used up here, so the next opening starts from the selected bike again.
    ridden = -1;
    Paint();
    // BikeTween puts the model back to this pose before each animation.
    if (MainBike) {
        BikePosi = MainBike->localPosition();
        BikeRot = MainBike->localRotation();
    }
    {
        StoreTransaction firstRun;  // the first start's locks go to the file in one write
        for (int i = 0; i < bikeCount() && i < static_cast<int>(StoreManager::BikeUnlock.size()); ++i)
            if (!Prefs::HasKey(StoreManager::BikeUnlock[static_cast<size_t>(i)]))
                Prefs::SetString(StoreManager::BikeUnlock[static_cast<size_t>(i)],
                                 UpgradeLocks[static_cast<size_t>(i)]);
        firstRun.Commit();
    }
    // Needs the locks written above: on a first start a bike that begins unlocked would otherwise
    // be shown as locked.
    AssignLocks();
    // The name and ratings show from the start rather than after the first step.
    BikeDetails();
    Monetization::RunActions(PageType::Upgrade, LevelselectionPage::CurrentLevel, 0);
}

void UpgradePage::Close() {
    SetActive(UpgradeSet, false);
    Page::Close();
}

// Picks one of three looks for the bike on view. Unlocked hides the action button and shows the
// play button; locked with videos still to watch shows progress such as "1/3" with the video icon;
// locked with the count reached shows the price. A bike that needs 0 videos therefore shows its
// price from the start.
void UpgradePage::AssignLocks() {
    if (Index < 0 || Index >= bikeCount()) return;
    // The label sits on the action button, so its parent is the object to show or hide.
    GameObject* action =
        PlayText && PlayText->transform()->parent() ? PlayText->transform()->parent()->gameObject() : nullptr;
    if (isUnlocked(Index)) {
        if (PlayText) PlayText->text = "PLAY";
        SetActive(action, false);
        SetActive(DummyPlayBtn, true);
        return;
    }
    SetActive(action, true);
    SetActive(DummyPlayBtn, false);
    SetActive(_gVideoIcon, false);
    const int w = Prefs::GetInt(VideoKey(Index), 0);
    const int n = WatchVideoCount.at(static_cast<size_t>(Index));
    if (w >= n) {
        if (PlayText)
            PlayText->text = "$" + std::to_string(StoreManager::BikeCost.at(static_cast<size_t>(Index)));
    } else {
        if (PlayText) PlayText->text = std::to_string(w) + "/" + std::to_string(n);
        SetActive(_gVideoIcon, true);
    }
}

// Follows the same test as AssignLocks, so the press does what the label says: pay once enough
// videos are watched, otherwise watch another.
void UpgradePage::BuyBike() {
    if (Index < 0 || Index >= bikeCount()) return;
    const int w = Prefs::GetInt(VideoKey(Index), 0);
    const int n = WatchVideoCount.at(static_cast<size_t>(Index));
    if (w >= n) {
        bool bought = false;
        {
            StoreTransaction purchase;  // the coins go only together with the bike
            if (StoreManager::CHECK_AND_DEDUCTCOINS(StoreManager::BikeCost.at(static_cast<size_t>(Index)))) {
                Prefs::SetString(StoreManager::BikeUnlock.at(static_cast<size_t>(Index)), "Unlock");
                purchase.Commit();
                bought = true;
            }
        }
        // Handled after the block so that the transaction has ended before the locks and the
        // balance are read for display.
        if (bought) {
            log::Info("bike {} bought", Index + 1);
            AssignLocks();
            if (UpdateMyCoins::Obj) UpdateMyCoins::Obj->UpdateCoins();
        } else {
            Monetization::Toast("You have insufficient coins");
        }
        return;
    }
    // The completion step works on the bike on view when the video ends, as the page does.
    Ref<UpgradePage> self(this);
    Monetization::ShowRewarded([self] {
        if (self) self->_BuyBike();
    });
}

// Counts one finished video. With 3 needed and 2 stored, w becomes 3, equals n and unlocks the
// bike; with 1 stored it becomes 2 and only the progress text changes.
void UpgradePage::_BuyBike() {
    if (Index < 0 || Index >= bikeCount()) return;
    const int w = Prefs::GetInt(VideoKey(Index), 0) + 1;
    const int n = WatchVideoCount.at(static_cast<size_t>(Index));
    {
        StoreTransaction video;  // the last video counts only together with the bike it unlocks
        Prefs::SetInt(VideoKey(Index), w);
        if (w == n) Prefs::SetString(StoreManager::BikeUnlock.at(static_cast<size_t>(Index)), "Unlock");
        video.Commit();
    }
    if (PlayText) PlayText->text = std::to_string(w) + "/" + std::to_string(n);
    // Replaces the "3/3" just written with the unlocked look.
    if (w == n) AssignLocks();
}

void UpgradePage::ShowLevelSelection() {
    if (Index >= 0 && Index < bikeCount() && isUnlocked(Index)) {
        SelecetedBikeNo = Index;
        if (UIManager::Obj) UIManager::Obj->ShowLevelSelectionPage();
    } else {
        // An index out of range also lands here, and BuyBike returns at once for it.
        BuyBike();
    }
}

void UpgradePage::Next() {
    // Stops at the last bike instead of wrapping round; Step still runs and replays the entrance.
    if (Index < bikeCount() - 1) Index += 1;
    Step();
}

void UpgradePage::Prev() {
    if (Index > 0) Index -= 1;
    Step();
}

void UpgradePage::Step() {
    Paint();
    AssignLocks();
    BikeDetails();
    BikeTween();
}

void UpgradePage::BikeDetails() {
    // Guarded by the ratings table, which the lines below index directly.
    if (Index < 0 || Index >= static_cast<int>(speedBike.size())) return;
    const auto i = static_cast<size_t>(Index);
    if (BikeName) BikeName->text = "SPORT BIKE_" + std::to_string(Index + 1);
    if (BikeSpeed) BikeSpeed->text = std::to_string(speedBike[i]);
    if (BikeAcc) BikeAcc->text = std::to_string(AccBike[i]);
    if (BikeSuspension) BikeSuspension->text = std::to_string(SuspensionBike[i]);
    if (BikeKindTxt) BikeKindTxt->text = models::BikeKindName(models::GarageBikeKind(Index));
    // Without a positive ride scale no real speed can be given, so the label keeps its text.
    if (TopSpeedTxt && RideSpeedScale > 0) {
        const auto kmh = [](float v) { return std::to_string(static_cast<int>(std::lround(v))); };
        const float top = TopSpeedKmh(Index, RideSpeedScale);
        TopSpeedTxt->text =
            "TOP SPEED " + kmh(top) + " KM/H  -  NITRO " + kmh(top * NitrousIndicator::kBoostFactor);
    }
}

void UpgradePage::BikeTween() {
    if (!MainBike) return;
    GameObject* model = MainBike->gameObject();
    // The old animation is stopped and the rest pose restored first; otherwise quick steps would
    // start from wherever the model was in mid-flight.
    tween::Stop(model);
    MainBike->setLocalPosition(BikePosi);
    MainBike->setLocalRotation(BikeRot);
    const Vector3 rest = QuaternionToEuler(BikeRot);
    tween::RotateFrom(model, {rest.x, 50.f + BikeRot.x, rest.z}, 0.6f,
                      tween::Options::Eased(tween::Ease::Linear));
    // Read after the reset, so the rise from y = -6 ends at the resting place. This is a world
    // position, hence local is switched off for the move.
    const Vector3 at = MainBike->position();
    tween::Options world;
    world.local = false;
    tween::MoveFrom(model, {at.x, -6.f, at.z}, tween::kDefaultTime, world);
}

}  // namespace tb
