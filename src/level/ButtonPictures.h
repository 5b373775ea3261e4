#pragma once
// The two pictures of a 3D button (entry 0 normal, entry 1 pressed) and how a button shows one:
// the picture goes on its renderer's own material, so buttons that share a look change alone.
#include <array>

#include "platform/Component.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"

namespace tb {

using PicturePair = std::array<TexturePtr, 2>;

inline void ShowPicture(MeshRenderer* renderer, const PicturePair& pictures, int index) {
    if (!renderer || index < 0 || index > 1 || !pictures[static_cast<size_t>(index)]) return;
    const MaterialPtr m = renderer->material();
    if (m->mainTexture() != pictures[static_cast<size_t>(index)])
        m->setMainTexture(pictures[static_cast<size_t>(index)]);
}

// The picture a button shows now: 0 normal, 1 pressed, -1 none of the two.
inline int ShownPicture(const MeshRenderer* renderer, const PicturePair& pictures) {
    if (!renderer || renderer->materials.empty() || !renderer->materials.front()) return -1;
    const TexturePtr t = renderer->materials.front()->mainTexture();
    if (t && t == pictures[0]) return 0;
    if (t && t == pictures[1]) return 1;
    return -1;
}

// A 3D button's look: its two pictures on its face's renderer.
class ButtonFace : public Component {
  public:
    PicturePair pictures;
    MeshRenderer* face = nullptr;
    void Show(int index) { ShowPicture(face, pictures, index); }
    int shown() const { return ShownPicture(face, pictures); }
};

}  // namespace tb
