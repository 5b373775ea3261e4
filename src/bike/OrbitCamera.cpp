#include "bike/OrbitCamera.h"

#include "platform/Input.h"
#include "platform/Time.h"
#include "platform/Transform.h"

namespace tb {

float OrbitCamera::ClampAngle(float angle, float min, float max) {
    while (angle < -360.f) angle += 360.f;
    while (angle > 360.f) angle -= 360.f;
    return mathf::Clamp(angle, min, max);
}

void OrbitCamera::Start() {
    if (TargetLookAt) {
        Distance = glm::length(transform()->position() - TargetLookAt->position());
        startingDistance = desiredDistance = Distance;
        if (DistanceMax < Distance) DistanceMax = Distance;
    }
    mouseX = mouseY = 0.f;
}

void OrbitCamera::LateUpdate() {
    if (!TargetLookAt) return;
    HandlePlayerInput();
    CalculateDesiredPosition();
    UpdatePosition();
}

void OrbitCamera::HandlePlayerInput() {
    if (Input::GetMouseButton(0)) {
        mouseX += Input::GetAxis("Mouse X") * X_MouseSensitivity;
        mouseY -= Input::GetAxis("Mouse Y") * Y_MouseSensitivity;
    }
    mouseY = ClampAngle(mouseY, Y_MinLimit, Y_MaxLimit);
    const float wheel = Input::GetAxis("Mouse ScrollWheel");
    if (wheel < -0.01f || wheel > 0.01f)
        desiredDistance = mathf::Clamp(Distance - wheel * MouseWheelSensitivity, DistanceMin, DistanceMax);
}

void OrbitCamera::CalculateDesiredPosition() {
    Distance =
        mathf::SmoothDamp(Distance, desiredDistance, velocityDistance, DistanceSmooth, Time::deltaTime());
    desiredPosition = CalculatePosition(mouseY, mouseX, Distance);
}

Vector3 OrbitCamera::CalculatePosition(float rotationX, float rotationY, float distance) const {
    return TargetLookAt->position() + EulerToQuaternion({rotationX, rotationY, 0}) * Vector3{0, 0, -distance};
}

void OrbitCamera::UpdatePosition() {
    const float dt = Time::deltaTime();
    position.x = mathf::SmoothDamp(position.x, desiredPosition.x, velX, X_Smooth, dt);
    position.y = mathf::SmoothDamp(position.y, desiredPosition.y, velY, Y_Smooth, dt);
    position.z = mathf::SmoothDamp(position.z, desiredPosition.z, velZ, X_Smooth, dt);
    transform()->setPosition(position);
    transform()->LookAt(TargetLookAt->position(), vec3::up);
}

void OrbitCamera::Reset() {
    mouseX = mouseY = 0.f;
    Distance = desiredDistance = startingDistance;
}

}  // namespace tb
