#pragma once
// Basic shapes and the shared materials that code-built models are drawn with, in one low-poly,
// flat-shaded style. Models made of several shapes are built with a MeshBuilder; objects that
// show them carry MeshRenderers. Shared materials are registered, so the world bend (the
// "_QOffset" vector) reaches every one of them at once.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace tb {

class GameObject;
class Transform;

namespace models {

// --- materials --------------------------------------------------------------------------
// The vertex-coloured lit material shared by every model that carries its colours in its
// vertices.
MaterialPtr WorldMaterial();
// Glowing vertex colours that ignore light.
MaterialPtr GlowMaterial();
// Adds a shared material to the ones the world bend reaches; returns it.
MaterialPtr RegisterBendingMaterial(MaterialPtr material);
// Every registered material (in the order they were made), the particles' and the 3D text's:
// what the world bend writes "_QOffset" on.
std::vector<MaterialPtr> BendingMaterials();
void SetWorldBend(const Vector4& qOffset);

// --- basic meshes (unit sized unless given) ------------------------------------------------
MeshPtr Box(const Vector3& size = {1, 1, 1}, const Vector4& color = {1, 1, 1, 1});
MeshPtr RoundedBox(const Vector3& size = {1, 1, 1}, float bevel = 0.15f, const Vector4& color = {1, 1, 1, 1});
MeshPtr Cylinder(float radius = 0.5f, float height = 1.f, int sides = 10,
                 const Vector4& color = {1, 1, 1, 1});
MeshPtr Cone(float radius = 0.5f, float height = 1.f, int sides = 10, const Vector4& color = {1, 1, 1, 1});
MeshPtr Plane(float sizeX = 10.f, float sizeZ = 10.f, const Vector4& color = {1, 1, 1, 1});

// A mesh built once per key and shared by every later caller with the same key.
MeshPtr SharedMesh(std::string_view key, const std::function<MeshPtr()>& build);

// --- objects -----------------------------------------------------------------------------
// One object showing a mesh with materials (one per sub-mesh).
GameObject* CreateModel(const std::string& name, MeshPtr mesh, MaterialList materials,
                        Transform* parent = nullptr);

}  // namespace models
}  // namespace tb
