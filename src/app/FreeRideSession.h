#pragma once
// The free ride's bookkeeping: where the bike is along the track, laps and lap times, the figures
// of the ride (top speed, highest gear, gear changes, largest lean, whether it fell over,
// distance) for the report's "free_ride" object, and putting a fallen or lost bike back on the
// road. Also the way out: the garage button and Escape go back to the garage.
#include <string>

#include "platform/Behaviour.h"
#include "platform/Math.h"

namespace tb {

class BikeLean;
class MotorControl;
class Rigidbody;

namespace ui {
class Text;
}

namespace freeride {
class TrackPath;
}

class FreeRideSession : public Behaviour {
  public:
    static inline FreeRideSession* instance = nullptr;

    static constexpr float kFallDegrees = 80.f;  // a lean past this has fallen over
    static constexpr float kStartLine = 20.f;    // metres along the line

    MotorControl* motor = nullptr;
    BikeLean* lean = nullptr;
    Rigidbody* body = nullptr;
    const freeride::TrackPath* path = nullptr;
    ui::Text* lapText = nullptr;
    ui::Text* timeText = nullptr;

    // The figures so far.
    float maxKmh = 0;
    int maxGear = 0;
    int gearChanges = 0;
    float maxRollDeg = 0;
    bool fellOver = false;
    int laps = 0;
    double distance = 0;  // metres ridden
    float bestLap = 0;    // seconds, 0 before the first lap

    // Metres along the track of the bike now, and its progress since the start (laps included).
    float along() const { return along_; }
    double progress() const { return progress_; }

    // Back on the road where it left it, upright, at rest.
    void PutBack();
    void BackToGarage();
    void WriteReport() const;

    static std::string LapTime(float seconds);

  protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    float along_ = 0;
    double progress_ = 0;
    Vector3 last_{0, 0, 0};
    int lastGear_ = 1;
    float lapStart_ = 0;
    float fallenFor_ = 0;
    bool begun_ = false;
};

}  // namespace tb
