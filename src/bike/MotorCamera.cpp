/*
 * Places the camera each frame after the other objects have updated, either behind the bike or at
 * one of the alternative views. LateUpdate sets the field of view first, then handles the view
 * key, then takes one of the two paths. The chase path fixes the rotation before the position,
 * because the position is derived from the camera's own forward axis.
 */
#include "bike/MotorCamera.h"

#include <algorithm>

#include "bike/MotorControl.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Time.h"
#include "platform/physics/Physics.h"

namespace tb {

float MotorCamera::FieldOfView(float speed) {
    // One degree is added per 20 km/h: 60 at rest, 70 at 200, and the cap of 75 from 300 on.
    return mathf::Clamp(60.f + speed / 20.f, 60.f, 75.f);
}

float MotorCamera::AdjustLineOfSight(const Vector3& lookPoint, const Vector3& direction) const {
    RaycastHit hit;
    if (Physics::Raycast(lookPoint, direction, hit, distance, lineOfSightMask)) return hit.distance;
    return distance;
}

void MotorCamera::Start() {
    camera_ = GetComponent<Camera>();
    if (target) bike_ = target->gameObject()->GetComponent<MotorControl>();
}

void MotorCamera::Update() {
    if (Input::GetKeyDown(KeyCode::R))
        if (Engine* e = Engine::Current()) e->scenes().LoadScene(e->scenes().activeScene().buildIndex);
}

void MotorCamera::LateUpdate() {
    const float speed = bike_ ? bike_->speed : 0.f;
    if (camera_) camera_->fieldOfView = FieldOfView(speed);
    if (Input::GetKeyDown(KeyCode::C)) {
        Switch += 1;
        // Switch runs from 0 to the number of views, so two views give 0, 1, 2, 0. View n sits at
        // index n - 1.
        if (Switch > static_cast<int>(cameraSwitchView.size())) Switch = 0;
    }
    const float dt = Time::deltaTime();
    if (Switch > 0) {
        const Transform* view = cameraSwitchView[static_cast<size_t>(Switch - 1)];
        // An empty slot leaves the camera where it was for this frame.
        if (!view) return;
        transform()->setPosition(view->position());
        transform()->setRotation(Nlerp(transform()->rotation(), view->rotation(), 10.f * dt));
        return;
    }
    if (!target) return;
    backAngle = bike_ && bike_->currentGear == 0 && speed > 2.f ? 180.f : 0.f;
    // yVelocity carries the damping's speed between frames, so it must persist; resetting it would
    // make the turn jerk.
    const float yaw = mathf::SmoothDampAngle(transform()->eulerAngles().y,
                                             target->eulerAngles().y + backAngle, yVelocity, smooth, dt);
    transform()->setEulerAngles({Angle, yaw, 0});
    const Vector3 back = -transform()->forward();
    const Vector3 lookPoint = target->position() + Vector3{0, haight, 0};
    // Backing away along the view axis keeps the look point in the centre of the picture at
    // whatever distance the ray allows.
    transform()->setPosition(lookPoint + back * AdjustLineOfSight(lookPoint, back));
}

void MotorCamera::OnGUI() {
    gui::Box({5, 5, 260, 250}, kTitle, GUISkin);
    gui::TextStyle line = GUISkin.title;
    line.size = 13.f;
    line.bold = false;
    line.align = gui::Align::Left;
    line.wrap = true;
    // Five lines, 38 apart, start at 50, so the last ends at 202 + 36 = 238, inside the box's
    // lower edge at 255.
    float y = 50;
    for (const char* text : kHelp) {
        gui::Label({16, y, 244, 36}, text, line);
        y += 38;
    }
}

}  // namespace tb
