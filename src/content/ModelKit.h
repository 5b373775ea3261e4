#pragma once
// What the game's model builders share: the palette every model is painted from, so the world
// reads as one set, and small helpers for placing parts. For the model files only.
#include <cstdint>
#include <string>

#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/render/Mesh.h"

namespace tb::models {

inline constexpr float kPi = 3.14159265f;

constexpr Vector4 Hex(uint32_t rgb, float a = 1.f) {
    return {static_cast<float>((rgb >> 16) & 255) / 255.f, static_cast<float>((rgb >> 8) & 255) / 255.f,
            static_cast<float>(rgb & 255) / 255.f, a};
}

// Colours shared by every model so the world reads as one palette.
inline constexpr Vector4 kWhite = Hex(0xffffff), kBlack = Hex(0x1c1c22), kTyre = Hex(0x232327),
                         kChrome = Hex(0xc9ced6), kSteel = Hex(0x6d7480), kGlass = Hex(0x2b3d5c),
                         kHeadlight = Hex(0xfff3c4), kTail = Hex(0xff3030), kSkin = Hex(0xe0ac83),
                         kAsphalt = Hex(0x3a3d45), kLine = Hex(0xf2f2ea), kYellow = Hex(0xf5c32c),
                         kGrass = Hex(0x5c9e45), kKerbRed = Hex(0xd8372b), kSidewalk = Hex(0xa7a39a),
                         kGold = Hex(0xf4c430);

inline Matrix4 At(const Vector3& p, const Vector3& euler = {0, 0, 0}, const Vector3& scale = {1, 1, 1}) {
    return glm::translate(Matrix4(1.f), p) * glm::mat4_cast(EulerToQuaternion(euler)) *
           glm::scale(Matrix4(1.f), scale);
}

// An empty child at a local position (a joint, a mount point).
inline GameObject* Part(const std::string& name, Transform* parent, const Vector3& localPos) {
    GameObject* g = GameObject::Create(name, parent);
    g->transform()->setLocalPosition(localPos);
    return g;
}

// A tyre with rim, hub and five spokes around centre `c`, axle along x (bikes and traffic).
void AddWheel(MeshBuilder& b, const Vector3& c, float r, float w);

// The inactive nitro flame "NitroEffect" (particles streaming backwards) at a point of a bike.
GameObject* AddNitroFlame(Transform* parent, const Vector3& at);

}  // namespace tb::models
