#pragma once
// Draws a mesh with one material per sub-mesh. Works with or without a renderer installed: the
// component only records what to draw; the renderer reads the live ones each frame.
#include <vector>

#include "platform/Component.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace tb {

class MeshRenderer : public Component {
  public:
    MeshRenderer() = default;
    MeshRenderer(MeshPtr m, MaterialPtr mat) : mesh(std::move(m)) { materials.push_back(std::move(mat)); }
    MeshRenderer(MeshPtr m, MaterialList mats) : mesh(std::move(m)), materials(std::move(mats)) {}
    MeshRenderer(MeshPtr m, const std::vector<MaterialPtr>& mats)
        : mesh(std::move(m)), materials(mats.begin(), mats.end()) {}
    ~MeshRenderer() override;

    MeshPtr mesh;
    MaterialList materials;  // shared; the last one repeats for extra sub-meshes

    MaterialPtr sharedMaterial() const { return materials.empty() ? nullptr : materials.front(); }
    void setSharedMaterial(MaterialPtr m);
    // This renderer's own copy of its first material, made on first use (then no longer shared).
    MaterialPtr material();
    MaterialPtr materialAt(int subMesh) const;

    // True while the last rendered frame showed it in at least one camera.
    bool isVisible() const { return visible_; }

    // World-space bounds of the mesh, from the transform.
    Bounds worldBounds() const;

    static const std::vector<MeshRenderer*>& live();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class Renderer;
    bool ownsMaterial_ = false;
    bool visible_ = false;
    bool seenThisFrame_ = false;
};

}  // namespace tb
