#include "bike/MotorGUI.h"

#include <cmath>

#include "bike/MotorControl.h"
#include "platform/GameObject.h"
#include "platform/Screen.h"

namespace tb {

float MotorGUI::NeedleAngle(float motorRPM) {
    return mathf::Clamp(motorRPM / 20.f - 175.f, -180.f, 90.f);
}

std::string MotorGUI::GearText(int gear, float speed) {
    if (gear > 0 && speed > 1.f) return std::to_string(gear);
    if (gear == 0 && speed > 1.f) return "R";
    return "N";
}

Vector4 MotorGUI::GearColor(int gear, float speed, const Vector4& neutral) {
    if (gear > 0 && speed > 1.f) return kGearGreen;
    if (gear == 0 && speed > 1.f) return kReverseRed;
    return neutral;
}

std::string MotorGUI::SpeedText(float speed) {
    return std::to_string(static_cast<long>(std::trunc(speed))) + " KM/H";
}

void MotorGUI::OnGUI() {
    const MotorControl* motor = GetComponent<MotorControl>();
    if (!motor) return;
    gearst = motor->currentGear;
    thisAngle = NeedleAngle(motor->motorRPM);
    const auto w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    gui::BeginGroup({w - 260.f, h - 260.f, 800.f, 600.f});
    if (tachoMeter) gui::DrawTexture({16, 16, 250, 250}, *tachoMeter);
    gui::RotateAroundPivot(thisAngle, {141, 141});
    if (arrow) gui::DrawTexture({16, 16, 250, 250}, *arrow);
    gui::ResetMatrix();

    gui::TextStyle gear = GUISkin;
    gear.color = GearColor(gearst, motor->speed, GUISkin.color);
    gear.size = GUISkin.size * 2.f;
    gui::Label({175, 175, 60, 44}, GearText(gearst, motor->speed), gear);
    gui::TextStyle kmh = GUISkin;
    kmh.color = kSpeedOrange;
    gui::Label({110, 120, 100, 30}, SpeedText(motor->speed), kmh);
    gui::EndGroup();
}

}  // namespace tb
