#pragma once
// The free ride's closed test track, in metres: its centre line as straights and arcs, and the
// objects built along it (the road, kerbs, barriers, a tunnel whose walls and roof stand in the
// chase camera's line of sight, a ramp and the scenery). The main straight runs north along
// x = 8 with the road from x = 2 to x = 14, where the bike's own lean follows the handlebar.
#include <cstdint>
#include <vector>

#include "platform/Math.h"

namespace tb::freeride {

// Layers: the chase camera's line of sight is blocked by walls, not by the low barriers.
inline constexpr int kWallLayer = 8;
inline constexpr int kBarrierLayer = 9;
inline constexpr float kRoadHalfWidth = 6.f;

class TrackPath {
  public:
    struct Piece {
        float length = 0;     // metres along the centre line
        float curvature = 0;  // 1 / radius, positive turning right
    };
    struct Pose {
        Vector3 position{0, 0, 0};
        float heading = 0;  // degrees of yaw; 0 runs along +z, 90 along +x
        float curvature = 0;
    };

    TrackPath(Vector3 start, float heading, std::vector<Piece> pieces);
    // The test track.
    static const TrackPath& Circuit();

    float length() const { return length_; }
    const std::vector<Piece>& pieces() const { return pieces_; }
    // The pose at a distance along the line (wrapped to one lap).
    Pose At(float s) const;
    // The distance along the line of the point nearest `p` (height ignored). With a hint, only
    // the stretch within `window` metres of it is searched (a rider's progress is continuous).
    float Nearest(const Vector3& p, float hint = -1.f, float window = 60.f) const;
    // The signed distance of `p` from the centre line at `s`: positive to the right.
    float Offset(const Vector3& p, float s) const;
    // The tightest radius within `ahead` metres after `s` (infinity when all straight).
    float TightestRadiusAhead(float s, float ahead) const;

  private:
    float Wrap(float s) const;
    Vector3 start_;
    float heading_;
    std::vector<Piece> pieces_;
    std::vector<float> pieceStart_;
    std::vector<Pose> pieceStartPose_;
    std::vector<Vector3> samples_;  // every kSampleStep metres
    float length_ = 0;
};

inline Vector3 HeadingForward(float headingDegrees) {
    const float h = glm::radians(headingDegrees);
    return {std::sin(h), 0.f, std::cos(h)};
}

// Where things stand along the line: distances from the start line.
inline constexpr float kTunnelFrom = 322.f, kTunnelTo = 356.f;
inline constexpr float kRampAt = 545.f;  // foot of the ramp's up slope
inline constexpr float kRampUp = 8.f, kRampTop = 10.f, kRampDown = 12.f, kRampHeight = 0.7f;

// Builds the world of the test track (ground, road, walls, scenery) in the running scene.
void BuildTrackWorld();

}  // namespace tb::freeride
