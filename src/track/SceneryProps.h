#pragma once
// Scenery that more than one theme uses: the road, spinning signs on poles, loose props that
// take a random heading, the far backdrop, the two finish objects and the show bike by the start.
#include <functional>
#include <vector>

#include "platform/Math.h"
#include "platform/render/Mesh.h"
#include "track/SceneryKit.h"

namespace tb::track::scenery {

// The asphalt with its lines, kerbs, shoulders and the ground out to the edge of the world.
MeshPtr RoadMesh(const Look& look);

// Where a baked prop stands: a random heading in whole tens of degrees, like rockRotate gives.
Matrix4 PropAt(Rng& r, float x, float z, float scale);

// The spinning signs stand every 500 units, sides alternating, `x` from the road's centre; their
// poles are part of the baked scenery, the signs themselves are objects of their own so they can
// turn.
inline constexpr int kSignsPerPiece = 4;
inline constexpr float kSignHeight = 33.5f;
Vector3 SignSpot(float x, int k);
void SignPoles(MeshBuilder& b, float x);
// A tall sign on a pole; the sign box spins (Rotate) above the verge.
MeshPtr TotemSign(const Vector4& panel, const Vector4& stripe);

// A few props near the road that are objects of their own, each taking a random heading when its
// piece first shows (rockRotate): one of `meshes`, at a random side offset and size.
void AddLooseProps(Transform* piece, Rng& r, const MaterialPtr& world, const char* name,
                   const std::vector<MeshPtr>& meshes);

// Far silhouettes that a backdrop keeps ahead of the rider, from x = -1500 to 1500 with the
// road's vanishing point kept open: `silhouette` adds one at x and returns where the next goes.
MeshPtr BackdropMesh(Rng& r, const std::function<float(MeshBuilder&, Rng&, float)>& silhouette);

// The simple arch of the first levels.
MeshPtr FinishArch(const Vector4& pillar);
// The bigger gantry from level 4 on: lattice towers, a double beam, lamps and flags.
MeshPtr FinishGantry(const Vector4& steel, const Vector4& flag);

// A bike on a podium by the start, switching between its show-off animations; `theme` picks its
// paint and outfit, `x` where the podium stands and `stripe` its glowing trim.
void BuildShowBike(int theme, float x, const Vector4& stripe, Transform* root, const Mats& m);

}  // namespace tb::track::scenery
