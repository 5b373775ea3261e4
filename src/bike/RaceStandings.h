#pragma once
// Where the player stands in the race while it is ridden: one place behind every rival still
// riding further up the road (a rival held at the finish line stands there, ahead), among the
// player and those rivals. Rivals knocked off are out of the race.
#include <vector>

namespace tb {

struct RaceStanding {
    int position = 1;  // 1 = leading
    int riders = 1;    // the player and the rivals still in the race
};

class RaceStandings {
  public:
    // The standing of a player at `playerZ` among rivals at `rivalZ` (further along +z is ahead).
    static RaceStanding Rank(float playerZ, const std::vector<float>& rivalZ);
    // The standing on the road now; nothing to compare with (no player bike) gives 1 of 1.
    RaceStanding Now();
    // The rivals' places along the road found by the last Now().
    const std::vector<float>& rivals() const { return rivalZ_; }

  private:
    std::vector<float> rivalZ_;
};

}  // namespace tb
