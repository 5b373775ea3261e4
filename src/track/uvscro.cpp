/*
 * Advances both offsets each frame before looking for the renderer, so the scroll keeps its pace
 * while the renderer is missing, disabled or has no material at the chosen index.
 */
#include "track/uvscro.h"

#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/render/MeshRenderer.h"

namespace tb {

void uvscro::LateUpdate() {
    const float dt = Time::deltaTime();
    uvOffset += uvAnimationRate * dt;
    uvOffset2 += uvAnimationRate2 * dt;
    const MeshRenderer* r = GetComponent<MeshRenderer>();
    if (!r || !r->enabled() || materialIndex < 0) return;
    if (static_cast<size_t>(materialIndex) >= r->materials.size()) return;
    if (const MaterialPtr& m = r->materials[static_cast<size_t>(materialIndex)])
        m->SetTextureOffset(textureName, uvOffset);
}

}  // namespace tb
