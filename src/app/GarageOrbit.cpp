#include "app/GarageOrbit.h"

#include <algorithm>
#include <cmath>

#include "bike/OrbitCamera.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/ui/UiSystem.h"

namespace tb {

void GarageOrbit::Start() {
    if (orbit) orbit->TargetLookAt = nullptr;  // idle until the garage opens
    pivot_ = GameObject::Create("GarageOrbitTarget")->transform();
}

bool GarageOrbit::PageInFront() const {
    if (!page || !page->activeInHierarchy()) return false;
    for (const GameObject* c : covers)
        if (c && c->activeInHierarchy()) return false;
    return true;
}

void GarageOrbit::Begin() {
    Transform* cam = transform();
    homePosition_ = cam->position();
    homeRotation_ = cam->rotation();
    const Vector3 forward = cam->forward();
    const Vector3 at = bike->position();
    // The point above the bike that the built view looks at from the same pitch.
    const Vector3 flat{at.x - homePosition_.x, 0, at.z - homePosition_.z};
    const float across = glm::length(flat);
    const float flatForward = std::sqrt(forward.x * forward.x + forward.z * forward.z);
    const float pitchTan = flatForward > 1e-4f ? -forward.y / flatForward : 0.f;
    const Vector3 target{at.x, homePosition_.y - across * pitchTan, at.z};
    pivot_->setPosition(target);
    // How far the built view is turned aside from the bike, about the world's up.
    const Vector3 toBike = glm::normalize(flat);
    const Vector3 look = glm::normalize(Vector3{forward.x, 0, forward.z});
    aside_ = glm::degrees(std::atan2(glm::cross(toBike, look).y, glm::dot(toBike, look)));

    // The orbit's angles and distance of the built view.
    const Vector3 offset = homePosition_ - target;
    const float distance = glm::length(offset);
    orbit->TargetLookAt = pivot_;
    orbit->Distance = orbit->desiredDistance = orbit->startingDistance = distance;
    orbit->DistanceMin = std::max(1.f, distance - zoomIn);
    orbit->DistanceMax = distance + zoomOut;
    orbit->mouseX = glm::degrees(std::atan2(-offset.x, -offset.z));
    orbit->mouseY = glm::degrees(std::asin(offset.y / std::max(distance, 1e-4f)));
    orbit->desiredPosition = orbit->position = homePosition_;
    orbit->velX = orbit->velY = orbit->velZ = orbit->velocityDistance = 0;
    orbiting_ = true;
}

void GarageOrbit::End() {
    orbit->TargetLookAt = nullptr;
    transform()->setPosition(homePosition_);
    transform()->setRotation(homeRotation_);
    orbiting_ = false;
}

void GarageOrbit::LateUpdate() {
    if (!orbit || !bike || !pivot_) return;
    const bool front = PageInFront();
    if (front && !orbiting_) Begin();
    if (!front) {
        if (orbiting_) End();
        return;
    }
    // A drag turns the bike round only when it starts on the showroom itself.
    if (Input::GetMouseButtonDown(0)) {
        ui::UiSystem* uiSystem = ui::UiSystem::instance();
        dragAllowed_ = !uiSystem || !uiSystem->Raycast(Input::mousePosition());
    }
    if (!Input::GetMouseButton(0)) dragAllowed_ = false;
    orbit->X_MouseSensitivity = orbit->Y_MouseSensitivity = dragAllowed_ ? sensitivity : 0.f;
    // The orbit has placed the camera looking straight at the bike (it runs before this); turn it
    // aside so the bike keeps its place on screen.
    transform()->setRotation(glm::angleAxis(glm::radians(aside_), vec3::up) * transform()->rotation());
}

}  // namespace tb
