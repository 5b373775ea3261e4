// The test track's centre line and its world, built in metres in the game's faceted style.
#include "app/FreeRideTrack.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "content/ModelKit.h"
#include "content/Models.h"
#include "platform/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"

namespace tb::freeride {

namespace {
// Sample i lies at i * 0.5 m along the line; Nearest relies on this to turn indices into distances
// and back. The circuit has 1901 samples.
constexpr float kSampleStep = 0.5f;
constexpr float kPi = 3.14159265f;
}  // namespace

// --- the centre line -------------------------------------------------------------------------

TrackPath::TrackPath(Vector3 start, float heading, std::vector<Piece> pieces)
    : start_(start), heading_(heading), pieces_(std::move(pieces)) {
    // Walks the pieces end to end, noting the pose and the distance at which each begins; both
    // lists share their index with pieces_.
    Pose at{start_, heading_, 0};
    for (const Piece& p : pieces_) {
        pieceStart_.push_back(length_);
        at.curvature = p.curvature;
        pieceStartPose_.push_back(at);
        length_ += p.length;
        // Where this piece ends: exact for straights and arcs.
        const float h0 = glm::radians(at.heading);
        if (p.curvature == 0) {
            at.position += HeadingForward(at.heading) * p.length;
        } else {
            // Curvature times length is the turn in radians, and the position is the integral of
            // (sin h, cos h) along the arc. The first bend, radius 45 from heading 0 to 90, moves
            // 45 m in x and 45 m in z. A straight would divide by zero here.
            const float h1 = h0 + p.curvature * p.length;
            at.position += Vector3{(std::cos(h0) - std::cos(h1)) / p.curvature, 0,
                                   (std::sin(h1) - std::sin(h0)) / p.curvature};
            at.heading = glm::degrees(h1);
        }
    }
    // Has to come last, because At needs the finished piece lists and the total length.
    for (float s = 0; s < length_; s += kSampleStep) samples_.push_back(At(s).position);
}

// Built on the first call and shared from then on. The pieces must close the loop: in x, 45 + 120
// + 18 - 30 - 93 - 60 = 0; in z, 220 + 45 - 18 - 277 - 30 + 60 = 0. Changing a length or a radius
// means balancing another.
const TrackPath& TrackPath::Circuit() {
    static const TrackPath path({8, 0, 0}, 0,
                                {
                                    {220.f, 0},                    // the main straight, north
                                    {45.f * kPi / 2, 1.f / 45.f},  // a sweeping right
                                    {120.f, 0},                    // east, through the tunnel
                                    {18.f * kPi / 2, 1.f / 18.f},  // the tight one
                                    {277.f, 0},                    // the back straight, over the ramp
                                    {30.f * kPi / 2, 1.f / 30.f},  // a medium right
                                    {93.f, 0},                     // west
                                    {60.f * kPi / 2, 1.f / 60.f},  // the fast last bend
                                });
    return path;
}

float TrackPath::Wrap(float s) const {
    if (length_ <= 0) return 0;
    // fmod keeps the sign, so a negative distance needs one more length: -5 becomes 945.3 on a
    // 950.3 m lap.
    s = std::fmod(s, length_);
    return s < 0 ? s + length_ : s;
}

TrackPath::Pose TrackPath::At(float s) const {
    s = Wrap(s);
    // Finds the first piece that starts after s, then steps back one. For s = 300 on the circuit
    // the starts are 0, 220, 290.7 and 410.7, so the third piece is used, 9.3 m in. A border
    // belongs to the piece that begins there.
    size_t i = static_cast<size_t>(std::upper_bound(pieceStart_.begin(), pieceStart_.end(), s) -
                                   pieceStart_.begin());
    i = i == 0 ? 0 : i - 1;
    Pose p = pieceStartPose_[i];
    const float d = s - pieceStart_[i];
    const float k = pieces_[i].curvature;
    const float h0 = glm::radians(p.heading);
    if (k == 0) {
        p.position += HeadingForward(p.heading) * d;
    } else {
        const float h1 = h0 + k * d;
        p.position += Vector3{(std::cos(h0) - std::cos(h1)) / k, 0, (std::sin(h1) - std::sin(h0)) / k};
        p.heading = glm::degrees(h1);
    }
    p.curvature = k;
    return p;
}

// Measures on the ground plane only, ignoring height. A negative hint searches the whole line;
// otherwise only the given window in metres on each side of the hint is looked at.
float TrackPath::Nearest(const Vector3& p, float hint, float window) const {
    if (samples_.empty()) return 0;
    const auto n = static_cast<long>(samples_.size());
    long from = 0, to = n - 1;
    if (hint >= 0) {
        const long c = static_cast<long>(Wrap(hint) / kSampleStep);
        const long w = static_cast<long>(window / kSampleStep);
        from = c - w;
        to = c + w;
    }
    long best = 0;
    float bestD = std::numeric_limits<float>::max();
    for (long i = from; i <= to; ++i) {
        // The range may run past either end; the double modulo brings it back, for example -3 to
        // 1898 with 1901 samples.
        const long k = ((i % n) + n) % n;
        const Vector3 d = samples_[static_cast<size_t>(k)] - p;
        const float dd = d.x * d.x + d.z * d.z;
        if (dd < bestD) bestD = dd, best = k;
    }
    // Refine along the line around the best sample.
    float s = static_cast<float>(best) * kSampleStep;
    const Pose at = At(s);
    // Adds how far the point lies ahead of or behind the sample, measured along its heading, which
    // is finer than the half-metre grid. On an arc this is an approximation, and it may pass the
    // end, hence the wrap.
    s += glm::dot(Vector3{p.x - at.position.x, 0, p.z - at.position.z}, HeadingForward(at.heading));
    return Wrap(s);
}

// Signed distance to the side, positive to the right of travel. At the start, where the line is at
// x = 8 and heads along +z, a point at x = 11 gives 3.
float TrackPath::Offset(const Vector3& p, float s) const {
    const Pose at = At(s);
    const float h = glm::radians(at.heading);
    const Vector3 right{std::cos(h), 0, -std::sin(h)};
    return glm::dot(Vector3{p.x - at.position.x, 0, p.z - at.position.z}, right);
}

// Looks at the curvature every 2 m, including the point s itself, so ahead = 0 asks about that
// spot alone. Left and right bends count alike, and infinity means only straight was met.
float TrackPath::TightestRadiusAhead(float s, float ahead) const {
    float k = 0;
    for (float d = 0; d <= ahead; d += 2.f) k = std::max(k, std::fabs(At(s + d).curvature));
    return k > 0 ? 1.f / k : std::numeric_limits<float>::infinity();
}

// --- the world -------------------------------------------------------------------------------

namespace {

using namespace models;

Vector3 RightOf(float heading) {
    const float h = glm::radians(heading);
    return {std::cos(h), 0, -std::sin(h)};
}

// Frames along the line every `step` metres (closer on the arcs), with a closing frame.
std::vector<TrackPath::Pose> Frames(const TrackPath& path, float step) {
    std::vector<TrackPath::Pose> out;
    float s = 0;
    while (s < path.length()) {
        out.push_back(path.At(s));
        // Straights need fewer cross-sections because nothing curves between them: with a step of
        // 1.5 m they get one every 6 m.
        s += out.back().curvature == 0 ? step * 4.f : step;
    }
    // Repeats the first frame to close the ring, with a full turn added so the heading carries on
    // from the last frame instead of falling back to 0.
    out.push_back(path.At(0));
    out.back().heading = out.front().heading + 360.f;
    return out;
}

// The from and to values are metres right of the centre line, negative for left. Each end uses its
// own frame's sideways direction, so neighbouring strips share an edge even in bends.
void Strip(MeshBuilder& b, const TrackPath::Pose& p0, const TrackPath::Pose& p1, float from, float to,
           float y, const Vector4& c) {
    const Vector3 r0 = RightOf(p0.heading), r1 = RightOf(p1.heading);
    const Vector3 up{0, y, 0};
    b.QuadFacing(p0.position + r0 * from + up, p0.position + r0 * to + up, p1.position + r1 * to + up,
                 p1.position + r1 * from + up, {0, 1, 0}, c);
}

// The layers sit at slightly different heights so they do not flicker through each other: asphalt
// at 1 cm, lines at 2, the chequered band at 2.5 and kerbs at 3.
MeshPtr RoadMesh() {
    return SharedMesh("free ride road", [] {
        const TrackPath& path = TrackPath::Circuit();
        MeshBuilder b;
        const auto frames = Frames(path, 1.5f);
        float along = 0;
        for (size_t i = 0; i + 1 < frames.size(); ++i) {
            const auto& a = frames[i];
            const auto& c = frames[i + 1];
            const float len = glm::length(c.position - a.position);
            const int band = static_cast<int>(along / 6.f);
            Strip(b, a, c, -kRoadHalfWidth, kRoadHalfWidth, 0.01f, band % 2 ? kAsphalt : kAsphalt * 0.95f);
            Strip(b, a, c, -kRoadHalfWidth + 0.25f, -kRoadHalfWidth + 0.45f, 0.02f, kLine);
            Strip(b, a, c, kRoadHalfWidth - 0.45f, kRoadHalfWidth - 0.25f, 0.02f, kLine);
            // Dashes down the middle: 3 m of line every 9 m.
            if (std::fmod(along, 9.f) < 3.f) Strip(b, a, c, -0.1f, 0.1f, 0.02f, kLine);
            if (a.curvature != 0) {
                const int k = static_cast<int>(along / 1.5f);
                const Vector4& col = k % 2 ? kKerbRed : kWhite;
                Strip(b, a, c, -kRoadHalfWidth - 1.f, -kRoadHalfWidth, 0.03f, col);
                Strip(b, a, c, kRoadHalfWidth, kRoadHalfWidth + 1.f, 0.03f, col);
            }
            along += len;
        }
        // The start line: a chequered band across the road.
        const TrackPath::Pose s = path.At(20.f);
        // Two rows of squares, 0.8 m long and 1 m wide, starting 20 m along, the same distance at
        // which FreeRideSession starts counting laps.
        for (int row = 0; row < 2; ++row)
            for (int col = 0; col < 12; ++col) {
                const TrackPath::Pose p0 = path.At(20.f + 0.8f * static_cast<float>(row));
                const TrackPath::Pose p1 = path.At(20.f + 0.8f * static_cast<float>(row + 1));
                const float x0 = -kRoadHalfWidth + static_cast<float>(col), x1 = x0 + 1.f;
                Strip(b, p0, p1, x0, x1, 0.025f, (row + col) % 2 ? kWhite : kBlack);
            }
        (void)s;
        return b.Build("free ride road");
    });
}

MeshPtr GrassMesh() {
    return SharedMesh("free ride grass", [] {
        MeshBuilder b;
        // A faceted patchwork of two greens around the circuit.
        const int n = 24;
        // The patches are about 29.2 m wide and run from -250 to 450 on both axes, which contains
        // the circuit's x range of 8 to 191 and z range of -60 to 265.
        const float size = 700.f / static_cast<float>(n);
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) {
                const float x = -250.f + size * static_cast<float>(i),
                            z = -250.f + size * static_cast<float>(j);
                // Scaling the colour scales its alpha too; the 0.07 added last brings an alpha of
                // 1 back to 1.
                const Vector4 c = (i + j) % 2 ? kGrass : kGrass * 0.93f + Vector4(0.02f, 0.03f, 0, 0.07f);
                b.QuadFacing({x, 0, z}, {x + size, 0, z}, {x + size, 0, z + size}, {x, 0, z + size},
                             {0, 1, 0}, c);
            }
        return b.Build("free ride grass");
    });
}

// Ramp profile: height at a distance past its foot.
float RampHeight(float d) {
    if (d <= 0 || d >= kRampUp + kRampTop + kRampDown) return 0;
    if (d < kRampUp) return kRampHeight * d / kRampUp;
    if (d < kRampUp + kRampTop) return kRampHeight;
    return kRampHeight * (1.f - (d - kRampUp - kRampTop) / kRampDown);
}

// Fills a drawn mesh and a list of collision triangles from the same corners, so the bike rides on
// the surface that is seen.
void BuildRamp(const TrackPath& path) {
    const float total = kRampUp + kRampTop + kRampDown;
    const float half = kRoadHalfWidth - 0.6f;
    std::vector<Vector3> verts;
    std::vector<uint32_t> tris;
    MeshBuilder b;
    const float step = 1.f;
    for (float d = 0; d < total; d += step) {
        const TrackPath::Pose p0 = path.At(kRampAt + d), p1 = path.At(kRampAt + d + step);
        // The 1.5 cm lifts the ramp's foot above the asphalt, which lies at 1 cm.
        const float h0 = RampHeight(d) + 0.015f, h1 = RampHeight(d + step) + 0.015f;
        const Vector3 r0 = RightOf(p0.heading), r1 = RightOf(p1.heading);
        const Vector3 a = p0.position - r0 * half + Vector3{0, h0, 0},
                      bb = p0.position + r0 * half + Vector3{0, h0, 0};
        const Vector3 c = p1.position + r1 * half + Vector3{0, h1, 0},
                      e = p1.position - r1 * half + Vector3{0, h1, 0};
        const bool chevron = static_cast<int>(d / 2.f) % 2 == 0;
        b.QuadFacing(a, bb, c, e, {0, 1, 0}, chevron ? kYellow : kBlack);
        // The sides, so the ramp reads as a solid block.
        for (float side : {-1.f, 1.f}) {
            const Vector3 t0 = p0.position + r0 * half * side, t1 = p1.position + r1 * half * side;
            b.QuadFacing(t0, t1, t1 + Vector3{0, h1, 0}, t0 + Vector3{0, h0, 0}, r0 * side, kSteel);
        }
        // Taken before the insert, so it is the index of this slice's first corner. Each slice
        // gets its own four corners and two triangles; the side faces are drawn but are not part
        // of the collider.
        const auto base = static_cast<uint32_t>(verts.size());
        verts.insert(verts.end(), {a, bb, c, e});
        for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) tris.push_back(base + k);
    }
    GameObject* ramp = CreateModel("Ramp", b.Build("free ride ramp"), {WorldMaterial()});
    ramp->AddComponent<MeshCollider>()->SetMesh(std::move(verts), std::move(tris));
}

