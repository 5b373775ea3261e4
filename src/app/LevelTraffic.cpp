#include <array>
#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "app/LevelContent.h"
#include "app/SceneSounds.h"
#include "bike/ClearView.h"
#include "bike/CloseCall.h"
#include "bike/playerBIKEControl.h"
#include "content/Models.h"
#include "level/GamePlayController.h"
#include "platform/BorrowedList.h"
#include "platform/GameObject.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "rivals/JustOneHeavyVechileOnScene.h"
#include "rivals/trafficCar.h"

namespace tb::level {

namespace {

// The cameras see the vehicle's model, a child of the vehicle; the vehicle's own components are
// the ones that care when it leaves the view.
class ModelVisibility : public Behaviour {
  public:
    void OnBecameVisible() override { Forward(true); }
    void OnBecameInvisible() override { Forward(false); }

  private:
    void Forward(bool visible) {
        Transform* root = transform()->parent();
        if (!root) return;
        BorrowedList<Behaviour> list;  // the hooks below may come back here
        root->gameObject()->GetComponents(list.items());
        for (Behaviour* b : list.items()) {
            if (b->isDestroyed()) continue;
            if (visible)
                b->OnBecameVisible();
            else
                b->OnBecameInvisible();
        }
    }
};

// A driver who sees a bike come up close behind or squeeze past sounds the horn, once.
class TrafficHorn : public Behaviour {
  public:
    AudioSource* horn = nullptr;
    float halfWidth = 4.f;
    void Update() override {
        if (honked_ || !horn || playerBIKEControl::IsBikerDead || GamePlayController::isGameEnded) return;
        const Vector3 me = transform()->position();
        const Vector3 bike = playerBIKEControl::thisPosition;
        const float dz = bike.z - me.z;  // the bike's place along the vehicle: negative behind it
        if (std::fabs(bike.x - me.x) < halfWidth + 6.f && dz > -kHeardBehind && dz < 4.f) {
            horn->Play();
            honked_ = true;
        }
    }

