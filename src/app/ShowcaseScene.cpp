/*
 * Builds a ride that plays by itself and keeps it moving. BuildShowcaseScene sets up light and
 * fog, lays road and scenery, then creates the bikes, traffic and camera and hands their
 * transforms to one ShowcaseDirector. Each frame the director moves those transforms, places the
 * camera from the player's new position, eases the global world bend and steps the performer
 * through its clips. The director holds plain pointers and uses player and camera unchecked, so
 * both must be set before its first Update.
 */
#include "app/ShowcaseScene.h"

#include <array>
#include <cmath>
#include <vector>

#include "app/ShowcaseUi.h"
#include "content/Models.h"
#include "platform/Behaviour.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/TextMesh.h"
#include "platform/Time.h"
#include "platform/render/Animation.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"

namespace tb {

namespace {

constexpr float kRideSpeed = 70.f;       // units per second
constexpr float kWrapDistance = 1200.f;  // scenery repeats with this period, so the ride loops
constexpr float kLane = models::kLaneWidth;

// Takes channels from 0 to 255 and returns them as 0 to 1 with full alpha: Rgb(246, 206, 168)
// becomes about (0.96, 0.81, 0.66, 1).
Vector4 Rgb(float r, float g, float b) {
    return {r / 255.f, g / 255.f, b / 255.f, 1.f};
}

// Spins an object about its vertical axis (coins, power-ups).
class Spin : public Behaviour {
  public:
    float degreesPerSecond = 120.f;
    float bob = 0.f;
    // The resting place is read once here, so an object has to be placed before Start runs; with a
    // bob set, a later move would be overwritten by the next Update.
    void Start() override { base_ = transform()->localPosition(); }
    void Update() override {
        angle_ += degreesPerSecond * Time::deltaTime();
        // The whole local rotation is written from angle_, so a tilt or yaw given to the object
        // earlier does not survive.
        transform()->setLocalEulerAngles({0, angle_, 0});
        // The z term shifts the phase, so objects at different distances do not bob in step: z 210
        // and z 250 are 2 radians apart. With bob at zero the position is left alone.
        if (bob > 0)
            transform()->setLocalPosition(
                base_ + Vector3(0, bob * std::sin(Time::time() * 3.f + base_.z * 0.05f), 0));
    }

  private:
    float angle_ = 0;
    Vector3 base_{0};
};

// Rides everything forward, follows with the camera, eases the world bend between targets and
// walks a rider through its clips.
class ShowcaseDirector : public Behaviour {
  public:
    Transform* player = nullptr;
    Transform* camera = nullptr;
    // The player is not in this list; Movers() adds it when everything has to be shifted.
    std::vector<Transform*> riders;   // move with the player
    std::vector<Transform*> traffic;  // slower than the player
    std::vector<Transform*> wheels;
    Animation* performer = nullptr;  // cycles through every clip
    Animation* playerAnim = nullptr;

    void Start() override {
        models::SetWorldBend(bend_);
        // "Kick" is entry 0 of the cycle in Update and clipIndex_ starts at 0, so the next clip
        // chosen is "Punch".
        if (performer) performer->Play("Kick");
    }