// A box that blocks, seen and solid, on a layer.
GameObject* Block(const std::string& name, const Vector3& centre, const Vector3& size, float heading,
                  const Vector4& colour, int layer) {
    GameObject* g = CreateModel(name, models::Box(size, colour), {WorldMaterial()});
    g->transform()->setPosition(centre);
    g->transform()->setEulerAngles({0, heading, 0});
    g->AddComponent<BoxCollider>()->setSize(size);
    g->setLayer(layer);
    return g;
}

void BuildTunnel(const TrackPath& path) {
    // One heading serves the whole tunnel, so both ends must lie on the same straight.
    const TrackPath::Pose a = path.At(kTunnelFrom), b = path.At(kTunnelTo);
    const Vector3 mid = (a.position + b.position) * 0.5f;
    const float len = kTunnelTo - kTunnelFrom;
    const float heading = a.heading;
    const Vector3 right = RightOf(heading);
    const Vector4 concrete = Hex(0x9a9a94);
    constexpr float kHeight = 2.8f;
    // Walls 1.2 m thick centred 7.6 m out leave 14 m clear between them, and their outer faces at
    // 8.2 m line up with the roof's width of 16.4 m.
    for (float side : {-1.f, 1.f})
        Block("TunnelWall", mid + right * (side * 7.6f) + Vector3{0, kHeight * 0.5f, 0}, {1.2f, kHeight, len},
              heading, concrete, kWallLayer);
    Block("TunnelRoof", mid + Vector3{0, kHeight + 0.5f, 0}, {16.4f, 1.f, len}, heading, concrete * 0.9f,
          kWallLayer);
    // Portals with hazard stripes and lamps inside.
    MeshBuilder m;
    // The trim is built around the origin and moved to the tunnel's middle afterwards, so z = -len
    // / 2 and z = len / 2 are the two mouths.
    for (float end : {-1.f, 1.f}) {
        for (int i = 0; i < 8; ++i) {
            const float x = -7.f + 2.f * static_cast<float>(i);
            m.SetTransform(At(Vector3{x, kHeight + 0.5f, end * (len * 0.5f + 0.05f)}, {0, 0, 35}));
            m.Box({0, 0, 0}, {0.9f, 1.4f, 0.12f}, i % 2 ? kYellow : kBlack);
        }
        m.ResetTransform();
    }
    m.SetEmission(1.f);
    for (float z = -len * 0.5f + 3.f; z < len * 0.5f; z += 6.f)
        m.Box({0, kHeight - 0.02f, z}, {3.f, 0.05f, 0.4f}, kHeadlight);
    m.SetEmission(0.f);
    GameObject* deco = CreateModel("TunnelTrim", m.Build("free ride tunnel trim"), {WorldMaterial()});
    deco->transform()->setPosition(mid);
    deco->transform()->setEulerAngles({0, heading, 0});
    // The earth bank the tunnel runs under.
    GameObject* bank = CreateModel(
        "TunnelBank",
        models::RoundedBox({26.f, 3.f, len + 6.f}, 1.2f, kGrass * 0.85f + Vector4(0, 0, 0, 0.15f)),
        {WorldMaterial()});
    // Only drawn: the bank gets no collider here, the roof block being the solid part.
    bank->transform()->setPosition(mid + Vector3{0, kHeight + 1.4f, 0});
    bank->transform()->setEulerAngles({0, heading, 0});
}

