#pragma once
// A camera that orbits a target: dragging with the primary button held turns it round and up or
// down (within its pitch limits), the scroll wheel zooms between its distance limits, and every
// move is smoothed. It sits on the camera and does nothing without a target.
#include "platform/Behaviour.h"
#include "platform/Math.h"

namespace tb {

class OrbitCamera : public Behaviour {
  public:
    Transform* TargetLookAt = nullptr;
    float Distance = 10.f;
    float DistanceMin = 5.f;
    float DistanceMax = 15.f;
    float startingDistance = 0.f;
    float desiredDistance = 0.f;
    float mouseX = 0.f;  // orbit yaw, degrees
    float mouseY = 0.f;  // orbit pitch, degrees
    float X_MouseSensitivity = 5.f;
    float Y_MouseSensitivity = 5.f;
    float MouseWheelSensitivity = 5.f;
    float Y_MinLimit = 15.f;
    float Y_MaxLimit = 70.f;
    float DistanceSmooth = 0.025f;
    float velocityDistance = 0.f;
    Vector3 desiredPosition{0, 0, 0};
    float X_Smooth = 0.05f;
    float Y_Smooth = 0.1f;
    float velX = 0.f, velY = 0.f, velZ = 0.f;
    Vector3 position{0, 0, 0};

    void HandlePlayerInput();
    void CalculateDesiredPosition();
    // The target's position seen from `distance` away at pitch `rotationX` and yaw `rotationY`.
    Vector3 CalculatePosition(float rotationX, float rotationY, float distance) const;
    void UpdatePosition();
    void Reset();
    // Wrapped into [-360, 360], then clamped to [min, max].
    static float ClampAngle(float angle, float min, float max);

  protected:
    void Start() override;
    void LateUpdate() override;
};

}  // namespace tb
