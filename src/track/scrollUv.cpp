#include "track/scrollUv.h"

#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/render/MeshRenderer.h"

namespace tb {

void scrollUv::Start() {
    if (mat) return;
    // The shared material, not a private copy: a copy would fall out of the track's list of
    // world materials and stop bending with the rest of the world.
    if (const MeshRenderer* r = GetComponent<MeshRenderer>()) mat = r->sharedMaterial();
}

void scrollUv::LateUpdate() {
    uvOffset += uvAnimationRate * Time::deltaTime();
    if (mat) mat->SetTextureOffset(textureName, uvOffset);
}

}  // namespace tb