// Steel barriers on both sides, out past the run-off, with solid segments.
void BuildBarriers(const TrackPath& path) {
    MeshBuilder b;
    const float offset = kRoadHalfWidth + 5.f;
    const float step = 5.f;
    for (float s = 0; s < path.length(); s += step) {
        // No barrier across the tunnel's mouth: its walls take over there.
        if (s > kTunnelFrom - 2.f && s < kTunnelTo + 2.f) continue;
        // The last segment is cut at the track's length, which At wraps to 0, so the barrier
        // closes on its own start.
        const TrackPath::Pose p0 = path.At(s), p1 = path.At(std::min(s + step, path.length()));
        for (float side : {-1.f, 1.f}) {
            const Vector3 a = p0.position + RightOf(p0.heading) * (side * offset);
            const Vector3 c = p1.position + RightOf(p1.heading) * (side * offset);
            const Vector3 mid = (a + c) * 0.5f;
            const Vector3 d = c - a;
            const float len = glm::length(d);
            // So short a piece has no reliable direction for atan2 and would give a sliver of a
            // collider.
            if (len < 0.1f) continue;
            const float heading = glm::degrees(std::atan2(d.x, d.z));
            // The rail is 5 cm longer than its segment so that neighbours overlap, and each
            // segment brings the post at its beginning.
            b.SetTransform(At(mid, {0, heading, 0}));
            b.Box({0, 0.55f, 0}, {0.08f, 0.3f, len + 0.05f}, kChrome);
            b.Box({0, 0.25f, -len * 0.5f}, {0.1f, 0.5f, 0.1f}, kSteel);
            b.ResetTransform();
            // The rails are merged into one mesh, but each segment gets its own box, since a
            // single box cannot follow a bend.
            GameObject* solid = GameObject::Create("Barrier");
            solid->transform()->setPosition(mid + Vector3{0, 0.5f, 0});
            solid->transform()->setEulerAngles({0, heading, 0});
            solid->AddComponent<BoxCollider>()->setSize({0.3f, 1.f, len});
            solid->setLayer(kBarrierLayer);
        }
    }
    CreateModel("Barriers", b.Build("free ride barriers"), {WorldMaterial()});
}

