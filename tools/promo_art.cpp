// Draws the pictures of the publisher's storage shipped in data/publisher: the menu and exit
// advertisements (landscape and portrait) and the more-games tiles. Each is a small scene of the
// game's own low-poly models under its sky, rendered offscreen, with a title in the game's
// widget look.
//   build/promo_art data/publisher     (needs a GL context: a display, Xvfb or SDL's offscreen driver)
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/Models.h"
#include "content/Theme.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Screen.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace {

using namespace tb;
using namespace tb::ui::theme;

// Takes channels in 0..255 and returns them in 0..1 with alpha fixed at 1.
Vector4 Rgb(float r, float g, float b) {
    return {r / 255.f, g / 255.f, b / 255.f, 1};
}

// The horizon colour also serves as the fog colour, so distant models fade into the sky behind
// them.
struct Look {
    Vector4 skyTop, horizon, ground;
};

void Sky(const Look& l) {
    // RenderSettings is static state that outlives a picture, so each scene calls Sky() first: the
    // reset drops what the previous scene set, and would also wipe anything set before it.
    RenderSettings::Reset();
    RenderSettings::skybox = MakeSkyMaterial("Sky", l.skyTop, l.horizon, l.ground);
    RenderSettings::fog = true;
    RenderSettings::fogMode = FogMode::Linear;
    RenderSettings::fogColor = l.horizon;
    RenderSettings::fogStartDistance = 120.f;
    // Fog is complete at 900, short of the 950 far plane set in Camera(), so models have faded out
    // before they are clipped.
    RenderSettings::fogEndDistance = 900.f;
    RenderSettings::ambientLight = Rgb(150, 165, 195);
    RenderSettings::ambientGroundColor = Rgb(110, 100, 90);
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->setEulerAngles({38, -35, 0});
    auto* light = sun->AddComponent<Light>();
    light->color = Rgb(255, 240, 220);
    light->intensity = 0.95f;
}

// Replaces the whole rotation, leaving only yaw, and returns the object so that a model can be
// built, placed and kept in one expression.
GameObject* At(GameObject* g, const Vector3& p, float yaw = 0) {
    g->transform()->setPosition(p);
    g->transform()->setEulerAngles({0, yaw, 0});
    return g;
}

// Lines both sides of a four-lane road with scenery in 30 rows, 60 units apart, from z = -200 to
// 1540. Everything is derived from the row, the side and the seed, so the same arguments give the
// same street.
void Road(bool city, uint32_t seed) {
    const float hw = models::RoadHalfWidth(4);
    At(models::BuildRoadPiece(nullptr, 2000.f, 4), {0, 0, -300});
    for (int k = 0; k < 30; ++k) {
        const float z = -200.f + 60.f * static_cast<float>(k);
        for (const float s : {-1.f, 1.f}) {
            // Each building gets its own seed: row 3 uses seed + 6 on the left and seed + 7 on the
            // right.
            if (city)
                At(models::BuildBuilding(seed + static_cast<uint32_t>(k * 2 + (s > 0))),
                   {s * (hw + 45.f), 0, z});
            At(models::BuildTree((k + (s > 0)) % 3), {s * (hw + 16.f), 0, z + 25.f},
               static_cast<float>(k * 47));
            // Lamps stand in every second row, 120 units apart, and the left ones are turned by
            // 180 degrees to mirror the right.
            if (k % 2 == 0) At(models::BuildStreetLamp(), {s * (hw + 6.f), 0, z + 10.f}, s > 0 ? 0.f : 180.f);
        }
    }
}

void Camera(const Vector3& from, const Vector3& to, float fov) {
    GameObject* c = GameObject::Create("Main Camera");
    c->setTag("MainCamera");
    // The type needs its namespace here because plain Camera names this function.
    auto* cam = c->AddComponent<tb::Camera>();
    cam->fieldOfView = fov;
    cam->nearClipPlane = 0.5f;
    cam->farClipPlane = 950.f;
    // The position must be set before LookAt, which works out the direction from where the object
    // stands.
    c->transform()->setPosition(from);
    c->transform()->LookAt(to);
}

