#include "bike/RiderRig.h"

#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/render/MeshRenderer.h"

namespace tb {

GameObject* LastNamedContaining(GameObject* root, std::string_view text) {
    GameObject* found = root->name().find(text) != std::string::npos ? root : nullptr;
    for (Transform* child : root->transform()->children())
        if (GameObject* below = LastNamedContaining(child->gameObject(), text)) found = below;
    return found;
}

void PaintRider(MeshRenderer& biker, const MaterialPtr& outfit) {
    const MaterialPtr old = biker.sharedMaterial();
    static std::vector<MeshRenderer*> parts;  // kept between calls: a repaint allocates nothing
    parts.clear();
    biker.gameObject()->GetComponentsInChildren(parts, true);
    for (MeshRenderer* part : parts)
        if (part == &biker || (old && part->sharedMaterial() == old)) part->setSharedMaterial(outfit);
}

}  // namespace tb
