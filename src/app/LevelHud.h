#pragma once
// The level's screen: the HUD (coin and target counters, health and nitro, big thumb buttons for
// kick, punch, nitro, brake, camera and pause), the help and objective overlays, the level's pages,
// and the keyboard and controller bindings of the same actions:
//   K / controller X  kick        J / controller Y  punch       Space / Up  nitro
//   S / Down (held)   brake       C                 camera      P           pause (again: continue)
#include <vector>

#include "bike/RaceStandings.h"
#include "platform/Behaviour.h"

namespace tb {

class InGameUIManager;
class NitrousIndicator;
class UIControl;

namespace ui {
class Button;
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace ui

// The race on screen, each frame: the bike's speed in km/h, its place in the race ("POS 3/6"),
// the way from the start to the finish along the top with a mark for the player and each rival,
// the nitro gauge (charges left, the burning one draining, the row gone with the last charge)
// and the speed streaks while nitro burns. It also keeps the place held for the result pages.
class RaceHud : public Behaviour {
  public:
    static constexpr float kKmhPerUnit = 3.6f;

    float startZ = 0.f, finishZ = 1.f;
    ui::Text* speedValue = nullptr;
    ui::Text* position = nullptr;
    ui::Image* progress = nullptr;  // filled up to the player's place on the way
    float trackWidth = 1.f;
    ui::RectTransform* playerMark = nullptr;
    std::vector<ui::RectTransform*> rivalMarks;
    ui::Image* nitroGauge = nullptr;
    ui::Text* nitroCount = nullptr;
    GameObject* nitroRow = nullptr;
    ui::RectTransform* statusPanel = nullptr;
    ui::CanvasGroup* streaks = nullptr;
    std::vector<ui::RectTransform*> streakLines;

    // "POS 3/6"
    static std::string PositionText(const RaceStanding& s);
    // The share of the way from start to finish at `z`, 0..1.
    float Progress(float z) const;

    void Update() override;

  private:
    void ShowSpeed(GameObject* bike, float dt);
    void ShowRace(GameObject* bike);
    void ShowNitro();
    void ShowStreaks(float dt);
    RaceStanding standing_;
    RaceStandings standings_;
    float shownSpeed_ = 0.f;
    float streakPhase_ = 0.f;
};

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

// Builds the HUD, overlays and pages and wires them into the controller and the HUD components;
// the race runs from the player's start to `finishZ` along the road.
void BuildLevelHud(InGameUIManager& controller, NitrousIndicator& nitro, UIControl& hud, float finishZ = 0.f);

}  // namespace tb
