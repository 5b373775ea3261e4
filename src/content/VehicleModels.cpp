// Traffic: car, van, bus and truck, with their pivots 4.2 above the road.
#include <string>
#include <vector>

#include "content/ModelKit.h"
#include "content/Models.h"

namespace tb::models {

namespace {
constexpr float kPivotHeight = 4.2f;  // traffic stands with its pivot this high above the road

void Wheels(MeshBuilder& b, float halfTrack, const std::vector<float>& zs, float r) {
    // The axle sits one radius above the road, so the tyres just touch it: r = 1.6 puts the centre
    // at 1.6 - 4.2 = -2.6. Each z is one axle with two wheels.
    for (float z : zs)
        for (float s : {-1.f, 1.f}) AddWheel(b, {s * halfTrack, r - kPivotHeight, z}, r, 1.1f);
}

void Lights(MeshBuilder& b, float hw, float y, float front, float back) {
    // Emission stays set on the builder for what is added next, so it must go back to 0 at the end
    // or later parts would glow too.
    b.SetEmission(1.f);
    for (float s : {-1.f, 1.f}) {
        b.Box({s * (hw - 0.9f), y, front}, {1.2f, 0.6f, 0.12f}, kHeadlight);
        b.Box({s * (hw - 0.9f), y, back}, {1.2f, 0.5f, 0.12f}, kTail);
    }
    b.SetEmission(0.f);
}

MeshPtr VehicleMesh(Vehicle kind) {
    // The key holds only the kind: paint comes from a material, so all colours of a kind share one
    // mesh.
    return SharedMesh("vehicle" + std::to_string(static_cast<int>(kind)), [kind] {
        MeshBuilder b;
        const float g = -kPivotHeight;  // ground
        switch (kind) {
            case Vehicle::Car: {
                // Parts before BeginSubMesh are white because they take the vehicle's paint; parts
                // after it use the world material and keep their own colours.
                b.RoundedBox({0, g + 2.9f, 0}, {8.f, 2.8f, 18.f}, 0.7f, kWhite);
                b.RoundedBox({0, g + 5.4f, -1.2f}, {7.0f, 2.4f, 9.5f}, 0.8f, kWhite);
                b.BeginSubMesh();
                // 0.1 wider than the cabin, so the glass shows 0.05 proud on both sides instead of
                // lying in the same plane.
                b.Box({0, g + 5.5f, -1.2f}, {7.1f, 1.5f, 8.4f}, kGlass);
                b.Box({0, g + 1.6f, 9.0f}, {8.2f, 0.8f, 0.6f}, kSteel);
                b.Box({0, g + 1.6f, -9.0f}, {8.2f, 0.8f, 0.6f}, kSteel);
                Wheels(b, 3.6f, {5.6f, -5.6f}, 1.6f);
                Lights(b, 4.f, g + 3.3f, 9.05f, -9.05f);
                break;
            }
            case Vehicle::Van: {
                b.RoundedBox({0, g + 5.0f, -1.0f}, {8.4f, 7.6f, 16.f}, 0.6f, kWhite);
                b.RoundedBox({0, g + 3.6f, 8.0f}, {8.2f, 4.6f, 4.5f}, 0.9f, kWhite);
                b.BeginSubMesh();
                b.SetTransform(At({0, g + 6.4f, 7.2f}, {-20, 0, 0}));
                b.Box({0, 0, 0}, {7.4f, 2.2f, 2.6f}, kGlass);
                // Without this the side glass and bumper below would lean like the windscreen.
                b.ResetTransform();
                b.Box({0, g + 5.8f, -1.0f}, {8.5f, 1.3f, 12.f}, kGlass);
                b.Box({0, g + 1.5f, 10.3f}, {8.4f, 0.8f, 0.5f}, kSteel);
                Wheels(b, 3.7f, {6.8f, -6.0f}, 1.7f);
                Lights(b, 4.1f, g + 3.4f, 10.35f, -9.05f);
                break;
            }
            case Vehicle::Bus: {
                b.RoundedBox({0, g + 6.6f, 0}, {9.f, 10.4f, 40.f}, 0.8f, kWhite);
                b.BeginSubMesh();
                b.Box({0, g + 8.0f, -0.5f}, {9.1f, 3.0f, 36.f}, kGlass);
                b.Box({0, g + 7.2f, 20.0f}, {7.6f, 5.0f, 0.1f}, kGlass);
                // In the second submesh, so this band stays white whatever the bus's paint.
                b.Box({0, g + 4.3f, 0}, {9.12f, 0.5f, 39.f}, kWhite);
                b.Box({0, g + 12.0f, 0}, {7.f, 0.6f, 30.f}, kSteel);
                Wheels(b, 4.0f, {13.f, -11.f}, 1.9f);
                Lights(b, 4.5f, g + 3.0f, 20.05f, -20.05f);
                break;
            }
            case Vehicle::Truck: {
                b.RoundedBox({0, g + 5.4f, 14.0f}, {8.8f, 8.0f, 8.f}, 0.8f, kWhite);  // cab
                b.BeginSubMesh();
                b.Box({0, g + 7.7f, 13.8f}, {8.9f, 2.2f, 6.f}, kGlass);
                // The trailer comes after BeginSubMesh, so only the cab changes with the paint.
                b.Box({0, g + 7.6f, -4.5f}, {9.2f, 11.f, 28.f}, Hex(0xe8e6df));   // box trailer
                b.Box({0, g + 7.6f, -4.5f}, {9.25f, 1.2f, 24.f}, Hex(0xd64541));  // stripe
                b.Box({0, g + 2.4f, 0}, {6.f, 1.0f, 36.f}, kBlack);               // chassis
                Wheels(b, 3.9f, {14.5f, 2.0f, -13.f, -16.5f}, 1.9f);
                // Lamps stand 0.05 outside the body: the cab ends at 14 + 4 = 18, the trailer at
                // -4.5 - 14 = -18.5.
                Lights(b, 4.4f, g + 3.0f, 18.05f, -18.55f);
                break;
            }
        }
        return b.Build("vehicle");
    });
}
}  // namespace

void PrepareVehicleMesh(Vehicle kind) {
    // Only asks for the mesh and drops the result; BuildVehicle later asks under the same key.
    VehicleMesh(kind);
}

GameObject* BuildVehicle(Vehicle kind, int paint, Transform* parent) {
    // Indexed by the enum's number, so the order must match Vehicle.
    static const char* names[] = {"Car", "Van", "Bus", "Truck"};
    // The materials go by submesh: paint first, then the world's.
    return CreateModel(names[static_cast<int>(kind)], VehicleMesh(kind),
                       {VehiclePaint(paint), WorldMaterial()}, parent);
}

}  // namespace tb::models