    void Update() override {
        const float dt = Time::deltaTime();
        const float dz = kRideSpeed * dt;
        Advance(player, dz);
        for (Transform* r : riders) Advance(r, dz);
        // Traffic covers 38.5 units per second against the player's 70, so the bikes close in on
        // it at 31.5.
        for (Transform* t : traffic) Advance(t, dz * 0.55f);
        // Distance over radius gives the roll in radians, and 57.3 turns it into degrees; 1.5
        // serves as the wheel radius. At 60 frames per second dz is about 1.17, which turns a
        // wheel by about 45 degrees.
        for (Transform* w : wheels) w->Rotate({dz / 1.5f * 57.3f, 0, 0});
        // Once past 1500 the player goes back by 1200, so 1500.5 becomes 300.5. Riders and traffic
        // shift by the same amount in the same frame, which keeps the gaps between them unchanged.
        // The camera is placed further down from the shifted position, so it jumps along with
        // them.
        if (player->position().z > kWrapDistance + 300.f) {
            for (Transform* t : Movers()) t->setPosition(t->position() - Vector3(0, 0, kWrapDistance));
        }
        // A gentle weave of the player bike and its lean.
        const float sway = std::sin(Time::time() * 0.9f);
        Vector3 p = player->position();
        // x is set outright rather than added to, so the weave cannot drift: it stays within 4
        // units of the line at half a lane.
        p.x = kLane * 0.5f + sway * 4.f;
        player->setPosition(p);
        if (Transform* lean = player->Find("BikeChild")) lean->setLocalEulerAngles({0, 0, -sway * 14.f});
        // The camera takes over only 0.6 of the sideways movement, so the bike visibly swings
        // within the picture. It has no smoothing of its own, which lets it follow the wrap
        // without a lag.
        camera->setPosition({p.x * 0.6f, 16.f, p.z - 34.f});
        camera->setEulerAngles({13.f, 0, 0});

        // The bend eases toward a new target every few seconds, as the level does.
        if (Time::time() >= nextBend_) {
            static constexpr std::array<Vector2, 6> targets = {Vector2{4, -1.2f}, Vector2{-3, -1},
                                                               Vector2{2, 1},     Vector2{-2, 0.9f},
                                                               Vector2{3, -1.8f}, Vector2{0, 1.8f}};
            // The index grows without limit and is wrapped only here, so after the sixth target it
            // starts again at the first.
            target_ = {targets[bendIndex_ % targets.size()].x, targets[bendIndex_ % targets.size()].y, 0, 0};
            ++bendIndex_;
            // Adding to the old deadline rather than to the current time keeps the changes at 5,
            // 9, 13 seconds and so on, whatever the frame rate.
            nextBend_ += 4.f;
        }
        // Each frame closes a share of the remaining gap, about 1.3% at 60 frames per second. The
        // clamp makes a very long frame land on the target instead of shooting past it.
        bend_ += (target_ - bend_) * mathf::Clamp01(dt * 0.8f);
        models::SetWorldBend(bend_);

        // Moves on only when nothing is playing, so a clip that plays once is shown to its end.
        if (performer && !performer->isPlaying()) {
            static constexpr std::array<const char*, 8> cycle = {
                "Kick", "Punch", "Nos", "left", "right", "Action", "KickRight", "PunchRight"};
            clipIndex_ = (clipIndex_ + 1) % cycle.size();
            performer->CrossFade(cycle[clipIndex_], 0.25f);
            // A clip that repeats would never stop by itself and would hold up the cycle, so it
            // gets a deadline 1.5 seconds ahead.
            if (performer->State(cycle[clipIndex_])->wrapMode != WrapMode::Once)
                loopUntil_ = Time::time() + 1.5f;
        }
        // Zero means that no deadline is set. Stopping here, after the check above, lets the next
        // Update find the performer idle and pick the following clip.
        if (performer && loopUntil_ > 0 && Time::time() > loopUntil_) {
            loopUntil_ = 0;
            performer->Stop();
        }
    }

  private:
    static void Advance(Transform* t, float dz) { t->setPosition(t->position() + Vector3(0, 0, dz)); }
    // Returns a fresh copy of the lists with the player added; it is called only in a frame that
    // wraps.
    std::vector<Transform*> Movers() {
        std::vector<Transform*> all = riders;
        all.insert(all.end(), traffic.begin(), traffic.end());
        all.push_back(player);
        return all;
    }

