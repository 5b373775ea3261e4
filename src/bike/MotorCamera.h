#pragma once
// The wheel bike's chase camera: a smoothed orbit behind the bike at a fixed pitch, brought in
// front of anything on the line-of-sight layers between the bike and the camera, a field of
// view that widens with speed, a view from the front while reversing, and alternative fixed
// views cycled with C. It draws a help box and R starts the scene again. It sits on the camera.
#include <cstdint>
#include <vector>

#include "platform/Math.h"
#include "platform/ui/ScreenOverlay.h"

namespace tb {

class Camera;
class MotorControl;
class Transform;

class MotorCamera : public ScreenOverlay {
  public:
    Transform* target = nullptr;  // the bike
    Transform* player = nullptr;  // not used
    float smooth = 0.3f;          // seconds
    float distance = 5.f;
    float haight = 5.f;  // of the look point above the target
    float Angle = 20.f;  // pitch, degrees
    std::vector<Transform*> cameraSwitchView;
    gui::PanelStyle GUISkin;
    float yVelocity = 0.f;
    float xVelocity = 0.f;
    int Switch = 0;  // 0 the chase view, n the alternative view n
    float backAngle = 0.f;
    uint32_t lineOfSightMask = 0;

    // The help box's title and lines.
    static constexpr const char* kTitle = "FREE RIDE";
    static constexpr const char* kHelp[] = {
        "C key to change camera", "SPACE key to handbrake", "ARROWS keys or WASD keys to ride the motor",
        "R key to Rest Scene", "Holding shift at low speed could lift the wheels off the ground "};

    static float FieldOfView(float speed);
    // How far back along `direction` from `lookPoint` the camera may go: up to `distance`, or to
    // the first thing on the line-of-sight layers.
    float AdjustLineOfSight(const Vector3& lookPoint, const Vector3& direction) const;

    void OnGUI() override;

  protected:
    void Start() override;
    void Update() override;
    void LateUpdate() override;

  private:
    Camera* camera_ = nullptr;
    MotorControl* bike_ = nullptr;
};

}  // namespace tb
