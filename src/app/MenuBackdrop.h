#pragma once
// The menu scene's two sets and the switch between them: the garage's showroom (a lit studio
// floor sweeping up into its backdrop, and a light pool round the turntable) and the living backdrop of
// the other pages (the chosen bike riding an evening highway). Only one set is active at a time,
// each with its own camera, light and sky.
#include <functional>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Math.h"

namespace tb {

class Camera;
class GameObject;
class Light;
class Transform;

namespace menu {

// The showroom's look: the backdrop, floor, light pool and key light, under one root.
struct ShowroomStage {
    GameObject* root = nullptr;
    Light* key = nullptr;
};
ShowroomStage BuildShowroomStage();
// Sets the showroom's ambient light and fog (no sky: the backdrop closes the view).
void ApplyShowroomLook();

// A soft round pool of colour on the ground (a blob shadow when dark): `color` at the middle
// fading to nothing at `radius`.
GameObject* BuildGroundPool(const char* name, Transform* parent, float radius, Vector4 color);

// The highway at dusk: road pieces, lamps and buildings sliding past a bike that rides in place.
class HighwayRide : public Behaviour {
  public:
    std::vector<Transform*> segments;  // laid end to end along z, each `segmentLength` long
    float segmentLength = 500;
    // A piece whose start has slid past this goes round to the near end again, so the pieces
    // always cover from farZ to farZ + their whole length (past the camera).
    float farZ = -1350;
    float speed = 90;  // world units per second
    std::vector<Transform*> wheels;
    Transform* lean = nullptr;  // sways the bike a little, as a rider does
    void Update() override;

  private:
    float t_ = 0;
};

struct Highway {
    GameObject* root = nullptr;
    GameObject* bike = nullptr;
    Camera* camera = nullptr;
    Light* sun = nullptr;
    HighwayRide* ride = nullptr;
};
Highway BuildHighway();
void ApplyHighwayLook();
// Puts the garage's chosen bike (its shape and paints) on the highway.
void RideBike(const Highway& h, int garageIndex);

// Shows the showroom while the garage is open and the highway otherwise, each with its camera,
// light and look; the highway always carries the bike chosen last in the garage.
class StageSwitch : public Behaviour {
  public:
    GameObject* garageSet = nullptr;  // the garage's showcase group, active while it is open
    ShowroomStage showroom;
    Camera* showroomCamera = nullptr;
    Highway highway;
    // Called when the garage opens: the turntable starts again on its three-quarter view.
    std::function<void()> onGarageOpened;
    // While the menu is up and the player leaves it alone, its only motion is the backdrop's:
    // the window then draws it at kIdleFrameRate.
    static constexpr double kIdleFrameRate = 30;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    int shown_ = -1;  // 0 highway, 1 showroom
    int bike_ = -1;
};

}  // namespace menu
}  // namespace tb
