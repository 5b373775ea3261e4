/*
 * Builds the menu scene: the showroom and highway sets, the pages over them and the wiring
 * between. BuildMenuScene calls the builders in order; each page builder makes a hidden page,
 * fills it with widgets and hooks their clicks to the page or to the UIManager, which is given a
 * pointer to each page. The showroom has to exist before the garage page, because that page, the
 * StageSwitch and the orbit view work on its objects. After that, Turntable and RatingBars run by
 * themselves, frame by frame. The callbacks keep raw pointers to objects of the same scene.
 */
#include "app/MenuScene.h"

#include <cmath>
#include <string>

#include "app/Autoplay.h"
#include "app/FrameworkPopups.h"
#include "app/FreeRideScene.h"
#include "app/GarageOrbit.h"
#include "app/MenuBackdrop.h"
#include "app/PlayerBike.h"
#include "app/SampleScenes.h"
#include "app/SceneSounds.h"
#include "bike/OrbitCamera.h"
#include "content/Models.h"
#include "content/Theme.h"
#include "frontend/LevelselectionPage.h"
#include "frontend/LoadingPage.h"
#include "frontend/MenuAutoplay.h"
#include "frontend/MenuPage.h"
#include "frontend/PageKit.h"
#include "frontend/PageReport.h"
#include "frontend/SettingPage.h"
#include "frontend/SoundController.h"
#include "frontend/StorePage.h"
#include "frontend/UIManager.h"
#include "frontend/UpgradePage.h"
#include "level/GameState.h"
#include "level/StoreManager.h"
#include "level/UpdateMyCoins.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"

namespace tb {

using namespace ui::theme;
using pagekit::OnClick;

namespace {

// The built-in rider plays the pages too.
bool AutoplayOn() {
    // Either the flag or an Autoplay system on the engine is enough; with no engine running the
    // flag alone decides.
    Engine* e = Engine::Current();
    return MenuAutoplay::enabled || (e && e->FindSystem<Autoplay>());
}

constexpr int kBikes = 10;
constexpr int kLevels = 15;

Vector4 Rgb(float r, float g, float b, float a = 1) {
    return {r / 255.f, g / 255.f, b / 255.f, a};
}

// Looked up at each click rather than captured, and checked for null by its callers, so a click
// without a UIManager does nothing.
UIManager* Switcher() {
    return UIManager::Obj;
}

// Turns the showcase's turntable slowly round, lingering on the four three-quarter views (front
// and back, either side) and passing quickly through the flanks, the nose and the tail. It starts
// on the three-quarter view from the front, with the exhaust side toward the camera.
class Turntable : public Behaviour {
  public:
    static constexpr float kStartYaw = -55.f;
    static constexpr float kLingerSpeed = 6.f, kPassSpeed = 24.f;  // degrees per second
    void Restart() { yaw_ = kStartYaw; }
    void Update() override {
        // The sine runs at twice the angle, so its square is 0 every 90 degrees from the start and
        // 1 halfway between. At yaw -55 the table turns at 6 degrees a second, at -100 at 24 and
        // at -145 at 6 again.
        const float s = std::sin(2.f * (yaw_ - kStartYaw) * 3.14159265f / 180.f);
        yaw_ -= (kLingerSpeed + (kPassSpeed - kLingerSpeed) * s * s) * Time::unscaledDeltaTime();
        // A wrap by 360 leaves the speed as it was, because the sine above repeats after 180
        // degrees of yaw.
        if (yaw_ < -180.f) yaw_ += 360.f;
        transform()->setLocalEulerAngles({0, yaw_, 0});
    }

  private:
    float yaw_ = kStartYaw;
};

// Keeps the garage's rating bars in step with the bike on view.
class RatingBars : public Behaviour {
  public:
    // Set by BuildGarage right after the component is added. While it is null Update does nothing,
    // and a bar left null is skipped by Ease.
    UpgradePage* page = nullptr;
    ui::Image* speed = nullptr;
    ui::Image* acc = nullptr;
    ui::Image* suspension = nullptr;
    void Update() override {
        if (!page) return;
        // The clamp comes before the cast, as a negative index would otherwise turn into a huge
        // size_t.
        const auto i = static_cast<size_t>(std::clamp(page->Index, 0, kBikes - 1));
        // The speed bar shows how fast the bike really rides; the ride has no acceleration or
        // suspension of its own, so those bars follow the garage's ratings.
        Ease(speed, UpgradePage::SpeedShare(page->Index));
        Ease(acc, UpgradePage::AccBike[i] / 220.f);
        Ease(suspension, UpgradePage::SuspensionBike[i] / 180.f);
    }

