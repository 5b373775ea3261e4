#pragma once
// Keeps bikes from riding through each other. Neither the player's bike nor a rival's is moved
// by the simulation (their controllers set the velocity every frame), so two bodies that meet
// would slide into one another. Two bikes whose bodies overlap are pushed apart sideways, each
// by half of what it takes to leave a small gap; a bike held in place (a rival stopped at the
// line) or at its lateral limit passes its share to the other. A pair is pushed only once a
// physics step has seen it overlap, so the contact is reported and the riders' bump reactions
// happen as before: apart within a frame or two of meeting.
#include <functional>
#include <utility>
#include <vector>

#include "platform/Behaviour.h"

namespace tb {

class BikeRide;
class Collider;

class BikeSpacing : public Behaviour {
  public:
    // The room left between two bikes once they are pushed apart.
    static constexpr float kGap = 0.3f;

    // A bike's body as seen from above: its middle, half extents and the range its x may take.
    struct Footprint {
        float x = 0, z = 0;
        float halfWidth = 0, halfLength = 0;
        float minX = -1e9f, maxX = 1e9f;
        bool movable = true;
    };

    // Whether footprints i and j may be pushed apart now.
    using MayPush = std::function<bool(size_t i, size_t j)>;
    // Moves the footprints sideways until no two overlap (as far as the limits allow; only the
    // pairs `mayPush` allows, when given); returns whether any moved.
    static bool Separate(std::vector<Footprint>& bikes, const MayPush& mayPush = nullptr);
    static bool Overlap(const Footprint& a, const Footprint& b);

    void FixedUpdate() override;
    void LateUpdate() override;

  private:
    using Pair = std::pair<const BikeRide*, const BikeRide*>;
    std::vector<Pair> seen_;      // the pairs overlapping at this look
    std::vector<Pair> touching_;  // and at the one before
    int stepsSinceLook_ = 0;
    std::vector<Footprint> footprints_;
    std::vector<BikeRide*> bikes_;
    std::vector<float> before_;
    std::vector<Collider*> colliders_;
};

}  // namespace tb
