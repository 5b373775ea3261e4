#include "app/PlayerBike.h"

#include "app/HitVolumes.h"
#include "bike/MotorAnimation.h"
#include "bike/PlayerHealth.h"
#include "bike/PlayerHitToEnemy.h"
#include "bike/playerBIKEControl.h"
#include "content/Models.h"
#include "content/Sounds.h"
#include "platform/GameObject.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

namespace tb {

namespace {

// Rear wheel's contact point in the bike model: the rear part pivots about it.
constexpr Vector3 kRearContact{0, 0, -3.3f};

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
    ps->worldSpace = false;
    g->SetActive(false);
    return g;
}

MeshRenderer* RendererOf(Transform* t) {
    return t ? t->gameObject()->GetComponent<MeshRenderer>() : nullptr;
}

}  // namespace

void BuildPlayerBike(GameObject& root) {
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

    // Rear part: pivots at the rear wheel's contact point, holds the whole model and rider.
    GameObject* back = GameObject::Create("BackAnchor", r);
    back->transform()->setLocalPosition(Vector3{0, -T::rideHeight, 0} + kRearContact);
    GameObject* model = models::BuildBike(0, back->transform());
    model->transform()->setLocalPosition(-kRearContact);
    Transform* lean = model->transform()->FindDeep("BikeChild");
    Transform* seat = model->transform()->FindDeep("Seat");
    GameObject* rider = models::BuildRider(0, seat);
    GameObject* bat = models::CreateModel("Bat", models::Cylinder(0.18f, 2.6f, 8, {0.45f, 0.3f, 0.18f, 1}),
                                          {models::WorldMaterial()}, rider->transform()->FindDeep("hand_R"));
    bat->transform()->setLocalPosition({0, -0.9f, 0.4f});
    bat->transform()->setLocalEulerAngles({70, 0, 0});
    // The rider kicks and punches to its left ("Kick" swings the left leg, "Punch" the left arm).
    level::AddRiderHitVolumes<PlayerHitToEnemy>(rider->transform(), "lowerLeg_L");

    GameObject* coin = Effect("CoinEffect", r, {0, 2, 2}, {1, 0.9f, 0.3f, 1}, {1, 0.7f, 0.1f, 0}, 60, 180);
    GameObject* impact =
        Effect("ImpactEffect", r, {0, 1, 1}, {0.8f, 0.05f, 0.05f, 1}, {0.4f, 0, 0, 0}, 70, 180);

    auto* hum = root.AddComponent<AudioSource>();
    hum->clip = GetClip("engine");
    hum->loop = true;
    hum->volume = 0.35f;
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
    for (const char* w : {"FrontWheel", "RearWheel"})
        if (Transform* wheel = model->transform()->FindDeep(w)) c->wheelObjs.push_back(wheel);
    c->wheelSpeed = T::wheelSpeed;
    c->particleParent = model->transform()->FindDeep("NitroEffect")->gameObject();
    c->backAnchor = back->transform();
    c->Back_RotationTarget = EulerToQuaternion({T::nitroLiftDegrees, 0, 0});
    c->CoinEffect = coin;
    for (int i = 0; i < static_cast<int>(c->BikeSpeed.size()); ++i) {
        c->AllBikeMat.push_back(models::BikePaint(i));
        c->AllBikerMat.push_back(models::RiderOutfit(i % models::outfitCount()));
    }
    c->Bike = RendererOf(model->transform()->FindDeep("Body"));
    c->Biker = RendererOf(rider->transform()->FindDeep("hips"));
    c->BikeChild = lean;
    c->Bat = bat;
}

Prefab PlayerBikePrefab() {
    return Prefab("PlayerBike", [](GameObject& root) { BuildPlayerBike(root); });
}

}  // namespace tb
