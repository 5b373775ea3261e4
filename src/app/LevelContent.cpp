/*
 * Builds the coin formations and power-ups met on the ride and supplies the small per-frame
 * behaviours that level objects carry. CoinFormations and PowerUps return Prefabs whose lambdas
 * make the models, shadows and trigger boxes when a root is handed to them. Objects then tidy up
 * after themselves: some are destroyed once they fall far enough behind the player's z, others
 * once their last child is gone. The bike's static position is the state these behaviours share;
 * forward is +z throughout.
 */
#include "app/LevelContent.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "bike/coinControl.h"
#include "bike/playerBIKEControl.h"
#include "content/Models.h"
#include "platform/BorrowedList.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "rivals/trafficCar.h"
#include "track/Destroyer.h"

namespace tb::level {

// ---------------------------------------------------------------- behaviours

void DriveStraight::Update() {
    const float dz = speed * Time::deltaTime();
    Vector3 p = transform()->position();
    p.z += dz;
    transform()->setPosition(p);
    // Rolling without slipping: distance over radius is the angle in radians, so 1 unit on a 0.5
    // radius wheel gives 2 radians, about 115 degrees. A negative speed rolls the wheels backwards
    // too.
    const float turn = glm::degrees(dz / wheelRadius);
    for (Transform* w : wheels) w->Rotate({turn, 0, 0});
    if (p.z < playerBIKEControl::thisPosition.z - kRemoveBehind) Destroy(gameObject());
}

void RemoveBehind::Update() {
    if (transform()->position().z < playerBIKEControl::thisPosition.z - kRemoveBehind) Destroy(gameObject());
}

void FollowPlayerZ::LateUpdate() {
    Vector3 p = transform()->position();
    // Only z is copied, so the object keeps its own x and y while the bike steers beneath or
    // beside it.
    p.z = playerBIKEControl::thisPosition.z;
    transform()->setPosition(p);
}

void RemoveWhenEmpty::LateUpdate() {
    if (transform()->childCount() == 0) Destroy(gameObject());
}

void EngineVoice::Update() {
    if (!source) return;
    const float dt = Time::deltaTime();
    const float z = transform()->position().z;
    // Must come before the division by dt and before lastZ_ is updated.
    if (dt <= 0.f) return;  // paused: the engine holds its note
    // Speed is measured from movement along z, with backward motion counted as zero. The first
    // frame has no earlier z to compare with, so it counts as standing still.
    const float speed = started_ ? std::max(0.f, (z - lastZ_) / dt) : 0.f;
    lastZ_ = z;
    float target = idlePitch + pitchPerSpeed * speed;
    if (boosting && boosting()) target += boostPitch;
    target = std::min(target, maxPitch);
    // The first frame starts on the target pitch instead of sliding up to it.
    if (!started_) pitch_ = target;
    started_ = true;
    // Closes a share of the gap each frame: 20% at dt = 0.05. The cap at 1 keeps a long frame from
    // overshooting.
    pitch_ += (target - pitch_) * std::min(1.f, dt * 4.f);
    source->pitch = pitch_;
    source->volume = (silent && silent()) ? 0.f : volume;
}

void PickupSpin::Start() {
    baseY_ = transform()->localPosition().y;
}

void PickupSpin::Update() {
    angle_ += degreesPerSecond * Time::deltaTime();
    Vector3 p = transform()->localPosition();
    // Set from the stored base height, not added to the current one, so the bobbing cannot drift.
    // One cycle takes about 2.1 seconds.
    p.y = baseY_ + 0.6f * std::sin(Time::time() * 3.f);
    transform()->setLocalPosition(p);
    transform()->setLocalEulerAngles({0, angle_, 0});
}

// ---------------------------------------------------------------- helpers

// The box around every mesh under `root`, in root's local space.
void LocalBounds(GameObject& root, Vector3& center, Vector3& size) {
    BorrowedList<MeshRenderer> list;  // no heap allocation for a traffic car made mid-ride
    std::vector<MeshRenderer*>& renderers = list.items();
    root.GetComponentsInChildren(renderers, true);
    Vector3 lo(1e9f), hi(-1e9f);
    const Matrix4 toLocal = glm::inverse(root.transform()->localToWorldMatrix());
    for (MeshRenderer* r : renderers) {
        const Bounds b = r->worldBounds();
        for (int i = 0; i < 8; ++i) {
            // The three bits of i pick the corner's signs: i = 5 gives (1, -1, 1).
            const Vector3 s((i & 1) ? 1.f : -1.f, (i & 2) ? 1.f : -1.f, (i & 4) ? 1.f : -1.f);
            const Vector3 p = Vector3(toLocal * Vector4(b.center + s * b.extents, 1.f));
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
    }
    // Without this, a root with no meshes would keep the inverted start values and get a hugely
    // negative size.
    if (renderers.empty()) lo = hi = Vector3(0);
    center = (lo + hi) * 0.5f;
    size = hi - lo;
}

namespace {

void AddCoin(Transform* parent, const Vector3& at) {
    GameObject* coin = models::BuildCoin(parent);
    coin->transform()->setLocalPosition(at);
    // On the road under the coin, however high the formation holds it; it flies off with it.
    models::BuildContactShadow(coin->transform(), 1.5f, 1.1f, kShadowLift - kCoinHeight - at.y);
    coin->setTag("coin");
    auto* box = coin->AddComponent<BoxCollider>();
    box->setSize({4, 4, 4});
    box->setIsTrigger(true);
    coin->AddComponent<coinControl>();
    coin->AddComponent<Destroyer>();  // a coin the bike rode past goes once no camera sees it
}

Prefab Formation(const std::string& name, std::vector<Vector3> places) {
    // The positions are captured by value because the lambda is run after this function's
    // parameters are gone.
    return Prefab(name, [places](GameObject& root) {
        for (const Vector3& p : places) AddCoin(root.transform(), p);
        root.AddComponent<RemoveWhenEmpty>();
    });
}

}  // namespace

std::vector<Prefab> CoinFormations() {
    std::vector<Vector3> line, zigzag, arc, diamond, wall;
    for (int i = 0; i < 8; ++i) line.push_back({0, 0, 9.f * static_cast<float>(i)});
    // Odd steps swing aside and even ones return to the middle: x runs 0, -5, 0, 5, then repeats.
    for (int i = 0; i < 8; ++i)
        zigzag.push_back(
            {(i % 4 < 2 ? -1.f : 1.f) * 5.f * static_cast<float>(i % 2), 0, 10.f * static_cast<float>(i)});
    for (int i = 0; i < 7; ++i) {
        // t runs from 0 to 1 over half a sine wave, so the coins rise from the road to 6 at i = 3
        // and come back down at i = 6.
        const float t = static_cast<float>(i) / 6.f;
        arc.push_back({0, 6.f * std::sin(t * 3.14159f), 9.f * static_cast<float>(i)});
    }
    const std::array<Vector3, 8> d = {
        {{0, 0, 0}, {-5, 0, 8}, {5, 0, 8}, {-10, 0, 16}, {10, 0, 16}, {-5, 0, 24}, {5, 0, 24}, {0, 0, 32}}};
    diamond.assign(d.begin(), d.end());
    for (int i = 0; i < 5; ++i) wall.push_back({-10.f + 5.f * static_cast<float>(i), 0, 0});
    return {Formation("CoinsLine", line), Formation("CoinsZigzag", zigzag), Formation("CoinsArc", arc),
            Formation("CoinsDiamond", diamond), Formation("CoinsWall", wall)};
}

std::vector<Prefab> PowerUps() {
    models::PreparePickupMeshes();  // the first pickup on the road builds no mesh mid-ride
    auto make = [](const std::string& name, bool magnet) {
        return Prefab(name, [magnet](GameObject& root) {
            GameObject* model =
                magnet ? models::BuildMagnet(root.transform()) : models::BuildNitroCanister(root.transform());
            // The spin goes on the model, not the root, so the shadow and the trigger box stay
            // still while it bobs.
            model->AddComponent<PickupSpin>();
            models::BuildContactShadow(root.transform(), 2.6f, 2.6f, kShadowLift - kPowerUpHeight);
            auto* box = root.AddComponent<BoxCollider>();
            box->setSize({7, 7, 7});
            box->setIsTrigger(true);
        });
    };
    return {make("MagnetPickup", true), make("InstantNitrousPickup", false), make("MagnetPickupSpare", true)};
}

}  // namespace tb::level
