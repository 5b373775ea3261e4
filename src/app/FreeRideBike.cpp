/*
 * Assembles a rideable bike by building the model first and then hanging physics, sound, effects
 * and controllers on its root and parts. The pieces find each other through pointers set here: the
 * motor gets the wheels, axles, brake light, gear and boost players, tyre smoke and flames, and
 * the lean controller gets the motor. The root is placed in the world before children are added,
 * and their offsets are local to it. The returned struct is a set of plain pointers and owns
 * nothing.
 */
#include "app/FreeRideBike.h"

#include "app/SceneSounds.h"
#include "bike/BikeLean.h"
#include "bike/BrakeLight.h"
#include "bike/MotorControl.h"
#include "bike/MotorGUI.h"
#include "bike/RearLookAt.h"
#include "bike/SkidEffect.h"
#include "content/Gauges.h"
#include "content/MotorBikeModel.h"
#include "content/Sounds.h"
#include "content/Theme.h"
#include "platform/GameObject.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

namespace tb {

namespace {

// The skid effect: tyre smoke, marks on the road and the squeal's player.
Prefab SkidTemplate() {
    // The builder captures nothing, so the prefab does not depend on the bike or on locals of the
    // function that made it.
    return Prefab("WheelParticle", [](GameObject& root) {
        auto* smoke = root.AddComponent<ParticleSystem>();
        // A rate of zero gives no smoke by itself; SkidEffect is handed this system below.
        smoke->emissionRate = 0;
        smoke->maxParticles = 120;
        smoke->startLifetime = {0.6f, 1.1f};
        smoke->startSpeed = {0.3f, 0.9f};
        smoke->startSize = {0.25f, 0.45f};
        smoke->endSizeFactor = 3.f;
        smoke->coneAngle = 60;
        // Positive y lets the smoke drift up instead of falling, and the alpha below runs from
        // 0.55 to 0 so it fades out.
        smoke->gravity = {0, 0.6f, 0};
        smoke->startColor = {0.85f, 0.86f, 0.88f, 0.55f};
        smoke->endColor = {0.7f, 0.72f, 0.75f, 0};
        smoke->material = std::make_shared<Material>("tyre smoke", Shading::Particle);
        smoke->material->blend = BlendMode::Alpha;
        smoke->material->renderQueue = 3000;
        smoke->material->bend = false;
        // Pitched by -90 degrees, the object's forward axis points straight up.
        root.transform()->setEulerAngles({-90, 0, 0});
        auto* skid = root.AddComponent<SkidEffect>();
        skid->smoke = smoke;
        root.AddComponent<AudioSource>();
    });
}

// A power-shift flame out of the exhaust.
ParticleSystem* Flame(Transform* exhaust, const Vector3& offset) {
    GameObject* g = GameObject::Create("ShiftFlame", exhaust);
    g->transform()->setLocalPosition(offset);
    auto* p = g->AddComponent<ParticleSystem>();
    p->emissionRate = 0;
    p->startLifetime = {0.08f, 0.18f};
    p->startSpeed = {3, 6};
    p->startSize = {0.08f, 0.16f};
    p->coneAngle = 10;
    p->startColor = {0.55f, 0.75f, 1.f, 1.f};
    p->endColor = {1.f, 0.35f, 0.1f, 0.f};
    // Particles stay in the exhaust's own space, so the flame moves with the bike instead of
    // trailing where it was lit.
    p->worldSpace = false;
    return p;
}

Transform* View(Transform* bike, const char* name, const Vector3& at, const Vector3& euler) {
    GameObject* g = GameObject::Create(name, bike);
    g->transform()->setLocalPosition(at);
    g->transform()->setLocalEulerAngles(euler);
    return g->transform();
}

}  // namespace

// The position is the root's, not the road's: the caller adds FreeRideTuning::rideHeight to a
// point on the road.
FreeRideBike BuildFreeRideBike(int paint, int outfit, const Vector3& position, float heading,
                               std::optional<models::BikeKind> kind) {
    using T = FreeRideTuning;
    const models::MotorBikeParts parts = models::BuildMotorBike(paint, outfit, nullptr, kind);
    FreeRideBike out;
    out.root = parts.root;
    GameObject* bike = parts.root;
    bike->setTag("Player");
    bike->transform()->setPosition(position);
    bike->transform()->setEulerAngles({0, heading, 0});

    auto* frame = bike->AddComponent<BoxCollider>();
    // With the root 1.05 m up this box spans about 0.72 to 1.14 m (centre 0.93, half height 0.21),
    // well clear of the road.
    frame->setSize({0.3f, 0.42f, 1.5f});
    frame->setCenter({0, -0.12f, 0});
    // The rider's body: it keeps the riders in the walls and gives the bike its roll inertia.
    GameObject* riderBox = GameObject::Create("RiderBody", bike->transform());
    riderBox->transform()->setLocalPosition({0, 0.4f, -0.12f});
    riderBox->AddComponent<BoxCollider>()->setSize({0.42f, 0.55f, 0.5f});
    out.body = bike->AddComponent<Rigidbody>();
    out.body->setMass(T::mass);
    out.body->setDrag(T::drag);
    out.body->setInterpolate(true);

    // The engine's loop on the bike itself; the gear change and the power shift on children.
    AudioSource* engine = AddClipPlayer(bike, "engine", true, 0.f);
    engine->playOnAwake = true;
    GameObject* gearbox = GameObject::Create("Gearbox", bike->transform());
    AudioSource* gear = AddClipPlayer(gearbox, "gearShift", false, 0.8f);
    GameObject* boost = GameObject::Create("Boost", bike->transform());
    AudioSource* nitro = AddClipPlayer(boost, "nitro", true, 0.f);

    auto* light = parts.brakeLamp->gameObject()->AddComponent<BrakeLight>();
    light->lamp = parts.brakeLamp;

    auto* m = bike->AddComponent<MotorControl>();
    m->wheelFront = parts.wheelFront;
    m->wheelBack = parts.wheelBack;
    m->axleFront = parts.axleFront;
    m->axlelBack = parts.axleBack;
    m->bikeSteer = parts.handlebar;
    m->brakeLights = {light};
    m->brakeSound = GetClip("skid");
    m->brakeParticle = SkidTemplate();
    m->shiftParticle = Flame(parts.exhaust, {0, 0, 0});
    m->shiftParticle2 = Flame(parts.exhaust, {0, 0.05f, 0.02f});
    m->switchGear = gear;
    m->nitro = nitro;
    m->springs = T::springs;
    m->dampers = T::dampers;
    m->torque = T::torque;
    m->curTorque = T::torque;
    m->brakeTorque = T::brakeTorque;
    m->shiftGUI = models::PowerShiftBar();
    out.motor = m;

    out.lean = bike->AddComponent<BikeLean>();
    out.lean->motor = m;
    // The model needs a child named Swingarm for whichever kind is built, as the result of Find is
    // used directly; the same goes for RiderSeat below.
    bike->transform()->Find("Swingarm")->gameObject()->AddComponent<RearLookAt>()->target = parts.axleBack;

    auto* tacho = bike->AddComponent<MotorGUI>();
    tacho->tachoMeter = models::TachometerDial();
    tacho->arrow = models::TachometerNeedle();
    tacho->GUISkin.size = 20.f;
    tacho->GUISkin.color = ui::theme::kWhite;

    // The rider's eyes: where the rider sits on the body the bike wears.
    const Vector3 seat = bike->transform()->Find("RiderSeat")->localPosition();
    out.onboardView = View(bike->transform(), "OnboardView", seat + Vector3{0, 0.45f, 0.26f}, {8, 0, 0});
    // From 2.4 m to the left and 0.9 m ahead, a yaw of 112 degrees looks right and slightly back,
    // crossing the bike's middle line near z = -0.07.
    out.sideView = View(bike->transform(), "SideView", {-2.4f, -0.35f, 0.9f}, {4, 112, 0});
    // 186 degrees faces back at the bike, the extra 6 making up for standing 0.4 m to the right.
    out.frontView = View(bike->transform(), "FrontView", {0.4f, 0.05f, 4.2f}, {6, 186, 0});
    return out;
}

}  // namespace tb
