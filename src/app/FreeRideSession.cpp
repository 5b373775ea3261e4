/*
 * Follows the bike frame by frame by projecting it onto the track's centre line and adding up the
 * signed steps, from which laps and times are worked out. Update reads the motor and the lean
 * controller, refreshes the ride's figures and the two texts, and then decides whether the bike
 * has to be put back. Start must have seen a motor and a path first; until then only the back key
 * works. When the report is collected, the figures are written out as JSON.
 */
#include "app/FreeRideSession.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "app/FreeRideTrack.h"
#include "bike/BikeLean.h"
#include "bike/MotorControl.h"
#include "level/GameState.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Report.h"
#include "platform/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Text.h"

namespace tb {

namespace {
// Seconds a fallen bike lies before it is put back; metres off the line that count as lost.
constexpr float kLieSeconds = 2.f;
constexpr float kLostOffset = 40.f;
}  // namespace

std::string FreeRideSession::LapTime(float seconds) {
    // Rounding to tenths before splitting carries correctly: 59.96 s becomes 600 tenths and reads
    // 1:00.0, not 0:60.0.
    const int tenths = static_cast<int>(std::lround(std::max(seconds, 0.f) * 10.f));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d:%02d.%d", tenths / 600, (tenths / 10) % 60, tenths % 10);
    return buf;
}

void FreeRideSession::Awake() {
    instance = this;
}

void FreeRideSession::OnDestroy() {
    // Leaves the pointer alone if a newer session has already taken it.
    if (instance == this) instance = nullptr;
}

void FreeRideSession::OnEnable() {
    Listen(Report::collecting, [this](Object*, const EventArgs&) { WriteReport(); });
}

void FreeRideSession::Start() {
    if (!motor || !path) return;
    last_ = motor->transform()->position();
    along_ = path->Nearest(last_);
    progress_ = along_;
    lastGear_ = motor->currentGear;
    begun_ = true;
}

void FreeRideSession::Update() {
    // The back key goes back to the garage; taken, so it opens no exit prompt as well.
    if (Input::UseKeyDown(KeyCode::Escape)) {
        BackToGarage();
        return;
    }
    if (!begun_) return;
    Transform* bike = motor->transform();
    const Vector3 p = bike->position();
    const float len = path->length();

    // The last place is the hint, so the search stays nearby and does not jump to another part of
    // the track.
    const float s = path->Nearest(p, along_);
    // Crossing the end of the track looks like a huge step back: on the 950.3 m lap, going from
    // 949 to 1 gives -948, which becomes 2.3.
    float ds = s - along_;
    if (ds > len * 0.5f) ds -= len;
    if (ds < -len * 0.5f) ds += len;
    progress_ += ds;
    along_ = s;
    const Vector3 step = p - last_;
    distance += std::sqrt(step.x * step.x + step.z * step.z);
    last_ = p;

    maxKmh = std::max(maxKmh, motor->speed);
    maxGear = std::max(maxGear, motor->currentGear);
    if (motor->currentGear != lastGear_) ++gearChanges;
    lastGear_ = motor->currentGear;
    const float roll = lean ? std::fabs(lean->lean()) : 0.f;
    maxRollDeg = std::max(maxRollDeg, roll);

    // Laps count from the first time over the start line.
    const int done = progress_ > kStartLine ? static_cast<int>((progress_ - kStartLine) / len) : -1;
    // Progress starts near 8 m, so done is -1 until the line at 20 m, 0 up to 970.3 m and 1 after
    // that. Riding back lowers progress but takes no lap away.
    if (done > laps) {
        const float lap = Time::timeSinceLevelLoad() - lapStart_;
        if (laps >= 0 && lapStart_ > 0) bestLap = bestLap > 0 ? std::min(bestLap, lap) : lap;
        laps = done;
        lapStart_ = Time::timeSinceLevelLoad();
        log::Info("free ride: lap {} in {}", laps, LapTime(lap));
    } else if (done == 0 && lapStart_ == 0) {
        // Zero means the clock has not started; the first crossing starts it.
        lapStart_ = Time::timeSinceLevelLoad();
    }
    if (lapText) lapText->text = "LAP " + std::to_string(std::max(laps, 0) + 1);
    if (timeText)
        timeText->text = (lapStart_ > 0 ? LapTime(Time::timeSinceLevelLoad() - lapStart_) : LapTime(0)) +
                         (bestLap > 0 ? "   BEST " + LapTime(bestLap) : "");

    // A bike on its side lies a moment, then is put back; so is one far off the track.
    if (roll > kFallDegrees) {
        // fellOver is not cleared by PutBack, so this is logged once a ride, while crash is reset
        // with each put-back.
        if (!fellOver) log::Info("free ride: the bike fell over at {:.0f} m", distance);
        fellOver = true;
        motor->crash = true;
    }
    if (motor->crash) {
        fallenFor_ += Time::deltaTime();
        if (fallenFor_ > kLieSeconds) PutBack();
    } else if (std::fabs(path->Offset(p, s)) > kLostOffset || p.y < -5.f) {
        PutBack();
    }
}

// Uses the last place along the track and leaves progress untouched. The height of 1.2 m is 15 cm
// above the resting ride height of 1.05 m.
void FreeRideSession::PutBack() {
    const freeride::TrackPath::Pose at = path->At(along_);
    Transform* bike = motor->transform();
    bike->setPosition(at.position + Vector3{0, 1.2f, 0});
    bike->setEulerAngles({0, at.heading, 0});
    if (body) {
        // Otherwise the bike would carry its old speed and spin into the new place.
        body->setVelocity({0, 0, 0});
        body->setAngularVelocity({0, 0, 0});
    }
    motor->crash = false;
    fallenFor_ = 0;
    // Keeps the jump back to the road out of the distance ridden.
    last_ = bike->position();
}

void FreeRideSession::BackToGarage() {
    GameState::Get().isFromIngame = true;
    if (Engine* e = Engine::Current()) e->scenes().LoadScene("Menu");
}

void FreeRideSession::WriteReport() const {
    // Keys in alphabetical order, like the report's other objects.
    std::string json = "{";
    json += "\"distance\": " + Report::Number(distance);
    json += ", \"fell_over\": " + std::string(fellOver ? "true" : "false");
    json += ", \"gear_changes\": " + std::to_string(gearChanges);
    json += ", \"laps\": " + std::to_string(std::max(laps, 0));
    json += ", \"max_gear\": " + std::to_string(maxGear);
    json += ", \"max_kmh\": " + Report::Number(maxKmh);
    json += ", \"max_roll_deg\": " + Report::Number(maxRollDeg);
    json += "}";
    Report::SetSection("free_ride", std::move(json));
}

}  // namespace tb
