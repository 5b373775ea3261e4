#include "app/LevelScene.h"

#include <algorithm>

#include "app/LevelContent.h"
#include "app/LevelHud.h"
#include "app/PlayerBike.h"
#include "app/RideStock.h"
#include "app/SceneSounds.h"
#include "bike/BIKECamera.h"
#include "bike/BikeSpacing.h"
#include "bike/ClearView.h"
#include "bike/PlayerHealth.h"
#include "bike/TrafficCollision.h"
#include "bike/playerBIKEControl.h"
#include "content/Models.h"
#include "frontend/LevelFailPage.h"
#include "frontend/LevelselectionPage.h"
#include "frontend/SoundController.h"
#include "level/FocusPause.h"
#include "level/GamePlayController.h"
#include "level/GameState.h"
#include "level/InGameUIManager.h"
#include "level/MissionComplete.h"
#include "level/NitrousIndicator.h"
#include "level/UIControl.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Report.h"
#include "platform/Time.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Light.h"
#include "track/LoopManager.h"
#include "track/SceneryAssembler.h"

namespace tb {

namespace {

// Where the finish stands: about 90 to 150 seconds of riding on the garage bikes.
constexpr float kFinishZ = 14000.f;

// The speed of sound in the level's units: a lane of 15 units is a real lane of about 3.5 m.
constexpr float kSpeedOfSound = 1470.f;

// Nitro reads in the picture: the view widens while it burns and narrows back after.
class NitroView : public Behaviour {
  public:
    static constexpr float kBoostWidening = 12.f;  // degrees of field of view
    Camera* cam = nullptr;
    void Start() override {
        if (cam) baseFov_ = cam->fieldOfView;
    }
    void LateUpdate() override {
        if (!cam) return;
        const bool burning = playerBIKEControl::isDoubleSpeed > 1.f && !playerBIKEControl::IsBikerDead &&
                             !GamePlayController::isGameEnded;
        const float target = baseFov_ + (burning ? kBoostWidening : 0.f);
        cam->fieldOfView += (target - cam->fieldOfView) * std::min(1.f, Time::unscaledDeltaTime() * 5.f);
    }

  private:
    float baseFov_ = 62.f;
};

// Fills the report's level object when the run's summary is written.
//
// The outcome is the one of the first level the run decides: it is written the moment the level
// is won or lost and stays when the result pages lead on to the menu and further levels, so
// `--level N --autoplay` reports how level N ended ("outcome_level" names the level).
class LevelReport : public Behaviour {
  public:
    void OnEnable() override {
        Listen(Report::collecting, [this](Object*, const EventArgs&) { Write(); });
    }
    void Update() override {
        if (!Decided() && Outcome() != kRunning) WriteOutcome();
    }

  private:
    // Won at the finish; lost at the finish, by a crash or on the fail page; otherwise still riding.
    static constexpr const char* kWon = "won";
    static constexpr const char* kLost = "lost";
    static constexpr const char* kRunning = "running";
    static const char* Outcome() {
        if (GamePlayController::isMissionComplete) return kWon;
        if (GamePlayController::isGameEnded || playerBIKEControl::IsBikerDead) return kLost;
        if (InGameUIManager* c = InGameUIManager::Obj) {
            if (c->_levelfailpage && c->_levelfailpage->gameObject()->activeInHierarchy()) return kLost;
            if (c->PlayerObj)
                if (auto* h = c->PlayerObj->GetComponent<PlayerHealth>(); h && h->health <= 0) return kLost;
        }
        return kRunning;
    }
    static void WriteOutcome() {
        const char* now = Outcome();
        Decided() = now != kRunning;
        Report::SetLevel("outcome", std::string(now));
        Report::SetLevel("outcome_level", int64_t{LevelselectionPage::CurrentLevel});
    }
    // Kept with the run, so a new run (a new boot of the game) decides afresh.
    static bool& Decided() { return GameState::Get().outcomeDecided; }

