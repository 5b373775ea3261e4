#pragma once
// The level's screen: the HUD (coin and target counters, health and nitro, big thumb buttons for
// kick, punch, nitro, brake, camera and pause), the help and objective overlays, the level's pages,
// and the keyboard and controller bindings of the same actions:
//   K / controller X  kick        J / controller Y  punch       Space / Up  nitro
//   S / Down (held)   brake       C                 camera      P / Escape  pause (again: continue)
#include "platform/Behaviour.h"

namespace tb {

class InGameUIManager;
class NitrousIndicator;
class UIControl;

namespace ui {
class Button;
}

// Reads the keys and the held brake button each frame and forwards them to the level controller.
class LevelControls : public Behaviour {
  public:
    ui::Button* brakeButton = nullptr;
    ui::Button* steerLeft = nullptr;  // only when the player steers with on-screen buttons
    ui::Button* steerRight = nullptr;
    void Update() override;

  protected:
    void OnDisable() override;

  private:
    bool braking_ = false;
};

// Builds the HUD, overlays and pages and wires them into the controller and the HUD components.
void BuildLevelHud(InGameUIManager& controller, NitrousIndicator& nitro, UIControl& hud);

}  // namespace tb
