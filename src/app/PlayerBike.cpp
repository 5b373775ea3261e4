#include "app/PlayerBike.h"

#include <algorithm>
#include <cmath>

#include "app/HitVolumes.h"
#include "app/LevelContent.h"
#include "bike/MotorAnimation.h"
#include "bike/PlayerHealth.h"
#include "bike/PlayerHitToEnemy.h"
#include "bike/playerBIKEControl.h"
#include "content/Models.h"
#include "content/Sounds.h"
#include "frontend/UpgradePage.h"
#include "level/GamePlayController.h"
#include "level/UIControl.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

namespace tb {

namespace {

// Rear wheel's contact point in the bike model: the rear part pivots about it.
constexpr Vector3 kRearContact{0, 0, -3.3f};
// Front wheel's contact point: braking dips the nose about it.
constexpr Vector3 kFrontContact{0, 0, 3.6f};

// Braking reads on the bike: the brake lamp lights up and the nose dips onto the fork.
class BrakeFeel : public Behaviour {
  public:
    static constexpr float kDipDegrees = 3.5f;
    Transform* pitch = nullptr;
    GameObject* lamp = nullptr;
    playerBIKEControl* bike = nullptr;

    void Update() override {
        const bool braking = UIControl::isBrakesOn && bike && bike->currentState == playerstates::playerLive;
        if (lamp && lamp->activeSelf() != braking) lamp->SetActive(braking);
        if (!pitch) return;
        const float target = braking ? kDipDegrees : 0.f;
        dip_ += (target - dip_) * std::min(1.f, Time::deltaTime() * 10.f);
        pitch->setLocalEulerAngles({dip_, 0, 0});
    }

