/*
 * Restores the scene-wide ambient, fog and sky defaults, repeating the header's initial values, so
 * both must change together.
 */
#include "platform/render/RenderSettings.h"

namespace tb {

void RenderSettings::Reset() {
    ambientLight = {0.45f, 0.5f, 0.6f, 1};
    ambientGroundColor = {0.3f, 0.28f, 0.25f, 1};
    fog = false;
    fogMode = FogMode::Linear;
    fogColor = {0.7f, 0.8f, 0.9f, 1};
    fogStartDistance = 50.f;
    fogEndDistance = 600.f;
    fogDensity = 0.004f;
    skybox.reset();
}

}  // namespace tb