    Vector4 bend_{4, -1.2f, 0, 0};
    // Equal to bend_ at the start, so the road holds its first bend until the first change at 5
    // seconds.
    Vector4 target_{4, -1.2f, 0, 0};
    float nextBend_ = 5.f;
    // Starts at 1 because target 0 is the bend the ride already begins with.
    size_t bendIndex_ = 1;
    size_t clipIndex_ = 0;
    float loopUntil_ = 0;
};

// Sets the world position and returns the object, so calls can be chained. A yaw of 0 keeps the
// rotation the object came with; another value replaces all of it.
GameObject* Place(GameObject* g, const Vector3& at, float yaw = 0.f) {
    g->transform()->setPosition(at);
    if (yaw != 0.f) g->transform()->setEulerAngles({0, yaw, 0});
    return g;
}

void BuildSky() {
    // Has to come first, as the settings below would otherwise be cleared again.
    RenderSettings::Reset();
    const Vector4 horizon = Rgb(246, 206, 168);
    RenderSettings::skybox = MakeSkyMaterial("Sky (city dusk)", Rgb(52, 106, 196), horizon, Rgb(92, 110, 84));
    RenderSettings::fog = true;
    RenderSettings::fogMode = FogMode::Linear;
    // The fog shares its colour with the sky's horizon, so distant buildings melt into the sky
    // instead of standing out against it.
    RenderSettings::fogColor = horizon;
    RenderSettings::fogStartDistance = 160.f;
    RenderSettings::fogEndDistance = 1000.f;
    RenderSettings::ambientLight = Rgb(150, 165, 195);
    RenderSettings::ambientGroundColor = Rgb(110, 100, 90);
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->setEulerAngles({38, -35, 0});
    auto* light = sun->AddComponent<Light>();
    light->color = Rgb(255, 240, 220);
    light->intensity = 0.95f;
}

void BuildScenery(float hw) {
    for (float z = -120.f; z < 2600.f; z += 60.f) {
        // Numbers the rows from 8 at z = -120 to 53 at z = 2580. All variety below is computed
        // from k instead of random numbers, so the street looks the same on each run, and k
        // staying positive keeps the remainders from going negative.
        const int k = static_cast<int>(z / 60.f + 10.f);
        for (int side : {-1, 1}) {
            const float s = static_cast<float>(side);
            // Gives 40, 49 or 58 units from the road edge. For k = 8 on the right, (56 + 3 + 20) %
            // 3 is 1, so the setback is 49.
            const float setback = 40.f + static_cast<float>((k * 7 + side * 3 + 20) % 3) * 9.f;
            // The two sides get neighbouring seeds and no seed comes twice: row 8 uses 24 on the
            // left and 25 on the right.
            Place(models::BuildBuilding(static_cast<uint32_t>(k * 3 + (side > 0 ? 1 : 0))),
                  {s * (hw + setback), 0, z});
            Place(models::BuildTree((k + side) % 3), {s * (hw + 17.f), 0, z + 30.f},
                  static_cast<float>(k * 47 % 360));
            // Every second row has lamps, 120 units apart; the left ones are turned half round to
            // mirror the right ones.
            if (k % 2 == 0)
                Place(models::BuildStreetLamp(), {s * (hw + 6.f), 0, z + 10.f}, side > 0 ? 0.f : 180.f);
            if (k % 3 == 1)
                Place(models::BuildRock(k + side), {s * (hw + 28.f), 0, z + 45.f},
                      static_cast<float>(k * 31 % 360));
        }
    }
}

// A plinth at the roadside with the basic shapes, so each one can be seen on its own.
void BuildGallery(float hw) {
    const Vector4 c[] = {Rgb(230, 80, 70),  Rgb(70, 140, 230),  Rgb(250, 190, 60),
                         Rgb(90, 190, 110), Rgb(190, 110, 220), Rgb(240, 240, 235)};
    const float x = -(hw + 9.f);
    std::vector<GameObject*> shapes = {
        models::CreateModel("BoxShape", models::Box({4, 4, 4}, c[0]), {models::WorldMaterial()}),
        models::CreateModel("RoundedBoxShape", models::RoundedBox({4, 4, 4}, 0.9f, c[1]),
                            {models::WorldMaterial()}),
        models::CreateModel("CylinderShape", models::Cylinder(2, 4, 10, c[2]), {models::WorldMaterial()}),
        models::CreateModel("ConeShape", models::Cone(2.2f, 4.5f, 10, c[3]), {models::WorldMaterial()}),
        models::CreateModel("WheelShape", models::Wheel(2.f, 1.2f), {models::WorldMaterial()}),
        models::CreateModel("PlaneShape", models::Plane(4.5f, 4.5f, c[4]), {models::WorldMaterial()}),
    };
    for (size_t i = 0; i < shapes.size(); ++i) {
        // The shapes stand in a row from z = 70 to z = 115, 9 units apart, which leaves room for
        // bodies 4 to 4.5 units wide to turn.
        const float z = 70.f + 9.f * static_cast<float>(i);
        Place(shapes[i], {x, 3.4f, z});
        auto* spin = shapes[i]->AddComponent<Spin>();
        spin->degreesPerSecond = 45.f;
        if (i == 5) shapes[i]->transform()->setLocalEulerAngles({0, 0, 0});
    }
}

}  // namespace

void BuildShowcaseScene() {
    BuildSky();
    // Everything at the roadside is measured from this edge, so the lane count here has to match
    // the 4 given to the road pieces and the arch.
    const float hw = models::RoadHalfWidth(4);
    for (int i = 0; i < 2; ++i)
        Place(models::BuildRoadPiece(nullptr, 2000.f, 4), {0, 0, -200.f + 2000.f * static_cast<float>(i)});
    BuildScenery(hw);
    BuildGallery(hw);

    GameObject* director = GameObject::Create("ShowcaseDirector");
    auto* d = director->AddComponent<ShowcaseDirector>();

    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->setTag("MainCamera");
    auto* cam = camObj->AddComponent<Camera>();
    cam->fieldOfView = 55.f;
    cam->nearClipPlane = 0.5f;
    cam->farClipPlane = 1050.f;  // just past the end of the fog: nothing further shows
    d->camera = camObj->transform();

    // The player's bike with its nitro burning, and rivals around it.
    GameObject* player = Place(models::BuildBikeWithRider(0, 0), {kLane * 0.5f, 0, 0});
    player->setTag("Player");
    if (Transform* fx = player->transform()->FindDeep("NitroEffect")) fx->gameObject()->SetActive(true);
    d->player = player->transform();
    auto* playerAnim = player->GetComponentInChildren<Animation>();
    // Only the clip is chosen here; nothing in this function calls Play for it.
    playerAnim->clip = "Nos";
    d->playerAnim = playerAnim;
    struct Rival {
        Vector3 at;
        int paint, outfit;
        const char* clip;
    };
    const Rival rivals[] = {{{-kLane * 0.5f, 0, 26}, 1, 2, "ride"},
                            {{kLane * 1.5f, 0, 42}, 3, 4, "left"},
                            {{-kLane * 1.5f, 0, 70}, 6, 5, "right"}};
    for (const Rival& r : rivals) {
        GameObject* b = Place(models::BuildBikeWithRider(r.paint, r.outfit), r.at);
        b->setTag("EnemyBiker");
        b->GetComponentInChildren<Animation>()->clip = r.clip;
        // Riders move at exactly the player's speed, so the rivals stay 26, 42 and 70 units ahead.
        d->riders.push_back(b->transform());
    }
    // The performer rides just ahead on the right, showing every clip in turn.
    GameObject* perf = Place(models::BuildBikeWithRider(8, 6), {kLane * 0.9f, 0, 14});
    perf->setTag("EnemyBiker");
    d->performer = perf->GetComponentInChildren<Animation>();
    // Automatic playing is turned off so that the director alone decides which clip runs,
    // beginning with its own Start.
    d->performer->playAutomatically = false;
    d->riders.push_back(perf->transform());
    for (const auto& o : {player, perf}) {
        // Update turns these without a null check, so both bike models need nodes with these two
        // names.
        d->wheels.push_back(o->transform()->FindDeep("FrontWheel"));
        d->wheels.push_back(o->transform()->FindDeep("RearWheel"));
    }

    // Traffic in every lane ahead.
    const struct {
        models::Vehicle kind;
        // Counted in lane widths from the middle of the road: -1.5, -0.5, 0.5 and 1.5 are the
        // centres of the four lanes.
        float lane, z;
        int paint;
    } cars[] = {{models::Vehicle::Car, -1.5f, 130, 0}, {models::Vehicle::Bus, 0.5f, 220, 4},
                {models::Vehicle::Van, -0.5f, 180, 2}, {models::Vehicle::Truck, 1.5f, 300, 1},
                {models::Vehicle::Car, 0.5f, 420, 1},  {models::Vehicle::Car, -1.5f, 360, 5},
                {models::Vehicle::Van, 1.5f, 520, 8},  {models::Vehicle::Bus, -0.5f, 640, 6}};
    for (const auto& c : cars)
        d->traffic.push_back(
            Place(models::BuildVehicle(c.kind, c.paint), {c.lane * kLane, 4.2f, c.z})->transform());

    // Coins in a line, a magnet and a nitro canister floating over the lanes, sparkles on the coins.
    for (int i = 0; i < 12; ++i) {
        GameObject* coin =
            Place(models::BuildCoin(), {-kLane * 0.5f, 3.f, 110.f + 12.f * static_cast<float>(i)});
        coin->AddComponent<Spin>()->degreesPerSecond = 180.f;
    }
    GameObject* sparkle = Place(GameObject::Create("CoinSparkleEffect"), {-kLane * 0.5f, 3.f, 116.f});
    auto* ps = sparkle->AddComponent<ParticleSystem>();
    ps->emissionRate = 40;
    ps->coneAngle = 180;
    ps->startSpeed = {1, 4};
    ps->startSize = {0.5f, 1.2f};
    ps->startLifetime = {0.5f, 1.2f};
    ps->startColor = {1, 0.95f, 0.5f, 1};
    // Alpha ends at 0, so a spark fades out instead of vanishing at the end of its life.
    ps->endColor = {1, 0.6f, 0.1f, 0};
    ps->gravity = {0, 3, 0};
    // Placed before Spin is added, so the height of 4 is what the bob swings around, from 3.2 to
    // 4.8.
    auto* magnet = Place(models::BuildMagnet(), {kLane * 0.5f, 4.f, 250.f})->AddComponent<Spin>();
    magnet->bob = 0.8f;
    auto* nitro = Place(models::BuildNitroCanister(), {-kLane * 1.5f, 3.f, 210.f})->AddComponent<Spin>();
    nitro->bob = 0.8f;

    GameObject* arch = Place(models::BuildFinishArch(nullptr, 4), {0, 0, 760.f});
    (void)arch;
    GameObject* title = Place(GameObject::Create("ShowcaseTitle"), {0, 36.f, 760.f});
    auto* t = title->AddComponent<TextMesh>();
    t->text = "THROTTLE BRAWL";
    t->characterSize = 7.f;
    t->color = {1, 1, 1, 1};

    BuildShowcaseUiPage();
}

}  // namespace tb
