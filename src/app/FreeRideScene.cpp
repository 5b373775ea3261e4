/*
 * Puts the free ride together in one pass: the track world, the bike on it, a chase camera aimed
 * at the bike, sound, and the session that does the bookkeeping, followed by the screen controls.
 * The order matters because later steps use earlier ones: the camera needs the bike's views, and
 * the controls write their text pointers into the session. The touch buttons for riding reach the
 * rest of the game as key events.
 */
#include "app/FreeRideScene.h"

#include <utility>
#include <vector>

#include "app/FreeRideBike.h"
#include "app/FreeRideSession.h"
#include "app/FreeRideTrack.h"
#include "app/SceneSounds.h"
#include "bike/MotorCamera.h"
#include "bike/MotorControl.h"
#include "content/Models.h"
#include "content/Theme.h"
#include "frontend/PageKit.h"
#include "frontend/UpgradePage.h"
#include "level/GameState.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace tb {

using namespace ui::theme;

namespace {

// On-screen keys for touch screens: holding one holds its key, so the ride reads them as the
// keyboard ("Horizontal", "Jump", C and R).
class TouchKeys : public Behaviour {
  public:
    std::vector<std::pair<ui::Button*, KeyCode>> keys;
    // Sends a key event only when a button changes state, so a held button gives one press and one
    // release, and an untouched one does not release a key held on the keyboard. A null button
    // counts as not pressed.
    void Update() override {
        auto* input = input::InputSystem::instance();
        if (!input) return;
        // Buttons added after the first frame start as not held, and the known states are kept.
        held_.resize(keys.size(), false);
        for (size_t i = 0; i < keys.size(); ++i) {
            const bool now = keys[i].first && keys[i].first->pressed();
            if (now != held_[i]) input->OnKey(keys[i].second, now);
            held_[i] = now;
        }
    }

  private:
    std::vector<bool> held_;
};

void BuildHud(FreeRideSession& session) {
    GameObject* canvasObj = MakeCanvas("FreeRideCanvas", 5);
    Transform* canvas = canvasObj->transform();
    ui::Button* garage =
        MakeButton(canvas, "Garage", "GARAGE", {{190, 72}, {-115, -56}, {1, 1}}, ButtonStyle::Dark, 28);
    // Looks the session up at the moment of the click, so nothing happens once it is gone.
    pagekit::OnClick(garage, [] {
        if (FreeRideSession* s = FreeRideSession::instance) s->BackToGarage();
    });
    ui::Image* lap = Panel(canvas, "Lap", {{300, 86}, {0, -56}, {0.5f, 1}});
    session.lapText =
        Label(lap->transform(), "LapText", "LAP 1", {{280, 40}, {0, -24}, {0.5f, 1}}, 30, true, kGold);
    session.timeText =
        Label(lap->transform(), "LapTime", "0:00.0", {{280, 28}, {0, 18}, {0.5f, 0}}, 20, true, kMuted);

    auto* touch = canvasObj->AddComponent<TouchKeys>();
    const auto key = [&](const std::string& name, const std::string& label, const Place& at,
                         ButtonStyle style, KeyCode k, int font = 40) {
        ui::Button* b = MakeButton(canvas, name, label, at, style, font);
        touch->keys.emplace_back(b, k);
    };
    key("SteerLeft", "<", {{130, 130}, {95, 95}, {0, 0}}, ButtonStyle::Secondary, KeyCode::LeftArrow, 56);
    key("SteerRight", ">", {{130, 130}, {245, 95}, {0, 0}}, ButtonStyle::Secondary, KeyCode::RightArrow, 56);
    key("Brake", "BRAKE", {{170, 110}, {-380, 80}, {1, 0}}, ButtonStyle::Danger, KeyCode::Space, 30);
    // Under the garage button, clear of the lap panel.
    key("View", "VIEW", {{150, 60}, {-115, -138}, {1, 1}}, ButtonStyle::Dark, KeyCode::C, 24);
    // 60 high and 70 below View, which leaves a gap of 10.
    key("Restart", "RESET", {{150, 60}, {-115, -208}, {1, 1}}, ButtonStyle::Dark, KeyCode::R, 24);
}

}  // namespace

void BuildFreeRideScene() {
    freeride::BuildTrackWorld();
    // Circuit() returns a static object, so the session can keep the pointer taken below.
    const freeride::TrackPath& path = freeride::TrackPath::Circuit();

    GameState& game = GameState::Get();
    // A negative testRideBike means no test ride is on.
    const int bike = game.testRideBike >= 0 ? game.testRideBike : UpgradePage::SelecetedBikeNo;
    // 8 m along is 12 m before the start line at 20 m, so the first lap begins with a short
    // run-up.
    const freeride::TrackPath::Pose start = path.At(8.f);
    FreeRideBike rider = BuildFreeRideBike(bike, bike % models::outfitCount(),
                                           start.position + Vector3{0, FreeRideTuning::rideHeight, 0},
                                           start.heading, models::GarageBikeKind(bike));

    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->setTag("MainCamera");
    auto* cam = camObj->AddComponent<Camera>();
    cam->nearClipPlane = 0.05f;
    // Beyond the fog's end at 650 m, so things are fully faded before they are cut off.
    cam->farClipPlane = 900.f;
    camObj->AddComponent<AudioListener>();
    auto* chase = camObj->AddComponent<MotorCamera>();
    chase->target = rider.root->transform();
    chase->distance = 4.6f;
    chase->haight = 0.9f;
    chase->Angle = 13.f;
    chase->lineOfSightMask = 1u << freeride::kWallLayer;
    chase->cameraSwitchView = {rider.onboardView, rider.sideView, rider.frontView};
    chase->GUISkin.fill = kPanel;
    chase->GUISkin.edge = kPanelEdge;
    chase->GUISkin.accent = kOrange;
    chase->GUISkin.title.size = 20.f;
    chase->GUISkin.title.color = kWhite;
    // Behind the bike in world axes, which fits because the track starts out with heading 0.
    camObj->transform()->setPosition(rider.root->transform()->position() + Vector3{0, 2, -5});

    BuildSoundController();
    GameObject* music = GameObject::Create("FreeRideMusic");
    AddClipPlayer(music, "music", true, 0.22f)->playOnAwake = true;

    GameObject* sessionObj = GameObject::Create("FreeRide");
    auto* session = sessionObj->AddComponent<FreeRideSession>();
    // The session's Start does nothing without motor and path, so these are set right after the
    // component is added.
    session->motor = rider.motor;
    session->lean = rider.lean;
    session->body = rider.body;
    session->path = &path;
    BuildHud(*session);
}

}  // namespace tb
