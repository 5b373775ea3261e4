#pragma once
// The scene "FreeRide": the wheel bike on the closed test track, with its chase camera, its
// tachometer, a lap read-out, on-screen keys for touch screens and a way back to the garage.
// The bike is the garage's bike on a test ride (GameState::testRideBike), else the selected one.
#include <string>

namespace tb {

inline constexpr const char* kFreeRideScene = "FreeRide";
void BuildFreeRideScene();

}  // namespace tb