void BuildScenery(const TrackPath& path) {
    // The start gantry over the line.
    const TrackPath::Pose start = path.At(20.f);
    GameObject* arch = BuildFinishArch(nullptr, 1);
    arch->transform()->setPosition(start.position);
    arch->transform()->setEulerAngles({0, start.heading, 0});
    arch->transform()->setLocalScale({0.55f, 0.36f, 0.4f});

    // A grandstand along the main straight, and the pit building opposite.
    MeshBuilder g;
    const Vector4 crowd[] = {Hex(0xe74c3c), Hex(0x3498db), Hex(0xf1c40f), Hex(0xffffff), Hex(0x2ecc71)};
    // Each row is a block from the ground up, so its centre is at half its height; the tops go
    // from 0.6 m to 3.8 m. Stands and pits use fixed world coordinates and do not follow the path
    // if the main straight at x = 8 is moved.
    for (int row = 0; row < 5; ++row) {
        const float x = 22.f + 1.6f * static_cast<float>(row), y = 0.6f + 0.8f * static_cast<float>(row);
        g.Box({x, y * 0.5f, 90}, {1.6f, y, 100}, Hex(0x6d7480));
        // Neighbours in a row are 7 apart in the colour index, which is 2 after the modulo, so no
        // two side by side match.
        for (int k = 0; k < 60; ++k)
            g.Box({x, y + 0.35f, 42.f + 1.6f * static_cast<float>(k)}, {0.5f, 0.7f, 0.55f},
                  crowd[(k * 7 + row * 3) % 5]);
    }
    g.Box({27, 6.4f, 90}, {10, 0.3f, 104}, Hex(0x2c2f38));  // roof
    for (int k = 0; k < 6; ++k)
        g.Box({30.5f, 3.2f, 40.f + 20.f * static_cast<float>(k)}, {0.3f, 6.4f, 0.3f}, kSteel);
    g.Box({-9, 2.5f, 80}, {9, 5, 70}, Hex(0xd9d4c7));  // pits
    for (int k = 0; k < 8; ++k)
        g.Box({-4.45f, 1.5f, 50.f + 8.f * static_cast<float>(k)}, {0.1f, 2.6f, 5}, Hex(0x2b3d5c));
    g.Box({-9, 5.1f, 80}, {9.6f, 0.3f, 71}, kKerbRed);
    CreateModel("Grandstand", g.Build("free ride stands"), {WorldMaterial()});

    // Tyre stacks on the outside of each bend.
    MeshBuilder t;
    for (float s = 0; s < path.length(); s += 3.f) {
        const TrackPath::Pose p = path.At(s);
        if (p.curvature == 0) continue;
        // Positive curvature turns right, so the outside is the left; the stacks stand 1.3 m
        // behind the barrier line.
        const Vector3 at =
            p.position + RightOf(p.heading) * (p.curvature > 0 ? -1.f : 1.f) * (kRoadHalfWidth + 6.3f);
        for (int h = 0; h < 3; ++h)
            t.Cylinder(at + Vector3{0, 0.15f + 0.3f * static_cast<float>(h), 0}, 0.4f, 0.4f, 0.28f, 8,
                       h == 1 ? kWhite : kTyre, true, 1);
    }
    CreateModel("TyreWalls", t.Build("free ride tyre walls"), {WorldMaterial()});

    // The tall wall inside the tight bend (the camera's line of sight meets it there too).
    const TrackPath::Pose tight = path.At(425.f);
    // 425 m is near the middle of the tight bend, which runs from 410.7 to 439.0 m. Its radius is
    // 18 m, so this is the point the bend turns around.
    const Vector3 centre = tight.position + RightOf(tight.heading) * 18.f;
    for (int i = 0; i < 6; ++i) {
        // Angles from 90 to 180 place the blocks on a quarter circle of 8.5 m inside the bend: at
        // 90 the offset is +8.5 in z, at 180 it is +8.5 in x. They sit about 2.7 m apart and are
        // 3.2 m long, so they overlap.
        const float a = glm::radians(90.f + 18.f * static_cast<float>(i));
        const Vector3 at = centre + Vector3{std::cos(a), 0, -std::sin(a)} * -8.5f;
        Block("BendWall", at + Vector3{0, 1.6f, 0}, {0.8f, 3.2f, 3.2f}, glm::degrees(a),
              i % 2 ? kKerbRed : kWhite, kWallLayer);
    }

    // Trees and rocks around, off the road and its run-off.
    uint32_t seed = 12345u;
    // The fixed seed gives the same scenery on each run. The numbers come from one sequence, so
    // adding or dropping a call changes what is placed after it.
    const auto rnd = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>((seed >> 8) & 0xffff) / 65535.f;
    };
    int placed = 0;
    // The cap on tries ends the loop even if too few spots are free.
    for (int tries = 0; tries < 900 && placed < 170; ++tries) {
        const Vector3 p{-120.f + 440.f * rnd(), 0, -190.f + 560.f * rnd()};
        const float s = path.Nearest(p);
        if (std::fabs(path.Offset(p, s)) < kRoadHalfWidth + 14.f) continue;
        if (p.x > 18 && p.x < 36 && p.z > 35 && p.z < 145) continue;   // the grandstand
        if (p.x > -16 && p.x < -2 && p.z > 40 && p.z < 120) continue;  // the pits
        GameObject* o = rnd() < 0.85f ? BuildTree(static_cast<int>(rnd() * 3.f))
                                      : BuildRock(static_cast<int>(rnd() * 3.f));
        o->transform()->setPosition(p);
        o->transform()->setEulerAngles({0, 360.f * rnd(), 0});
        const float sc = 0.22f + 0.12f * rnd();
        o->transform()->setLocalScale({sc, sc, sc});
        ++placed;
    }
    // A town's skyline far off to the north-east.
    for (int i = 0; i < 14; ++i) {
        GameObject* h = BuildBuilding(static_cast<uint32_t>(100 + i));
        h->transform()->setPosition(
            {60.f + 22.f * static_cast<float>(i), 0, 420.f + 25.f * std::sin(static_cast<float>(i))});
        h->transform()->setLocalScale({0.3f, 0.3f, 0.3f});
    }
}

}  // namespace

