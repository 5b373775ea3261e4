#include "platform/Prefab.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

namespace tb {

GameObject* Prefab::Instantiate(const Vector3& position, std::optional<Quaternion> rotation,
                                Transform* parent) const {
    GameObject* g = Instantiate(parent);
    if (!g) return nullptr;
    // The copy is placed after its creation steps ran, as those may move parts of it locally.
    if (rotation) g->transform()->setRotation(*rotation);
    g->transform()->setPosition(position);
    return g;
}

GameObject* Prefab::Instantiate(Transform* parent) const {
    Engine* e = Engine::Current();
    if (!e || !build_) {
        log::Error("Instantiate of template '{}' failed: {}", name_, e ? "it is empty" : "no engine");
        return nullptr;
    }
    e->BeginConstruction();
    GameObject* root = GameObject::Create(name_, parent);
    Engine::Guard("template builder", name_, [&] { build_(*root); });
    e->EndConstruction();
    return root;
}

}  // namespace tb
