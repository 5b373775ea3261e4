#pragma once
// The garage's turntable view: while the garage page is the one in front, dragging over the
// showroom (not over a button or panel) turns the camera round the bike and the scroll wheel
// zooms, through the OrbitCamera on the showroom's camera. The orbit starts from the camera's own
// view, so opening the garage shows it as built, and the bike keeps its place on screen (right of
// the ratings panel) while it turns: the camera is turned aside by the angle between its built
// view and the bike. Leaving the garage puts the camera back where it was.
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Math.h"

namespace tb {

class GameObject;
class OrbitCamera;
class Transform;

class GarageOrbit : public Behaviour {
  public:
    GameObject* page = nullptr;       // the garage page
    std::vector<GameObject*> covers;  // pages that open over it (the store): no orbit under them
    Transform* bike = nullptr;        // the bike on the turntable
    OrbitCamera* orbit = nullptr;     // on this camera; this behaviour must come after it
    float sensitivity = 5.f;          // the orbit's drag sensitivity while a drag is allowed
    float zoomIn = 12.f;              // how much nearer than its built view the camera may come
    float zoomOut = 6.f;              // and how much farther

    bool orbiting() const { return orbiting_; }
    // Degrees the camera is turned aside from looking straight at the bike.
    float aside() const { return aside_; }

  protected:
    void Start() override;
    void LateUpdate() override;

  private:
    void Begin();
    void End();
    bool PageInFront() const;
    Transform* pivot_ = nullptr;
    Vector3 homePosition_{0, 0, 0};
    Quaternion homeRotation_{1, 0, 0, 0};
    float aside_ = 0;
    bool dragAllowed_ = false;
    bool orbiting_ = false;
};

}  // namespace tb
