#pragma once
// The player's settings beyond the sound switch: how the bike steers (tilt, on-screen buttons,
// keyboard or controller), the tilt's sensitivity and centre, the sound and music volumes, full
// screen and the frame-rate readout. Each is read from the settings store, with its default while
// the player has not changed it, and written only when the player changes it. Apply puts them all
// in force; every setter applies at once.
#include <string>

#include "platform/Input.h"

namespace tb {

class GameSettings {
  public:
    static constexpr float kMinSensitivity = 0.5f, kMaxSensitivity = 2.f;

    // The stored choice; Automatic while none is stored.
    static SteerSource controls();
    // What Automatic comes to on this device: the tilt with a sensor, the keyboard without.
    static SteerSource effectiveControls();
    static void SetControls(SteerSource s);
    static float tiltSensitivity();
    static void SetTiltSensitivity(float s);
    static float tiltCenter();
    // The sensor's present sideways reading becomes the centre: the way the player holds the
    // device now rides straight. Without a sensor nothing changes; returns whether it did.
    static bool CalibrateTilt();
    static float soundVolume();
    static void SetSoundVolume(float v);
    static float musicVolume();
    static void SetMusicVolume(float v);
    static bool fullScreen();
    static void SetFullScreen(bool on);
    static bool showFps();
    static void SetShowFps(bool on);

    static void Apply();

    // The stored text of a choice ("tilt", ...), and back (Automatic for anything else).
    static std::string ControlsKey(SteerSource s);
    static SteerSource ControlsFromKey(const std::string& key);
};

}  // namespace tb