void BuildTrackWorld() {
    // Has to come first, or it would undo the settings made below.
    RenderSettings::Reset();
    // With no bend, the drawn road stays where the flat colliders are.
    SetWorldBend({0, 0, 0, 0});
    RenderSettings::ambientLight = {0.55f, 0.6f, 0.7f, 1};
    RenderSettings::ambientGroundColor = {0.32f, 0.34f, 0.26f, 1};
    RenderSettings::fog = true;
    RenderSettings::fogMode = FogMode::Linear;
    RenderSettings::fogColor = {0.72f, 0.82f, 0.94f, 1};
    RenderSettings::fogStartDistance = 120.f;
    RenderSettings::fogEndDistance = 650.f;
    RenderSettings::skybox = MakeSkyMaterial("free ride sky", Hex(0x3f7fd6), Hex(0xb8d4f0), Hex(0x7a9a5c));

    GameObject* sun = GameObject::Create("Sun");
    sun->AddComponent<Light>()->intensity = 1.1f;
    sun->transform()->setEulerAngles({50, -30, 0});

    // The ground: one solid slab under everything, its top at y = 0.
    GameObject* ground = GameObject::Create("Ground");
    ground->transform()->setPosition({100, -1, 100});
    // The slab reaches from -400 to 600 on both axes, past the edge of the grass. It is what
    // carries the bike on the road, as the road mesh gets no collider.
    ground->AddComponent<BoxCollider>()->setSize({1000, 2, 1000});
    CreateModel("Grass", GrassMesh(), {WorldMaterial()})->transform()->setPosition({0, -0.005f, 0});
    CreateModel("Road", RoadMesh(), {WorldMaterial()});

    const TrackPath& path = TrackPath::Circuit();
    BuildRamp(path);
    BuildTunnel(path);
    BuildBarriers(path);
    BuildScenery(path);
}

}  // namespace tb::freeride