    void Write() {
        Report::SetLevel("CurrentLevel", int64_t{LevelselectionPage::CurrentLevel});
        Report::SetLevel("collectedCoinsCounts", int64_t{GamePlayController::collectedCoinsCounts});
        Report::SetLevel("EnemyKilled", int64_t{GamePlayController::EnemyKilled});
        Report::SetLevel("PlayerRank", int64_t{InGameUIManager::PlayerRank});
        Report::SetLevel("isGameEnded", GamePlayController::isGameEnded);
        Report::SetLevel("isMissionComplete", GamePlayController::isMissionComplete);
        if (!Decided()) WriteOutcome();
        double distance = 0, health = 0;
        if (InGameUIManager* c = InGameUIManager::Obj)
            if (c->PlayerObj) {
                distance = c->PlayerObj->transform()->position().z -
                           (c->playerPosi ? c->playerPosi->position().z : 0.f);
                if (auto* h = c->PlayerObj->GetComponent<PlayerHealth>()) health = h->health;
            }
        Report::SetLevel("distance", distance);
        Report::SetLevel("health", health);
        Report::SetLevel("live_objects", static_cast<int64_t>(Engine::Current()->objects().size()));
    }
};

void BuildCamera(GameObject*& cameraObj) {
    cameraObj = GameObject::Create("Main Camera");
    cameraObj->setTag("MainCamera");
    auto* cam = cameraObj->AddComponent<Camera>();
    cam->fieldOfView = 62.f;
    cam->nearClipPlane = 0.5f;
    cam->farClipPlane = 1600.f;
    cameraObj->AddComponent<AudioListener>();
    auto* chase = cameraObj->AddComponent<BIKECamera>();
    // Views: high chase, low chase, top-down drone, and a spare bonnet view the button skips.
    chase->OffectTypes = {{0, 17, -38}, {0, 10, -24}, {0, 34, -22}, {0, 7, 4}};
    chase->camRotations = {{13, 0, 0}, {8, 0, 0}, {40, 0, 0}, {4, 0, 0}};
    chase->thisTransform = cameraObj->transform();
    cameraObj->transform()->setPosition({0, 17, -38});
    // After the chase camera has moved: what hides the bike fades, and nitro widens the view.
    cameraObj->AddComponent<ClearView>();
    cameraObj->AddComponent<NitroView>()->cam = cam;
}

void BuildSounds(InGameUIManager& c) {
    SoundController* sc = BuildSoundController();
    GameObject* boost = GameObject::Create("BoostLoop", sc->transform());
    sc->boostAudioControl = AddClipPlayer(boost, "nitro", true, 0.7f);
    sc->boostAudioControl->playOnAwake = true;
    sc->boostAudioControl->setEnabled(false);

    GameObject* music = GameObject::Create("LevelAudio");
    c.InGameClip = AddClipPlayer(music, "music", true, 0.45f);
    c.InGameClip->bus = AudioBus::Music;
    c.InGameClip->playOnAwake = true;
    c.LevelCompClip = AddClipPlayer(music, "levelComplete", false, 0.9f);
    c.LevelFailClip = AddClipPlayer(music, "levelFail", false, 0.9f);
    c.HurtClip = AddClipPlayer(music, "hurt", false, 0.9f);
    AudioListener::setSpeedOfSound(kSpeedOfSound);
}

void FillController(InGameUIManager& c) {
    // The template holds a function that builds onto whatever root it is given. TrafficCollision
    // is added after BuildPlayerBike, so it joins a finished bike.
    c.Player = Prefab("PlayerBike", [](GameObject& root) {
        BuildPlayerBike(root);
        root.AddComponent<TrafficCollision>();
    });
    GameObject* start = GameObject::Create("playerPosi");
    // This marker's z is also the zero point of the distance in the report.
    start->transform()->setPosition({0, PlayerBikeTuning::rideHeight, 0});
    c.playerPosi = start->transform();
    c.Traffic = level::TrafficTemplates();
    c.CoisSet = level::CoinFormations();
    c.PowerPickups = level::PowerUps();
    c.AiBikes = level::RivalTemplates();
    c.TrafficPositions.assign(level::kTrafficLanes.begin(), level::kTrafficLanes.end());
    c.AiPosition.assign(level::kRivalLanes.begin(), level::kRivalLanes.end());
    GameObject* grid = GameObject::Create("StartGrid");
    grid->AddComponent<level::FollowPlayerZ>();
    for (size_t i = 0; i < level::kGrid.size(); ++i) {
        GameObject* m = GameObject::Create("AiInitPosition" + std::to_string(i), grid->transform());
        // The markers are children of the grid object, so whatever moves the grid carries the
        // whole formation. World and local positions agree here because the grid is still at the
        // origin.
        m->transform()->setPosition({level::kGrid[i].x, 0, level::kGrid[i].z});
        c.AiInitPosition.push_back(m->transform());
    }
}

// Every paint the level can show, so the world bend reaches each of them.
void TouchEveryPaint() {
    models::WorldMaterial();
    models::GlowMaterial();
    models::ShadowMaterial();
    for (int i = 0; i < models::bikePaintCount(); ++i) models::BikePaint(i);
    for (int i = 0; i < models::outfitCount(); ++i) models::RiderOutfit(i);
    for (int i = 0; i < 12; ++i) models::VehiclePaint(i);
}

}  // namespace

void BuildLevelScene() {
    GameObject* sun = GameObject::Create("Sun");
    sun->AddComponent<Light>()->intensity = 1.05f;
    sun->transform()->setEulerAngles({48, -35, 0});

    GameObject* cameraObj = nullptr;
    BuildCamera(cameraObj);

    track::Options opts;
    opts.finishZ = kFinishZ;
    opts.shownLook = LoopManager::ThemeIndex;  // the others' scenery is baked if they are shown
    track::Track track = track::BuildThemes(opts);
    track::SetBackdropTarget(track, cameraObj->transform());
    for (track::Theme& theme : track.themes)
        for (GameObject* line : {theme.finishLine1, theme.finishLine2})
            if (line) line->AddComponent<MissionComplete>();

    GameObject* hudObj = GameObject::Create("HUD");
    auto* hud = hudObj->AddComponent<UIControl>();
    hud->needleRotations = {0.f, -40.f, 60.f};
    auto* nitro = hudObj->AddComponent<NitrousIndicator>();

    // Bikes that meet are pushed apart after every frame's steps.
    GameObject::Create("BikeSpacing")->AddComponent<BikeSpacing>();

    GameObject* levelObj = GameObject::Create("InGameUIManager");
    auto* c = levelObj->AddComponent<InGameUIManager>();
    FillController(*c);
    BuildSounds(*c);
    BuildLevelHud(*c, *nitro, *hud, kFinishZ);
    levelObj->AddComponent<LevelReport>();
    levelObj->AddComponent<FocusPause>();

    TouchEveryPaint();
    track::AddWorldMaterials(track, models::BendingMaterials());
    level::StockRideBlocks();  // last: what the ride makes and frees comes from these
}

}  // namespace tb
