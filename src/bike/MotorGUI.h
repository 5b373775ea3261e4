#pragma once
// The wheel bike's tachometer in the bottom right corner: the dial, its needle turned by the
// motor's revolutions, the gear ("N", "R" in red, or the number in green) and the speed in km/h.
// It reads the MotorControl on its own object.
#include <string>

#include "platform/Math.h"
#include "platform/render/Texture.h"
#include "platform/ui/ScreenOverlay.h"

namespace tb {

class MotorGUI : public ScreenOverlay {
  public:
    TexturePtr arrow;       // the needle, pointing straight up
    TexturePtr tachoMeter;  // the dial
    gui::TextStyle GUISkin;
    int gearst = 0;
    float thisAngle = -150.f;

    static constexpr Vector4 kGearGreen{0, 1, 0, 1};
    static constexpr Vector4 kReverseRed{1, 0, 0, 1};
    static constexpr Vector4 kSpeedOrange{1, 0.92f, 0.016f, 1};

    // Degrees clockwise from straight up for a motor speed.
    static float NeedleAngle(float motorRPM);
    static std::string GearText(int gear, float speed);
    static Vector4 GearColor(int gear, float speed, const Vector4& neutral);
    // "87 KM/H": the whole km/h.
    static std::string SpeedText(float speed);

    void OnGUI() override;
};

}  // namespace tb
