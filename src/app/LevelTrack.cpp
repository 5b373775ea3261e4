/*
 * Builds the scenery, road and finish objects of each theme and hands them to one LoopManager.
 * BuildThemes makes fresh materials, then BuildTheme fills a switched-off root with a pool of road
 * pieces, a show bike, a backdrop and two finishes. Shapes are drawn into a MeshBuilder from fixed
 * seeds, cached for the life of the process, and the long ones are cut along z for culling.
 * Materials travel in one Mats object, which also gathers the billboard copies, so the loop's
 * material lists are filled after the themes are built. Callers can later add materials or
 * retarget the backdrops.
 */
#include "app/LevelTrack.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <random>

#include "content/Models.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Texture.h"
#include "track/BikeAnimations.h"
#include "track/CheckTrigger.h"
#include "track/LoopManager.h"
#include "track/Rotate.h"
#include "track/Themes.h"
#include "track/Trackpiece.h"
#include "track/rockRotate.h"
#include "track/scrollUv.h"
#include "track/sideStaticObjects.h"
#include "track/skyFollow.h"
#include "track/uvscro.h"

namespace tb::track {

namespace {

constexpr float kSeg = 20.f;  // the bend moves vertices, so long faces are cut into short ones
// Width of the kerb. The shoulder starts where it ends, at kRoadHalfWidth + 2.4 on either side.
constexpr float kKerb = 2.4f;
// The far ground strips end this far from the centre line, left and right.
constexpr float kGroundEdge = 520.f;
constexpr int kVehiclePaintsToWarm = 16;  // more than the traffic palette holds; it wraps
constexpr int kLooseProps = 6;            // rocks or trees per piece with a rockRotate of their own

Vector4 Rgb(float r, float g, float b, float a = 1.f) {
    return {r, g, b, a};
}
// Scales the colour and leaves alpha alone. Factors above 1 brighten, and nothing here clamps the
// result.
Vector4 Shade(const Vector4& c, float k) {
    return {c.x * k, c.y * k, c.z * k, c.w};
}

// Scenery is laid out with its own generator, so the game's seeded draws (bends, spawns) are
// the same whatever the scenery looks like.
class Rng {
  public:
    // The seed and the order of the draws together fix a layout. One extra draw, or two swapped
    // ones, moves whatever is drawn afterwards from the same generator.
    explicit Rng(uint32_t seed) : g_(seed) {}
    float operator()(float a, float b) { return std::uniform_real_distribution<float>(a, b)(g_); }
    int Int(int a, int bInclusive) { return std::uniform_int_distribution<int>(a, bInclusive)(g_); }
    // Takes one draw whatever `p` is, so changing a probability does not by itself shift the
    // numbers that follow.
    bool Chance(float p) { return (*this)(0.f, 1.f) < p; }
    template <typename T, size_t N>
    const T& Pick(const std::array<T, N>& a) {
        // Int includes its upper bound, hence N - 1. The array must not be empty.
        return a[static_cast<size_t>(Int(0, N - 1))];
    }