  private:
    // How far behind the vehicle's middle a bike may be when the driver hears it coming.
    static constexpr float kHeardBehind = 30.f;
    bool honked_ = false;
};

// The vehicle's engine and horn, heard from where it is.
void AddTrafficSounds(GameObject& root, bool heavy, float halfWidth) {
    AudioSource* engine = AddClipPlayer(&root, "engine", true, heavy ? 0.8f : 0.6f);
    engine->spatialBlend = 1;
    engine->minDistance = heavy ? 30.f : 20.f;
    engine->maxDistance = 700.f;
    engine->playOnAwake = true;
    auto* voice = root.AddComponent<EngineVoice>();
    voice->source = engine;
    voice->volume = engine->volume;
    voice->idlePitch = heavy ? 0.32f : 0.45f;
    voice->pitchPerSpeed = heavy ? 0.004f : 0.006f;
    voice->silent = [] { return playerBIKEControl::IsBikerDead || GamePlayController::isMissionComplete; };
    GameObject* hornHolder = GameObject::Create("Horn", root.transform());
    AudioSource* horn = AddClipPlayer(hornHolder, heavy ? "hornTruck" : "horn", false, 0.9f);
    horn->spatialBlend = 1;
    horn->minDistance = 35.f;
    horn->maxDistance = 900.f;
    auto* h = root.AddComponent<TrafficHorn>();
    h->horn = horn;
    h->halfWidth = halfWidth;
}

struct WheelSet {
    float halfTrack, radius;
    std::span<const float> z;  // along the model, front first
};

// Where each model's wheels sit, so spinning wheels can sit over them.
WheelSet WheelsOf(models::Vehicle v) {
    static constexpr float kCar[] = {5.6f, -5.6f}, kVan[] = {6.8f, -6.0f}, kBus[] = {13.f, -11.f},
                           kTruck[] = {14.5f, 2.0f, -13.f, -16.5f};
    switch (v) {
        case models::Vehicle::Car:
            return {3.6f, 1.6f, kCar};
        case models::Vehicle::Van:
            return {3.7f, 1.7f, kVan};
        case models::Vehicle::Bus:
            return {4.0f, 1.9f, kBus};
        case models::Vehicle::Truck:
            return {3.9f, 1.9f, kTruck};
    }
    return {};
}

constexpr float kPivotHeight = 4.2f;  // the level places traffic this high; the road is below
// Close-call volumes: a strip beside each flank, as long as the vehicle. A bike riding inside it
// passes within about a lane line of the vehicle; one in the middle of the next lane does not.
constexpr float kCloseCallGap = 0.4f;
constexpr float kCloseCallWidth = 6.f;
constexpr float kCloseCallHeight = 8.f;

void AddCloseCalls(GameObject& root, const Vector3& center, const Vector3& size) {
    for (float side : {-1.f, 1.f}) {
        GameObject* v = GameObject::Create(side < 0 ? "CloseCallLeft" : "CloseCallRight", root.transform());
        v->transform()->setLocalPosition(
            {center.x + side * (size.x * 0.5f + kCloseCallGap + kCloseCallWidth * 0.5f), 3.05f - kPivotHeight,
             center.z});
        auto* box = v->AddComponent<BoxCollider>();
        box->setSize({kCloseCallWidth, kCloseCallHeight, size.z});
        box->setIsTrigger(true);
        v->AddComponent<CloseCall>();
    }
}

}  // namespace

std::vector<Prefab> TrafficTemplates() {
    struct Kind {
        models::Vehicle vehicle;
        int paint;
        float speed;
    };
    const std::array<Kind, 11> kinds = {{{models::Vehicle::Car, 0, 45},
                                         {models::Vehicle::Car, 0, 48},
                                         {models::Vehicle::Car, 1, 52},
                                         {models::Vehicle::Car, 2, 42},
                                         {models::Vehicle::Car, 3, 55},
                                         {models::Vehicle::Van, 4, 40},
                                         {models::Vehicle::Van, 5, 44},
                                         {models::Vehicle::Bus, 6, 34},
                                         {models::Vehicle::Bus, 7, 36},
                                         {models::Vehicle::Truck, 8, 30},
                                         {models::Vehicle::Truck, 9, 33}}};
    std::vector<Prefab> out;
    for (size_t i = 0; i < kinds.size(); ++i) {
        const Kind k = kinds[i];
        // Their meshes now, so the first of each kind on the road builds none mid-ride.
        models::PrepareVehicleMesh(k.vehicle);
        models::Wheel(WheelsOf(k.vehicle).radius * 1.04f, 1.25f);
        out.emplace_back("Traffic" + std::to_string(i), [k](GameObject& root) {
            root.setTag("trafficCar");
            GameObject* body = models::BuildVehicle(k.vehicle, k.paint, root.transform());
            body->AddComponent<ModelVisibility>();
            Vector3 center, size;
            LocalBounds(root, center, size);
            auto* box = root.AddComponent<BoxCollider>();
            box->setCenter(center);
            box->setSize(size);
            auto* car = root.AddComponent<trafficCar>();
            car->speed = k.speed;
            const WheelSet w = WheelsOf(k.vehicle);
            // Wheels a touch larger than the model's own, so their spokes show turning.
            const MeshPtr wheel = models::Wheel(w.radius * 1.04f, 1.25f);
            for (float z : w.z)
                for (float s : {-1.f, 1.f}) {
                    GameObject* g =
                        models::CreateModel("Wheel", wheel, {models::WorldMaterial()}, root.transform());
                    g->transform()->setLocalPosition({s * w.halfTrack, w.radius - kPivotHeight, z});
                    car->wheelObjs.push_back(g->transform());
                }
            // Rolling at this rate would strobe at 60 frames a second; a third of it reads as turning.
            car->wheelTurnSpeed = 0.5f * glm::degrees(k.speed / w.radius) / 3.f;
            AddCloseCalls(root, center, size);
            const bool heavy = k.vehicle == models::Vehicle::Bus || k.vehicle == models::Vehicle::Truck;
            if (heavy) root.AddComponent<JustOneHeavyVechileOnScene>();
            // After the fitted box, so the shadow does not widen it.
            GameObject* shadow = models::BuildContactShadow(root.transform(), size.x * 0.5f + 1.f,
                                                            size.z * 0.5f + 1.2f, kShadowLift - kPivotHeight);
            shadow->transform()->setLocalPosition({center.x, kShadowLift - kPivotHeight, center.z});
            root.AddComponent<ViewBlocker>();
            AddTrafficSounds(root, heavy, size.x * 0.5f);
        });
    }
    return out;
}

}  // namespace tb::level