// The title block: the game's name, a line under it and a "play" pill.
void Banner(const std::string& name, const std::string& line, const std::string& button, float scale,
            Vector2 at, Vector2 anchor) {
    GameObject* canvas = MakeCanvas("Canvas", 10);
    GameObject* block = Node(canvas->transform(), "Block", {{900, 360}, at, anchor, anchor});
    // Scaling the block scales its children with it, so the sizes and offsets below are all in
    // unscaled block units.
    block->transform()->setLocalScale({scale, scale, 1});
    Transform* b = block->transform();
    ui::theme::Title(b, "Name", name, {{900, 140}, {0, 90}}, 104);
    ui::Text* l = ui::theme::Title(b, "Line", line, {{860, 50}, {0, 5}}, 36);
    l->color = kGold;
    // An empty label leaves the pill out, as the tiles do.
    if (!button.empty()) MakeButton(b, "Play", button, {{330, 100}, {0, -95}}, ButtonStyle::Success, 40);
}

// One picture to produce: its path relative to the output folder, its size in pixels, and the
// function that fills the scene when Render() loads it.
struct Art {
    std::string file;
    int w, h;
    std::function<void()> build;
};

const Look kDusk{Rgb(52, 106, 196), Rgb(246, 206, 168), Rgb(92, 110, 84)};
const Look kNoon{Rgb(70, 150, 235), Rgb(205, 228, 245), Rgb(110, 130, 90)};
const Look kNight{Rgb(18, 22, 60), Rgb(120, 80, 140), Rgb(40, 40, 50)};

void NitroHills(bool portrait, bool tile) {
    Sky(kDusk);
    Road(false, 3);
    GameObject* bike = At(models::BuildBikeWithRider(2, 1), {0, 0, 0}, 0);
    // The flame node is switched on only if the model has one; otherwise the bike is shown without
    // it.
    if (Transform* fx = bike->transform()->FindDeep("NitroEffect")) fx->gameObject()->SetActive(true);
    At(models::BuildBikeWithRider(5, 3), {-15, 0, 30});
    At(models::BuildBikeWithRider(7, 2), {14, 0, 48});
    if (portrait)
        Camera({9, 7, -16}, {0, 4, 14}, 60);
    else
        Camera({14, 6, -12}, {-2, 4, 16}, 48);
    // The tile test comes first, so a tile gets the short banner without a button whatever the
    // portrait flag says. The camera above depends on portrait alone.
    if (tile)
        Banner("NITRO HILLS", "RACE THE HILLS", "", 0.8f, {0, 30}, {0.5f, 0});
    else if (portrait)
        Banner("NITRO HILLS", "BURN NITRO. WIN THE HILLS.", "PLAY FREE", 0.75f, {0, 230}, {0.5f, 0});
    else
        Banner("NITRO HILLS", "BURN NITRO. WIN THE HILLS.", "PLAY FREE", 0.8f, {-40, -50}, {1, 1});
}

void TrafficKings(bool portrait, bool tile) {
    Sky(kNoon);
    Road(true, 11);
    // The traffic stands in four columns 15 units apart, from x = -22.5 to 22.5, at staggered
    // depths so that no two vehicles are level.
    At(models::BuildVehicle(models::Vehicle::Bus, 1), {-7.5f, 4.2f, 40});
    At(models::BuildVehicle(models::Vehicle::Car, 3), {7.5f, 4.2f, 22});
    At(models::BuildVehicle(models::Vehicle::Van, 0), {22.5f, 4.2f, 60});
    At(models::BuildVehicle(models::Vehicle::Truck, 2), {-22.5f, 4.2f, 85});
    At(models::BuildBikeWithRider(4, 0), {0, 0, 4});
    if (portrait)
        Camera({0, 26, -30}, {0, 2, 30}, 60);
    else
        Camera({-8, 18, -26}, {2, 3, 30}, 50);
    if (tile)
        Banner("TRAFFIC KINGS", "WEAVE THROUGH", "", 0.8f, {0, 30}, {0.5f, 0});
    else
        Banner("TRAFFIC KINGS", "ONE MORE CLOSE CALL", "PLAY FREE", portrait ? 0.36f : 0.55f,
               {0, portrait ? 120.f : 95.f}, {0.5f, 0});
}

