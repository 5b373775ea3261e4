#pragma once
// What the track's scenery is built with: colours, a generator of its own, faces and strips cut
// short for the world bend, the look of a theme, the materials everything is drawn with, meshes
// made once per process, and long meshes cut into lengths for culling. For the scenery files.
#include <array>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "track/SceneryAssembler.h"

namespace tb {
class GameObject;
class Transform;
}  // namespace tb

namespace tb::track::scenery {

inline constexpr float kSeg = 20.f;  // the bend moves vertices, so long faces are cut into short ones
inline constexpr float kKerb = 2.4f;
inline constexpr float kGroundEdge = 520.f;

inline Vector4 Rgb(float r, float g, float b, float a = 1.f) {
    return {r, g, b, a};
}
inline Vector4 Shade(const Vector4& c, float k) {
    return {c.x * k, c.y * k, c.z * k, c.w};
}

// Scenery is laid out with its own generator, so the game's seeded draws (bends, spawns) are
// the same whatever the scenery looks like.
class Rng {
  public:
    explicit Rng(uint32_t seed) : g_(seed) {}
    float operator()(float a, float b) { return std::uniform_real_distribution<float>(a, b)(g_); }
    int Int(int a, int bInclusive) { return std::uniform_int_distribution<int>(a, bInclusive)(g_); }
    bool Chance(float p) { return (*this)(0.f, 1.f) < p; }
    template <typename T, size_t N>
    const T& Pick(const std::array<T, N>& a) {
        return a[static_cast<size_t>(Int(0, N - 1))];
    }

  private:
    std::mt19937 g_;
};

// A flat face whose corners are given in order around it; it is turned to look along `outward`.
void Face(MeshBuilder& b, Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, const Vector3& outward,
          const Vector4& c);
// Horizontal strip facing up, from x0 to x1 and z0 to z1.
void Ground(MeshBuilder& b, float x0, float x1, float z0, float z1, float y, const Vector4& c);
// Long boxes (rails, kerbs, walls) cut into short lengths for the bend.
void LongBox(MeshBuilder& b, float x, float y, float z0, float z1, const Vector3& section, const Vector4& c);

// The colours of one theme's road, ground, sky and fog.
struct Look {
    const char* name;
    Vector4 asphalt, edgeLine, centreLine, kerbA, kerbB, shoulder, ground, groundFar;
    float shoulderWidth, shoulderHeight;
    Vector4 skyTop, skyHorizon, skyBottom, fog;
};

// What the themes' content is drawn with. All share the track's vertex-coloured world material;
// textured surfaces have their own.
struct Mats {
    MaterialPtr world;                 // vertex colours, lit, bent: the reference of the bend
    MaterialPtr banner;                // chequered finish banners
    MaterialPtr water;                 // scrolling ripples
    MaterialPtr screen;                // scrolling billboard pictures
    MaterialPtr backdrop;              // far silhouettes
    std::vector<MaterialPtr> screens;  // one copy of `screen` per billboard
};

// The geometry comes out the same for every build (fixed seeds), so it is made once per process
// and shared by every later level scene.
MeshPtr Once(const std::string& key, const std::function<MeshPtr()>& make);

// Long meshes are cut into lengths so that culling drops what is behind the camera or past its
// far plane instead of pushing it through the vertex stage. Triangles go by their centre.
inline constexpr int kChunks = 4;
inline constexpr float kChunkLength = kPieceLength / kChunks;
using Chunks = std::array<MeshPtr, kChunks>;
Chunks SplitAlongZ(const MeshPtr& whole);
Chunks OnceChunked(const std::string& key, const std::function<MeshPtr()>& make);

GameObject* Model(const std::string& name, MeshPtr mesh, std::vector<MaterialPtr> mats, Transform* parent,
                  const Vector3& localPos);
// One object per length, named name0..name3, each marked as static scenery.
void ChunkModels(const std::string& name, const Chunks& chunks, const MaterialPtr& mat, Transform* parent);

}  // namespace tb::track::scenery
