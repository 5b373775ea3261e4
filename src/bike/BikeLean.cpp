#include "bike/BikeLean.h"

#include <cmath>

#include "bike/MotorControl.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"

namespace tb {

void BikeLean::Start() {
    body_ = GetComponent<Rigidbody>();
}

float BikeLean::lean() const {
    const Vector3 right = transform()->right();
    return glm::degrees(std::asin(mathf::Clamp(-right.y, -1.f, 1.f)));
}

float BikeLean::Curvature() const {
    if (!motor || motor->wheels.size() < 2) return 0;
    const WheelData& front = motor->wheels.front();
    const WheelData& back = motor->wheels.back();
    if (!front.go || !back.go) return 0;
    const float base = front.go->transform()->localPosition().z - back.go->transform()->localPosition().z;
    if (std::fabs(base) < 1e-3f) return 0;
    return (std::tan(glm::radians(front.col->steerAngle)) - std::tan(glm::radians(back.col->steerAngle))) /
           base;
}

void BikeLean::FixedUpdate() {
    if (!body_ || body_->isKinematic()) return;
    if (motor && motor->crash) {
        haveLast_ = false;
        return;
    }
    const float dt = Time::fixedDeltaTime();
    const Vector3 forward = transform()->forward();
    const Vector3 velocity = body_->velocity();
    const Vector3 omega = body_->angularVelocity();
    const float along = glm::dot(velocity, forward);

    // How tightly the tyres are turning the bike: the circle its steered wheels roll on (the
    // grip holds them to it). The body's own yaw and its centre's path would also carry the
    // roll's own sway, and leaning on those feeds itself.
    turnRate_ += (along * Curvature() - turnRate_) * mathf::Clamp01(dt / std::max(turnSmoothing, dt));
    const float g = std::max(glm::length(Physics::gravity()), 0.1f);
    const float wanted = glm::degrees(std::atan(std::max(along, 0.f) * turnRate_ / g));
    target_ = mathf::Clamp(wanted, -maxLean, maxLean);

    // Roll rate about the forward axis: positive rolls the right side down.
    const float rollRate = -glm::dot(omega, forward);
    if (haveLast_) disturbance_ += ((rollRate - lastSet_) - disturbance_) * 0.5f;
    const float error = glm::radians(target_ - lean());
    const float desired = mathf::Clamp(error * response, -maxRollRate, maxRollRate) - disturbance_;
    body_->AddTorque(forward * -(desired - rollRate), ForceMode::VelocityChange);
    lastSet_ = desired;
    haveLast_ = true;
}

}  // namespace tb