  private:
    std::mt19937 g_;
};

// A flat face whose corners are given in order around it; it is turned to look along `outward`.
void Face(MeshBuilder& b, Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, const Vector3& outward,
          const Vector4& c) {
    // Swapping p1 and p3 reverses the winding and keeps the same outline. Callers rely on it when
    // they mirror with s = -1: Ground then gets x0 greater than x1, the cross product points down,
    // and the swap turns the strip face up again.
    if (glm::dot(glm::cross(p1 - p0, p2 - p0), outward) < 0) std::swap(p1, p3);
    b.Quad(p0, p1, p2, p3, c);
}
// Horizontal strip facing up, from x0 to x1 and z0 to z1.
void Ground(MeshBuilder& b, float x0, float x1, float z0, float z1, float y, const Vector4& c) {
    Face(b, {x0, y, z0}, {x0, y, z1}, {x1, y, z1}, {x1, y, z0}, {0, 1, 0}, c);
}
// Long boxes (rails, kerbs, walls) cut into short lengths for the bend.
void LongBox(MeshBuilder& b, float x, float y, float z0, float z1, const Vector3& section, const Vector4& c) {
    // The 0.01 margin stops rounding from adding a sliver at the end. From 0 to 50 this gives
    // boxes 0-20, 20-40 and 40-50. The z of `section` is ignored, so callers pass 0.
    for (float z = z0; z < z1 - 0.01f; z += kSeg) {
        const float e = std::min(z + kSeg, z1);
        b.Box({x, y, (z + e) * 0.5f}, {section.x, section.y, e - z}, c);
    }
}

// The colours and verge sizes of one theme. The table below fills it by position, so a field added
// in the middle needs a value at the same place in each row.
struct Look {
    const char* name;
    Vector4 asphalt, edgeLine, centreLine, kerbA, kerbB, shoulder, ground, groundFar;
    float shoulderWidth, shoulderHeight;
    Vector4 skyTop, skyHorizon, skyBottom, fog;
};

// The row number is the theme number used throughout: 0 city, 1 desert, 2 country. Scenery, props,
// sign spots and backdrops branch on these numbers, so reordering rows would mix one theme's
// colours with another's shapes.
const std::array<Look, kThemeCount> kLooks = {{
    {"City", Rgb(0.23f, 0.24f, 0.27f), Rgb(0.92f, 0.92f, 0.9f), Rgb(0.95f, 0.95f, 0.93f),
     Rgb(0.82f, 0.16f, 0.14f), Rgb(0.93f, 0.93f, 0.93f), Rgb(0.62f, 0.6f, 0.58f), Rgb(0.36f, 0.36f, 0.38f),
     Rgb(0.3f, 0.31f, 0.34f), 12.f, 0.35f, Rgb(0.09f, 0.11f, 0.3f), Rgb(0.93f, 0.58f, 0.45f),
     Rgb(0.2f, 0.2f, 0.26f), Rgb(0.6f, 0.47f, 0.5f)},
    {"Desert", Rgb(0.3f, 0.28f, 0.27f), Rgb(0.95f, 0.93f, 0.86f), Rgb(0.98f, 0.78f, 0.15f),
     Rgb(0.85f, 0.33f, 0.12f), Rgb(0.95f, 0.9f, 0.8f), Rgb(0.72f, 0.58f, 0.42f), Rgb(0.88f, 0.7f, 0.47f),
     Rgb(0.84f, 0.63f, 0.42f), 6.f, 0.05f, Rgb(0.23f, 0.47f, 0.85f), Rgb(0.99f, 0.84f, 0.62f),
     Rgb(0.82f, 0.62f, 0.42f), Rgb(0.96f, 0.8f, 0.62f)},
    {"Country", Rgb(0.26f, 0.27f, 0.29f), Rgb(0.95f, 0.95f, 0.95f), Rgb(0.98f, 0.85f, 0.2f),
     Rgb(0.2f, 0.42f, 0.85f), Rgb(0.95f, 0.95f, 0.95f), Rgb(0.55f, 0.5f, 0.4f), Rgb(0.36f, 0.62f, 0.27f),
     Rgb(0.3f, 0.55f, 0.25f), 5.f, 0.05f, Rgb(0.2f, 0.45f, 0.9f), Rgb(0.76f, 0.88f, 0.98f),
     Rgb(0.38f, 0.55f, 0.33f), Rgb(0.74f, 0.85f, 0.93f)},
}};

// The glowing accent of each theme (signs, podium trim).
const std::array<Vector4, kThemeCount> kStripes = {Rgb(0.3f, 0.9f, 1.f), Rgb(1.f, 0.55f, 0.1f),
                                                   Rgb(1.f, 0.95f, 0.4f)};

// What one theme's content is drawn with. All share the track's vertex-coloured world material;
// textured surfaces have their own.
struct Mats {
    MaterialPtr world;                 // vertex colours, lit, bent: the reference of the bend
    MaterialPtr banner;                // chequered finish banners
    MaterialPtr water;                 // scrolling ripples
    MaterialPtr screen;                // scrolling billboard pictures
    MaterialPtr backdrop;              // far silhouettes
    // AddPieceProps appends to this while the pieces are being built. BuildThemes therefore reads
    // it after the last theme is done, or some screens would be left out of the loop's lists.
    std::vector<MaterialPtr> screens;  // one copy of `screen` per billboard
};

// The geometry comes out the same for every build (fixed seeds), so it is made once per process
// and shared by every later level scene.
MeshPtr Once(const std::string& key, const std::function<MeshPtr()>& make) {
    // The key has to name everything the mesh depends on: a second call with a known key returns
    // the first mesh and never runs `make`. The result is shared, so altering it alters each
    // object that shows it. Nothing locks the map, so calls belong on one thread.
    static std::map<std::string, MeshPtr> cache;
    MeshPtr& m = cache[key];
    if (!m) m = make();
    return m;
}

// Long meshes are cut into lengths so that culling drops what is behind the camera or past its
// far plane instead of pushing it through the vertex stage. Triangles go by their centre.
constexpr int kChunks = 4;
constexpr float kChunkLength = kPieceLength / kChunks;

using Chunks = std::array<MeshPtr, kChunks>;

// Each triangle goes whole into one length and brings its own three vertices, so no index
// remapping is needed, at the price of repeated vertices. Sub-mesh boundaries are not carried
// over; the road, scenery and river meshes passed in have none.
Chunks SplitAlongZ(const MeshPtr& whole) {
    Chunks out;
    for (int k = 0; k < kChunks; ++k) {
        out[static_cast<size_t>(k)] = std::make_shared<Mesh>();
        out[static_cast<size_t>(k)]->name = whole->name + " " + std::to_string(k);
    }
    const auto& v = whole->vertices;
    const auto& idx = whole->indices;
    // Written as t + 2 < size so that an empty index list does not wrap below zero, and an
    // incomplete last triangle is dropped.
    for (size_t t = 0; t + 2 < idx.size(); t += 3) {
        const float zc = (v[idx[t]].position.z + v[idx[t + 1]].position.z + v[idx[t + 2]].position.z) / 3.f;
        // Adding kPieceBack makes the piece's back end zero before dividing. The clamp catches
        // shapes that hang over the ends: a centre just behind the piece gives -1 and goes to
        // length 0, one exactly at the far end gives 4 and goes to length 3.
        const int k =
            std::clamp(static_cast<int>(std::floor((zc + kPieceBack) / kChunkLength)), 0, kChunks - 1);
        Mesh& m = *out[static_cast<size_t>(k)];
        for (int j = 0; j < 3; ++j) {
            m.indices.push_back(static_cast<uint32_t>(m.vertices.size()));
            m.vertices.push_back(v[idx[t + static_cast<size_t>(j)]]);
        }
    }
    // The vertices were pushed in directly, so the bounds have to be worked out here before
    // culling can use them. A triangle that straddles a cut stays whole, so neighbouring bounds
    // may overlap a little.
    for (const MeshPtr& m : out) m->RecalculateBounds();
    return out;
}

Chunks OnceChunked(const std::string& key, const std::function<MeshPtr()>& make) {
    static std::map<std::string, Chunks> cache;
    Chunks& c = cache[key];
    // Testing the first entry is enough, because SplitAlongZ creates a mesh for each length, even
    // one that ends up empty. The returned array is a copy, but its pointers lead to the same
    // shared meshes.
    if (!c[0]) c = SplitAlongZ(make());
    return c;
}

void ChunkModels(const std::string& name, const Chunks& chunks, const MaterialPtr& mat, Transform* parent);

// --- the road -----------------------------------------------------------------------------

MeshPtr RoadMesh(const Look& L, int theme) {
    // The surfaces are stacked in small height steps so that they do not flicker through each
    // other: ground at -0.05, asphalt at 0, painted lines at 0.03, kerb tops at 0.6.
    MeshBuilder b;
    const float hw = kRoadHalfWidth;
    // Rounded down, so kPieceLength should stay a multiple of kSeg; a remainder would leave a gap
    // at the end of the piece.
    const int n = static_cast<int>(kPieceLength / kSeg);
    for (int i = 0; i < n; ++i) {
        const float z0 = -kPieceBack + kSeg * static_cast<float>(i), z1 = z0 + kSeg;
        Ground(b, -hw, hw, z0, z1, 0, (i % 2) ? L.asphalt : Shade(L.asphalt, 0.93f));
        for (float s : {-1.f, 1.f}) {
            // Everything from here on is laid out for the right side and mirrored by `s`; Face
            // corrects the winding on the left.
            Ground(b, s * (hw - 1.6f), s * (hw - 0.8f), z0, z1, 0.03f, L.edgeLine);
            // Dashed lane lines: 12 painted, 28 open.
            if (i % 2 == 0)
                Ground(b, s * kLaneWidth - 0.4f, s * kLaneWidth + 0.4f, z0 + 2, z0 + 14, 0.03f, L.edgeLine);
            // Drawn for both signs, this makes a double centre line: two stripes 0.6 wide with a
            // gap of 0.6 between them.
            Ground(b, s * 0.3f, s * 0.9f, z0, z1, 0.03f, L.centreLine);
            // Kerb blocks alternate colour every half segment; only their top and the face towards
            // the road can ever be seen.
            for (int k = 0; k < 2; ++k) {
                const float kz0 = z0 + kSeg * 0.5f * static_cast<float>(k), kz1 = kz0 + kSeg * 0.5f;
                // i * 2 is even, so the colour follows k alone: the first ten units of a segment
                // are kerbB and the next ten kerbA. The pattern therefore carries on unbroken from
                // one segment to the next.
                const Vector4& c = ((i * 2 + k) % 2) ? L.kerbA : L.kerbB;
                Ground(b, s * hw, s * (hw + kKerb), kz0, kz1, 0.6f, c);
                const float x = s * hw;
                Face(b, {x, 0, kz0}, {x, 0, kz1}, {x, 0.6f, kz1}, {x, 0.6f, kz0}, {-s, 0, 0},
                     Shade(c, 0.85f));
            }
            // Across the road, `a` is the kerb's outer edge, `c` the shoulder's outer edge and
            // `mid` the place where near ground gives way to far ground. In the city the shoulder
            // runs from hw + 2.4 to hw + 14.4.
            const float a = hw + kKerb, c = a + L.shoulderWidth, mid = 150.f;
            Ground(b, s * a, s * c, z0, z1, L.shoulderHeight, L.shoulder);
            // The tint changes every three segments, 60 units: segments 0-2 are slightly darker,
            // 3-5 plain, and so on, which lets the rider see the ground moving past.
            const Vector4 g = ((i / 3) % 2) ? L.ground : Shade(L.ground, 0.95f);
            Ground(b, s * c, s * mid, z0, z1, -0.05f, g);
            Ground(b, s * mid, s * kGroundEdge, z0, z1, -0.05f, L.groundFar);
        }
    }
    return b.Build(std::string("road ") + kLooks[static_cast<size_t>(theme)].name);
}

// --- props baked into the scenery ---------------------------------------------------

// A boulder of one of three shapes, standing on the ground at `at`.
void RockInto(MeshBuilder& b, int variant, const Matrix4& at) {
    static const std::array<Vector4, 3> col = {Rgb(0.66f, 0.42f, 0.3f), Rgb(0.55f, 0.45f, 0.38f),
                                               Rgb(0.74f, 0.5f, 0.34f)};
    static const std::array<Vector3, 3> scale = {Vector3(9, 5, 7), Vector3(5, 7, 5), Vector3(12, 4, 9)};
    // The modulo keeps a larger variant number inside the two tables.
    const size_t v = static_cast<size_t>(variant) % 3;
    // The unit sphere is scaled first, then lifted by 0.6 of its half height, then placed by `at`,
    // so the boulder sits partly in the ground. Variant 0 has half height 5: its centre is at 3,
    // its top at 8 and its underside at -2.
    b.SetTransform(at * glm::scale(glm::translate(Matrix4(1.f), {0, scale[v].y * 0.6f, 0}), scale[v]));
    b.Sphere({0, 0, 0}, 1.f, 3, 5 + static_cast<int>(v), col[v]);
    // A second, smaller lump at 0.45 of the size leans against the first, so the outline is not a
    // plain ellipsoid.
    b.SetTransform(at * glm::scale(glm::translate(Matrix4(1.f), {scale[v].x * 0.6f, scale[v].y * 0.3f, 1.f}),
                                   scale[v] * 0.45f));
    b.Sphere({0, 0, 0}, 1.f, 3, 5, Shade(col[v], 0.9f));
    // The builder keeps its transform between shapes. Without the reset, whatever is drawn next,
    // such as the sign poles, would be placed relative to this rock.
    b.ResetTransform();
}

// Where a baked prop stands: a random heading in whole tens of degrees, like rockRotate gives.
Matrix4 PropAt(Rng& r, float x, float z, float scale) {
    // 0 to 35 gives 36 headings from 0 to 350 degrees; 36 would repeat heading 0.
    const float heading = glm::radians(10.f * static_cast<float>(r.Int(0, 35)));
    // Applied to a point from the right: scale, then turn, then move. The position is thus neither
    // scaled nor turned, and a prop's foot stays at ground level at any size.
    return glm::scale(glm::rotate(glm::translate(Matrix4(1.f), {x, 0, z}), heading, {0, 1, 0}),
                      {scale, scale, scale});
}

void TreeInto(MeshBuilder& b, int variant, const Matrix4& at) {
    b.SetTransform(at);
    const Vector4 bark = Rgb(0.42f, 0.3f, 0.2f);
    // Even variants are pines, odd ones leafy trees. TreeMesh names its meshes by the same test.
    if (variant % 2 == 0) {  // pine
        b.Cylinder({0, 3.f, 0}, 1.1f, 0.9f, 6.f, 6, bark, true, 1);
        const Vector4 needles = Rgb(0.16f, 0.4f, 0.22f);
        // The three cones overlap so that no trunk shows between them: they span 4.5 to 17.5, 12.5
        // to 23.5 and 20 to 28, and the lowest one hides the trunk's top at 6.
        b.Cylinder({0, 11.f, 0}, 8.f, 0.f, 13.f, 7, needles, true, 1);
        b.Cylinder({0, 18.f, 0}, 6.f, 0.f, 11.f, 7, Shade(needles, 1.1f), true, 1);
        b.Cylinder({0, 24.f, 0}, 4.f, 0.f, 8.f, 7, Shade(needles, 1.2f), true, 1);
    } else {  // round leafy tree
        b.Cylinder({0, 5.f, 0}, 1.3f, 1.f, 10.f, 6, bark, true, 1);
        b.Sphere({0, 15.f, 0}, 7.5f, 4, 7, Rgb(0.3f, 0.55f, 0.2f));
        b.Sphere({3.f, 12.f, 2.f}, 4.5f, 3, 6, Rgb(0.35f, 0.6f, 0.22f));
    }
    b.ResetTransform();
}

// The spinning signs stand every 500 units, sides alternating; their poles are part of the
// baked scenery, the signs themselves are objects of their own so they can turn.
constexpr int kSignsPerPiece = 4;
// Height of the sign's centre. The poles end at 30 and the sign box is 7 high, so 30 + 3.5 rests
// it exactly on top; change the three together.
constexpr float kSignHeight = 33.5f;
// The one source for where a sign stands, used for the baked pole and for the turning sign, which
// keeps them in line. k = 0 is on the left 250 units from the piece's back end, k = 1 on the right
// at 750. The city's signs stand closer in: a box 10 wide sweeps a radius of about 7.1 as it
// turns, so from 40 it reaches 47.1 and clears the building fronts at 48.
Vector3 SignSpot(int theme, int k) {
    const float s = (k % 2) ? 1.f : -1.f;
    return {s * (theme == 0 ? 40.f : 44.f), 0, -kPieceBack + 250.f + 500.f * static_cast<float>(k)};
}
void SignPoles(MeshBuilder& b, int theme) {
    for (int k = 0; k < kSignsPerPiece; ++k) {
        const Vector3 p = SignSpot(theme, k);
        b.Box({p.x, 15.f, p.z}, {1.2f, 30.f, 1.2f}, Rgb(0.3f, 0.3f, 0.33f));
    }
}

// --- city ---------------------------------------------------------------------------------

// A block with ribbon windows on the faces a rider sees (towards the road and towards -z).
void Building(MeshBuilder& b, Rng& r, float xNear, float side, float z0, float w, float d, float h,
              bool frontWindows, float floorHeight) {
    static const std::array<Vector4, 7> facades = {
        Rgb(0.55f, 0.56f, 0.6f), Rgb(0.42f, 0.47f, 0.56f), Rgb(0.62f, 0.52f, 0.44f), Rgb(0.35f, 0.38f, 0.45f),
        Rgb(0.7f, 0.68f, 0.62f), Rgb(0.47f, 0.36f, 0.34f), Rgb(0.3f, 0.42f, 0.48f)};
    const Vector4 facade = r.Pick(facades);
    // `xNear` is the distance from the centre line to the wall facing the road, and depth grows
    // away from it. With xNear 48, d 30 and side -1 the centre is at -63 and the block covers -78
    // to -48.
    const float xc = side * (xNear + d * 0.5f), zc = z0 + w * 0.5f;
    b.Box({xc, h * 0.5f, zc}, {d, h, w}, facade);
    b.Box({xc, h + 1.5f, zc}, {d * 0.5f, 3.f, w * 0.4f}, Shade(facade, 0.75f));
    // The mast's height range, h + 1.5 to h + 10.5, starts inside the roof block, so it does not
    // seem to float.
    if (r.Chance(0.3f)) b.Box({xc, h + 6.f, zc + w * 0.2f}, {1.f, 9.f, 1.f}, Rgb(0.3f, 0.3f, 0.3f));
    const Vector4 litGlass = Rgb(1.f, 0.82f, 0.48f), darkGlass = Rgb(0.16f, 0.2f, 0.3f);
    // The 0.15 gap keeps the window bands from flickering against the wall behind them.
    const float roadFace = side * xNear - side * 0.15f;  // just in front of the face towards the road
    const float frontFace = z0 - 0.15f;
    // The test leaves a strip of wall above the top band. With h = 36 and floors of 7, bands start
    // at 7, 14, 21 and 28; 35 is refused because 35 + 4 passes the roof.
    for (float y = 7.f; y + 4.f < h; y += floorHeight) {
        const bool lit = r.Chance(0.4f);
        // Emission stays set on the builder until it is changed, so it is chosen anew for each
        // band. A whole floor is lit or dark together.
        b.SetEmission(lit ? 1.f : 0.f);
        const Vector4& g = lit ? litGlass : darkGlass;
        const float y0 = y, y1 = y + 2.6f;
        Face(b, {roadFace, y0, z0 + 2}, {roadFace, y0, z0 + w - 2}, {roadFace, y1, z0 + w - 2},
             {roadFace, y1, z0 + 2}, {-side, 0, 0}, g);
        if (!frontWindows) continue;
        const float xa = side * (xNear + 2), xb = side * (xNear + d - 2);
        Face(b, {xa, y0, frontFace}, {xb, y0, frontFace}, {xb, y1, frontFace}, {xa, y1, frontFace},
             {0, 0, -1}, g);
    }
    // Without this, a building whose last band was lit would make the walls of the next one glow.
    b.SetEmission(0);
}

// `side` is the sign of the side the lamp stands on. The arm reaches six units back towards the
// road: from a pole at 36 it ends at 30, with the lamp hanging just below it.
void StreetLamp(MeshBuilder& b, float x, float z, float side) {
    const Vector4 pole = Rgb(0.25f, 0.27f, 0.3f);
    b.Box({x, 11.f, z}, {0.8f, 22.f, 0.8f}, pole);
    b.Box({x - side * 3.f, 22.f, z}, {6.f, 0.6f, 0.6f}, pole);
    b.SetEmission(1.f);
    b.Box({x - side * 5.5f, 21.4f, z}, {2.4f, 0.6f, 1.2f}, Rgb(1.f, 0.92f, 0.65f));
    b.SetEmission(0);
}

MeshPtr CityScenery(Rng& r, int piece) {
    MeshBuilder b;
    const float zEnd = kPieceLength - kPieceBack;
    for (float s : {-1.f, 1.f}) {
        for (int row = 0; row < 2; ++row) {
            float z = -kPieceBack + r(0.f, 20.f);
            // Front buildings are at most 46 deep, so they end by 94 and cannot run into the back
            // row at 112.
            const float xNear = row == 0 ? 48.f : 112.f;
            while (z < zEnd - 30.f) {
                // The loop leaves off with 30 units or less to go, and the width is cut to what
                // remains. Buildings are therefore never narrower than 26 and never stick out past
                // the end of the piece.
                const float w = std::min(r(26.f, 48.f), zEnd - z);
                const float d = row == 0 ? r(24.f, 46.f) : r(40.f, 70.f);
                const float h = row == 0 ? r(36.f, 150.f) : r(90.f, 280.f);
                // The back row is mostly hidden behind the front one: fewer, taller window bands.
                Building(b, r, xNear, s, z, w, d, h, row == 0, row == 0 ? 7.f : 11.f);
                z += w + r(4.f, 16.f);
            }
        }
        for (float z = -kPieceBack + 10.f; z < zEnd; z += 60.f) StreetLamp(b, s * 36.f, z, s);
    }
    SignPoles(b, 0);
    return b.Build("city scenery " + std::to_string(piece));
}

// --- desert -------------------------------------------------------------------------------

void Mesa(MeshBuilder& b, Rng& r, float x, float z) {
    static const std::array<Vector4, 4> rock = {Rgb(0.72f, 0.36f, 0.2f), Rgb(0.8f, 0.45f, 0.26f),
                                                Rgb(0.66f, 0.32f, 0.22f), Rgb(0.85f, 0.55f, 0.33f)};
    // Wide mesas still leave room for the cacti: the largest radius of 95 at the nearest distance
    // of 230 reaches in to 135, while cacti stop at 130.
    const float radius = r(40.f, 95.f), h = r(40.f, 130.f);
    const int sides = r.Int(5, 7);
    const Vector4 c = r.Pick(rock);
    // Lowered by one unit so that the base is below the ground and no gap shows under its edge.
    b.Cylinder({x, h * 0.5f - 1.f, z}, radius, radius * r(0.7f, 0.85f), h, sides, c, true, 1);
    if (r.Chance(0.6f)) {
        // An optional second tier. Its base lies at h - 1, exactly the top of the lowered first
        // tier.
        const float h2 = h * r(0.25f, 0.5f);
        b.Cylinder({x + r(-8.f, 8.f), h + h2 * 0.5f - 1.f, z + r(-8.f, 8.f)}, radius * 0.5f, radius * 0.38f,
                   h2, sides, Shade(c, 1.08f), true, 1);
    }
}

void Cactus(MeshBuilder& b, Rng& r, float x, float z) {
    const Vector4 green = Rgb(0.3f, 0.5f, 0.26f);
    const float h = r(14.f, 26.f);
    b.Cylinder({x, h * 0.5f, z}, 1.6f, 1.3f, h, 6, green, true, 1);
    for (float s : {-1.f, 1.f}) {
        if (!r.Chance(0.7f)) continue;
        // `y` is where the arm leaves the trunk. The box runs out sideways by `len`, and the
        // upright part starts at its far end from the same height.
        const float y = h * r(0.4f, 0.6f), len = r(3.f, 5.f), up = r(4.f, 8.f);
        b.Box({x + s * len * 0.5f, y, z}, {len, 1.8f, 1.8f}, green);
        b.Cylinder({x + s * len, y + up * 0.5f, z}, 1.1f, 0.9f, up, 6, green, true, 1);
    }
}

MeshPtr DesertScenery(Rng& r, int piece) {
    MeshBuilder b;
    const float zEnd = kPieceLength - kPieceBack;
    for (float s : {-1.f, 1.f}) {
        // The step is drawn afresh on each round, so the gaps vary between 150 and 320 units
        // rather than repeating.
        for (float z = -kPieceBack + r(0.f, 80.f); z < zEnd; z += r(150.f, 320.f))
            Mesa(b, r, s * r(230.f, 500.f), z);
        for (float z = -kPieceBack + r(0.f, 30.f); z < zEnd; z += r(30.f, 70.f))
            Cactus(b, r, s * r(46.f, 130.f), z);
    }
    for (float s : {-1.f, 1.f})
        for (float z = -kPieceBack + r(0.f, 60.f); z < zEnd; z += r(70.f, 160.f)) {
            // The draws come in the order shape, distance, size, heading: the size is an argument,
            // so it is drawn before PropAt takes its own number.
            const int v = r.Int(0, 2);
            const float x = s * r(42.f, 160.f);
            RockInto(b, v, PropAt(r, x, z, r(0.7f, 1.6f)));
        }
    SignPoles(b, 1);
    // Telegraph poles along the right of the road.
    for (float z = -kPieceBack + 40.f; z < zEnd; z += 100.f) {
        b.Box({48.f, 14.f, z}, {1.f, 28.f, 1.f}, Rgb(0.42f, 0.3f, 0.2f));
        b.Box({48.f, 26.f, z}, {9.f, 0.8f, 0.8f}, Rgb(0.42f, 0.3f, 0.2f));
    }
    return b.Build("desert scenery " + std::to_string(piece));
}

MeshPtr RockMesh(int variant) {
    MeshBuilder b;
    // An identity placement leaves the rock at the origin, so loose rocks are the same shapes as
    // the baked ones and their objects supply position, heading and size.
    RockInto(b, variant, Matrix4(1.f));
    return b.Build("rock " + std::to_string(variant));
}

// --- countryside --------------------------------------------------------------------------

constexpr float kRiverNear = 85.f, kRiverFar = 135.f;  // on the right of the road

MeshPtr CountryScenery(Rng& r, int piece) {
    MeshBuilder b;
    const float zEnd = kPieceLength - kPieceBack;
    static const std::array<Vector4, 3> hills = {Rgb(0.32f, 0.55f, 0.26f), Rgb(0.27f, 0.5f, 0.3f),
                                                 Rgb(0.4f, 0.6f, 0.3f)};
    for (float s : {-1.f, 1.f})
        for (float z = -kPieceBack + r(0.f, 100.f); z < zEnd; z += r(120.f, 260.f)) {
            const float radius = r(70.f, 190.f), h = r(25.f, 80.f);
            b.Cylinder({s * r(230.f, 480.f), h * 0.5f - 2.f, z}, radius, radius * 0.25f, h, 7, r.Pick(hills),
                       false, 1);
        }
    // Wooden fences along both verges, and the river's banks.
    const Vector4 wood = Rgb(0.5f, 0.36f, 0.22f);
    for (float s : {-1.f, 1.f}) {
        const float x = s * 40.f;
        for (float z = -kPieceBack; z < zEnd; z += 10.f) b.Box({x, 2.f, z}, {0.7f, 4.f, 0.7f}, wood);
        LongBox(b, x, 3.2f, -kPieceBack, zEnd, {0.4f, 0.6f, 0}, wood);
        LongBox(b, x, 1.6f, -kPieceBack, zEnd, {0.4f, 0.6f, 0}, wood);
    }
    for (int i = 0; i < static_cast<int>(kPieceLength / kSeg); ++i) {
        const float z0 = -kPieceBack + kSeg * static_cast<float>(i), z1 = z0 + kSeg;
        // The banks are six units wider than the water on each side and lie between the ground at
        // -0.05 and the water at 0.15, so they frame the river without cutting through it.
        Ground(b, kRiverNear - 6.f, kRiverFar + 6.f, z0, z1, 0.05f, Rgb(0.52f, 0.45f, 0.32f));
    }
    for (float s : {-1.f, 1.f})
        for (float z = -kPieceBack + r(0.f, 20.f); z < zEnd; z += r(25.f, 70.f)) {
            float x = s * r(48.f, 210.f);
            // Moves trees out of the river and its banks. The shift is 135 - 85 + 25 = 75, so the
            // forbidden 75 to 145 becomes 150 to 220: a tree drawn at 100 ends up at 175. Trees on
            // the left have a negative x and are not touched.
            if (x > kRiverNear - 10.f && x < kRiverFar + 10.f) x += kRiverFar - kRiverNear + 25.f;
            const int v = r.Int(0, 1);
            TreeInto(b, v, PropAt(r, x, z, r(0.8f, 1.5f)));
        }
    SignPoles(b, 2);
    return b.Build("country scenery " + std::to_string(piece));
}

MeshPtr RiverMesh() {
    MeshBuilder b;
    for (int i = 0; i < static_cast<int>(kPieceLength / kSeg); ++i) {
        const float z0 = -kPieceBack + kSeg * static_cast<float>(i), z1 = z0 + kSeg;
        // White vertices leave the colour to the water material's tint and texture. The strip has
        // the same x range along its whole length, so the rivers of two pieces laid end to end
        // meet.
        Ground(b, kRiverNear, kRiverFar, z0, z1, 0.15f, {1, 1, 1, 1});
    }
    return b.Build("river");
}

MeshPtr TreeMesh(int variant) {
    MeshBuilder b;
    TreeInto(b, variant, Matrix4(1.f));
    return b.Build(variant % 2 == 0 ? "pine" : "leafy tree");
}

// --- shared props -------------------------------------------------------------------------

// A tall sign on a pole; the sign box spins (Rotate) above the verge.
MeshPtr TotemSign(const Vector4& panel, const Vector4& stripe) {
    MeshBuilder b;
    // Centred on the origin, so the sign turns on the spot instead of swinging around its pole.
    b.Box({0, 0, 0}, {10.f, 7.f, 10.f}, panel);
    b.SetEmission(1.f);
    for (float s : {-1.f, 1.f}) {
        b.Box({0, 0, s * 5.05f}, {8.f, 2.f, 0.2f}, stripe);
        b.Box({s * 5.05f, 0, 0}, {0.2f, 2.f, 8.f}, stripe);
    }
    b.SetEmission(0);
    return b.Build("spinning sign");
}

// A framed screen: the frame in sub-mesh 0, the picture (uvscro on material 1) in sub-mesh 1.
MeshPtr Billboard() {
    MeshBuilder b;
    const Vector4 frame = Rgb(0.15f, 0.15f, 0.18f);
    b.Box({0, 14.f, 0.6f}, {1.5f, 28.f, 1.5f}, frame);
    // The board spans 27 to 45 in height and 17 to either side; the picture is one unit smaller
    // all round, which leaves the frame's border. The board's front is at z = 0.1 and the picture
    // at 0, just in front of it for a rider coming from -z.
    b.Box({0, 36.f, 0.6f}, {34.f, 18.f, 1.f}, frame);
    b.BeginSubMesh();
    b.SetEmission(1.f);
    Face(b, {-16, 28, 0}, {16, 28, 0}, {16, 44, 0}, {-16, 44, 0}, {0, 0, -1}, {1, 1, 1, 1});
    b.SetEmission(0);
    return b.Build("billboard");
}

// Far silhouettes that a backdrop keeps ahead of the rider.
MeshPtr BackdropMesh(int theme, Rng& r) {
    MeshBuilder b;
    // No step in the loop header: each branch moves x on by an amount that suits its shapes.
    for (float x = -1500.f; x < 1500.f;) {
        if (std::abs(x) < 70.f) {  // keep the road's vanishing point open
            x += 60.f;
            continue;
        }
        if (theme == 0) {
            const float w = r(30.f, 80.f), h = r(80.f, 320.f);
            b.Box({x + w * 0.5f, h * 0.5f, r(0.f, 120.f)}, {w, h, 30.f}, Rgb(0.26f, 0.24f, 0.36f));
            // City towers stand side by side with gaps of up to 20. The desert steps by 0.7 to 1.3
            // widths, so mesas may overlap or part, and the mountains step by 0.6 and always
            // overlap into a range.
            x += w + r(0.f, 20.f);
        } else if (theme == 1) {
            const float w = r(90.f, 240.f), h = r(35.f, 140.f);
            b.Cylinder({x + w * 0.5f, h * 0.5f, r(0.f, 150.f)}, w * 0.5f, w * 0.4f, h, 6,
                       r.Chance(0.5f) ? Rgb(0.55f, 0.25f, 0.18f) : Rgb(0.62f, 0.34f, 0.22f), true, 1);
            x += w * r(0.7f, 1.3f);
        } else {
            const float w = r(220.f, 420.f), h = r(140.f, 300.f);
            const float cx = x + w * 0.5f, cz = r(0.f, 150.f);
            b.Cylinder({cx, h * 0.5f, cz}, w * 0.5f, 0.f, h, 6, Rgb(0.36f, 0.46f, 0.58f), false, 1);
            // The snow cap covers the top 28 percent, from 0.72 h to h. The mountain has narrowed
            // to 0.28 of its base radius there, so 0.29 makes the cap a little wider and keeps it
            // outside the rock.
            b.Cylinder({cx, h * 0.86f, cz}, w * 0.5f * 0.29f, 0.f, h * 0.28f, 6, Rgb(0.92f, 0.94f, 0.98f),
                       false, 1);
            x += w * 0.6f;
        }
    }
    return b.Build("backdrop");
}

// --- finish objects ------------------------------------------------------------------------

// The simple arch of the first levels.
MeshPtr FinishArch(const Vector4& pillar) {
    MeshBuilder b;
    const float x = kRoadHalfWidth + 6.f;
    for (float s : {-1.f, 1.f}) b.Box({s * x, 24.f, 0}, {4.f, 48.f, 4.f}, pillar);
    b.Box({0, 46.f, 0}, {2 * x + 4.f, 8.f, 3.f}, pillar);
    // What follows is sub-mesh 1 and takes the second material, which BuildFinish sets to the
    // chequered banner. The banner lies 0.1 in front of the beam, and the strip on the road, at
    // 0.06, lies above the painted lines at 0.03.
    b.BeginSubMesh();
    Face(b, {-x, 42.5f, -1.6f}, {x, 42.5f, -1.6f}, {x, 49.5f, -1.6f}, {-x, 49.5f, -1.6f}, {0, 0, -1},
         {1, 1, 1, 1});
    Ground(b, -kRoadHalfWidth, kRoadHalfWidth, -3.f, 3.f, 0.06f, {1, 1, 1, 1});
    return b.Build("finish arch");
}

// The bigger gantry from level 4 on: lattice towers, a double beam, lamps and flags.
MeshPtr FinishGantry(const Vector4& steel, const Vector4& flag) {
    MeshBuilder b;
    const float x = kRoadHalfWidth + 8.f;
    for (float s : {-1.f, 1.f}) {
        for (float dz : {-3.f, 3.f})
            for (float dx : {-3.f, 3.f}) b.Box({s * x + dx, 32.f, dz}, {1.2f, 64.f, 1.2f}, steel);
        for (float y = 6.f; y < 64.f; y += 8.f) b.Box({s * x, y, 0}, {7.f, 0.8f, 7.f}, steel);
        b.Cylinder({s * x, 70.f, 0}, 0.4f, 0.4f, 12.f, 4, steel, true, 1);
        // The flag is a flat triangle, drawn a second time in reverse order so that it can be seen
        // from both sides.
        b.Triangle({s * x, 76.f, 0}, {s * x + s * 9.f, 73.f, 0}, {s * x, 70.f, 0}, flag);
        b.Triangle({s * x, 70.f, 0}, {s * x + s * 9.f, 73.f, 0}, {s * x, 76.f, 0}, flag);
    }
    b.Box({0, 58.f, 0}, {2 * x + 7.f, 3.f, 7.f}, steel);
    b.Box({0, 40.f, 0}, {2 * x + 7.f, 3.f, 7.f}, steel);
    b.SetEmission(1.f);
    // The lamps hang under the lower beam, whose underside is at 38.5.
    for (float lx = -x + 6.f; lx < x - 4.f; lx += 6.f)
        b.Box({lx, 38.f, -3.8f}, {2.f, 1.2f, 0.6f}, Rgb(1.f, 0.95f, 0.75f));
    b.SetEmission(0);
    b.BeginSubMesh();
    // The banner fills the opening between the beams, which is clear from 41.5 to 56.5. It sits
    // 0.1 in front of them.
    Face(b, {-x + 4, 43.f, -3.6f}, {x - 4, 43.f, -3.6f}, {x - 4, 55.f, -3.6f}, {-x + 4, 55.f, -3.6f},
         {0, 0, -1}, {1, 1, 1, 1});
    Ground(b, -kRoadHalfWidth, kRoadHalfWidth, -4.f, 4.f, 0.06f, {1, 1, 1, 1});
    return b.Build("finish gantry");
}

// Materials are matched to sub-meshes by position, so a mesh with two parts needs its two
// materials in the order the parts were begun.
GameObject* Model(const std::string& name, MeshPtr mesh, std::vector<MaterialPtr> mats, Transform* parent,
                  const Vector3& localPos) {
    GameObject* g = GameObject::Create(name, parent);
    g->transform()->setLocalPosition(localPos);
    g->AddComponent<MeshRenderer>(std::move(mesh), std::move(mats));
    return g;
}

// --- one theme ----------------------------------------------------------------------------

struct Shared {
    // Meshes that need no key of their own. They are made when the struct is, and BuildThemes
    // keeps a single static instance, so later builds reuse them.
    MeshPtr billboard = Billboard();
    std::array<MeshPtr, 3> rocks = {RockMesh(0), RockMesh(1), RockMesh(2)};
    std::array<MeshPtr, 2> trees = {TreeMesh(0), TreeMesh(1)};
    Chunks river = SplitAlongZ(RiverMesh());
};

// `m` is changeable because the city adds its screen copies to it. `r` must be a generator of its
// own, apart from the one that draws the baked scenery.
void AddPieceProps(int theme, Transform* piece, Rng& r, Mats& m, const Shared& sh, const MeshPtr& totem) {
    for (int k = 0; k < kSignsPerPiece; ++k) {
        const Vector3 p = SignSpot(theme, k);
        Model("SpinningSign", totem, {m.world}, piece, {p.x, kSignHeight, p.z})->AddComponent<Rotate>();
    }
    if (theme == 0) {
        for (int k = 0; k < 3; ++k) {
            const float s = (k % 2) ? -1.f : 1.f;
            // Each screen scrolls on its own (it starts when its piece is first placed), so each
            // has its own copy of the picture material.
            auto screen = std::make_shared<Material>(*m.screen);
            // Recorded so that BuildThemes can give this copy to the loop. Left out, the
            // billboard's picture would miss the bend that its frame gets through the world
            // material.
            m.screens.push_back(screen);
            GameObject* bb = Model("Billboard", sh.billboard, {m.world, screen}, piece,
                                   {s * 40.f, 0, -kPieceBack + 420.f + 600.f * static_cast<float>(k)});
            auto* scroll = bb->AddComponent<uvscro>();
            // Index 1 is the picture; index 0 is the frame, whose world material is shared with
            // the road and must not scroll.
            scroll->materialIndex = 1;
            scroll->uvAnimationRate = {0.25f, 0};
        }
        // The city ends here: it has neither loose rocks or trees nor a river.
        return;
    }
    // Most rocks and trees are baked into the scenery; a few near the road are objects of their
    // own that take a random heading when the piece first shows.
    for (int k = 0; k < kLooseProps; ++k) {
        const float s = (k % 2) ? 1.f : -1.f;
        // The piece is divided into six equal slots and each prop stays within the middle 60
        // percent of its slot. Neighbours are therefore at least 0.4 of a slot apart and none
        // stands at a joint between pieces.
        const float z = -kPieceBack + (kPieceLength / kLooseProps) * (static_cast<float>(k) + r(0.2f, 0.8f));
        const bool rock = theme == 1;
        const MeshPtr& mesh =
            rock ? sh.rocks[static_cast<size_t>(r.Int(0, 2))] : sh.trees[static_cast<size_t>(r.Int(0, 1))];
        GameObject* prop = Model(rock ? "Rock" : "Tree", mesh, {m.world}, piece, {s * r(44.f, 70.f), 0, z});
        const float scale = r(0.8f, 1.4f);
        prop->transform()->setLocalScale({scale, scale, scale});
        prop->AddComponent<rockRotate>();
    }
    if (theme == 2)
        for (const MeshPtr& part : sh.river) Model("River", part, {m.water}, piece, {0, 0, 0});
}

// A thin trigger volume across the road and both verges, so no line a rider can take misses it.
void TriggerBox(GameObject* g) {
    auto* box = g->AddComponent<BoxCollider>();
    // A trigger reports the bike without stopping it. Both callers hang the box at a height of 10,
    // so its 30 units reach from -5 to 25 and cover the road surface.
    box->setIsTrigger(true);
    box->setSize({2.f * (kRoadHalfWidth + 20.f), 30.f, 10.f});
}

// The cut meshes keep the coordinates of the whole piece, so each length is placed at zero and
// still appears in its proper place.
void ChunkModels(const std::string& name, const Chunks& chunks, const MaterialPtr& mat, Transform* parent) {
    for (int k = 0; k < kChunks; ++k) {
        GameObject* g =
            Model(name + std::to_string(k), chunks[static_cast<size_t>(k)], {mat}, parent, {0, 0, 0});
        g->AddComponent<sideStaticObjects>();
    }
}

Trackpiece* BuildPiece(int theme, int index, Transform* root, const Chunks& road, Mats& m, const Shared& sh,
                       const MeshPtr& totem) {
    GameObject* go = GameObject::Create("RoadPiece" + std::to_string(index), root);
    // Piece 0 alone is left active, and even that one stays hidden until the theme's root is
    // switched on.
    go->SetActive(index == 0);
    auto* piece = go->AddComponent<Trackpiece>();
    ChunkModels("Road", road, m.world, go->transform());
    // The key and the seed both combine theme and index, so each piece has its own scenery: city
    // piece 2 uses seed 1002, desert piece 2 seed 2002. The lambda runs within this call or not at
    // all, so capturing by reference is fine.
    const Chunks scenery = OnceChunked("scenery " + std::to_string(theme) + "/" + std::to_string(index), [&] {
        Rng r(static_cast<uint32_t>(1000 * (theme + 1) + index));
        return theme == 0   ? CityScenery(r, index)
               : theme == 1 ? DesertScenery(r, index)
                            : CountryScenery(r, index);
    });
    // A separate generator on purpose. On a later build the scenery comes from the cache and draws
    // nothing, so sharing one generator would put the props somewhere else the second time.
    Rng r(static_cast<uint32_t>(5000 * (theme + 1) + index));
    ChunkModels("Scenery", scenery, m.world, go->transform());
    AddPieceProps(theme, go->transform(), r, m, sh, totem);
    GameObject* trigger = GameObject::Create("Trigger", go->transform());
    trigger->transform()->setLocalPosition({0, 10.f, kTriggerZ});
    TriggerBox(trigger);
    trigger->AddComponent<CheckTrigger>();
    piece->Triggerobj = trigger;
    return piece;
}

GameObject* BuildFinish(const std::string& name, MeshPtr mesh, Transform* root, float z, const Mats& m,
                        GameObject*& line) {
    // The material order follows the finish meshes: structure first, banner second.
    GameObject* f = Model(name, std::move(mesh), {m.world, m.banner}, root, {0, 0, z});
    // A child of the finish, so it is switched on and off with it and marks the spot where the
    // arch stands. It goes back through `line` so that the caller can attach what happens at the
    // finish.
    line = GameObject::Create("FinishLine", f->transform());
    line->transform()->setLocalPosition({0, 10.f, 0});
    TriggerBox(line);
    return f;
}

// A bike on a podium by the start, switching between its show-off animations.
void BuildShowBike(int theme, Transform* root, const Mats& m) {
    // The city's stand is closer to the road because buildings begin at 48. Turned by 35 degrees
    // it reaches about 8 units to each side, so from -38.5 it ends near -46.6.
    const float x = theme == 0 ? -38.5f : -52.f;
    GameObject* stand = GameObject::Create("BikeStand", root);
    stand->transform()->setLocalPosition({x, 0, 150.f});
    stand->transform()->setLocalEulerAngles({0, 35.f, 0});
    const MeshPtr podium = Once("stand " + std::to_string(theme), [&] {
        MeshBuilder b;
        b.Box({0, 0.75f, 0}, {9.f, 1.5f, 15.f}, Rgb(0.2f, 0.2f, 0.24f));
        b.SetEmission(1.f);
        b.Box({0, 1.55f, 0}, {9.2f, 0.15f, 15.2f}, kStripes[static_cast<size_t>(theme)]);
        b.SetEmission(0);
        return b.Build("bike stand");
    });
    stand->AddComponent<MeshRenderer>(podium, m.world);
    stand->AddComponent<sideStaticObjects>();
    GameObject* bike = models::BuildBikeWithRider(theme + 1, theme + 2, stand->transform());
    bike->setName("ShowBike");
    bike->transform()->setLocalPosition({0, 1.6f, 0});
    auto* show = bike->AddComponent<BikeAnimations>();
    if (Transform* flame = bike->transform()->FindDeep("NitroEffect")) show->nitro = flame->gameObject();
}

Theme BuildTheme(int index, const Options& o, Mats& m, const Shared& sh) {
    const Look& L = kLooks[static_cast<size_t>(index)];
    Theme t;
    t.name = L.name;
    t.root = GameObject::Create("Theme" + std::to_string(index) + "_" + L.name);
    // Each theme starts switched off, and nothing in this function turns it on.
    t.root->SetActive(false);
    t.themes = t.root->AddComponent<Themes>();
    const std::string key = std::to_string(index);
    // The road is the same for each piece of a theme, so the whole pool shares these lengths.
    // Scenery, by contrast, is cached per piece.
    const Chunks road = OnceChunked("road " + key, [&] { return RoadMesh(L, index); });
    const MeshPtr totem = Once("totem " + key, [&] {
        return TotemSign(Rgb(0.15f, 0.15f, 0.2f), kStripes[static_cast<size_t>(index)]);
    });
    // At least two pieces whatever the options ask for: 0 or 1 becomes 2, 5 stays 5. One can then
    // lie ahead while the rider is on the other.
    const int pool = std::max(2, o.piecesPerTheme);
    for (int i = 0; i < pool; ++i)
        t.pieces.push_back(BuildPiece(index, i, t.root->transform(), road, m, sh, totem));
    // Set after the loop, when the pool is complete.
    t.themes->allChildPieces = t.pieces;
    if (index == 2) {
        // One driver for the shared water: every length of river, in whichever piece, flows alike.
        auto* flow = GameObject::Create("RiverFlow", t.root->transform())->AddComponent<scrollUv>();
        flow->mat = m.water;
        flow->uvAnimationRate = {0.05f, -0.35f};
    }

    BuildShowBike(index, t.root->transform(), m);

    const MeshPtr backdrop = Once("backdrop " + key, [&] {
        Rng r(static_cast<uint32_t>(77 + index));
        return BackdropMesh(index, r);
    });
    GameObject* back = Model("Backdrop", backdrop, {m.backdrop}, t.root->transform(), {0, 0, 720.f});
    t.backdrop = back->AddComponent<skyFollow>();
    // The offset repeats the starting distance of 720, so the silhouettes do not jump when the
    // following begins, and it lowers their feet by 2. The target may be replaced later through
    // SetBackdropTarget.
    t.backdrop->offset = {0, -2.f, 720.f};
    t.backdrop->targetTrans = o.follow;

    static const std::array<Vector4, kThemeCount> steel = {Rgb(0.55f, 0.58f, 0.64f), Rgb(0.6f, 0.42f, 0.3f),
                                                           Rgb(0.45f, 0.35f, 0.25f)};
    static const std::array<Vector4, kThemeCount> flags = {Rgb(0.2f, 0.8f, 1.f), Rgb(0.95f, 0.3f, 0.1f),
                                                           Rgb(0.95f, 0.85f, 0.2f)};
    const Vector4& st = steel[static_cast<size_t>(index)];
    // Both finishes are built at the same z, each with its own line. They are handed to the Themes
    // component below; no choice between them is made here.
    t.finish1 = BuildFinish("LevelComplete_1", Once("arch " + key, [&] { return FinishArch(st); }),
                            t.root->transform(), o.finishZ, m, t.finishLine1);
    t.finish2 = BuildFinish(
        "LevelComplete_2",
        Once("gantry " + key, [&] { return FinishGantry(st, flags[static_cast<size_t>(index)]); }),
        t.root->transform(), o.finishZ, m, t.finishLine2);
    t.themes->LevelComplete_1 = t.finish1;
    t.themes->LevelComplete_2 = t.finish2;

    t.sky = MakeSkyMaterial(std::string("sky ") + L.name, L.skyTop, L.skyHorizon, L.skyBottom);
    t.fog = L.fog;
    return t;
}

// A looping neon picture for the billboards: slanted bands of colour over a dark ground, with a
// bright frame line; scrolled sideways it reads as an animated advertisement.
TexturePtr NeonAdvert() {
    constexpr int kSize = 64;
    auto t = std::make_shared<Texture>(kSize, kSize);
    const std::array<Vector4, 3> bands = {Rgb(1.f, 0.2f, 0.6f), Rgb(0.2f, 0.9f, 1.f), Rgb(1.f, 0.85f, 0.2f)};
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Wrapping at the picture's size makes the diagonals join at the edges, so the
            // sideways scroll shows no seam.
            const int d = (x + y) % kSize;
            Vector4 c = Rgb(0.06f, 0.05f, 0.12f);
            // Bands 7 wide start at d = 0, 21 and 42 and take colours 0, 1 and 2. The leftover d =
            // 63 divides to 3 and wraps to colour 0, where it joins the first band across the
            // edge.
            if (d % 21 < 7) c = bands[static_cast<size_t>(d / 21) % bands.size()];
            // Lines along the top and bottom only: upright ones would travel across the screen
            // with the scroll.
            if (y < 3 || y >= kSize - 3) c = Rgb(0.95f, 0.95f, 1.f);
            t->SetPixel(x, y, c);
        }
    t->name = "neon advert";
    return t;
}

// Materials are made anew for each build, unlike the cached meshes, so one scene's bend and scroll
// do not carry over into the next.
Mats MakeMaterials() {
    Mats m;
    m.world = MakeMaterial("track world");
    m.banner = MakeMaterial("finish banner");
    auto chequer = Texture::Checker(64, 8, {0.08f, 0.08f, 0.08f, 1}, {0.97f, 0.97f, 0.97f, 1});
    // Keeps the squares' edges hard when the banner is seen close up.
    chequer->smooth = false;
    m.banner->setMainTexture(chequer);
    m.banner->SetTextureScale("_MainTex", {6, 1});
    m.water = MakeMaterial("river", Rgb(0.35f, 0.6f, 0.85f));
    m.water->setMainTexture(Texture::Noise(64, {0.75f, 0.85f, 1.f, 1.f}, 0.35f, 11));
    m.water->SetTextureScale("_MainTex", {2, 1});
    // A pattern to copy from: AddPieceProps gives each billboard its own copy, and this one is not
    // put on an object.
    m.screen = MakeMaterial("billboard screen", {1, 1, 1, 1}, Shading::Unlit);
    m.screen->setMainTexture(NeonAdvert());
    m.backdrop = MakeMaterial("backdrop", {1, 1, 1, 1}, Shading::Unlit);
    return m;
}

}  // namespace

