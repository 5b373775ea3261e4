/*
 * Directs a level from its briefing to its result page. Awake resets the shared level session,
 * then Start creates the player, subscribes to gameEnded and shows the help or the target
 * sentence. Closing the target page calls StartGame, which places the first rivals and starts the
 * spawn timers. When the ride ends, onGameEnd opens either the second-chance page or the fail
 * page. The button methods turn presses into flags shared through UIControl and NitrousIndicator.
 */
#include "level/InGameUIManager.h"

#include <cstdio>

#include "level/ChaseView.h"
#include "level/GamePlayController.h"
#include "level/GameState.h"
#include "level/LevelPageHook.h"
#include "level/NitrousIndicator.h"
#include "level/Page.h"
#include "level/PlayerRide.h"
#include "level/ReviveOffer.h"
#include "level/TrafficVehicle.h"
#include "level/UIControl.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Text.h"

namespace tb {

namespace {
// Scene references may be left unset, so this helper and the two after it accept null and do
// nothing.
void Show(GameObject* g, bool on) {
    if (g) g->SetActive(on);
}
void Play(AudioSource* s) {
    if (s) s->Play();
}
void Stop(AudioSource* s) {
    if (s) s->Stop();
}
// The level chosen on the level selection page.
int CurrentLevel() {
    return GameState::Get().CurrentLevel;
}
// The player bike's dead latch.
bool RiderDead() {
    return GameState::Get().IsBikerDead;
}
}  // namespace

// Timers look these names up as text; each string passed to Invoke or InvokeRepeating must have
// its entry here.
void InGameUIManager::DeclareOperations(OperationTable& t) {
    t.Add("CloseTargetpage", &InGameUIManager::CloseTargetpage);
    t.Add("generatePowerups", &InGameUIManager::generatePowerups);
    t.Add("generateAiBIKEs", &InGameUIManager::generateAiBIKEs);
    t.Add("generateTrafficCars", &InGameUIManager::generateTrafficCars);
    t.Add("generateCoins", &InGameUIManager::generateCoins);
    t.Add("ShowResumePage", &InGameUIManager::ShowResumePage);
    t.Add("EnableAiColliders", &InGameUIManager::EnableAiColliders);
}

// Levels are numbered from 1, the level tables from 0.
int InGameUIManager::LevelIndex() {
    return CurrentLevel() - 1;
}

// Both tables are read for every level, though levels 1 to 3 mention only the damage. A level
// outside a table makes at() throw std::out_of_range; level 0 does so too, as -1 turns into a huge
// index.
std::string InGameUIManager::TargetSentence(int level) {
    const int d = DamageAi.at(static_cast<size_t>(level - 1));
    const int r = LevelRank.at(static_cast<size_t>(level - 1));
    if (level <= 3) return "DAMAGE " + std::to_string(d) + " ENIMES TO CLEAR THE LEVEL";
    return "DAMAGE " + std::to_string(d) + " ENIMES AND\nGET " + std::to_string(r) +
           " POSITION TO CLEAR THE LEVEL";
}

std::string InGameUIManager::TargetCounter(int level, int killed) {
    return "TARGET:  " + std::to_string(killed) + "/" +
           std::to_string(DamageAi.at(static_cast<size_t>(level - 1)));
}

std::string InGameUIManager::CoinCounter(int coins) {
    char buf[16];
    // Pads to three digits without cutting longer numbers: 7 gives "007" and 1234 gives "1234".
    // The buffer has room for any 32-bit int with its sign. The classic controller formats its
    // coins here too.
    std::snprintf(buf, sizeof buf, "%03d", coins);
    return buf;
}

void InGameUIManager::Awake() {
    // Before any start step of the scene: the level's shared values begin afresh.
    Obj = this;
    // The session is overwritten in place, so the class-wide references into it, such as
    // GamePlayController::EnemyKilled, stay valid and read the fresh values.
    GameState::Get().BeginLevel();
}

void InGameUIManager::Start() {
    Show(TargetPage, false);
    isFromIngame = true;
    PlayerRank = 0;
    GameState::Get().level.isONMagetPower = false;
    const Vector3 at = playerPosi ? playerPosi->position() : Vector3(0);
    PlayerObj = Player.Instantiate(at, IdentityRotation());
    gameEndedSubscription_ = GameState::Get().gameEnded.Subscribe(
        [this](Object* sender, const EventArgs& e) { onGameEnd(sender, e); });
    // Runs after the reset in Awake, so the counter starts at 0 kills.
    CheckTarget();
    // Level 1 gets the help first, and showHelp then calls ShowTarget itself; the other levels go
    // straight to it.
    if (CurrentLevel() == 1)
        StartRoutine("showHelp", showHelp());
    else
        ShowTarget();
    if (LevelPageHook* monetization = LevelPageHook::Current())
        monetization->RunInGameActions(CurrentLevel(), 0);
}

// The waits add up to 1 + 3 + 3 = 7 seconds. The target page then stays for 3 more, so the ride of
// level 1 begins about 10 seconds after Start.
Routine InGameUIManager::showHelp() {
    co_await Wait(1.0);
    Show(HelpPage, true);
    Show(Help_1, true);
    Show(Help_2, false);
    co_await Wait(3.0);
    Show(Help_1, false);
    Show(Help_2, true);
    co_await Wait(3.0);
    Show(HelpPage, false);
    ShowTarget();
}

void InGameUIManager::ShowTarget() {
    Show(TargetPage, true);
    if (TargetText) TargetText->text = TargetSentence(CurrentLevel());
    Invoke("CloseTargetpage", 3.f);
}

void InGameUIManager::CloseTargetpage() {
    // If the page was closed before the timer fires, the late call stops here, so one showing
    // cannot start the game twice.
    if (!TargetPage || !TargetPage->activeSelf()) return;
    TargetPage->SetActive(false);
    StartGame();
}

void InGameUIManager::CheckTarget() {
    if (TargetCount) TargetCount->text = TargetCounter(CurrentLevel(), GamePlayController::EnemyKilled);
}

void InGameUIManager::StartGame() {
    AiCount = LevelAiCount.at(static_cast<size_t>(LevelIndex()));
    for (int i = 0; i < AiCount && !AiBikes.empty(); ++i) {
        // Stops at the first missing start position: with AiCount 3 and two positions set, two
        // rivals are placed. All of them are built from the first bike prefab.
        if (static_cast<size_t>(i) >= AiInitPosition.size() || !AiInitPosition[static_cast<size_t>(i)]) break;
        AiBikes[0].Instantiate(AiInitPosition[static_cast<size_t>(i)]->position(), IdentityRotation());
    }
    OnGameStart();
}

// Delay first, then interval, in seconds. Coins start at once and come every 5 seconds, five times
// slower than in the classic controller.
void InGameUIManager::OnGameStart() {
    InvokeRepeating("generatePowerups", 15.f, 30.f);
    InvokeRepeating("generateAiBIKEs", 3.f, 7.f);
    InvokeRepeating("generateTrafficCars", 3.f, 4.f);
    InvokeRepeating("generateCoins", 0.f, 5.f);
}

float InGameUIManager::PlayerZ() const {
    return PlayerObj ? PlayerObj->transform()->position().z : 0.f;
}

void InGameUIManager::generateCoins() {
    // The timers keep running after the rider is dead; this check, repeated in the other spawners,
    // is what keeps the road from filling further.
    if (RiderDead() || CoisSet.empty()) return;
    const Prefab& t = CoisSet[static_cast<size_t>(Random::Range(0, static_cast<int>(CoisSet.size()) - 1))];
    const auto x = static_cast<float>(Random::Range(-8, 6));
    t.Instantiate({x, 3.f, PlayerZ() + 180.f});
}

void InGameUIManager::generatePowerups() {
    // Nitro pick-ups are held back while the player still has charges.
    if (RiderDead() || NitrousIndicator::NitrousCount > 0 || PowerPickups.empty()) return;
    log::Info("NitrousIndicator Added NitrousCount :{}", NitrousIndicator::NitrousCount);
    const Prefab& t =
        PowerPickups[static_cast<size_t>(Random::Range(0, static_cast<int>(PowerPickups.size()) - 1))];
    const auto x = static_cast<float>(Random::Range(-5, 5));
    const float z = PlayerZ() + 800.f + 10.f * static_cast<float>(Random::Range(1, 10));
    t.Instantiate({x, 5.f, z});
}

void InGameUIManager::generateTrafficCars() {
    // The draw below picks indexes 1 to 10, hence at least 11 entries.
    if (RiderDead() || Traffic.size() < 11 || TrafficPositions.empty()) return;
    int k = Random::Range(1, 11);
    // One redraw is allowed, then the turn is skipped, so the same vehicle does not come twice
    // running. After a 4, drawing 4 and then 7 gives 7, while 4 and 4 gives nothing and leaves the
    // last value as it was.
    if (k == lastRandomPoint) {
        k = Random::Range(1, 11);
        if (k == lastRandomPoint) return;
    }
    lastRandomPoint = k;
    const float x = TrafficPositions[static_cast<size_t>(
        Random::Range(0, static_cast<int>(TrafficPositions.size()) - 1))];
    const float z = PlayerZ() + 170.f + 10.f * static_cast<float>(Random::Range(25, 30));
    // Vehicles gone behind the player drop off the list, so it does not grow over a long ride.
    std::erase_if(AllTrafficCars, [](const Ref<GameObject>& car) { return !car; });
    // Kept in the list so that DisableAllAiColliders can reach the vehicle later.
    AllTrafficCars.emplace_back(Traffic[static_cast<size_t>(k)].Instantiate({x, 4.2f, z}));
}

void InGameUIManager::generateAiBIKEs() {
    if (RiderDead() || AiBikes.empty() || AiPosition.empty()) return;
    // With two rivals on the road no more are added; with one, a second may still come.
    if (GameObject::CountWithTag("EnemyBiker") > 1) return;
    int a = Random::Range(0, static_cast<int>(AiBikes.size()));
    if (a == lastRandom) {
        a = Random::Range(0, static_cast<int>(AiBikes.size()));
        if (a == lastRandom) return;
    }
    lastRandom = a;
    const float x =
        AiPosition[static_cast<size_t>(Random::Range(0, static_cast<int>(AiPosition.size()) - 1))];
    // The first prefab appears ahead and the others behind, to catch up: a draw of 19 gives 170 +
    // 190 = 360 or -200 + 190 = -10 units from the player.
    const float base = a == 0 ? 170.f : -200.f;
    const float z = PlayerZ() + base + 10.f * static_cast<float>(Random::Range(18, 20));
    AiBikes[static_cast<size_t>(a)].Instantiate({x, 0.f, z});
}

void InGameUIManager::onGameEnd(Object*, const EventArgs&) {
    // Once the dead latch is set, the end has been dealt with and further notifications are
    // ignored.
    if (RiderDead()) return;
    // The fall raises the end again at every step until the rider is down: while the second
    // chance is on screen, it answers them all.
    if (_resumepage && _resumepage->isActiveAndEnabled()) return;
    CancelInvoke("ShowResumePage");
    // One second chance per level, while a rewarded video can pay for it.
    if (_resumepage && !reviveOffered_ && ReviveOffer::Available()) {
        // Set before the page opens and not cleared again here, so a second fall goes on to the
        // fail page.
        reviveOffered_ = true;
        ShowResumePage();
        return;
    }
    ShowLevelFailPage();
}

void InGameUIManager::ShowResumePage() {
    if (_resumepage && _resumepage->isActiveAndEnabled()) return;
    if (_resumepage) _resumepage->Open();
    // False switches the colliders off, so the listed traffic cannot strike the fallen rider while
    // the offer is open.
    DisableAllAiColliders(false);
}

// Read the parameter as the wanted collider state: false turns them off and true turns them on
// again, whatever its name suggests. It covers listed traffic vehicles but not rival bikes, and
// skips those already gone.
void InGameUIManager::DisableAllAiColliders(bool isdisable) {
    for (const Ref<GameObject>& car : AllTrafficCars)
        if (car)
            if (auto* t = car->GetComponent<TrafficVehicle>()) t->EnableAndDisableCollider(isdisable);
}

void InGameUIManager::ResetPlayer() {
    if (PlayerObj)
        if (auto* bike = PlayerObj->GetComponent<PlayerRide>()) bike->ResetPlayer();
    if (UIControl::Static) UIControl::Static->ShowPlayControls();
    // Leaves the rider two seconds to get clear of nearby vehicles before their colliders return.
    Invoke("EnableAiColliders", 2.f);
}

void InGameUIManager::EnableAiColliders() {
    DisableAllAiColliders(true);
}

void InGameUIManager::ShowLevelCompletePage() {
    // Comes first, so that a later gameEnded cannot open the fail page over this one.
    Unsubscribe();
    if (_levelcompletepage) _levelcompletepage->Open();
    Play(LevelCompClip);
    Stop(LevelFailClip);
    Stop(InGameClip);
}

void InGameUIManager::ShowLevelFailPage() {
    // The fall can raise the end repeatedly; without this each further notification would open the
    // page and restart its sound.
    Unsubscribe();
    if (_levelfailpage) _levelfailpage->Open();
    Stop(LevelCompClip);
    Play(LevelFailClip);
    Stop(InGameClip);
}

void InGameUIManager::ShowLoadingPage() {
    if (_loadingpage) _loadingpage->Open();
}

void InGameUIManager::ShowPausepage() {
    if (_pausepage) _pausepage->Open();
}

namespace {
// Writes all four flags together, so a new attack replaces the previous one and two cannot be
// active at once.
void SetAttack(bool punch, bool rightPunch, bool kick, bool leftKick) {
    UIControl::isPunchActive = punch;
    UIControl::isRightPunchActive = rightPunch;
    UIControl::isKickActive = kick;
    UIControl::isLeftKickActive = leftKick;
    // The rider plays attacks only while no nitro is requested.
    if (NitrousIndicator::Static) NitrousIndicator::Static->isNitrousOn = false;
}
}  // namespace

void InGameUIManager::KickButton() {
    SetAttack(false, false, true, false);
}
void InGameUIManager::PunchButton() {
    SetAttack(true, false, false, false);
}

void InGameUIManager::NitroButton() {
    // A charge is taken only when the indicator exists to use it and no boost is already timed, so
    // pressing again during a boost costs nothing. An attack pressed afterwards clears the request
    // through SetAttack.
    if (NitrousIndicator::NitrousCount > 0 && !NitrousIndicator::isOnce && NitrousIndicator::Static) {
        NitrousIndicator::NitrousCount -= 1;
        NitrousIndicator::Static->isNitrousOn = true;
    }
}

void InGameUIManager::HurtSound() {
    Play(HurtClip);
}

void InGameUIManager::ChangeCamAngles() {
    if (ChaseView* view = ChaseView::Current()) view->ChangeCamera();
}

void InGameUIManager::Update() {
    if (!coinsText) return;
    const int coins = GamePlayController::collectedCoinsCounts;
    // The text is rebuilt only when the number changes; the empty check covers the first frame,
    // when the cached number may already match.
    if (coins != counterCoins_ || counterText_.empty()) {
        counterCoins_ = coins;
        counterText_ = CoinCounter(coins);
    }
    // Compares with the label itself, so text changed elsewhere is put right and an unchanged
    // label is not assigned again.
    if (coinsText->text != counterText_) coinsText->text = counterText_;
}

void InGameUIManager::OnDisable() {
    Unsubscribe();
}

void InGameUIManager::OnDestroy() {
    Unsubscribe();
    // Cleared only if it still points here, so a manager that has since taken over stays
    // registered.
    if (Obj == this) Obj = nullptr;
}

}  // namespace tb
