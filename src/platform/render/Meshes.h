#pragma once
// The game's models, built in code in one low-poly, flat-shaded style. Sizes are in the game's
// world units (a lane is 15 wide, a car about 18 long; traffic stands with its pivot 4.2 above
// the road, the height the level places it at). Builders return object hierarchies whose
// parts carry MeshRenderers; paints are shared materials so equal models batch together.
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/render/Animation.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace tb {

class GameObject;
class Transform;

namespace models {

// --- materials --------------------------------------------------------------------------
// The vertex-coloured lit material shared by all scenery and model details.
MaterialPtr WorldMaterial();
// Glowing vertex colours (lamps, windows seen far away) that ignore light.
MaterialPtr GlowMaterial();
int bikePaintCount();              // at least 10
MaterialPtr BikePaint(int index);  // wraps around
int outfitCount();
MaterialPtr RiderOutfit(int index);
MaterialPtr VehiclePaint(int index);  // traffic body colours
// Every bending material made here so far (for the world bend: write "_QOffset" on all).
std::vector<MaterialPtr> BendingMaterials();
void SetWorldBend(const Vector4& qOffset);

// --- basic meshes (unit sized unless given) ------------------------------------------------
MeshPtr Box(const Vector3& size = {1, 1, 1}, const Vector4& color = {1, 1, 1, 1});
MeshPtr RoundedBox(const Vector3& size = {1, 1, 1}, float bevel = 0.15f, const Vector4& color = {1, 1, 1, 1});
MeshPtr Cylinder(float radius = 0.5f, float height = 1.f, int sides = 10,
                 const Vector4& color = {1, 1, 1, 1});
MeshPtr Cone(float radius = 0.5f, float height = 1.f, int sides = 10, const Vector4& color = {1, 1, 1, 1});
MeshPtr Plane(float sizeX = 10.f, float sizeZ = 10.f, const Vector4& color = {1, 1, 1, 1});
// A tyre with a rim and spokes, axle along x.
MeshPtr Wheel(float radius = 1.5f, float width = 0.9f);
// Asphalt with lane markings, shoulders and kerbs, running from z = 0 to z = length.
inline constexpr float kLaneWidth = 15.f;
MeshPtr RoadPiece(float length = 2000.f, int lanes = 4);
float RoadHalfWidth(int lanes = 4);

// --- objects -----------------------------------------------------------------------------
// One object showing a mesh with materials (one per sub-mesh).
GameObject* CreateModel(const std::string& name, MeshPtr mesh, std::vector<MaterialPtr> materials,
                        Transform* parent = nullptr);

GameObject* BuildRoadPiece(Transform* parent = nullptr, float length = 2000.f, int lanes = 4);
// A sport bike: root "Bike" > "BikeChild" (the part that leans) > "Body", "FrontWheel",
// "RearWheel", "Seat" (where a rider sits) and "NitroEffect" (inactive flame particles).
GameObject* BuildBike(int paint, Transform* parent = nullptr);
// A rider with joints "hips", "torso", "head", "upperArm_L", "lowerArm_L", "hand_L",
// "upperArm_R", "lowerArm_R", "hand_R", "upperLeg_L", "lowerLeg_L", "upperLeg_R", "lowerLeg_R",
// and an Animation holding the rider clips (playing "ride"). The root is the pelvis.
GameObject* BuildRider(int outfit, Transform* parent = nullptr, const std::string& name = "Rider");
// A bike with its rider seated.
GameObject* BuildBikeWithRider(int paint, int outfit, Transform* parent = nullptr);

enum class Vehicle { Car, Van, Bus, Truck };
GameObject* BuildVehicle(Vehicle kind, int paint, Transform* parent = nullptr);
// Buildings vary with the seed (height, width, colour, window rows); windows glow.
GameObject* BuildBuilding(uint32_t seed, Transform* parent = nullptr);
GameObject* BuildTree(int variant, Transform* parent = nullptr);  // 0 round, 1 pine, 2 palm
GameObject* BuildRock(int variant, Transform* parent = nullptr);
GameObject* BuildStreetLamp(Transform* parent = nullptr);
GameObject* BuildCoin(Transform* parent = nullptr);
GameObject* BuildMagnet(Transform* parent = nullptr);
GameObject* BuildNitroCanister(Transform* parent = nullptr);
// An arch over the whole road with a chequered banner.
GameObject* BuildFinishArch(Transform* parent = nullptr, int lanes = 4);

// --- rider clips -------------------------------------------------------------------------
// "stand", "ride" (also as "Ride"), "left", "right", "back", "Kick" (left kick), "KickRight",
// "Punch" (left punch; with rightHandedPunch the right punch is "Punch" and the left one
// "PunchLeft"), "PunchRight", "Nos", "jump" (the fall, played once) and "Action" (victory).
std::vector<ClipPtr> RiderClips(bool rightHandedPunch = false);
void AddRiderClips(Animation& anim, bool rightHandedPunch = false);

}  // namespace models
}  // namespace tb
