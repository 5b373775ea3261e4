/*
 * Remembers the intensity even without a lamp; a lamp is coloured by v / kFull.
 */
#include "bike/BrakeLight.h"

#include "content/MotorBikeModel.h"
#include "platform/render/MeshRenderer.h"

namespace tb {

void BrakeLight::setIntensity(float v) {
    intensity_ = v;
    if (lamp) lamp->material()->setColor(models::BrakeLampColor(v / kFull));
}

}  // namespace tb
