#pragma once
// What a contact callback is told about the other side of a touch.
#include <vector>

#include "platform/Math.h"

namespace tb {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
    Vector3 point{0, 0, 0};
    Vector3 normal{0, 1, 0};  // points from the other collider toward this one
    float separation = 0.f;   // negative while the shapes overlap
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// Handed to OnCollisionEnter/Stay/Exit; valid for the duration of the call only.
struct Collision {
    Collider* collider = nullptr;        // the other collider
    GameObject* gameObject = nullptr;    // the other collider's object
    Transform* transform = nullptr;      // the other collider's transform
    Rigidbody* rigidbody = nullptr;      // the other side's body, if any
    std::vector<ContactPoint> contacts;  // empty when the contact ends
    Vector3 relativeVelocity{0, 0, 0};   // other's velocity minus this side's, at the contact
};

}  // namespace tb