// Both flags are ignored; they only keep the signature in line with the other scenes.
void DriftCity(bool, bool) {
    Sky(kNight);
    Road(true, 27);
    At(models::BuildBikeWithRider(8, 4), {-4, 0, 6}, -18);
    At(models::BuildVehicle(models::Vehicle::Car, 4), {10, 4.2f, 30}, 12);
    Camera({-14, 9, -14}, {0, 3, 14}, 52);
    Banner("DRIFT CITY", "RULE THE NIGHT", "", 0.8f, {0, 30}, {0.5f, 0});
}

// A frame of the rewarded video: the rider sweeps past the camera at night, frame by frame.
void DriftVideo(int frame) {
    Sky(kNight);
    Road(true, 27);
    // All motion is linear in the frame number. By frame 3 the bike has gone from (-8, 6) to (4,
    // 24) in x and z and its yaw from -18 to 12, while the camera advances only 3 units in z per
    // frame against the bike's 6. The street seed is the same for each frame, so the surroundings
    // hold still between them.
    const float t = static_cast<float>(frame);
    At(models::BuildBikeWithRider(8, 4), {-8 + 4 * t, 0, 6 + 6 * t}, -18 + 10 * t);
    At(models::BuildVehicle(models::Vehicle::Car, 4), {10, 4.2f, 30 + 3 * t}, 12);
    Camera({-14 + 2 * t, 9, -14 + 3 * t}, {0, 3, 14 + 5 * t}, 52);
    Banner("DRIFT CITY", frame < 3 ? "RULE THE NIGHT" : "PLAY FREE NOW", "", 0.55f, {0, 20}, {0.5f, 0});
}

// A strip or box advertisement: a dusk road behind the game's name and a play pill.
void AdStrip(const std::string& name, const std::string& button, float scale, Vector2 size) {
    Sky(kDusk);
    Road(false, 5);
    At(models::BuildBikeWithRider(3, 2), {0, 0, 10});
    Camera({10, 5, -10}, {0, 3, 14}, 40);
    GameObject* canvas = MakeCanvas("Canvas", 10);
    // The canvas keeps its 1280×720 reference inside the picture, so a thin strip is tall in
    // canvas units: `scale` brings the block to the picture's size.
    GameObject* block = Node(canvas->transform(), "Block", {{900, 360}, {0, 0}});
    block->transform()->setLocalScale({scale, scale, 1});
    Transform* b = block->transform();
    // Picks the layout from the shape: 468 by 60 is wide, with the name on the left and the pill
    // on the right of one line, while 300 by 250 is not, and stacks the name above the pill.
    const bool wide = size.x > 2 * size.y;
    ui::theme::Title(b, "Name", name, {{wide ? 700.f : 900.f, 120}, {wide ? -200.f : 0.f, wide ? 0.f : 80.f}},
                     96);
    MakeButton(b, "Play", button, {{300, 100}, {wide ? 380.f : 0.f, wide ? 0.f : -90.f}},
               ButtonStyle::Success, 40);
}

