#pragma once
// The player bike template the level places: the sport bike model with its rider, the physics
// body and collider, the rider's health and animation and the bike controller, with the paints
// of the ten garage bikes. Everything the level scene needs to know about it is here.
#include <functional>

#include "platform/Prefab.h"

namespace tb {

class GameObject;
class Transform;

struct PlayerBikeTuning {
    // One scale for forward and sideways speed: bike 0 rides at 5 x 18 = 90 units/s (about 75 km/h
    // with a 15-unit lane), the fastest at 153, nitro at 1.8 times that; full tilt moves sideways
    // at about 27 units/s, a lane in just over half a second.
    static constexpr float turnSpeed = 18.f;
    // Roll of the body per unit of sideways speed: about 8 degrees at full tilt, on top of the
    // lean of up to 26 degrees, so the bike visibly banks without looking like it falls over.
    static constexpr float tilt = 0.3f;
    // The road is 60 wide (four 15-unit lanes); the bike may ride onto the shoulder but not the
    // kerb. Past the lean cut-off at 24 the bike straightens up.
    static constexpr float minX = -27.f;
    static constexpr float maxX = 27.f;
    // Degrees per second. The controller turns each wheel by -wheelSpeed x dt about its axle, and
    // a forward roll is a positive turn here, hence the sign. Slower than true rolling (about
    // 3400 degrees/s at 90 units/s), which would strobe at 60 frames per second.
    static constexpr float wheelSpeed = -1440.f;
    // The front lifts while nitro burns.
    static constexpr float nitroLiftDegrees = -12.f;
    // The root rides at the controller's pinned height; the model hangs below it to the road.
    static constexpr float rideHeight = 3.05f;
};

// Builds the bike under `root` (named "PlayerBike", tagged "Player").
void BuildPlayerBike(GameObject& root);
// The same around another model: `makeModel` builds it under the given parent, with its parts
// named as on the sport bike ("BikeChild", "Body", "Seat", "NitroEffect"; every "FrontWheel" and
// "RearWheel" under it spins). With `garagePaints` the controller repaints it as the garage
// bike chosen; otherwise the model keeps its own colours.
void BuildPlayerBike(GameObject& root, const std::function<GameObject*(Transform*)>& makeModel, int outfit,
                     bool garagePaints);
// The template "PlayerBike" for the level controller's `Player`.
Prefab PlayerBikePrefab();

}  // namespace tb
