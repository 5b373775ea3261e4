/*
 * Makes the bike templates of the classic screens as named prefabs, each with a function that
 * fills in an empty root object. The player's and the menu's bikes go through the same builder and
 * take outfit and speed by bike number; they differ in the model function they hand over, a single
 * model for a world scene or the whole set for the menu. The menu's rivals are put together here
 * piece by piece, with their own body, collider, sounds and AI.
 */
#include "app/ClassicBikes.h"

#include <algorithm>
#include <array>
#include <string>

#include "app/LevelContent.h"
#include "app/PlayerBike.h"
#include "app/SceneSounds.h"
#include "bike/TrafficCollision.h"
#include "bike/playerBIKEControl.h"
#include "content/Models.h"
#include "content/Sounds.h"
#include "frontend/BIKESelection.h"
#include "platform/GameObject.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "rivals/AISoundController.h"
#include "rivals/Menu_BIKE_AI.h"

namespace tb::classic {

namespace {

// Top speed in km/h per unit of the controller's speed: 120 km/h gives 5, the first garage bike's.
constexpr float kKmhPerUnit = 24.f;
// The rider's outfit on each classic bike.
constexpr std::array<int, BIKESelection::kBikes> kOutfits = {3, 1, 0, 5, 2, 4};

// Gives every entry of BikeSpeed the same value. Without a controller on the root it does nothing,
// so it has to run after the bike is built.
void SetRideSpeed(GameObject& root, int bike) {
    if (auto* c = root.GetComponent<playerBIKEControl>()) c->BikeSpeed.fill(RideSpeed(bike));
}

// The chosen model under a holder that leans, with every other model hidden; the seat and the
// flame of the holder come first, so the rider and the nitro find them.
GameObject* AllModels(Transform* parent, int shown) {
    GameObject* bike = GameObject::Create("Bike", parent);
    GameObject* lean = GameObject::Create("BikeChild", bike->transform());
    GameObject::Create("Seat", lean->transform())->transform()->setLocalPosition({0, 4.3f, -1.1f});
    for (int i = 0; i < models::classicBikeCount(); ++i) {
        // MenuBikeModels looks the holders up by this name, so the two must change together. The
        // holder, not the model, is switched on or off, which leaves the model's own parts as they
        // were built.
        GameObject* holder = GameObject::Create("ClassicModel" + std::to_string(i), lean->transform());
        models::BuildClassicBike(i, holder->transform());
        holder->SetActive(i == shown);
    }
    return bike;
}

}  // namespace

// A number outside the range gets the nearest bike's speed, so -1 counts as bike 0. The cast comes
// before the division to keep fractions: 132 km/h would give 5.5, not 5.
float RideSpeed(int bike) {
    const int i = std::clamp(bike, 0, BIKESelection::kBikes - 1);
    return static_cast<float>(BIKESelection::kTopSpeedKmh[static_cast<size_t>(i)]) / kKmhPerUnit;
}

// Clamped like RideSpeed: 9 is taken as bike 5 and gives outfit 4.
int RiderOutfit(int bike) {
    return kOutfits[static_cast<size_t>(std::clamp(bike, 0, BIKESelection::kBikes - 1))];
}

std::vector<Prefab> PlayerBikeTemplates() {
    std::vector<Prefab> out;
    for (int i = 0; i < BIKESelection::kBikes; ++i)
        out.emplace_back("ClassicBike" + std::to_string(i), [i](GameObject& root) {
            // Both functions capture the bike number by value, so each template keeps its own
            // however long after the loop it runs.
            BuildPlayerBike(
                root, [i](Transform* parent) { return models::BuildClassicBike(i, parent); },
                kOutfits[static_cast<size_t>(i)], false);
            // Added for the world scenes' bikes; the menu's templates leave it out.
            root.AddComponent<TrafficCollision>();
            SetRideSpeed(root, i);
        });
    return out;
}

std::vector<Prefab> MenuBikeTemplates() {
    std::vector<Prefab> out;
    for (int i = 0; i < BIKESelection::kBikes; ++i)
        out.emplace_back("MenuBike" + std::to_string(i), [i](GameObject& root) {
            // Template i differs from its neighbours in the model shown, the outfit and the speed;
            // the set of models under it is the same.
            BuildPlayerBike(
                root, [i](Transform* parent) { return AllModels(parent, i); },
                kOutfits[static_cast<size_t>(i)], false);
            SetRideSpeed(root, i);
        });
    return out;
}

std::vector<GameObject*> MenuBikeModels(GameObject& bike) {
    std::vector<GameObject*> out;
    for (int i = 0; i < models::classicBikeCount(); ++i) {
        Transform* t = bike.transform()->FindDeep("ClassicModel" + std::to_string(i));
        // A model that is not found leaves a null in its place, so that an index in the list stays
        // the bike number. Callers have to check for it.
        out.push_back(t ? t->gameObject() : nullptr);
    }
    return out;
}

std::vector<Prefab> MenuRivalTemplates() {
    struct Kind {
        const char* name;
        float speed;
        int paint, outfit;
    };
    // The speeds lie on either side of the first bike's 5: at that speed A is 0.7 slower and drops
    // back, while B is 0.7 faster and catches up.
    static constexpr std::array<Kind, 2> kKinds = {
        {{"MenuRival_A", 4.3f, 3, 1}, {"MenuRival_B", 5.7f, 8, 6}}};
    std::vector<Prefab> out;
    for (const Kind& k : kKinds)
        out.emplace_back(k.name, [k](GameObject& root) {
            root.setName(k.name);
            root.setTag("EnemyBiker");
            GameObject* model = models::BuildBikeWithRider(k.paint, k.outfit, root.transform());
            Vector3 center, size;
            // Measured once the model and rider are in place, because the collider below takes its
            // middle and size from these bounds.
            level::LocalBounds(root, center, size);
            auto* body = root.AddComponent<Rigidbody>();
            body->setUseGravity(false);
            body->setMass(200.f);
            // With gravity off and height and rotation frozen, a knock can push the rival along or
            // across the road but cannot lift it or tip it over.
            body->setConstraints(RigidbodyConstraints::FreezeRotation |
                                 RigidbodyConstraints::FreezePositionY);
            auto* box = root.AddComponent<BoxCollider>();
            box->setCenter(center);
            box->setSize(size);
            // The rival's own sound player: the nitro loop follows its nitro effect.
            auto* sound = root.AddComponent<AISoundController>();
            sound->audioSources = {root.AddComponent<AudioSource>(), root.AddComponent<AudioSource>()};
            sound->clickSound = GetClip("click");
            sound->BIKECrashSound = GetClip("crash");
            sound->BrakeSound = GetClip("brake");
            sound->coinHitSound = GetClip("coin");
            sound->pickUpSound = GetClip("pickup");
            sound->Slider = GetClip("whoosh");
            GameObject* loop = GameObject::Create("BoostLoop", root.transform());
            sound->boostAudioControl = AddClipPlayer(loop, "nitro", true, 0.5f);
            sound->boostAudioControl->playOnAwake = true;
            // Left disabled, so the loop is not heard until the source is switched on.
            sound->boostAudioControl->setEnabled(false);
            auto* ai = root.AddComponent<Menu_BIKE_AI>();
            ai->turnSpeed = 18.f;
            ai->carSpeed = k.speed;
            ai->tilt = 2.f;
            ai->limits = {-26.f, 26.f};
            ai->carBody = model->transform();
            // Wheels the model lacks are skipped, so the list holds no nulls.
            for (const char* w : {"FrontWheel", "RearWheel"})
                if (Transform* wheel = model->transform()->FindDeep(w)) ai->wheelObjs.push_back(wheel);
            ai->wheelSpeed = -1440.f;
            root.AddComponent<level::RemoveBehind>();
        });
    return out;
}

}  // namespace tb::classic
