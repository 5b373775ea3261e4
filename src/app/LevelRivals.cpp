#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "app/HitVolumes.h"
#include "app/LevelContent.h"
#include "app/SceneSounds.h"
#include "bike/ClearView.h"
#include "bike/EnemyHealth.h"
#include "bike/EnemyHitToPlayer.h"
#include "bike/playerBIKEControl.h"
#include "content/Models.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Screen.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "rivals/BIKE_AI.h"
#include "rivals/MotorAnimation_AI.h"

namespace tb::level {

namespace {

// One scale for forward and sideways speed, as on the player's bike: a rival of speed 5 rides at
// 90 units/s like the first garage bike, and closes in sideways at 0.26 x 18 = 4.7 units/s.
constexpr float kTurnSpeed = 18.f;
// Degrees of yaw and roll per unit of sideways speed: about 9 degrees while closing in.
constexpr float kTilt = 2.f;
constexpr float kMinX = -26.f, kMaxX = 26.f;
constexpr float kWheelSpeed = -1440.f;  // a forward roll is a positive turn, hence the sign
constexpr float kNitroLiftDegrees = -10.f;
// The root rides at the controller's pinned height; the model hangs below it to the road.
constexpr float kRideHeight = BIKE_AI::kRideHeight;
// Rear wheel's contact point in the bike model: the nitro lift pivots about it.
constexpr Vector3 kRearContact{0, 0, -3.3f};
// Full health (100) shows a bar this wide; the bar scales with health / 100.
constexpr float kBarWidth = 4.5f;
// The bike's shadow on the road.
constexpr float kShadowHalfWidth = 3.2f, kShadowHalfLength = 6.2f;

struct Kind {
    const char* name;
    float speed;                 // the rival's own carSpeed
    std::array<int, 4> paints;   // garage paints this kind is drawn in
    std::array<int, 4> outfits;  // outfit drawn with the paint of the same index
    // The body drawn with the paint of the same index: garage kinds as long as the sport bike
    // the rival's box is fitted to (no cruiser or chopper, whose front wheels reach past it).
    std::array<models::BikeKind, 4> shapes;
};

// "A" is placed ahead of the player and on the start grid, a little slower than the first
// garage bike so the player rides up to it; "B" is placed behind and comes up from there.
constexpr std::array<Kind, 2> kKinds = {{
    {"RivalBiker_A",
     4.0f,
     {3, 6, 9, 11},
     {1, 4, 5, 7},
     {models::BikeKind::Naked, models::BikeKind::CafeRacer, models::BikeKind::Electric,
      models::BikeKind::Superbike}},
    {"RivalBiker_B",
     5.4f,
     {4, 8, 10, 1},
     {0, 3, 6, 2},
     {models::BikeKind::Supermoto, models::BikeKind::Scrambler, models::BikeKind::Tourer,
      models::BikeKind::Sport}},
}};

MeshPtr BarMesh(const char* name, const Vector3& size) {
    MeshBuilder b;
    b.SetEmission(1.f);  // reads the same in sun and shade
    b.Box({0, 0, 0}, size, {1, 1, 1, 1});
    return b.Build(name);
}

// Shows the bar above a rival at a readable size, and only while it tells the player something:
// the rival has taken a blow, or rides within reach. Left to itself a bar in the world is a
// smudge far ahead and a third of the screen up close; on screen it stays between kMinPixels
// and kMaxPixels wide (at 720 pixels of height; more on taller screens).
class HealthBarView : public Behaviour {
  public:
    static constexpr float kMinPixels = 56.f;
    static constexpr float kMaxPixels = 120.f;
    // Alongside the player: the bar shows although the rival is unhurt.
    static constexpr float kReachAlong = 45.f;
    static constexpr float kReachAcross = 30.f;

    EnemyHealth* health = nullptr;
    Transform* holder = nullptr;

