#pragma once
// The built-in rider of the free ride: full throttle as the bike always has, steering after a
// point a speed-dependent distance ahead on the track's centre line, and braking when the bike
// is too fast for the tightest bend within its braking distance. It answers with the keys a
// player would press (the arrows glide the "Horizontal" axis, Space brakes).
#include "platform/Math.h"

namespace tb {

namespace freeride {
class TrackPath;
}

class FreeRideAutoplay {
  public:
    struct View {
        Vector3 position{0, 0, 0};
        float heading = 0;  // degrees of yaw
        float speed = 0;    // km/h
        float along = 0;    // metres along the track
        float axis = 0;     // the "Horizontal" axis now
    };
    struct Decision {
        float steer = 0;  // wanted "Horizontal", -1..1
        bool right = false, left = false, brake = false;
    };

    // The fastest the bike takes a bend of this radius: its steering lock at speed and a lean
    // of about 40 degrees both set a limit.
    static float CornerSpeed(float radius);
    Decision Decide(const freeride::TrackPath& path, const View& v);

  private:
    bool braking_ = false;
};

}  // namespace tb