  private:
    // Closes part of the remaining gap each frame: about 13 percent at 60 frames a second (8 /
    // 60). The cap of 1 makes a frame longer than an eighth of a second land on the target instead
    // of overshooting it.
    static void Ease(ui::Image* bar, float target) {
        if (bar)
            bar->fillAmount += (target - bar->fillAmount) * std::min(1.f, Time::unscaledDeltaTime() * 8.f);
    }
};

// A page: a stretched, inactive object carrying the page component.
template <typename P>
P* MakePage(Transform* canvas, const std::string& name) {
    // The page comes back inactive and its builder fills it in that state; showing it is left to
    // later code.
    GameObject* o = Node(canvas, name, {{1280, 720}, {0, 0}});
    o->GetComponent<ui::RectTransform>()->Stretch();
    auto* p = o->AddComponent<P>();
    o->SetActive(false);
    return p;
}

// A full-screen shade behind a page (over the 3D showroom).
ui::Image* Backdrop(Transform* page, Vector4 top, Vector4 bottom) {
    GameObject* o = Node(page, "Backdrop", {{1280, 720}, {0, 0}});
    o->GetComponent<ui::RectTransform>()->Stretch();
    auto* img = o->AddComponent<ui::Image>();
    img->color = top;
    // gradientBottom is a factor on the top colour, so the wanted bottom is divided by the top: on
    // the menu page red 16 and 6 give 0.375, and alpha 0.3 and 0.62 give about 2.07. The floor of
    // 0.01 keeps a black or clear top from dividing by zero.
    img->gradientBottom = {bottom.x / std::max(0.01f, top.x), bottom.y / std::max(0.01f, top.y),
                           bottom.z / std::max(0.01f, top.z), bottom.w / std::max(0.01f, top.w)};
    return img;
}

ui::Button* BackButton(Transform* page, std::function<void()> action) {
    ui::Button* b = RoundButton(page, "Back", "<", {{84, 84}, {70, -62}, {0, 1}});
    OnClick(b, std::move(action));
    return b;
}

// --- the 3D showroom ---------------------------------------------------------------------

struct Showroom {
    // The pointers lead into the scene and own nothing. StageSwitch watches this group to tell
    // whether the garage is open, so whatever opens the garage has to activate it.
    GameObject* set = nullptr;  // the garage's showcase group
    Transform* model = nullptr;
    MeshRenderer* bike = nullptr;
    MeshRenderer* rider = nullptr;
    Camera* camera = nullptr;
    Turntable* turntable = nullptr;
    menu::ShowroomStage stage;
};

// Takes null and gives null, so a failed FindDeep can be passed straight in; the Showroom then
// holds a null renderer for that part.
MeshRenderer* RendererOf(Transform* t) {
    return t ? t->gameObject()->GetComponent<MeshRenderer>() : nullptr;
}

Showroom BuildShowroom() {
    // Render settings and the world bend are global and could still hold another scene's values,
    // so they are reset before the look is applied. The other way round, Reset would undo the
    // look.
    RenderSettings::Reset();
    models::SetWorldBend({0, 0, 0, 0});
    menu::ApplyShowroomLook();

    Showroom r;
    GameObject* camObj = GameObject::Create("Main Camera");
    // AttachGarageOrbit finds this camera by its tag; without the tag the garage would get no
    // orbit view, and no error either.
    camObj->setTag("MainCamera");
    auto* cam = camObj->AddComponent<Camera>();
    cam->fieldOfView = 36.f;
    cam->nearClipPlane = 0.5f;
    cam->farClipPlane = 400.f;
    cam->backgroundColor = Rgb(20, 24, 46);
    camObj->AddComponent<AudioListener>();
    // A little above the bike's seat, in front of the turntable; aimed left of it so the bike
    // stands between the garage's arrows, right of the ratings panel.
    camObj->transform()->setPosition({5.f, 8.5f, 33.f});
    camObj->transform()->LookAt({5.f, 3.6f, 0.f});
    r.camera = cam;
    r.stage = menu::BuildShowroomStage();

    r.set = GameObject::Create("UpgradeSet");
    const MaterialPtr world = models::WorldMaterial();
    // The table and its ring hang on the set, not on the spinner, so they stand still while the
    // bike turns above them.
    GameObject* table = models::CreateModel("Turntable", models::Cylinder(8.5f, 0.8f, 40, Rgb(120, 126, 150)),
                                            {world}, r.set->transform());
    table->transform()->setPosition({0, -0.4f, 0});
    GameObject* ring =
        models::CreateModel("TurntableRing", models::Cylinder(8.9f, 0.3f, 40, Rgb(255, 150, 40)),
                            {models::GlowMaterial()}, r.set->transform());
    ring->transform()->setPosition({0, -0.5f, 0});
    // The spinner takes the turntable's yaw, and the holder below it carries the model and its
    // shadow. Keeping the two apart leaves the holder's own transform free, since Turntable
    // overwrites the spinner's rotation each frame.
    GameObject* spinner = GameObject::Create("Spinner", r.set->transform());
    r.turntable = spinner->AddComponent<Turntable>();
    GameObject* holder = GameObject::Create("MainBike", spinner->transform());
    GameObject* model = models::BuildBikeWithRider(0, 0, holder->transform());
    model->transform()->setLocalPosition({0, 0, 0});
    GameObject* shadow = menu::BuildGroundPool("BikeShadow", holder->transform(), 1.f, {0, 0, 0, 0.5f});
    // Slightly above the light pool, which lies at 0.03, so the two flat discs do not share a
    // depth where they overlap.
    shadow->transform()->setLocalPosition({0, 0.04f, 0.3f});
    shadow->transform()->setLocalScale({2.8f, 1, 6.8f});
    r.model = holder->transform();
    r.bike = RendererOf(model->transform()->FindDeep("Body"));
    r.rider = RendererOf(model->transform()->FindDeep("hips"));
    r.set->SetActive(false);
    return r;
}

// --- pages -------------------------------------------------------------------------------

MenuPage* BuildMenuPage(Transform* canvas) {
    auto* page = MakePage<MenuPage>(canvas, "MenuPage");
    Transform* p = page->transform();
    // A light shade over the evening ride behind, darker low down where the buttons are.
    Backdrop(p, Rgb(16, 18, 48, 0.3f), Rgb(6, 6, 18, 0.62f));
    // Slanted speed stripes behind the title.
    const Vector4 stripes[3] = {Rgb(255, 140, 30, 0.5f), Rgb(60, 140, 255, 0.4f), Rgb(255, 210, 60, 0.35f)};
    // Each stripe is 6 thinner and 46 lower than the one before: heights 26, 20 and 14 at y = 60,
    // 14 and -32. They are 1700 long so that the tilted ends stay outside a 1280-wide canvas.
    for (int i = 0; i < 3; ++i) {
        ui::Image* s =
            Panel(p, "Stripe" + std::to_string(i),
                  {{1700, 26.f - 6.f * static_cast<float>(i)}, {0, 60.f - 46.f * static_cast<float>(i)}},
                  stripes[i], 10);
        s->shadowSize = 0;
        s->outlineWidth = 0;
        s->raycastTarget = false;
        s->transform()->setLocalEulerAngles({0, 0, 8});
    }
    Title(p, "Title", "THROTTLE BRAWL", {{900, 130}, {0, -150}, {0.5f, 1}}, 96);
    Label(p, "Tagline", "RIDE FAST  -  KICK HARD  -  WIN", {{800, 44}, {0, -232}, {0.5f, 1}}, 28, true,
          kGold);
    ui::Button* play = MakeButton(p, "Play", "PLAY", {{340, 116}, {0, -40}}, ButtonStyle::Primary, 54);
    OnClick(play, [] {
        if (UIManager* s = Switcher()) s->ShowUpgradePage();
    });
    tween::ScaleTo(play->gameObject(), {1.06f, 1.06f, 1}, 0.7f,
                   tween::Options::Eased(tween::Ease::EaseInOutSine, 0, tween::LoopType::PingPong));
    ui::Button* levels =
        MakeButton(p, "Levels", "LEVELS", {{230, 84}, {-250, -170}}, ButtonStyle::Secondary, 32);
    OnClick(levels, [] {
        if (UIManager* s = Switcher()) s->ShowLevelSelectionPage();
    });
    ui::Button* store = MakeButton(p, "Store", "STORE", {{230, 84}, {0, -170}}, ButtonStyle::Success, 32);
    OnClick(store, [] {
        if (UIManager* s = Switcher()) s->ShowStorePage();
    });
    ui::Button* settings =
        MakeButton(p, "Settings", "SETTINGS", {{230, 84}, {250, -170}}, ButtonStyle::Dark, 30);
    OnClick(settings, [] {
        if (UIManager* s = Switcher()) s->ShowSettingPage();
    });
    // The classic screens, from their splash: in the bottom corner, clear of the hint and, on a
    // short screen (1280 x 590), of the bottom edge.
    ui::Button* classic =
        MakeButton(p, "Classic", "CLASSIC", {{220, 64}, {-140, 52}, {1, 0}}, ButtonStyle::Dark, 28);
    OnClick(classic, [] {
        if (Engine* e = Engine::Current()) e->scenes().LoadScene("SpalshScreen");
    });
    Label(p, "Hint", "Arrows and Enter choose  -  Escape goes back (or quits)",
          {{700, 30}, {0, 34}, {0.5f, 0}}, 20, false, kMuted);
    return page;
}

LevelselectionPage* BuildLevelSelection(Transform* canvas) {
    auto* page = MakePage<LevelselectionPage>(canvas, "LevelSelectionPage");
    Transform* p = page->transform();
    Backdrop(p, Rgb(24, 40, 86, 0.97f), Rgb(8, 12, 28, 0.98f));
    Title(p, "Title", "SELECT LEVEL", {{700, 100}, {0, -64}, {0.5f, 1}}, 64);
    BackButton(p, [page] { page->ShowMenu(); });

    // The three looks use the same rounded sprite the cards are made with, so a change of state
    // recolours a card without changing its shape.
    page->levelClear = {ui::Sprite::Rounded(22), kGreen, {0.55f, 0.7f, 0.6f, 1}};
    page->levelAvailable = {ui::Sprite::Rounded(22), kOrange, {0.85f, 0.6f, 0.5f, 1}};
    page->lockedlevel = {ui::Sprite::Rounded(22), Rgb(70, 76, 104), {0.7f, 0.7f, 0.78f, 1}};
    page->lockimg = {pagekit::Padlock(false), Rgb(200, 205, 225)};
    page->unlockimg = {pagekit::Padlock(true), kWhite};

    Strip strip = ScrollStrip(p, "Levels", {{1160, 380}, {0, -20}}, 200, 26);
    for (int level = 1; level <= kLevels; ++level) {
        GameObject* card = Node(strip.content, "Level" + std::to_string(level), {{200, 320}, {0, 0}});
        auto* bg = card->AddComponent<ui::Image>();
        bg->sprite = ui::Sprite::Rounded(22);
        bg->outlineWidth = 3;
        bg->outlineColor = {1, 1, 1, 0.3f};
        bg->shadowSize = 16;
        bg->shadowOffset = {0, -8};
        Transform* c = card->transform();
        // Child order matters: 1 is the padlock and 4 the status line.
        Title(c, "LevelNo", "00", {{180, 110}, {0, 60}}, 84);
        auto* lock = Node(c, "Padlock", {{64, 64}, {0, -30}})->AddComponent<ui::Image>();
        lock->raycastTarget = false;
        Label(c, "Caption", "LEVEL", {{180, 34}, {0, -24}, {0.5f, 1}}, 24, true, {1, 1, 1, 0.85f});
        // An empty child that fills index 3; without it the status line would move from 4 to 3.
        Node(c, "Lock", {{10, 10}, {0, 0}});
        Label(c, "Status", "LOCKED", {{180, 40}, {0, 34}, {0.5f, 0}}, 24, true);
        auto* b = card->AddComponent<ui::Button>();
        b->targetGraphic = bg;
        // The level is captured by value, so each card keeps its own number; a reference would
        // point to a loop variable that is gone by the time of the click. The page pointer holds
        // because the card is part of that page.
        OnClick(b, [page, level] { page->SelectLevel(level); });
    }
    strip.list->Rebuild();
    page->popCard = strip.list->gameObject();
    page->LevelsParent = strip.content;
    page->HoriZontalBar = strip.scrollbar;
    page->LevelsList = strip.list;
    Label(p, "Hint", "Clear a level to unlock the next", {{700, 34}, {0, 50}, {0.5f, 0}}, 24, false, kMuted);
    return page;
}

// One boxed group of settings with its heading; its items stack from the top.
Transform* SettingsGroup(Transform* card, const std::string& name, const std::string& heading, float x) {
    // The boxes are 350 wide and sit at x = -375, 0 and 375 in a card of 1120, which leaves 25
    // between them and 10 at the sides. With the pivot on its top edge, a box made taller would
    // grow downward from y = -100.
    ui::Image* box = Panel(card, name, {{350, 350}, {x, -100}, {0.5f, 1}, {0.5f, 1}}, {1, 1, 1, 0.05f}, 20);
    box->shadowSize = 0;
    Label(box->transform(), "Heading", heading, {{310, 30}, {0, -24}, {0.5f, 1}}, 22, true, kGold);
    return box->transform();
}

// A small "-" or "+" beside a slider, so keys and controllers can move it too.
void StepButton(Transform* parent, const std::string& name, float x, float y, ui::Scrollbar* slider,
                float step) {
    ui::Button* b =
        RoundButton(parent, name, step < 0 ? "-" : "+", {{46, 46}, {x, y}, {0.5f, 1}}, ButtonStyle::Dark);
    // Nothing limits the sum here: at a value of 1 the plus button passes 1.1, so the range is
    // left to SetValue. The slider is captured by pointer and has to live as long as the button;
    // both hang on the same group.
    OnClick(b, [slider, step] { slider->SetValue(slider->value() + step); });
}

// A caption with its value on the right and a slider with step buttons under it.
ui::Scrollbar* SliderRow(Transform* group, const std::string& name, const std::string& caption, float y,
                         ui::Text** value, std::function<void(float)> changed, Vector4 colour) {
    // The value's text goes out through `value`, which is a field of the page in each call, so the
    // page can rewrite it as the slider moves. The pointer must not be null.
    Label(group, name + "Label", caption, {{200, 26}, {-60, y}, {0.5f, 1}}, 20, true, kMuted, 3);
    *value = Label(group, name + "Value", "", {{100, 26}, {110, y}, {0.5f, 1}}, 22, true, kWhite, 5);
    // The slider sits 42 below the caption with its step buttons at the same height: for y = -226
    // the three are at -268. The buttons, centred 140 to either side, clear the track, which ends
    // at 105.
    ui::Scrollbar* slider =
        Slider(group, name + "Slider", {{210, 18}, {0, y - 42}, {0.5f, 1}}, std::move(changed), colour);
    StepButton(group, name + "Less", -140, y - 42, slider, -0.1f);
    StepButton(group, name + "More", 140, y - 42, slider, 0.1f);
    return slider;
}

// An on/off button whose label tells the state; returns the label.
ui::Text* ToggleRow(Transform* group, const std::string& name, float y, std::function<void()> action) {
    ui::Button* b = MakeButton(group, name, "", {{310, 64}, {0, y}, {0.5f, 1}}, ButtonStyle::Dark, 24);
    OnClick(b, std::move(action));
    // The caption child has to be called Label, as it is found by that name here, in the sound
    // switch and in the garage.
    return b->transform()->Find("Label")->GetComponent<ui::Text>();
}

SettingPage* BuildSettings(Transform* canvas) {
    auto* page = MakePage<SettingPage>(canvas, "SettingPage");
    Transform* p = page->transform();
    Backdrop(p, Rgb(20, 24, 50, 0.9f), Rgb(6, 8, 20, 0.96f));
    // Three groups side by side: controls, sound, screen.
    ui::Image* card = Panel(p, "Card", {{1120, 548}, {0, -48}});
    page->popCard = card->gameObject();
    Transform* c = card->transform();
    Title(c, "Title", "SETTINGS", {{560, 90}, {0, -58}, {0.5f, 1}}, 56);

    Transform* controls = SettingsGroup(c, "Controls", "CONTROLS", -375);
    const char* choices[4] = {"TILT", "BUTTONS", "KEYBOARD", "CONTROLLER"};
    // Two by two: 0 and 1 share the upper row at y = -74, 2 and 3 the lower one at -134, with the
    // even ones on the left. The index also picks from kControlChoices, so `choices` must keep
    // that array's order, or a button would select another control than its caption says.
    for (size_t i = 0; i < 4; ++i) {
        const float x = i % 2 == 0 ? -82.f : 82.f;
        const float y = i < 2 ? -74.f : -134.f;
        ui::Button* b = MakeButton(controls, choices[i], choices[i], {{158, 56}, {x, y}, {0.5f, 1}},
                                   ButtonStyle::Secondary, 21);
        auto* mark = Node(b->transform(), "Mark", {{14, 14}, {-12, -12}, {1, 1}})->AddComponent<ui::Image>();
        mark->sprite = ui::Sprite::Round();
        mark->color = kGold;
        mark->raycastTarget = false;
        const SteerSource choice = SettingPage::kControlChoices[i];
        if (Transform* label = b->transform()->Find("Label")) {
            auto* t = label->GetComponent<ui::Text>();
            // On one line with best fit, a long word such as CONTROLLER shrinks to fit the button
            // instead of breaking.
            t->wrap = false;
            t->bestFit = true;
        }
        OnClick(b, [page, choice] { page->OnControls(choice); });
        page->ControlButtons[i] = b;
    }
    page->ControlsNote = Label(controls, "Note", "", {{320, 44}, {0, -186}, {0.5f, 1}}, 16, false, kMuted);
    page->SensitivitySlider = SliderRow(
        controls, "Sensitivity", "TILT SENSITIVITY", -226, &page->SensitivityValue,
        [page](float v) { page->OnSensitivity(v); }, kBlue);
    page->CalibrateButton = MakeButton(controls, "Calibrate", "CALIBRATE", {{220, 50}, {0, -324}, {0.5f, 1}},
                                       ButtonStyle::Secondary, 22);
    OnClick(page->CalibrateButton, [page] { page->OnCalibrate(); });

    Transform* sound = SettingsGroup(c, "SoundGroup", "SOUND", 0);
    // The switch's caption says the state, like its dot and the screen group's switches.
    ui::Button* soundSwitch =
        MakeButton(sound, "Sound", "SOUND: ON", {{310, 80}, {0, -96}, {0.5f, 1}}, ButtonStyle::Secondary, 32);
    auto* icon =
        Node(soundSwitch->transform(), "Icon", {{48, 48}, {44, 0}, {0, 0.5f}})->AddComponent<ui::Image>();
    icon->sprite = ui::Sprite::Round();
    icon->raycastTarget = false;
    if (Transform* label = soundSwitch->transform()->Find("Label")) {
        auto* rt = label->GetComponent<ui::RectTransform>();
        rt->setAnchoredPosition({26, 2});
        rt->sizeDelta.x = 220;
        auto* t = label->GetComponent<ui::Text>();
        t->wrap = false;
        t->bestFit = true;
    }
    page->SoundStateTxt = soundSwitch->transform()->Find("Label")->GetComponent<ui::Text>();
    page->SoundImage = icon;
    // On and off use the same round sprite, so only the colour and the caption tell the states
    // apart.
    page->SoundOn = ui::Sprite::Round();
    page->SoundOnColor = kGreen;
    page->SoundOff = ui::Sprite::Round();
    page->SoundOffColor = kRed;
    OnClick(soundSwitch, [page] { page->OnSoundClick(); });
    page->SoundVolumeSlider = SliderRow(
        sound, "Effects", "EFFECTS", -176, &page->SoundVolumeValue,
        [page](float v) { page->OnSoundVolume(v); }, kOrange);
    page->MusicVolumeSlider = SliderRow(
        sound, "Music", "MUSIC", -262, &page->MusicVolumeValue, [page](float v) { page->OnMusicVolume(v); },
        kGreen);

    Transform* screen = SettingsGroup(c, "Screen", "SCREEN", 375);
    page->FullScreenTxt = ToggleRow(screen, "FullScreen", -84, [page] { page->OnFullScreen(); });
    page->FpsTxt = ToggleRow(screen, "Fps", -158, [page] { page->OnShowFps(); });
    ui::Button* privacy = MakeButton(screen, "Privacy", "PRIVACY POLICY", {{310, 64}, {0, -232}, {0.5f, 1}},
                                     ButtonStyle::Dark, 24);
    OnClick(privacy, [page] { page->OnPrivacyPolicy(); });

    ui::Button* back =
        MakeButton(c, "Done", "DONE", {{240, 72}, {0, 56}, {0.5f, 0}}, ButtonStyle::Primary, 32);
    OnClick(back, [page] { page->ShowMenu(); });
    return page;
}

UpgradePage* BuildGarage(Transform* canvas, const Showroom& room) {
    auto* page = MakePage<UpgradePage>(canvas, "UpgradePage");
    Transform* p = page->transform();
    // From here on the page works on the showroom's own objects: the set, the holder that turns
    // with the spinner, and the two renderers, which are null if the model lacks the named part.
    page->UpgradeSet = room.set;
    page->MainBike = room.model;
    page->Bike = room.bike;
    page->Biker = room.rider;
    // Entry i belongs to garage bike i in both lists. Outfits repeat when there are fewer than
    // ten: with four of them, bike 5 would wear number 1. RideBike picks by the same rule, which
    // keeps the highway's bike in step with the garage.
    for (int i = 0; i < kBikes; ++i) {
        page->AllBikeMat.push_back(models::BikePaint(i));
        page->AllBikerMat.push_back(models::RiderOutfit(i % models::outfitCount()));
    }
    Title(p, "Title", "GARAGE", {{500, 90}, {0, -58}, {0.5f, 1}}, 58);
    BackButton(p, [] {
        if (UIManager* s = Switcher()) s->ShowMenuPage();
    });

    ui::Image* info = Panel(p, "Info", {{380, 340}, {220, -10}, {0, 0.5f}});
    page->BikeName =
        Title(info->transform(), "BikeName", "SPORT BIKE_1", {{340, 56}, {0, -38}, {0.5f, 1}}, 36);
    page->BikeKindTxt =
        Label(info->transform(), "BikeKind", "", {{340, 28}, {0, -74}, {0.5f, 1}}, 22, true, kGold);
    page->TopSpeedTxt =
        Label(info->transform(), "TopSpeed", "", {{340, 26}, {0, -312}, {0.5f, 1}}, 17, true, kMuted);
    page->RideSpeedScale = PlayerBikeTuning::turnSpeed;
    auto* bars = p->gameObject()->AddComponent<RatingBars>();
    bars->page = page;
    const char* names[3] = {"SPEED", "ACCELERATION", "SUSPENSION"};
    // Pointers to the fields that the loop below fills in. Names, values, fills and colours are
    // read with one index, so their order must match: entry 0 is the speed in each of them.
    ui::Text** values[3] = {&page->BikeSpeed, &page->BikeAcc, &page->BikeSuspension};
    ui::Image** fills[3] = {&bars->speed, &bars->acc, &bars->suspension};
    const Vector4 colours[3] = {kOrange, kBlue, kGreen};
    for (int i = 0; i < 3; ++i) {
        const float y = -118.f - 60.f * static_cast<float>(i);
        Label(info->transform(), std::string(names[i]) + "Label", names[i],
              {{220, 26}, {24, y}, {0, 1}, {0, 0.5f}}, 20, true, kMuted, 3);
        *values[i] = Label(info->transform(), std::string(names[i]) + "Value", "0",
                           {{90, 28}, {-24, y}, {1, 1}, {1, 0.5f}}, 24, true, kWhite, 5);
        *fills[i] = FillBar(info->transform(), std::string(names[i]) + "Bar",
                            {{332, 16}, {0, y - 26}, {0.5f, 1}}, colours[i]);
        (*fills[i])->fillAmount = 0;
    }

    // Both arrows hang on a point at 62 percent of the page's width, 250 to either side of it. On
    // a 1280-wide canvas that is about x = 544 and x = 1044.
    ui::Button* prev =
        RoundButton(p, "Prev", "<", {{96, 96}, {-250, 0}, {0.62f, 0.5f}}, ButtonStyle::Secondary);
    OnClick(prev, [page] { page->Prev(); });
    ui::Button* next =
        RoundButton(p, "Next", ">", {{96, 96}, {250, 0}, {0.62f, 0.5f}}, ButtonStyle::Secondary);
    OnClick(next, [page] { page->Next(); });

    // The action button (buy or watch) and, for owned bikes, the plain play button.
    ui::Button* action =
        MakeButton(p, "ActionButton", "$0", {{320, 104}, {-210, 90}, {1, 0}}, ButtonStyle::Success, 42);
    page->PlayText = action->transform()->Find("Label")->GetComponent<ui::Text>();
    auto* video =
        Node(action->transform(), "VideoIcon", {{56, 56}, {44, 0}, {0, 0.5f}})->AddComponent<ui::Image>();
    video->sprite = pagekit::VideoIcon();
    video->raycastTarget = false;
    page->_gVideoIcon = video->gameObject();
    OnClick(action, [page] { page->BuyBike(); });
    // Takes the same place and size as the action button, so the two must not be on show together.
    ui::Button* play =
        MakeButton(p, "DummyPlayBtn", "PLAY", {{320, 104}, {-210, 90}, {1, 0}}, ButtonStyle::Primary, 48);
    OnClick(play, [page] { page->ShowLevelSelection(); });
    page->DummyPlayBtn = play->gameObject();
    // A ride round the free-ride track on the bike on show, bought or not.
    ui::Button* ride =
        MakeButton(p, "TestRide", "TEST RIDE", {{300, 84}, {220, 92}, {0, 0}}, ButtonStyle::Dark, 32);
    OnClick(ride, [page] {
        // Written before the load is asked for, so the number is in GameState by the time the next
        // scene is built. It is the index at the click, not the one at the time the page was made.
        GameState::Get().testRideBike = page->Index;
        if (Engine* e = Engine::Current()) e->scenes().LoadScene(kFreeRideScene);
    });
    return page;
}

// The turntable's orbit view on the showroom camera, live while the garage is in front.
void AttachGarageOrbit(UpgradePage* garage, StorePage* store) {
    GameObject* cam = GameObject::FindWithTag("MainCamera");
    // Without the camera, the page or its bike, the garage simply keeps its fixed view.
    // BuildGarage fills in MainBike, so this has to run after it.
    if (!cam || !garage || !garage->MainBike) return;
    auto* orbit = cam->AddComponent<OrbitCamera>();
    orbit->MouseWheelSensitivity = 30.f;  // about 3 units a notch
    orbit->Y_MinLimit = 4.f;
    orbit->Y_MaxLimit = 55.f;
    auto* turn = cam->AddComponent<GarageOrbit>();
    turn->orbit = orbit;
    turn->page = garage->gameObject();
    // The store can open over the garage; listing it as a cover tells the orbit view which page
    // may lie in front.
    if (store) turn->covers = {store->gameObject()};
    turn->bike = garage->MainBike;
}

StorePage* BuildStore(Transform* canvas) {
    auto* page = MakePage<StorePage>(canvas, "StorePage");
    Transform* p = page->transform();
    Backdrop(p, Rgb(10, 12, 30, 0.82f), Rgb(4, 4, 14, 0.9f));
    // Opaque, so the page beneath does not show through the offers. The balance is the one in the
    // corner, over every page (the store is given its text in BuildMenuScene).
    ui::Image* card = Panel(p, "Card", {{1000, 520}, {0, -10}}, {kPanel.x, kPanel.y, kPanel.z, 1});
    page->popCard = card->gameObject();
    Title(card->transform(), "Title", "STORE", {{500, 90}, {0, -60}, {0.5f, 1}}, 60);
    struct Offer {
        const char* name;
        const char* amount;
        const char* price;
        Vector4 colour;
    };
    const Offer offers[3] = {{"Pouch", "25,000", "$0.99", kBlue},
                             {"Chest", "150,000", "$4.99", kOrange},
                             {"Vault", "500,000", "$9.99", kGreen}};
    // Panels 270 wide at x = -300, 0 and 300 leave 30 between them and 65 to each side of the
    // 1000-wide card.
    for (int i = 0; i < 3; ++i) {
        ui::Image* o =
            Panel(card->transform(), offers[i].name,
                  {{270, 300}, {-300.f + 300.f * static_cast<float>(i), -30}}, offers[i].colour, 22);
        CoinIcon(o->transform(), "Coin", {{90, 90}, {0, 50}});
        Title(o->transform(), "Amount", offers[i].amount, {{240, 60}, {0, -12}}, 40);
        Label(o->transform(), "Coins", "COINS", {{240, 30}, {0, -46}}, 22, true);
        ui::Button* buy = MakeButton(o->transform(), "Buy", offers[i].price,
                                     {{200, 70}, {0, 20}, {0.5f, 0}, {0.5f, 0}}, ButtonStyle::Dark, 28);
        OnClick(buy, [page] { page->BuyOffer(); });
        auto* pulse = o->gameObject()->AddComponent<OfferPulse>();
        // Starts switched off; the page reaches the three pulses through AllAnims.
        pulse->setEnabled(false);
        page->AllAnims.push_back(pulse);
    }
    ui::Button* close =
        RoundButton(card->transform(), "Close", "X", {{76, 76}, {-58, -58}, {1, 1}}, ButtonStyle::Danger);
    OnClick(close, [page] { page->Close(); });
    return page;
}

LoadingPage* BuildLoading(Transform* canvas) {
    auto* page = MakePage<LoadingPage>(canvas, "LoadingPage");
    Transform* p = page->transform();
    Backdrop(p, Rgb(14, 16, 36), Rgb(4, 4, 12));
    Title(p, "Title", "LOADING...", {{700, 110}, {0, 40}}, 72);
    page->bar = FillBar(p, "Bar", {{600, 28}, {0, -50}}, kOrange);
    Label(p, "Tip", "TIP: kick a rival while you ride alongside", {{900, 36}, {0, 60}, {0.5f, 0}}, 26, false,
          kMuted);
    return page;
}

void BuildSounds() {
    BuildSoundController();
    GameObject* music = GameObject::Create("MenuMusic");
    AudioSource* tune = AddClipPlayer(music, "music", true, 0.35f);
    tune->bus = AudioBus::Music;
    tune->playOnAwake = true;
}

}  // namespace

void BuildMenuScene() {
    // This comes first, because it resets the global render settings and creates the tagged camera
    // and the objects that the switch and the garage page are given below.
    const Showroom room = BuildShowroom();
    BuildSounds();
    // The garage shows its showroom; every other page rides the highway behind it.
    auto* stage = GameObject::Create("MenuStage")->AddComponent<menu::StageSwitch>();
    // The fields can be filled after AddComponent, because OnEnable only sets the frame rate and
    // reads none of them; Update is what needs them.
    stage->garageSet = room.set;
    stage->showroom = room.stage;
    stage->showroomCamera = room.camera;
    stage->highway = menu::BuildHighway();
    Turntable* turntable = room.turntable;
    stage->onGarageOpened = [turntable] { turntable->Restart(); };

    // The pages are drawn over the moving backdrop every frame and their boxes hardly ever
    // change: they draw as pictures while their look holds.
    const CachedLook cached;
    // `cached` is a named local, so it lives to the end of the function and spans the three
    // canvases built from here on. They stack as 10, 12 and 14: pages, then the balance, then the
    // loading cover. The loader's own canvases start at 30 and so stay above them.
    GameObject* canvasObj = MakeCanvas("MenuCanvas", 10);
    Transform* canvas = canvasObj->transform();
    auto* ui = GameObject::Create("UIManager")->AddComponent<UIManager>();
    ui->_menupage = BuildMenuPage(canvas);
    BuildMoreGamesPanel(ui->_menupage->transform());
    ui->_levelselectionpage = BuildLevelSelection(canvas);
    ui->_settingpage = BuildSettings(canvas);
    BuildSocialPanel(ui->_settingpage->transform());
    BuildSamplesEntry(ui->_settingpage->transform());
    ui->_upgradepage = BuildGarage(canvas, room);
    ui->_storepage = BuildStore(canvas);
    AttachGarageOrbit(ui->_upgradepage, ui->_storepage);

    // The balance stays in the corner on every page; the loading cover goes over it.
    GameObject* top = MakeCanvas("MenuTopCanvas", 12);
    auto* coins = top->AddComponent<UpdateMyCoins>();
    coins->CoinsTxt = CoinBalance(top->transform(), "Coins", 0, {{260, 64}, {-150, -62}, {1, 1}});
    // The store is given the corner's text object instead of one of its own, so the balance is
    // shown in a single place.
    ui->_storepage->coinsValue = coins->CoinsTxt;
    ui::Image* gift = Panel(top->transform(), "GiftNotice", {{640, 74}, {0, -150}, {0.5f, 1}}, kPanel, 37);
    gift->outlineWidth = 3;
    gift->outlineColor = kGold;
    gift->raycastTarget = false;
    CoinIcon(gift->transform(), "Coin", {{50, 50}, {44, 0}, {0, 0.5f}});
    ui->giftNoticeText = Label(gift->transform(), "GiftText", "", {{560, 50}, {30, 0}}, 28, true, kGold);
    ui->giftNotice = gift->gameObject();
    ui->giftNotice->SetActive(false);
    GameObject* cover = MakeCanvas("MenuCoverCanvas", 14);
    ui->_loadingpage = BuildLoading(cover->transform());

    auto* nav = canvasObj->AddComponent<KeyboardNav>();
    UIManager* sw = ui;
    // Pairs each page with what going back from it does. The menu page has no action of its own.
    // The store closes itself rather than calling ShowMenuPage, because it can lie over another
    // page that should stay. The loading page is not listed.
    nav->layers = {{ui->_menupage, nullptr},
                   {ui->_levelselectionpage, [sw] { sw->ShowMenuPage(); }},
                   {ui->_settingpage, [sw] { sw->ShowMenuPage(); }},
                   {ui->_upgradepage, [sw] { sw->ShowMenuPage(); }},
                   {ui->_storepage, [sw] { sw->_storepage->Close(); }}};
    canvasObj->AddComponent<PageReport>();
    if (AutoplayOn()) canvasObj->AddComponent<MenuAutoplay>();
}

}  // namespace tb
