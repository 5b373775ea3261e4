#pragma once
// What the classic screens share: their 3D buttons are scene objects picked by a ray from the
// screen's camera through the pointer, and a button is known by its object's name. Each frame
// the screen reads the pointer: a press runs MouseDown, a release MouseUp, both with the pointer's
// screen point. A release counts only after a press the screen saw itself, so the release that
// opened a panel is not taken by the panel it opened (a screen reads nothing in the frame it is
// shown). While held, a button shows its pressed picture.
#include <string>

#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/physics/Physics.h"

namespace tb {

class ButtonFace;
class Camera;
class TotalCoins;

class ClassicScreen : public Behaviour {
  public:
    static constexpr float kRayLength = 500.f;

    Camera* uiCamera = nullptr;
    float rayLength = kRayLength;
    // The layers the ray can hit (the screens' own).
    uint32_t buttonLayers = Physics::kAllLayers;

    // The object the ray through a screen point (pixels, origin bottom-left) hits, or null.
    GameObject* Pick(const Vector3& screenPoint) const;
    // The name of what the ray hits, or "" for nothing.
    std::string NameAt(const Vector3& screenPoint) const;

    virtual void MouseDown(const Vector3& screenPoint) {}
    virtual void MouseUp(const Vector3& screenPoint) {}

    void OnEnable() override;
    void Update() override;

  protected:
    // Screens that only answer releases say so; their presses still count as seen.
    bool releasesOnly = false;
    // Their own per-frame step, after the pointer.
    virtual void ScreenUpdate() {}

    static void Click();
    // Shows one panel and hides another.
    static void SwitchPanel(GameObject* show, GameObject* hide);
    // The classic wallet of the loaded scene, or null.
    static TotalCoins* Wallet();

  private:
    int64_t enabledFrame_ = -1;
    bool pressSeen_ = false;
    Ref<ButtonFace> held_;
};

}  // namespace tb