// Builds a fresh hidden window, renderer and engine for each picture, so no scene objects are
// shared through the engine. Returns false if the window cannot open, the pixels cannot be read or
// the PNG cannot be written.
bool Render(const Art& art, const std::filesystem::path& out) {
    std::string error;
    Window::Config cfg;
    cfg.title = "promo art";
    cfg.width = art.w;
    cfg.height = art.h;
    cfg.hidden = true;
    cfg.vsync = false;
    auto window = Window::Open(cfg, &error);
    if (!window) {
        std::fprintf(stderr, "promo_art: %s\n", error.c_str());
        return false;
    }
    bool ok = false;
    {
        // The inner scope destroys the engine, renderer and UI while the window is still open. The
        // engine is declared last and so goes first.
        ui::UiSystem ui(true);
        Renderer renderer;
        Engine engine;
        engine.AddSystem(&ui);
        engine.AddSystem(&renderer);
        // The screen and the render target get the same size as the window, before the scene is
        // built.
        Screen::SetSize(art.w, art.h);
        renderer.SetTargetSize(art.w, art.h);
        renderer.SetBackend(MakeGlBackend(true, window->desktopGl()));
        // The picture's build function becomes the only scene registered here, hence index 0 in
        // the load.
        engine.scenes().Register("Art", art.build);
        engine.scenes().LoadNow(engine, 0);
        // A fixed step of 1/60 second keeps the scene time at the moment of capture independent of
        // how fast the machine draws.
        for (int i = 0; i < 3; ++i) engine.Frame(1.0 / 60.0);
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        if (renderer.backend().ReadPixels(rgba, w, h)) {
            // Creates subfolders such as Promotion or ads on demand; folders that already exist
            // are left as they are.
            std::filesystem::create_directories((out / art.file).parent_path());
            ok = WritePng((out / art.file).string(), rgba, w, h);
        }
        // Both systems are locals that the engine holds by pointer, so they are taken out before
        // the scope ends.
        engine.RemoveSystem(&renderer);
        engine.RemoveSystem(&ui);
    }
    std::printf("%s %s\n", ok ? "wrote" : "FAILED", (out / art.file).string().c_str());
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    const std::filesystem::path out = argv[1];
    // Several entries reuse one scene at another size or under another name; the flags are
    // portrait, then tile.
    const std::vector<Art> arts = {
        {"Promotion/menu_ad_landscape.png", 1280, 720, [] { NitroHills(false, false); }},
        {"Promotion/menu_ad_portrait.png", 720, 1280, [] { NitroHills(true, false); }},
        {"Promotion/exit_ad_landscape.png", 640, 360, [] { TrafficKings(false, false); }},
        {"Promotion/exit_ad_portrait.png", 360, 640, [] { TrafficKings(true, false); }},
        {"MoreGames/nitro_hills.png", 360, 360, [] { NitroHills(false, true); }},
        {"MoreGames/traffic_kings.png", 360, 360, [] { TrafficKings(false, true); }},
        {"MoreGames/drift_city.png", 360, 360, [] { DriftCity(false, true); }},
        // The house advertisement network's inventory (ads/house.json).
        {"ads/interstitial_nitro_hills.png", 640, 360, [] { NitroHills(false, false); }},
        {"ads/interstitial_traffic_kings.png", 640, 360, [] { TrafficKings(false, false); }},
        {"ads/app_open.png", 640, 360, [] { NitroHills(false, false); }},
        {"ads/video_drift_0.png", 480, 270, [] { DriftVideo(0); }},
        {"ads/video_drift_1.png", 480, 270, [] { DriftVideo(1); }},
        {"ads/video_drift_2.png", 480, 270, [] { DriftVideo(2); }},
        {"ads/video_drift_3.png", 480, 270, [] { DriftVideo(3); }},
        {"ads/banner.png", 468, 60,
         [] {
             // The size repeats the entry's width and height, because the build function takes no
             // arguments and AdStrip needs the shape to choose its layout. Change both together.
             AdStrip("NITRO HILLS", "PLAY", 1.5f, {468, 60});
         }},
        {"ads/mrec.png", 300, 250,
         [] {
             AdStrip("NITRO HILLS", "PLAY FREE", 1.1f, {300, 250});
         }},
        {"ads/native.png", 160, 160, [] { NitroHills(false, true); }},
    };
    int failed = 0;
    // A failed picture does not stop the rest; the exit code is 1 if at least one failed.
    for (const Art& a : arts) failed += Render(a, out) ? 0 : 1;
    return failed == 0 ? 0 : 1;
}
