#pragma once
// The pictures of the wheel bike's screen gauges, painted in code in the game's colours: the
// tachometer's dial and needle and the power-shift bar. Each is made once and shared.
//
// The dial and the needle are the same square size and turn about the same centre. The needle
// picture points straight up; turned clockwise by (revolutions / 20 - 175) degrees it points at
// those revolutions on the dial, whose scale runs from 0 near six o'clock, clockwise over the
// top, to 5500 just past three o'clock (red from 4500).
#include "platform/render/Texture.h"

namespace tb::models {

inline constexpr int kGaugeSize = 256;

TexturePtr TachometerDial();
TexturePtr TachometerNeedle();
TexturePtr PowerShiftBar();

// Where the needle turned by `degrees` (clockwise from straight up) points, as a unit vector
// in picture pixels (y down).
Vector2 GaugeDirection(float degrees);

}  // namespace tb::models
