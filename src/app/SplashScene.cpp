// The splash "SpalshScreen" of the classic screens: the logo fades in over a slowly turning
// bike, and the classic menu follows a second later (a tap goes at once).
#include "app/ClassicKit.h"
#include "app/ClassicScenes.h"
#include "app/SceneSounds.h"
#include "content/Models.h"
#include "content/Theme.h"
#include "frontend/SpalshScreen.h"
#include "level/GameState.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace tb {

// Resets the shared render state first, then builds the 3D stage, and the logo canvas after it.
// The SpalshScreen component comes near the end because it needs the finished logo.
void BuildSplashScene() {
    using namespace ui::theme;
    GameState::Get().classic.played = true;
    RenderSettings::Reset();
    // The bend is global and outlives the scene that set it, so it is cleared here; otherwise the
    // bike and podium could be drawn bent.
    models::SetWorldBend({0, 0, 0, 0});
    // Set after Reset(), which would undo it.
    RenderSettings::ambientLight = {0.5f, 0.52f, 0.62f, 1};

    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->setTag("MainCamera");
    auto* cam = camObj->AddComponent<Camera>();
    cam->fieldOfView = 35.f;
    cam->backgroundColor = {0.05f, 0.06f, 0.12f, 1};
    // The background colour above shows only with this clear mode.
    cam->clearFlags = CameraClearFlags::SolidColor;
    camObj->AddComponent<AudioListener>();
    camObj->transform()->setPosition({0, 7.f, -30.f});
    // Aims from the position just set, so the order matters: from 7 up and 30 back, the view tilts
    // down by about 8 degrees.
    camObj->transform()->LookAt({0, 3.f, 0});
    GameObject* key = GameObject::Create("KeyLight");
    key->AddComponent<Light>()->intensity = 1.2f;
    key->transform()->setEulerAngles({35, 30, 0});

    // A bike turning under the logo.
    GameObject* turn = GameObject::Create("Turn");
    turn->transform()->setPosition({0, -1.5f, 0});
    // One full turn takes 9 seconds. The bike is a child of this node and the rider a child of the
    // bike's seat, so both turn with it.
    turn->AddComponent<classic::Spin>()->degreesPerSecond = 40.f;
    GameObject* bike = models::BuildClassicBike(2, turn->transform());
    models::BuildRider(0, bike->transform()->FindDeep("Seat"));
    const MeshPtr floor = models::Cylinder(9.f, 0.5f, 32, {0.14f, 0.16f, 0.26f, 1});
    // Created outside the turning node, so the podium stands still under the bike.
    models::CreateModel("Podium", floor, {models::WorldMaterial()})->transform()->setPosition({0, -1.8f, 0});

    GameObject* canvasObj = MakeCanvas("SplashCanvas", 10);
    Transform* canvas = canvasObj->transform();
    GameObject* logo = Node(canvas, "logo", {{1280, 720}, {0, 0}});
    // Makes the logo node fill the canvas, so the anchors of its children refer to the screen's
    // edges.
    logo->GetComponent<ui::RectTransform>()->Stretch();
    // One alpha covers the whole group: title, ribbon and tap hint start invisible and appear
    // together.
    logo->AddComponent<ui::CanvasGroup>()->alpha = 0.f;
    Title(logo->transform(), "Title", "THROTTLE BRAWL", {{1000, 140}, {0, -120}, {0.5f, 1}}, 104);
    ui::Image* ribbon =
        Panel(logo->transform(), "Ribbon", {{320, 62}, {0, -218}, {0.5f, 1}}, kOrangeDeep, 16);
    Label(ribbon->transform(), "Classic", "CLASSIC", {{300, 56}, {0, 0}}, 40, true, kWhite);
    Label(logo->transform(), "Tap", "TAP TO START", {{600, 40}, {0, 46}, {0.5f, 0}}, 26, true, kMuted);

    auto* splash = GameObject::Create("SpalshScreen")->AddComponent<SpalshScreen>();
    // Hands over the node that carries the CanvasGroup, not the title alone, so a fade reaches all
    // the texts.
    splash->logo = logo;
    BuildSoundController();
}

}  // namespace tb
