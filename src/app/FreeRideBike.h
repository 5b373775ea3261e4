#pragma once
// The free ride's wheel bike as scene data: the model at its real size with a body, collider and
// sounds, the wheel-physics controller and its tuning for a 180 kg bike with its rider, the lean
// controller, the tachometer, the skid effects and power-shift flames.
#include <optional>

#include "content/Models.h"
#include "platform/Math.h"

namespace tb {

class BikeLean;
class GameObject;
class MotorControl;
class Rigidbody;
class Transform;

struct FreeRideBike {
    GameObject* root = nullptr;
    MotorControl* motor = nullptr;
    BikeLean* lean = nullptr;
    Rigidbody* body = nullptr;
    // Fixed views that ride with the bike, for the chase camera's C key.
    Transform* onboardView = nullptr;
    Transform* sideView = nullptr;
    Transform* frontView = nullptr;
};

struct FreeRideTuning {
    static constexpr float mass = 180.f;  // kilograms, bike and rider
    static constexpr float drag = 0.015f;
    // The springs carry the bike with about 8 cm of sag in 20 cm of travel.
    static constexpr float springs = 11000.f;
    static constexpr float dampers = 1400.f;
    // About 0.7 g off the line in first gear, rising to some 170 km/h flat out.
    static constexpr float torque = 45.f;
    // The rear brake alone: about 0.9 g.
    static constexpr float brakeTorque = 500.f;
    // The root rides this high above the road with the springs at rest.
    static constexpr float rideHeight = 1.05f;
};

// `kind`: the garage bike's shape to wear (the free ride's own sport bike when none).
FreeRideBike BuildFreeRideBike(int paint, int outfit, const Vector3& position, float heading,
                               std::optional<models::BikeKind> kind = std::nullopt);

}  // namespace tb
