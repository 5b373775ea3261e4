/*
 * Keeps the list of enabled cameras and converts between screen pixels and world space. Enabling
 * and disabling add and remove a camera from the list that main() searches. The two conversions
 * use the same vertical field of view and aspect, and must change together to stay inverse to each
 * other.
 */
#include "platform/Camera.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/LiveList.h"
#include "platform/Screen.h"

namespace tb {

const std::vector<Camera*>& Camera::allCameras() {
    return LiveList<Camera>::all();
}
void Camera::OnEnable() {
    LiveList<Camera>::Add(this);
}
void Camera::OnDisable() {
    LiveList<Camera>::Remove(this);
}

Camera* Camera::main() {
    Camera* first = nullptr;
    for (Camera* c : allCameras()) {
        if (c->isDestroyed()) continue;
        if (c->gameObject()->CompareTag("MainCamera")) return c;
        // Kept as the fallback while the search for the tag goes on.
        if (!first) first = c;
    }
    return first;
}

Ray Camera::ScreenPointToRay(const Vector2& p) const {
    return ScreenPointToRay(p, Screen::width(), Screen::height());
}

Ray Camera::ScreenPointToRay(const Vector2& p, int w, int h) const {
    // On a 200 by 100 screen the aspect is 2, so the point (200, 50) gives ndcX 1 and ndcY 0, the
    // middle of the right edge.
    const float aspect = static_cast<float>(w) / static_cast<float>(h > 0 ? h : 1);
    const float ndcX = 2.f * p.x / static_cast<float>(w) - 1.f;
    const float ndcY = 2.f * p.y / static_cast<float>(h) - 1.f;
    const float t = std::tan(glm::radians(fieldOfView) * 0.5f);
    const Vector3 local = glm::normalize(Vector3(ndcX * t * aspect, ndcY * t, 1.f));
    const Transform* tr = transform();
    Ray r;
    r.direction = glm::normalize(tr->rotation() * local);
    // Dividing by local.z starts the ray on the near plane even off the axis: with a near distance
    // of 0.3 and local.z 0.6, the origin lies 0.5 along the ray.
    r.origin = tr->position() + r.direction * (nearClipPlane / local.z);
    return r;
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const Transform* tr = transform();
    const Vector3 local = glm::inverse(tr->rotation()) * (world - tr->position());
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    const float t = std::tan(glm::radians(fieldOfView) * 0.5f);
    // Avoids a division by zero for a point level with the camera; the returned depth is still the
    // real local.z.
    const float z = local.z == 0.f ? 1e-6f : local.z;
    const float ndcX = local.x / (z * t * (w / h));
    const float ndcY = local.y / (z * t);
    return {(ndcX + 1.f) * 0.5f * w, (ndcY + 1.f) * 0.5f * h, local.z};
}

}  // namespace tb
