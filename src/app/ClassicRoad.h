#pragma once
// The road of a classic scene (a world, or the ride behind the classic menu): one look of the
// endless track, started so that the bike's start is metre 0 of the classic distance count, with
// the sun, the chase camera and the scene's sound player.
#include "track/SceneryAssembler.h"

namespace tb {

class Camera;
class GameObject;
class Transform;

namespace classic {

struct Road {
    track::Track track;
    GameObject* finish = nullptr;  // the look's finish gantry, hidden; null when not asked for
    GameObject* finishLine = nullptr;
};

// Builds the look `theme` (0 city, 1 desert, 2 country, 3 snow). With `keepFinish` the look's
// finish gantry is kept for the scene to place; otherwise both finish objects go.
Road BuildRoad(int theme, bool keepFinish);
// Hands the road's bend to every paint drawn on it; what stands on the stage stays flat.
void BendWithRoad(Road& road);
// The start of the classic bike: metre 0 of the count, at the riding height.
Vector3 StartPoint();

// Keeps its object `ahead` units in front of the bike until its first child shows; from then on
// it stays where it is (the finish appears ahead and waits for the bike).
class AheadOfRider : public Behaviour {
  public:
    float ahead = 650.f;
    void LateUpdate() override;

  private:
    bool placed_ = false;
};

}  // namespace classic
}  // namespace tb