Track BuildThemes(const Options& o) {
    Track t;
    Mats m = MakeMaterials();
    static const Shared sh;
    // Has to come before the loop manager is filled: this creates the roots, skies and screen
    // copies that are read below.
    for (int i = 0; i < kThemeCount; ++i) t.themes[static_cast<size_t>(i)] = BuildTheme(i, o, m, sh);

    GameObject* go = GameObject::Create("Track");
    t.loop = go->AddComponent<LoopManager>();
    // Three lists in step: entry i of each belongs to theme i, so they must grow together.
    for (const Theme& th : t.themes) {
        t.loop->GameThemes.push_back(th.root);
        t.loop->skyboxes.push_back(th.sky);
        t.loop->SkyColor.push_back(th.fog);
    }
    // The road's material is the reference whose bend decides when an easing is over.
    t.loop->allMaterials = {m.world, m.banner};
    // These assignments replace the whole lists, so they stand before AddWorldMaterials, which
    // appends.
    t.loop->otherMaterials = {m.water, m.backdrop};
    t.loop->otherMaterials.insert(t.loop->otherMaterials.end(), m.screens.begin(), m.screens.end());

    // The shared model paints (bikes, riders, traffic, pick-ups) ride on the same road, so they
    // bend with it; they are made now so that none is missed.
    models::WorldMaterial();
    models::GlowMaterial();
    for (int i = 0; i < models::bikePaintCount(); ++i) models::BikePaint(i);
    for (int i = 0; i < models::outfitCount(); ++i) models::RiderOutfit(i);
    for (int i = 0; i < kVehiclePaintsToWarm; ++i) models::VehiclePaint(i);
    AddWorldMaterials(t, models::BendingMaterials());

    // Fog is a global setting. Its range is set here for all themes, while each theme's colour
    // went into SkyColor above.
    RenderSettings::fog = true;
    RenderSettings::fogMode = FogMode::Linear;
    RenderSettings::fogStartDistance = kFogStart;
    RenderSettings::fogEndDistance = kFogEnd;
    return t;
}

// Can be called again with the same materials, as the level scene does after BuildThemes: those
// already listed are passed over. Without a loop manager it does nothing.
void AddWorldMaterials(Track& t, const std::vector<MaterialPtr>& materials, bool fastGroup) {
    if (!t.loop) return;
    auto& group = fastGroup ? t.loop->otherMaterials : t.loop->allMaterials;
    for (const MaterialPtr& mat : materials) {
        // Null entries and materials that do not bend are skipped.
        if (!mat || !mat->bend) continue;
        const auto has = [&](const std::vector<MaterialPtr>& v) {
            return std::find(v.begin(), v.end(), mat) != v.end();
        };
        // Both lists are checked, so a material belongs to one group at most and stays in the
        // first it was put in, whatever `fastGroup` says later. The lists are read as they grow,
        // so a repeat within `materials` is caught too.
        if (has(t.loop->allMaterials) || has(t.loop->otherMaterials)) continue;
        group.push_back(mat);
    }
}

// Sets the target on the hidden themes as well, so changing theme during the ride needs no second
// call.
void SetBackdropTarget(Track& t, Transform* target) {
    for (Theme& th : t.themes)
        if (th.backdrop) th.backdrop->targetTrans = target;
}

}  // namespace tb::track