    void LateUpdate() override {
        if (!health || !holder) return;
        full_ = std::max(full_, health->health);
        const Vector3 me = transform()->position();
        const Vector3 bike = playerBIKEControl::thisPosition;
        const bool hurt = health->health < full_;
        const bool near = std::fabs(bike.z - me.z) < kReachAlong && std::fabs(bike.x - me.x) < kReachAcross;
        const bool show = health->health > 0.f && (hurt || near);
        if (holder->gameObject()->activeSelf() != show) holder->gameObject()->SetActive(show);
        if (!show) return;
        const Camera* cam = Camera::main();
        if (!cam) return;
        const Transform* ct = cam->transform();
        const float depth = glm::dot(holder->position() - ct->position(), ct->forward());
        if (depth <= 0.5f) return;
        const float perUnit = 0.5f * static_cast<float>(Screen::height()) /
                              (depth * std::tan(glm::radians(cam->fieldOfView) * 0.5f));
        const float scale720 = static_cast<float>(Screen::height()) / 720.f;
        const float natural = kBarWidth * perUnit;
        const float wanted = std::clamp(natural, kMinPixels * scale720, kMaxPixels * scale720);
        const float k = natural > 0.f ? wanted / natural : 1.f;
        holder->setLocalScale({k, k, k});
    }

