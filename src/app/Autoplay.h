#pragma once
// The built-in rider behind --autoplay. After every frame it looks at what a player would see
// (the bike, the traffic, the rivals, coins and power-ups on the road, the nitro charges) and
// answers through the desktop controls of the input system: the right mouse button held with the
// pointer off the middle of the screen tilts the "device", K kicks, J punches, SPACE burns nitro,
// S brakes. Its input therefore goes into a --record file like a player's, and --input replays it.
#include <cstdint>
#include <vector>

#include "app/FreeRideAutoplay.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Math.h"

namespace tb {

namespace input {
class InputSystem;
}

class Autoplay final : public EngineSystem {
  public:
    // What the rider sees of one thing on the road: its middle and half extents.
    struct Thing {
        Vector3 center{0, 0, 0};
        Vector3 half{0, 0, 0};
    };
    struct View {
        Vector3 bike{0, 0, 0};
        float bikeSpeed = 90.f;  // units per second along the road
        std::vector<Thing> traffic, rivals, coins, pickups;
        bool riding = false;
        bool needMoreKnockOffs = true;
        bool nitroReady = false;  // a charge to burn and none burning
    };
    struct Decision {
        float targetX = 0.f;
        float tilt = 0.f;  // -1..1
        bool kick = false, punch = false, nitro = false, brake = false;
    };

    // Full tilt moves the bike sideways at this many units per second.
    static constexpr float kSideSpeed = 27.f;

    explicit Autoplay(input::InputSystem* input) : input_(input) {}

    // Where to ride and what to press, given what is on the road (no engine needed).
    Decision Decide(const View& v, float now);
    // Refills v with what is on the road now, keeping the storage of its lists.
    static void Look(View& v);

    void EndFrame() override;

  private:
    // What of the road counts for the line to ride, worked out once per decision: the things in
    // reach along the road, with what each adds to (or takes from) a line across it.
    struct Near {
        struct Band {
            float x, reach, value;  // counts on a line less than `reach` from x
        };
        struct Target {
            float x, weight;
            bool close;  // near enough along the road to be ridden into
        };
        std::vector<Band> traffic, rivalsAhead, coins, pickups;
        std::vector<Target> rivalsToHit;
    };
    static void Prepare(const View& v, Near& n);
    float Score(const View& v, const Near& n, float x) const;
    bool PathBlocked(const View& v, float from, float to) const;
    void Hold(KeyCode k, bool held);
    void Tap(KeyCode k);
    void Steer(float tilt);
    // The free ride has its own rider.
    void RideFreely();

    input::InputSystem* input_;
    std::vector<KeyCode> release_;
    std::vector<KeyCode> held_;
    View view_;  // the last look, kept so its lists are not reallocated every frame
    Near near_;  // likewise
    float lastAttack_ = -10.f;
    float lastNitro_ = -10.f;
    bool punchNext_ = false;
    bool steering_ = false;
    float lastZ_ = 0.f;
    bool haveZ_ = false;
    float speed_ = 90.f;
    FreeRideAutoplay freeRide_;
    float nitroHeldUntil_ = -1.f;
    static constexpr float kClassicNitroSeconds = 4.f;
};

}  // namespace tb
