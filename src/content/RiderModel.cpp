// The jointed rider in an outfit colour, and a bike with its rider seated.
#include <string>
#include <vector>

#include "content/ModelKit.h"
#include "content/Models.h"
#include "platform/render/MeshRenderer.h"

namespace tb::models {

namespace {
// One mesh for each kind of part; left and right limbs use the same one.
struct RiderMeshes {
    MeshPtr pelvis, torso, head, upperArm, lowerArm, hand, upperLeg, lowerLeg;
};

// Built on the first call and shared by all riders. Each limb's box hangs below its origin, so a
// joint's rotation swings it from the upper end.
const RiderMeshes& RiderParts() {
    static RiderMeshes m = [] {
        RiderMeshes r;
        MeshBuilder b;
        b.RoundedBox({0, 0, 0}, {1.7f, 0.9f, 1.1f}, 0.25f, kWhite);
        r.pelvis = b.Build("rider pelvis");
        b.RoundedBox({0, 1.15f, 0}, {1.9f, 2.3f, 1.15f}, 0.35f, kWhite);
        // What follows goes into the second submesh, drawn with the second material of
        // BuildRider's list, so the outfit colour leaves it alone.
        b.BeginSubMesh();
        b.Box({0, 1.4f, 0.6f}, {0.5f, 1.6f, 0.05f}, kWhite);                                   // chest stripe
        // Scaling white by 0.9 also lowers its alpha, so 0.1 is added back to keep the panel
        // opaque.
        b.Box({0, 1.6f, -0.6f}, {1.2f, 1.0f, 0.05f}, kWhite * 0.9f + Vector4(0, 0, 0, 0.1f));  // number panel
        r.torso = b.Build("rider torso");
        b.Sphere({0, 0.8f, 0}, 0.8f, 5, 8, kWhite);  // helmet in the outfit's colour
        b.BeginSubMesh();
        b.SetTransform(At({0, 0.85f, 0.52f}, {-10, 0, 0}));
        b.RoundedBox({0, 0, 0}, {1.2f, 0.45f, 0.4f}, 0.12f, kGlass);  // visor
        // Without this the neck would be tilted and shifted along with the visor.
        b.ResetTransform();
        b.Cylinder({0, 0.05f, 0}, 0.3f, 0.3f, 0.4f, 6, kSkin, false, 1);  // neck
        r.head = b.Build("rider head");
        b.RoundedBox({0, -0.65f, 0}, {0.55f, 1.4f, 0.55f}, 0.15f, kWhite);
        r.upperArm = b.Build("rider upper arm");
        b.RoundedBox({0, -0.6f, 0}, {0.48f, 1.25f, 0.48f}, 0.14f, kWhite);
        r.lowerArm = b.Build("rider lower arm");
        // Started before any shape, so the whole glove falls in the second submesh and the first
        // stays empty.
        b.BeginSubMesh();
        b.RoundedBox({0, -0.2f, 0}, {0.5f, 0.45f, 0.55f}, 0.12f, kBlack);  // glove
        r.hand = b.Build("rider glove");
        b.RoundedBox({0, -0.95f, 0}, {0.75f, 1.95f, 0.8f}, 0.2f, kWhite);
        r.upperLeg = b.Build("rider upper leg");
        b.RoundedBox({0, -0.85f, 0}, {0.62f, 1.7f, 0.66f}, 0.18f, kWhite);
        b.BeginSubMesh();
        b.RoundedBox({0, -1.85f, 0.18f}, {0.7f, 0.5f, 1.1f}, 0.14f, kBlack);  // boot
        r.lowerLeg = b.Build("rider lower leg");
        return r;
    }();
    return m;
}
}  // namespace

GameObject* BuildRider(int outfit, Transform* parent, const std::string& name) {
    const RiderMeshes& m = RiderParts();
    // Order matters: the outfit for submesh 0, the shared world material for submesh 1.
    const MaterialList mats = {RiderOutfit(outfit), WorldMaterial()};
    GameObject* root = GameObject::Create(name, parent);
    // Adds one named joint under p and returns its transform, so the next part down the limb can
    // hang from it. The name is what the clips look up.
    auto joint = [&](const char* n, Transform* p, const Vector3& at, const MeshPtr& mesh) {
        GameObject* j = Part(n, p, at);
        if (mesh) j->AddComponent<MeshRenderer>(mesh, mats);
        return j->transform();
    };
    Transform* hips = joint("hips", root->transform(), {0, 0, 0}, m.pelvis);
    Transform* torso = joint("torso", hips, {0, 0.3f, 0}, m.torso);
    joint("head", torso, {0, 2.35f, 0}, m.head);
    // Side -1 is left, at negative x. Each lower part sits at about the end of the one above: the
    // upper arm's box is centred at -0.65 and 1.4 long, so it ends at -1.35, where the forearm
    // starts.
    for (int side : {-1, 1}) {
        const std::string s = side < 0 ? "_L" : "_R";
        Transform* ua =
            joint(("upperArm" + s).c_str(), torso, {1.15f * static_cast<float>(side), 2.0f, 0}, m.upperArm);
        Transform* la = joint(("lowerArm" + s).c_str(), ua, {0, -1.35f, 0}, m.lowerArm);
        joint(("hand" + s).c_str(), la, {0, -1.2f, 0}, m.hand);
        Transform* ul =
            joint(("upperLeg" + s).c_str(), hips, {0.5f * static_cast<float>(side), -0.2f, 0}, m.upperLeg);
        joint(("lowerLeg" + s).c_str(), ul, {0, -1.9f, 0}, m.lowerLeg);
    }
    auto* anim = root->AddComponent<Animation>();
    AddRiderClips(*anim);
    // Must be the name of a clip that AddRiderClips has added.
    anim->clip = "ride";
    return root;
}

GameObject* BuildBikeWithRider(int paint, int outfit, Transform* parent, BikeKind kind) {
    GameObject* bike = BuildBike(paint, parent, kind);
    // The rider hangs from the bike's "Seat" node and so follows it. Only the bike is returned;
    // the rider is reached through it.
    Transform* seat = bike->transform()->FindDeep("Seat");
    BuildRider(outfit, seat);
    return bike;
}

}  // namespace tb::models