  private:
    float full_ = 0.f;
};

// The bar above the rider: its first child is the fill whose paint turns at half health. It
// sits in a holder that keeps its size on screen in bounds.
Transform* BuildHealthBar(Transform* root, EnemyHealth& health) {
    static const MeshPtr fill = BarMesh("health bar fill", {kBarWidth, 0.55f, 0.3f});
    static const MeshPtr back = BarMesh("health bar back", {kBarWidth + 0.3f, 0.85f, 0.2f});
    GameObject* holder = GameObject::Create("HealthBarView", root);
    holder->transform()->setLocalPosition({0, 6.2f, 0});
    GameObject* bar = GameObject::Create("HealthBar", holder->transform());
    GameObject* f = models::CreateModel("HealthFill", fill, {models::BikePaint(2)}, bar->transform());
    f->transform()->setLocalPosition({0, 0, -0.12f});
    models::CreateModel("HealthBack", back, {models::BikePaint(4)}, bar->transform());
    health.HealthBar = bar->transform();
    health.DamageHalth = models::BikePaint(0);
    auto* view = root->gameObject()->AddComponent<HealthBarView>();
    view->health = &health;
    view->holder = holder->transform();
    holder->SetActive(false);
    return bar->transform();
}

// The rival's engine, heard from where it rides, rising with its speed and its bursts.
void AddEngine(GameObject& root, BIKE_AI& ai) {
    AudioSource* engine = AddClipPlayer(&root, "engine", true, 0.7f);
    engine->spatialBlend = 1;
    engine->minDistance = 25.f;
    engine->maxDistance = 700.f;
    engine->playOnAwake = true;
    auto* voice = root.AddComponent<EngineVoice>();
    voice->source = engine;
    voice->volume = engine->volume;
    voice->idlePitch = 0.85f;
    voice->pitchPerSpeed = 0.0038f;
    voice->boostPitch = 0.15f;
    Ref<BIKE_AI> rider(&ai);
    voice->boosting = [rider] { return rider && rider->isDoubleSpeed > 1.f; };
    voice->silent = [] { return playerBIKEControl::IsBikerDead; };
}

// The rider's clips for a rival: it kicks a player on its right and punches one on its left, so
// its "Kick" swings the right leg out and its "Punch" the left arm. The fall holds its last pose
// while the rival slides on until it is removed.
void RivalClips(Animation& anim) {
    models::AddRiderClips(anim);
    for (const ClipPtr& c : models::RiderClips())
        if (c->name == "KickRight") anim.AddClip(c, "Kick");
    if (AnimationState* fall = anim.State("jump")) fall->wrapMode = WrapMode::ClampForever;
    anim.clip = "ride";
}

// The burst's second effect: a glowing exhaust cone rather than more particles, since six
// rivals bursting at once would otherwise fill the frame with sprites.
GameObject* Flame(Transform* parent) {
    static const MeshPtr cone = models::Cone(0.45f, 2.6f, 8, {0.55f, 0.8f, 1.f, 1.f});
    GameObject* g = models::CreateModel("NitroTrail", cone, {models::GlowMaterial()}, parent);
    g->transform()->setLocalPosition({0.7f, 2.9f, -5.0f});
    g->transform()->setLocalEulerAngles({-90, 0, 0});
    g->SetActive(false);
    return g;
}

void BuildRival(GameObject& root, const Kind& kind) {
    root.setName(kind.name);
    root.setTag("EnemyBiker");
    Transform* r = root.transform();

    // The rider's animation player sits on a direct child of the root under the name the
    // rival's hit volumes look for; its clips reach the rider's joints below the bike.
    GameObject* animated = GameObject::Create(EnemyHitToPlayer::kRiderObjectName, r);
    animated->transform()->setLocalPosition({0, -kRideHeight, 0});
    GameObject* back = GameObject::Create("BackAnchor", animated->transform());
    back->transform()->setLocalPosition(kRearContact);
    GameObject* model = models::BuildBike(kind.paints[0], back->transform());
    model->transform()->setLocalPosition(-kRearContact);
    Transform* seat = model->transform()->FindDeep("Seat");
    GameObject* rider = models::BuildRider(kind.outfits[0], seat);
    rider->GetComponent<Animation>()->setEnabled(false);
    auto* anim = animated->AddComponent<Animation>();
    RivalClips(*anim);
    Transform* lean = model->transform()->FindDeep("BikeChild");
    GameObject* trail = Flame(lean);
    if (Transform* flame = lean->FindDeep("NitroEffect"))
        if (auto* ps = flame->GetComponent<ParticleSystem>()) ps->emissionRate = 50.f;

    // Fitted to the bike and the seated rider, a unit wider so rivals keep a little apart.
    Vector3 center, size;
    LocalBounds(root, center, size);
    auto* body = root.AddComponent<Rigidbody>();
    body->setUseGravity(false);
    body->setMass(200.f);
    body->setConstraints(RigidbodyConstraints::FreezeRotation | RigidbodyConstraints::FreezePositionY);
    auto* box = root.AddComponent<BoxCollider>();
    box->setCenter(center);
    box->setSize({size.x + 1.f, size.y, size.z});
    // Under the bike, after the fitted box so it does not widen it; it turns with the rival.
    models::BuildContactShadow(r, kShadowHalfWidth, kShadowHalfLength, kShadowLift - kRideHeight);
    root.AddComponent<ViewBlocker>();

    Transform* riderT = rider->transform();
    AddRiderHitVolumes<EnemyHitToPlayer>(riderT, "lowerLeg_R");

    auto* ai = root.AddComponent<BIKE_AI>();
    ai->turnSpeed = kTurnSpeed;
    ai->carSpeed = kind.speed;
    ai->tilt = kTilt;
    ai->limits = {kMinX, kMaxX};
    ai->carBody = model->transform();
    for (const char* w : {"FrontWheel", "RearWheel"})
        if (Transform* wheel = model->transform()->FindDeep(w)) ai->wheelObjs.push_back(wheel);
    ai->wheelSpeed = kWheelSpeed;
    ai->backAnchor = back->transform();
    ai->frontAnchor = model->transform()->FindDeep("FrontWheel");
    ai->Back_RotationTarget = EulerToQuaternion({kNitroLiftDegrees, 0, 0});
    ai->NitrousParticle = trail;
    for (size_t i = 0; i < kind.paints.size(); ++i) {
        ai->AllBikeMat.push_back(models::BikePaint(kind.paints[i]));
        ai->AllBikerMat.push_back(models::RiderOutfit(kind.outfits[i]));
        ai->AllBikeShapes.push_back(kind.shapes[i]);
    }
    Transform* paint = model->transform()->FindDeep("Body");
    ai->Bike = paint ? paint->gameObject()->GetComponent<MeshRenderer>() : nullptr;
    Transform* hips = riderT->FindDeep("hips");
    ai->Biker = hips ? hips->gameObject()->GetComponent<MeshRenderer>() : nullptr;

    auto* health = root.AddComponent<EnemyHealth>();
    BuildHealthBar(r, *health);

    auto* motor = root.AddComponent<MotorAnimation_AI>();
    motor->enemy = animated->transform();
    AddEngine(root, *ai);
}

}  // namespace

std::vector<Prefab> RivalTemplates() {
    std::vector<Prefab> out;
    for (const Kind& k : kKinds) {
        // Every body a rival may be painted with, now: the first rival of a kind builds none mid-ride.
        for (models::BikeKind shape : k.shapes) models::PrepareBikeMeshes(shape);
        out.emplace_back(k.name, [k](GameObject& root) { BuildRival(root, k); });
    }
    return out;
}

}  // namespace tb::level
