/*
 * Keeps the list of enabled mesh renderers that live() hands out, and manages each one's materials
 * and world bounds. OnEnable adds a renderer to the list; OnDisable and the destructor both take
 * it out, so no pointer to a destroyed one stays behind. setSharedMaterial() and material() share
 * ownsMaterial_, which tells whether the first material is a private copy.
 */
#include "platform/render/MeshRenderer.h"

#include <algorithm>

#include "platform/GameObject.h"

namespace tb {

namespace {
std::vector<MeshRenderer*>& Registry() {
    static std::vector<MeshRenderer*> r;
    return r;
}
void Unregister(MeshRenderer* m) {
    std::erase(Registry(), m);
}
}  // namespace

MeshRenderer::~MeshRenderer() {
    Unregister(this);
}

const std::vector<MeshRenderer*>& MeshRenderer::live() {
    return Registry();
}

void MeshRenderer::OnEnable() {
    // A second enable without a disable in between adds no duplicate entry.
    if (std::find(Registry().begin(), Registry().end(), this) == Registry().end()) Registry().push_back(this);
}

void MeshRenderer::OnDisable() {
    Unregister(this);
    // A renderer that is switched off is no longer seen; it reports nothing while off.
    visible_ = false;
    seenThisFrame_ = false;
}

void MeshRenderer::setSharedMaterial(MaterialPtr m) {
    if (materials.empty())
        materials.push_back(std::move(m));
    else
        materials.front() = std::move(m);
    // The new first material counts as shared, so the next material() call copies it before
    // handing it out.
    ownsMaterial_ = false;
}

MaterialPtr MeshRenderer::material() {
    if (materials.empty()) materials.push_back(std::make_shared<Material>());
    if (!ownsMaterial_) {
        materials.front() = std::make_shared<Material>(*materials.front());
        materials.front()->name += " (Instance)";
        ownsMaterial_ = true;
    }
    return materials.front();
}

MaterialPtr MeshRenderer::materialAt(int i) const {
    if (materials.empty()) return nullptr;
    // Out-of-range indices clamp: with two materials, -1 gives the first and 5 the second.
    const size_t k = std::min(static_cast<size_t>(std::max(i, 0)), materials.size() - 1);
    return materials[k];
}

Bounds MeshRenderer::worldBounds() const {
    if (!mesh) return {transform()->position(), Vector3(0)};
    const Bounds& b = mesh->bounds();
    const Matrix4& m = transform()->localToWorldMatrix();
    Bounds w;
    w.center = Vector3(m * Vector4(b.center, 1.f));
    // Extents of a transformed box: sum of the absolute columns times the local extents.
    for (int r = 0; r < 3; ++r)
        w.extents[r] = std::abs(m[0][r]) * b.extents.x + std::abs(m[1][r]) * b.extents.y +
                       std::abs(m[2][r]) * b.extents.z;
    return w;
}

}  // namespace tb
