#pragma once
// The game's models, built in code in the engine's low-poly, flat-shaded style. Sizes are in the
// game's world units (a lane is 15 wide, a car about 18 long; traffic stands with its pivot 4.2
// above the road, the height the level places it at). Builders return object hierarchies whose
// parts carry MeshRenderers; paints are shared materials so equal models batch together, and
// they are registered for the world bend.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/render/Animation.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Primitives.h"

namespace tb {

class GameObject;
class Transform;

namespace models {

// --- paints ------------------------------------------------------------------------------
int bikePaintCount();              // at least 10
MaterialPtr BikePaint(int index);  // wraps around
int outfitCount();
MaterialPtr RiderOutfit(int index);
MaterialPtr VehiclePaint(int index);  // traffic body colours

// --- meshes ------------------------------------------------------------------------------
// A tyre with a rim and spokes, axle along x.
MeshPtr Wheel(float radius = 1.5f, float width = 0.9f);
// The width of one lane of the road, for the road's markings and everything placed by lane.
inline constexpr float kLaneWidth = 15.f;
// Asphalt with lane markings, shoulders and kerbs, running from z = 0 to z = length.
MeshPtr RoadPiece(float length = 2000.f, int lanes = 4);
float RoadHalfWidth(int lanes = 4);

// --- objects -----------------------------------------------------------------------------
GameObject* BuildRoadPiece(Transform* parent = nullptr, float length = 2000.f, int lanes = 4);
// The shapes of the ten garage bikes, in garage order.
enum class BikeKind {
    Sport,
    Naked,
    Cruiser,
    Chopper,
    Supermoto,
    Tourer,
    CafeRacer,
    Scrambler,
    Superbike,
    Electric
};
inline constexpr int kBikeKinds = 10;
BikeKind GarageBikeKind(int garageIndex);  // wraps around
const char* BikeKindName(BikeKind kind);   // "SPORT", "NAKED", ..., "CAFE RACER", ...
// A bike: root "Bike" > "BikeChild" (the part that leans) > "Body", "FrontWheel", "RearWheel",
// "Seat" (where a rider sits, the same on every kind), "TailLamp" (the face of the tail lamp,
// looking back) and "NitroEffect" (inactive flame particles at the exhaust).
GameObject* BuildBike(int paint, Transform* parent = nullptr, BikeKind kind = BikeKind::Sport);
// Gives a bike built by BuildBike another kind's body, wheels and exhaust (the garage's bike on view).
void ShapeBike(GameObject* bike, BikeKind kind);
// Builds a kind's body and wheel meshes now (they are shared and kept), so that a bike of that
// kind made or reshaped later, mid-ride, builds none.
void PrepareBikeMeshes(BikeKind kind);
// A rider with joints "hips", "torso", "head", "upperArm_L", "lowerArm_L", "hand_L",
// "upperArm_R", "lowerArm_R", "hand_R", "upperLeg_L", "lowerLeg_L", "upperLeg_R", "lowerLeg_R",
// and an Animation holding the rider clips (playing "ride"). The root is the pelvis.
GameObject* BuildRider(int outfit, Transform* parent = nullptr, const std::string& name = "Rider");
// A bike with its rider seated.
GameObject* BuildBikeWithRider(int paint, int outfit, Transform* parent = nullptr,
                               BikeKind kind = BikeKind::Sport);
// The bikes of the classic bike chooser (0 Hunter, 1 Eagle, 2 Racer, 3 Racer-X, 4 F1-Bike,
// 5 Truck), each a shape and colours of its own, with the parts named as on the sport bike. All
// have the rear wheel's contact at z = -3.3 and the seat at the same place.
int classicBikeCount();
GameObject* BuildClassicBike(int index, Transform* parent = nullptr);

enum class Vehicle { Car, Van, Bus, Truck };
GameObject* BuildVehicle(Vehicle kind, int paint, Transform* parent = nullptr);
// Builds a vehicle kind's shared mesh now, ahead of the first one on the road.
void PrepareVehicleMesh(Vehicle kind);
// Buildings vary with the seed (height, width, colour, window rows); windows glow.
GameObject* BuildBuilding(uint32_t seed, Transform* parent = nullptr);
GameObject* BuildTree(int variant, Transform* parent = nullptr);  // 0 round, 1 pine, 2 palm
GameObject* BuildRock(int variant, Transform* parent = nullptr);
GameObject* BuildStreetLamp(Transform* parent = nullptr);
GameObject* BuildCoin(Transform* parent = nullptr);
GameObject* BuildMagnet(Transform* parent = nullptr);
GameObject* BuildNitroCanister(Transform* parent = nullptr);
// Builds the coin's, the magnet's and the nitro canister's shared meshes now.
void PreparePickupMeshes();
// A round diorama of a road's look, 10 units across (0 city, 1 desert, 2 meadow, 3 snowy pass).
GameObject* BuildWorldPreview(int theme, Transform* parent = nullptr);
// A phone lying on its side, its screen toward -z (the tilt tutorial).
GameObject* BuildPhone(Transform* parent = nullptr);
// An arch over the whole road with a chequered banner.
GameObject* BuildFinishArch(Transform* parent = nullptr, int lanes = 4);

// --- ground contact ----------------------------------------------------------------------
// The see-through material of contact shadows (bent with the world).
MaterialPtr ShadowMaterial();
// A soft dark oval lying flat at local height `height` under `parent` (put it just above the
// road), `halfWidth` across and `halfLength` along; one shared mesh, so all shadows draw together.
GameObject* BuildContactShadow(Transform* parent, float halfWidth, float halfLength, float height);

// --- rider clips -------------------------------------------------------------------------
// "stand", "ride" (also as "Ride"), "left", "right", "back", "Kick" (left kick), "KickRight",
// "Punch" (left punch; with rightHandedPunch the right punch is "Punch" and the left one
// "PunchLeft"), "PunchRight", "Nos", "jump" (the fall, played once) and "Action" (victory).
std::vector<ClipPtr> RiderClips(bool rightHandedPunch = false);
void AddRiderClips(Animation& anim, bool rightHandedPunch = false);

}  // namespace models
}  // namespace tb
