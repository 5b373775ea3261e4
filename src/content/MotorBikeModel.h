#pragma once
// The wheel-physics motorbike's model, at its real size in metres (the free ride's world is built
// in metres, unlike the endless road). The parts that move are objects of their own, so the ride
// controller can spin, steer and spring them:
//
//   "MotorBike"                 root; the wheels hang 0.62 below it with the springs compressed
//     "Body"                    painted frame, tank, fairing, seat, engine and exhaust
//     "BrakeLight"              the tail lamp, with a material of its own to glow
//     "Handlebar"               turns about its y axis with the steering
//       "FrontAxle"             springs up and down in the forks
//         "FrontWheel"          spins about x
//     "Swingarm"                pivots to keep pointing at the back axle
//     "BackAxle" > "BackWheel"
//     "RiderSeat" > "Rider"     the jointed rider, scaled to the bike
//     "Exhaust"                 where the power-shift flames come out (looking back)
//
// Given a garage kind, the bike wears that kind's body instead: the garage bike "Bike" (its
// body, bars and pipes) scaled onto the same wheelbase and wheels, the kind's wheels on the
// spinning wheels, and the rider, tail lamp and exhaust where that kind has them. The moving
// parts and their sizes stay as they are, so the bike rides the same whatever it wears.
#include <optional>

#include "content/Models.h"
#include "platform/Math.h"
#include "platform/render/Material.h"

namespace tb {

class GameObject;
class MeshRenderer;
class Transform;

namespace models {

struct MotorBikeParts {
    GameObject* root = nullptr;
    Transform* wheelFront = nullptr;
    Transform* wheelBack = nullptr;
    Transform* axleFront = nullptr;
    Transform* axleBack = nullptr;
    Transform* handlebar = nullptr;
    Transform* swingarm = nullptr;
    Transform* exhaust = nullptr;
    MeshRenderer* body = nullptr;
    MeshRenderer* rider = nullptr;  // the hips: where the outfit goes
    MeshRenderer* brakeLamp = nullptr;
};

inline constexpr float kMotorWheelRadius = 0.3f;
inline constexpr float kMotorWheelBase = 1.4f;
// From the root down to the wheels' centres with the springs fully compressed.
inline constexpr float kMotorAxleDrop = 0.62f;

MotorBikeParts BuildMotorBike(int paint, int outfit, Transform* parent = nullptr,
                              std::optional<BikeKind> kind = std::nullopt);

// The tail lamp's colour at a glow of 0 (off) to 1 (full brake light).
Vector4 BrakeLampColor(float glow);

}  // namespace models
}  // namespace tb
