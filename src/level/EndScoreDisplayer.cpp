/*
 * Runs the end-of-run screen as a chain in which each step starts the next. OnEnable resets the
 * texts, hides the buttons, pays the run and starts the coin count; its completion starts the
 * distance count, whose completion settles the best distance and schedules the buttons. The
 * figures come from GamePlayController's static counters, and the payment flag lives in the shared
 * level session, so it outlasts this object.
 */
#include "level/EndScoreDisplayer.h"

#include <string>
#include <vector>

#include "level/GamePlayController.h"
#include "level/GameState.h"
#include "level/RideSounds.h"
#include "level/StoreKeys.h"
#include "level/TotalCoins.h"
#include "platform/Camera.h"
#include "platform/Math.h"
#include "platform/SettingsStore.h"
#include "platform/TextMesh.h"
#include "platform/Time.h"
#include "platform/tween/Tween.h"

namespace tb {

namespace {

constexpr Vector4 kRed{1, 0, 0, 1};

// Eases the colour of every 3D text at or under an object to `to` over `seconds`.
void TextColourTo(GameObject* o, Vector4 to, float seconds, float delay) {
    if (!o) return;
    std::vector<TextMesh*> texts;
    o->GetComponentsInChildren(texts, true);
    // Held by a shared pointer because the tween's callback goes on using the list after this
    // function has returned.
    auto from = std::make_shared<std::vector<std::pair<Ref<TextMesh>, Vector4>>>();
    for (TextMesh* t : texts) from->push_back({Ref<TextMesh>(t), t->color});
    tween::Options opt;
    opt.delay = delay;
    opt.ease = tween::Ease::Linear;
    tween::ValueTo(
        o, 0.f, 1.f, seconds,
        [from, to](float k) {
            // Each step blends from the stored starting colour, not the current one, so the fade
            // stays linear: white to red at k = 0.5 is {1, 0.5, 0.5, 1}. A text that has gone in
            // the meantime is skipped.
            for (auto& [t, c] : *from)
                if (t) t->color = c + (to - c) * k;
        },
        opt);
}

RideSounds* Sounds() {
    return RideSounds::Current();
}

}  // namespace

void EndScoreDisplayer::DeclareOperations(OperationTable& t) {
    t.Add("startDistanceCount", &EndScoreDisplayer::startDistanceCount);
    t.Add("BestDistance", &EndScoreDisplayer::BestDistance);
    // Invoke asks for showButtons by this string, so the two must stay the same.
    t.Add("showButtons", &EndScoreDisplayer::showButtons);
}

int EndScoreDisplayer::RunPay(int collected, int killed, bool completed) {
    return completed ? collected + kBonusPerRival * killed : collected;
}

void EndScoreDisplayer::PayOnce() {
    // Shown again within the same run (nothing in the game does that), it only counts again:
    // the coins go into the wallet once.
    LevelSession& s = GameState::Get().level;
    if (s.runPaid) return;
    s.runPaid = true;
    // The counter itself is overwritten with the pay, and the wallet, the last-run record and the
    // count-up all read that total. A completed run with 40 coins and 3 rivals becomes 340;
    // without the runPaid guard a second pass would add the bonus again and make it 640.
    GamePlayController::collectedCoinsCounts =
        RunPay(GamePlayController::collectedCoinsCounts, GamePlayController::EnemyKilled,
               GamePlayController::isMissionComplete);
    Prefs::SetInt(StoreKeys::TOTAL_COINS,
                  Prefs::GetInt(StoreKeys::TOTAL_COINS, 0) + GamePlayController::collectedCoinsCounts);
    if (TotalCoins::staticInstance) TotalCoins::staticInstance->UpdateCoins();
    ClassicValues& c = GameState::Get().classic;
    ++c.runsEnded;
    c.hasLastRun = true;
    c.lastRunCoins = GamePlayController::collectedCoinsCounts;
    c.lastRunDistance = GamePlayController::distanceTravelled;
    c.lastRunCompleted = GamePlayController::isMissionComplete;
}

void EndScoreDisplayer::OnEnable() {
    // The resting places are noted before the count begins; showButtons lowers the buttons and
    // brings them back to these points.
    if (playAgainButton) originalPositions[0] = playAgainButton->transform()->localPosition();
    if (mainMenuButton) originalPositions[1] = mainMenuButton->transform()->localPosition();
    // The buttons come in at the end of the count.
    for (GameObject* b : {playAgainButton, mainMenuButton})
        if (b) b->SetActive(false);
    if (NewSticker) NewSticker->SetActive(false);
    if (coinsText) coinsText->text = "0";
    if (distancetext) distancetext->text = "0";
    if (bestDistanceText) bestDistanceText->text.clear();
    if (killedEnemy) killedEnemy->text = std::to_string(GamePlayController::EnemyKilled);
    // Payment has to come before the tween below, whose end value is read when it is created: the
    // other way round, a run paying 340 would count up to only its 40 collected coins.
    PayOnce();

    tween::Options opt;
    opt.delay = 1.2f;
    opt.ease = tween::Ease::EaseInOutCubic;
    opt.onComplete = [this] { startDistanceCount(); };
    tween::ValueTo(
        gameObject(), coins, static_cast<float>(GamePlayController::collectedCoinsCounts), 1.f,
        [this](float v) { changeCoinText(v); }, opt);
    // The same delay and length as the coin count, so the text reddens while its number climbs.
    TextColourTo(coinsText ? coinsText->gameObject() : nullptr, kRed, 1.f, 1.2f);
}

// A counter ticks at most every 50 ms however fast it runs, so the count is heard as a count.
void EndScoreDisplayer::Tick() {
    const float now = Time::unscaledTime();
    // The negative starting value lets the first tick through. Both counts share this limit: with
    // calls 33 ms apart, every second one sounds.
    if (lastTick_ >= 0.f && now - lastTick_ < 0.05f) return;
    lastTick_ = now;
    if (RideSounds* s = Sounds()) s->playCoinHit();
}

void EndScoreDisplayer::changeCoinText(float v) {
    if (coinsText) coinsText->text = std::to_string(mathf::RoundToInt(v));
    Tick();
}

void EndScoreDisplayer::startDistanceCount() {
    tween::Options opt;
    opt.ease = tween::Ease::EaseInOutCubic;
    opt.onComplete = [this] { BestDistance(); };
    tween::ValueTo(
        gameObject(), 0.f, static_cast<float>(GamePlayController::distanceTravelled), 1.f,
        [this](float v) { changeDistanceText(v); }, opt);
    if (RideSounds* s = Sounds()) s->PlayPowerPickUp();
    TextColourTo(distancetext ? distancetext->gameObject() : nullptr, kRed, 1.f, 0.f);
}

void EndScoreDisplayer::changeDistanceText(float v) {
    Tick();
    if (distancetext) distancetext->text = std::to_string(mathf::RoundToInt(v)) + "m";
    if (killedEnemy) killedEnemy->text = std::to_string(GamePlayController::EnemyKilled);
}

void EndScoreDisplayer::BestDistance() {
    const auto run = static_cast<float>(GamePlayController::distanceTravelled);
    // The comparison is strict, and a missing record reads as 0: equalling the record, or a run of
    // 0 m, brings no badge and writes nothing.
    if (Prefs::GetFloat(StoreKeys::BEST_DISTANCE, 0.f) < run) {
        if (NewSticker) {
            NewSticker->SetActive(true);
            tween::ScaleTo(NewSticker, NewSticker->transform()->localScale() * 3.f, 0.5f);
        }
        // The chase camera sets its own rotation every frame, so the jolt goes on its position.
        if (Camera* cam = Camera::main()) tween::ShakePosition(cam->gameObject(), {0.3f, 0.3f, 0.3f}, 0.5f);
        Prefs::SetFloat(StoreKeys::BEST_DISTANCE, run);
    }
    // Read back after the write above, so a beaten record already shows the new distance here.
    if (bestDistanceText)
        bestDistanceText->text =
            std::to_string(mathf::RoundToInt(Prefs::GetFloat(StoreKeys::BEST_DISTANCE, 0.f))) + "m";
    // From the screen's showing this adds up to 1.2 s of delay, 1 s of coins, 1 s of distance and
    // this 0.5 s, so the buttons start at about 3.7 s.
    Invoke("showButtons", 0.5f);
}

void EndScoreDisplayer::showButtons() {
    if (RideSounds* s = Sounds()) s->PlaySlider();
    for (size_t i = 0; i < 2; ++i) {
        GameObject* b = i == 0 ? playAgainButton : mainMenuButton;
        if (!b) continue;
        b->SetActive(true);
        // Each button starts 6 units below its resting place; EaseOutBack carries it slightly past
        // that place before it settles.
        b->transform()->setLocalPosition(originalPositions[i] + Vector3{0, -6.f, 0});
        tween::MoveTo(b, originalPositions[i], 0.45f, tween::Options::Eased(tween::Ease::EaseOutBack));
    }
    // Raised as the buttons begin to move, without waiting for the 0.45 s slide to end.
    showFullScreenAd.Raise(nullptr);
}

}  // namespace tb
