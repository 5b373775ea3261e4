#pragma once
// Helpers shared by the player's and the rivals' bikes: finding parts of a model by name and
// dressing a rider rig.
#include <string_view>

#include "platform/render/Material.h"

namespace tb {

class GameObject;
class MeshRenderer;

// The last object, in hierarchy order, whose name contains the text (the root included).
GameObject* LastNamedContaining(GameObject* root, std::string_view text);

// The rider is a rig of jointed parts rather than one skinned mesh: every part below `biker`
// that wears the same outfit takes the new one, so the whole rider changes together.
void PaintRider(MeshRenderer& biker, const MaterialPtr& outfit);

}  // namespace tb
