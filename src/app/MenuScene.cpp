#include "app/MenuScene.h"

#include "platform/GameObject.h"

namespace tb {

void BuildMenuScene() {
    // The menu's pages arrive with the front end; the scene exists so the loader has a target.
    GameObject::Create("MenuRoot");
}

}  // namespace tb