  private:
    float dip_ = 0;
};

// The nitro flame licks: its cones stretch and narrow a little, never twice the same.
class FlameFlicker : public Behaviour {
  public:
    void Update() override {
        const float t = Time::time();
        const float len = 1.f + 0.22f * std::sin(t * 53.f) + 0.12f * std::sin(t * 31.f + 1.3f);
        const float w = 1.f + 0.1f * std::sin(t * 41.f + 0.7f);
        transform()->setLocalScale({w, len, w});
    }
};

// The bike's shadow keeps to the road under the bike's body, also when a crash throws it, and
// shrinks away the higher the body flies.
class ShadowUnderBody : public Behaviour {
  public:
    Transform* body = nullptr;
    Vector3 size{1, 1, 1};
    float groundY = 0;
    void LateUpdate() override {
        if (!body) return;
        const Vector3 b = body->position();
        transform()->setPosition({b.x, groundY, b.z});
        const float k = std::clamp(1.f - std::fabs(b.y - groundY) / 25.f, 0.f, 1.f);
        transform()->setLocalScale(size * k);
        transform()->setRotation(IdentityRotation());
    }
};

// A soft round glow around a light, seen from behind: a quad the additive sprite shading rounds.
MeshPtr GlowQuad() {
    return models::SharedMesh("brake glow", [] {
        auto m = std::make_shared<Mesh>();
        m->name = "brake glow";
        const Vector4 c{1.f, 0.12f, 0.08f, 0.95f};
        const Vector3 n{0, 0, -1};
        m->vertices = {{{-1, -1, 0}, n, c, {0, 0}, 1},
                       {{1, -1, 0}, n, c, {1, 0}, 1},
                       {{1, 1, 0}, n, c, {1, 1}, 1},
                       {{-1, 1, 0}, n, c, {0, 1}, 1}};
        m->indices = {0, 1, 2, 0, 2, 3};
        m->RecalculateBounds();
        return m;
    });
}

// The brake lamp, dark until braking: a bright lens over the tail lamp and its glow.
GameObject* BuildBrakeLamp(Transform* mount) {
    GameObject* lamp = GameObject::Create("BrakeLamp", mount);
    static const MeshPtr lens = [] {
        MeshBuilder b;
        b.SetEmission(1.f);
        b.Box({0, 0, 0}, {1.0f, 0.4f, 0.14f}, {1.f, 0.32f, 0.26f, 1});
        return b.Build("brake lamp");
    }();
    models::CreateModel("Lens", lens, {models::GlowMaterial()}, lamp->transform());
    GameObject* glow =
        models::CreateModel("Glow", GlowQuad(), {ParticleSystem::DefaultMaterial()}, lamp->transform());
    glow->transform()->setLocalPosition({0, 0, -0.12f});
    glow->transform()->setLocalScale({1.9f, 1.2f, 1});
    lamp->SetActive(false);
    return lamp;
}

// The nitro's exhaust flame: a blue sheath at the pipe and a hot orange jet streaming out past it,
// under the flame particles so it shows and hides with them.
void BuildExhaustFlame(Transform* effect) {
    static const MeshPtr outer = models::Cone(0.9f, 4.2f, 10, {0.5f, 0.75f, 1.f, 1.f});
    static const MeshPtr core = models::Cone(0.5f, 6.6f, 8, {1.f, 0.62f, 0.18f, 1.f});
    GameObject* flame = GameObject::Create("ExhaustFlame", effect);
    // The effect looks backward along its +z; the cones point their tips along +y.
    flame->transform()->setLocalEulerAngles({90, 0, 0});
    flame->AddComponent<FlameFlicker>();
    models::CreateModel("Outer", outer, {models::GlowMaterial()}, flame->transform())
        ->transform()
        ->setLocalPosition({0, 2.1f, 0});
    models::CreateModel("Core", core, {models::GlowMaterial()}, flame->transform())
        ->transform()
        ->setLocalPosition({0, 3.3f, 0});
}

GameObject* Effect(const char* name, Transform* parent, const Vector3& at, const Vector4& from,
                   const Vector4& to, float rate, float cone) {
    GameObject* g = GameObject::Create(name, parent);
    g->transform()->setLocalPosition(at);
    auto* ps = g->AddComponent<ParticleSystem>();
    ps->emissionRate = rate;
    ps->startLifetime = {0.3f, 0.6f};
    ps->startSpeed = {3, 7};
    ps->startSize = {0.4f, 0.9f};
    ps->coneAngle = cone;
    ps->startColor = from;
    ps->endColor = to;
    // Particles are simulated in the emitter's own space, so they travel along with the moving
    // bike.
    ps->worldSpace = false;
    // Effects start switched off; whoever holds the returned object turns it on to play it.
    g->SetActive(false);
    return g;
}

MeshRenderer* RendererOf(Transform* t) {
    return t ? t->gameObject()->GetComponent<MeshRenderer>() : nullptr;
}

// Every front and rear wheel under `t`, each front wheel before its rear wheel.
void CollectWheels(Transform* t, std::vector<Transform*>& out) {
    if (Transform* f = t->Find("FrontWheel")) out.push_back(f);
    if (Transform* r = t->Find("RearWheel")) out.push_back(r);
    for (Transform* c : t->children()) CollectWheels(c, out);
}

}  // namespace

void BuildPlayerBike(GameObject& root) {
    BuildPlayerBike(
        root,
        [](Transform* parent) {
            // The garage's choice: its shape here, its paints and speed from the controller at start.
            return models::BuildBike(0, parent, models::GarageBikeKind(UpgradePage::SelecetedBikeNo));
        },
        0, true);
}

void BuildPlayerBike(GameObject& root, const std::function<GameObject*(Transform*)>& makeModel, int outfit,
                     bool garagePaints) {
    using T = PlayerBikeTuning;
    root.setName("PlayerBike");
    root.setTag("Player");
    Transform* r = root.transform();

    auto* body = root.AddComponent<Rigidbody>();
    body->setUseGravity(false);
    body->setMass(200.f);
    body->setConstraints(RigidbodyConstraints::FreezeRotation | RigidbodyConstraints::FreezePositionY);
    auto* box = root.AddComponent<BoxCollider>();
    box->setSize({3.2f, 6.f, 9.f});
    box->setCenter({0, 0, 0});

    // Rear part: pivots at the rear wheel's contact point, holds the whole model and rider. Under
    // it the nose pivots at the front wheel's contact point when braking.
    GameObject* back = GameObject::Create("BackAnchor", r);
    back->transform()->setLocalPosition(Vector3{0, -T::rideHeight, 0} + kRearContact);
    GameObject* pitch = GameObject::Create("BrakePitch", back->transform());
    pitch->transform()->setLocalPosition(kFrontContact - kRearContact);
    GameObject* model = makeModel(pitch->transform());
    model->transform()->setLocalPosition(-kFrontContact);
    Transform* lean = model->transform()->FindDeep("BikeChild");
    Transform* seat = model->transform()->FindDeep("Seat");
    GameObject* rider = models::BuildRider(outfit, seat);
    GameObject* bat = models::CreateModel("Bat", models::Cylinder(0.18f, 2.6f, 8, {0.45f, 0.3f, 0.18f, 1}),
                                          {models::WorldMaterial()}, rider->transform()->FindDeep("hand_R"));
    bat->transform()->setLocalPosition({0, -0.9f, 0.4f});
    bat->transform()->setLocalEulerAngles({70, 0, 0});
    // The rider kicks and punches to its left ("Kick" swings the left leg, "Punch" the left arm).
    level::AddRiderHitVolumes<PlayerHitToEnemy>(rider->transform(), "lowerLeg_L");

    GameObject* coin = Effect("CoinEffect", r, {0, 2, 2}, {1, 0.9f, 0.3f, 1}, {1, 0.7f, 0.1f, 0}, 60, 180);
    GameObject* impact =
        Effect("ImpactEffect", r, {0, 1, 1}, {0.8f, 0.05f, 0.05f, 1}, {0.4f, 0, 0, 0}, 70, 180);

    // The rider's own engine is heard as it is, not from the camera's distance.
    auto* hum = root.AddComponent<AudioSource>();
    hum->clip = GetClip("engine");
    hum->loop = true;
    hum->volume = 0.6f;
    hum->playOnAwake = true;

    root.AddComponent<PlayerHealth>();
    auto* motor = root.AddComponent<MotorAnimation>();
    motor->player = rider->transform();

    auto* c = root.AddComponent<playerBIKEControl>();
    c->initParticalSystem = impact;
    c->turnSpeed = T::turnSpeed;
    c->tilt = T::tilt;
    c->limits = {T::minX, T::maxX};
    c->carBody = model->transform();
    CollectWheels(model->transform(), c->wheelObjs);
    c->wheelSpeed = T::wheelSpeed;
    c->particleParent = model->transform()->FindDeep("NitroEffect")->gameObject();
    c->backAnchor = back->transform();
    c->Back_RotationTarget = EulerToQuaternion({T::nitroLiftDegrees, 0, 0});
    c->CoinEffect = coin;
    for (int i = 0; garagePaints && i < static_cast<int>(c->BikeSpeed.size()); ++i) {
        c->AllBikeMat.push_back(models::BikePaint(i));
        c->AllBikerMat.push_back(models::RiderOutfit(i % models::outfitCount()));
    }
    c->Bike = RendererOf(model->transform()->FindDeep("Body"));
    c->Biker = RendererOf(rider->transform()->FindDeep("hips"));
    c->BikeChild = lean;
    c->Bat = bat;

    BuildExhaustFlame(c->particleParent->transform());
    auto* brake = root.AddComponent<BrakeFeel>();
    brake->pitch = pitch->transform();
    brake->bike = c;
    if (Transform* mount = model->transform()->FindDeep("TailLamp")) brake->lamp = BuildBrakeLamp(mount);

    // Its pitch follows the speed along the road and the nitro; quiet once the ride is over.
    auto* voice = root.AddComponent<level::EngineVoice>();
    voice->source = hum;
    voice->volume = hum->volume;
    voice->idlePitch = 0.8f;
    voice->pitchPerSpeed = 0.0039f;
    voice->boostPitch = 0.2f;
    voice->boosting = [] { return playerBIKEControl::isDoubleSpeed > 1.f; };
    voice->silent = [] { return playerBIKEControl::IsBikerDead || GamePlayController::isGameEnded; };

    GameObject* shadow = models::BuildContactShadow(r, 3.2f, 6.2f, level::kShadowLift - T::rideHeight);
    auto* under = shadow->AddComponent<ShadowUnderBody>();
    under->body = model->transform();
    under->size = shadow->transform()->localScale();
    under->groundY = level::kShadowLift;
}

Prefab PlayerBikePrefab() {
    // The lambda captures nothing, so the prefab depends on no outside object and can build at any
    // later time.
    return Prefab("PlayerBike", [](GameObject& root) { BuildPlayerBike(root); });
}

}  // namespace tb
