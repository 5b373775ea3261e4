// The four classic world scenes: the world's road, the bike chosen in the classic chooser, the
// classic level controller with its templates, the chase camera, the countdown that reveals the
// finish, and the classic HUD: 3D buttons on a stage of their own (pause, camera, kick, punch,
// nitro, the speedometer), the pause menu, the end-of-run screen and the tilt tutorial, with the
// run's coins, distance and nitro charges on the screen's own canvas.
//
// Keyboard (as in the game's levels): A / D or the arrows steer, K kick, J punch, SPACE (or the up
// arrow, or right control) held for nitro, S held brakes, C changes the camera, P or Escape
// pauses and continues.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "app/Autoplay.h"
#include "app/ClassicBikes.h"
#include "app/ClassicKit.h"
#include "app/ClassicRoad.h"
#include "app/ClassicScenes.h"
#include "app/LevelContent.h"
#include "app/SceneSounds.h"
#include "bike/BIKECamera.h"
#include "content/Models.h"
#include "content/Theme.h"
#include "frontend/SoundController.h"
#include "frontend/TiltTuto.h"
#include "level/ButtonPictures.h"
#include "level/ChaseView.h"
#include "level/ClassicWorlds.h"
#include "level/EndScoreDisplayer.h"
#include "level/GamePlayController.h"
#include "level/NitrousIndicator.h"
#include "level/RunFinish.h"
#include "level/StoreKeys.h"
#include "level/TimerForMissionComplete.h"
#include "level/UIControl.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/SettingsStore.h"
#include "platform/TextMesh.h"
#include "platform/Time.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace tb {

namespace {

using namespace classic;
using pictures::Icon;

// Hands back the same pointer it was given, so a widget can be built, pinned and kept in one
// expression. It takes anything with a gameObject(), such as a ButtonFace or a Transform. The
// viewport point names a corner or edge and the offset moves in from it in stage units: {1, 1}
// with {-1.4, -1.4} lies inside the top right corner.
template <typename T>
T* Anchor(T* thing, Camera* view, Vector2 viewport, Vector2 offset) {
    auto* a = thing->gameObject()->template AddComponent<ViewportAnchor>();
    a->view = view;
    a->viewport = viewport;
    a->offset = offset;
    return thing;
}

// The keyboard's side of the classic HUD: the attacks, the camera, the pause and the brake.
class ClassicControls : public Behaviour {
  public:
    // The pause key is dealt with first and paused() is asked again afterwards, so an attack or
    // camera key pressed in the same frame meets the state that the pause key left behind. Without
    // a HUD there is nothing to control and the frame is skipped.
    void Update() override {
        UIControl* hud = UIControl::Static;
        if (!hud) return;
        // Once the run has ended, both the pause key and the riding keys are ignored, which leaves
        // the end screen alone.
        const bool ended = GamePlayController::isGameEnded;
        if (!ended && (Input::GetKeyDown(KeyCode::P) || Input::GetKeyDown(KeyCode::Escape))) {
            if (hud->paused())
                hud->ResumeGame();
            else
                hud->PauseGame();
        }
        if (ended || hud->paused()) return;
        if (Input::GetKeyDown(KeyCode::K)) Attack(false);
        if (Input::GetKeyDown(KeyCode::J)) Attack(true);
        if (Input::GetKeyDown(KeyCode::C))
            if (ChaseView* v = ChaseView::Current()) v->ChangeCamera();
        const bool held = Input::GetKey(KeyCode::S) || Input::GetKey(KeyCode::DownArrow);
        // The brake flag is shared with the rest of the HUD. braking_ remembers that the keyboard
        // set it, so letting go clears it just once; writing false in every frame without the key
        // would also wipe out a brake that something else had set.
        if (held) {
            UIControl::isBrakesOn = true;
            braking_ = true;
        } else if (braking_) {
            UIControl::isBrakesOn = false;
            braking_ = false;
        }
    }

  private:
    // Writes all four attack flags, so that a new attack replaces the one before instead of
    // joining it: Attack(true) sets isPunchActive and clears the other three, Attack(false) leaves
    // just isKickActive set. An attack also ends nitro, if the indicator exists.
    static void Attack(bool punch) {
        UIControl::isPunchActive = punch;
        UIControl::isRightPunchActive = false;
        UIControl::isKickActive = !punch;
        UIControl::isLeftKickActive = false;
        if (NitrousIndicator::Static) NitrousIndicator::Static->isNitrousOn = false;
    }
    bool braking_ = false;
};

// Starts the run's spawners a moment after the scene starts, and lays trees by the road now and
// then where the world has them.
class RunStarter : public Behaviour {
  public:
    // Set straight after the component is added. Go and Trees check it all the same, as both are
    // called later by timer.
    GamePlayController* controller = nullptr;
    void Start() override { Invoke("Go", 1.f); }
    void Go() {
        if (!controller) return;
        controller->OnGameStart();
        // The last entry of the list is never drawn, so at least two are needed before there is a
        // tree to lay. The first comes two seconds after Go, about three seconds into the scene,
        // and then one every nine seconds.
        if (controller->sideTres.size() >= 2) InvokeRepeating("Trees", 2.f, 9.f);
    }
    // The repeating call is not cancelled when the run ends; it keeps coming and this check turns
    // it into nothing.
    void Trees() {
        if (controller && !GamePlayController::isGameEnded) controller->generateSideTress();
    }

  protected:
    // Invoke and InvokeRepeating find their methods by these names, so the strings here and in the
    // calls above have to stay the same.
    void DeclareOperations(OperationTable& t) override {
        t.Add("Go", &RunStarter::Go);
        t.Add("Trees", &RunStarter::Trees);
    }
};

// Rocks the tutorial's phone from side to side.
class Rock : public Behaviour {
  public:
    // Runs on unscaled time, so the phone keeps rocking even while the game's time is slowed or
    // stopped. The sine swings it 24 degrees to either side, and a full swing takes 2π / 2.4,
    // about 2.6 seconds.
    void Update() override {
        t_ += Time::unscaledDeltaTime();
        transform()->setLocalEulerAngles({0, 0, 24.f * std::sin(t_ * 2.4f)});
    }

  private:
    float t_ = 0;
};

// The end-of-run screen's title (how the run ended); the play controls and counters make room.
class RunTitle : public Behaviour {
  public:
    TextMesh* text = nullptr;
    std::vector<GameObject*> hide;
    // The result is read at the moment the screen is switched on, so isMissionComplete has to be
    // settled before that. The checks matter because text and hide are filled in after the
    // component has been added, hide much later, and because a hidden object may be missing from
    // the list.
    void OnEnable() override {
        if (text) text->text = GamePlayController::isMissionComplete ? "FINISHED!" : "CRASHED!";
        for (GameObject* g : hide)
            if (g) g->SetActive(false);
    }
};

// Roadside trees of a world's look (the last entry is never drawn).
std::vector<Prefab> SideTrees(int theme) {
    // A theme without a line here leaves the list empty. SideTrees then returns no templates and
    // RunStarter lays no trees for that world.
    std::vector<int> variants;
    if (theme == 1) variants = {2, 2, 2};  // desert palms
    if (theme == 2) variants = {0, 1, 0};  // meadow: round trees and pines
    if (theme == 3) variants = {1, 1, 1};  // snowy pass: pines
    std::vector<Prefab> out;
    // Each template takes its own copy of the variant. The builder function is stored in the
    // Prefab and runs later, when the local list is gone.
    for (size_t i = 0; i < variants.size(); ++i)
        out.emplace_back("SideTree" + std::to_string(i), [v = variants[i]](GameObject& root) {
            GameObject* tree = models::BuildTree(v, root.transform());
            tree->transform()->setLocalScale({2.2f, 2.2f, 2.2f});
            root.AddComponent<level::RemoveBehind>();
        });
    return out;
}

// Creates the main camera and hands it back through camObj, since the road's backdrop needs its
// transform afterwards. The camera starts at the first view's height and distance behind the start
// point, or close to it, so the chase has little to catch up on.
void BuildChaseCamera(GameObject*& camObj) {
    camObj = GameObject::Create("Main Camera");
    camObj->setTag("MainCamera");
    auto* cam = camObj->AddComponent<Camera>();
    cam->fieldOfView = 62.f;
    cam->nearClipPlane = 0.5f;
    cam->farClipPlane = 1600.f;
    camObj->AddComponent<AudioListener>();
    auto* chase = camObj->AddComponent<BIKECamera>();
    chase->followAfterFinish = true;  // the bike rolls past the finish and stops in view
    // The offsets and rotations are written as pairs, one for each view: the first sits 17 up and
    // 38 behind with a pitch of 13 degrees, the third looks down steeply from 34 up, and the last
    // is slightly ahead of the bike's origin. A new view needs an entry in both lists.
    chase->OffectTypes = {{0, 17, -38}, {0, 10, -24}, {0, 34, -22}, {0, 7, 4}};
    chase->camRotations = {{13, 0, 0}, {8, 0, 0}, {40, 0, 0}, {4, 0, 0}};
    chase->thisTransform = camObj->transform();
    camObj->transform()->setPosition(StartPoint() + Vector3{0, 14, -38});
    // The HUD's buttons are real 3D objects in the same scene, drawn by the stage's camera. The
    // chase camera must leave them out or they would turn up in the world as well.
    HideStageFrom(*cam);
    // Speed streaks in front of the camera while nitro burns.
    GameObject* streaks = GameObject::Create("SpeedParticle", camObj->transform());
    streaks->setTag("SpeedParticle");
    // The emitter hangs 45 units ahead and is turned round to blow back at the camera. Particles
    // live 0.3 to 0.5 seconds at 70 to 110 units a second, so they travel between 21 and 55 units:
    // the slow ones fade before the lens and the fast ones rush past it.
    streaks->transform()->setLocalPosition({0, 0, 45});
    streaks->transform()->setLocalEulerAngles({0, 180, 0});
    auto* ps = streaks->AddComponent<ParticleSystem>();
    ps->emissionRate = 80;
    ps->startLifetime = {0.3f, 0.5f};
    ps->startSpeed = {70, 110};
    ps->startSize = {0.25f, 0.5f};
    ps->coneAngle = 55;
    ps->startColor = {0.8f, 0.9f, 1.f, 0.8f};
    ps->endColor = {0.6f, 0.8f, 1.f, 0.f};
    // In local space the streaks move with the camera. In world space a fast bike would leave them
    // behind or run through them.
    ps->worldSpace = false;
    streaks->SetActive(false);
}

struct Hud {
    UIControl* control = nullptr;
    NitrousIndicator* nitro = nullptr;
    GameObject* endScreen = nullptr;
};

// Places the round buttons and the speedometer, then gives UIControl their objects, faces and
// pictures. The buttons share one PlayControls parent, so the end screen can hide them all by
// switching off a single object; the dial is a separate object and is hidden separately.
void BuildHudButtons(UIControl& hud, const Stage& stage) {
    Transform* s = stage.root->transform();
    Camera* v = stage.camera;
    GameObject* playControls = GameObject::Create("PlayControls", s);
    Transform* pc = playControls->transform();
    ButtonFace* pause =
        Anchor(Button(pc, "pauseIngame", DiscLook(Icon::Pause, kButtonGrey, 192), {}, {1.9f, 1.9f}), v,
               {1, 1}, {-1.4f, -1.4f});
    ButtonFace* camera =
        Anchor(Button(pc, "CameraChangeAngleBtn", DiscLook(Icon::Camera, kButtonBlue, 192), {}, {1.9f, 1.9f}),
               v, {1, 1}, {-3.6f, -1.4f});
    // Offsets are to a button's middle, so sizes and offsets have to be changed together. Kick is
    // 3.3 wide at 2.1 from the right and reaches 3.75 in; punch is 2.7 wide at 5.4 and begins at
    // 4.05, which leaves a gap of 0.3 between them.
    ButtonFace* kick =
        Anchor(Button(pc, "KickButton", DiscLook(Icon::Kick, kButtonOrange, 192, "KICK"), {}, {3.3f, 3.3f}),
               v, {1, 0}, {-2.1f, 2.1f});
    ButtonFace* punch =
        Anchor(Button(pc, "PunchButton", DiscLook(Icon::Punch, kButtonRed, 192, "PUNCH"), {}, {2.7f, 2.7f}),
               v, {1, 0}, {-5.4f, 1.6f});
    ButtonFace* nitro = Anchor(
        Button(pc, "NitrousButton", DiscLook(Icon::Nitro, kButtonBlue, 192, "NITRO"), {}, {2.5f, 2.5f}), v,
        {1, 0}, {-2.2f, 5.2f});
    // Has the same corner, offset and size as the nitro button, so that the empty face can stand
    // in for the full one without a jump. Move or resize the two together.
    ButtonFace* nitroOff =
        Anchor(Button(pc, "NitrousEmpty", DiscLook(Icon::Nitro, {0.3f, 0.32f, 0.38f, 1}, 192, "EMPTY"), {},
                      {2.5f, 2.5f}),
               v, {1, 0}, {-2.2f, 5.2f});
    hud.pauseButton = pause->gameObject();
    hud.CameraChangeAngle = camera->gameObject();
    hud.kickButton = kick->gameObject();
    hud.punchButton = punch->gameObject();
    hud.pauseButtonRenderer = pause->face;
    hud.pauseButtonTex = pause->pictures;
    hud.CameraChangeAngleRenderer = camera->face;
    hud.CameraChangeAngleText = camera->pictures;
    hud.kickButtonRenderer = kick->face;
    hud.kickTex = kick->pictures;
    hud.punchButtonRenderer = punch->face;
    hud.punchTex = punch->pictures;
    hud.nitrousButtonRenderer = nitro->face;
    hud.nitrousButton = nitro->pictures;
    hud.nitrousTransform = nitro->transform();
    hud.NitrousOff = nitroOff->gameObject();
    // BuildHudButtons therefore has to run before BuildCanvas; the other way round, this line
    // would clear the panel that BuildCanvas had set.
    hud.NitrousUiParent = nullptr;  // set with the canvas below

    // The speedometer: a dial with a needle pivoting at its middle.
    GameObject* dial = GameObject::Create("Speedometer", s);
    // The dial is 4.4 wide and centred 2.5 in from the bottom left corner, so its rim stays 0.3
    // clear of both edges.
    Anchor(dial->transform(), v, {0, 0}, {2.5f, 2.5f});
    Picture(dial->transform(), "Dial", {0, 0, 0}, {4.4f, 4.4f}, pictures::SpeedDial());
    // Turned round so that a larger angle turns the needle clockwise, to the faster figures.
    GameObject* flip = GameObject::Create("NeedleFlip", dial->transform());
    // A smaller z is nearer to the stage's camera, here and on the boards below, so this lifts the
    // needle off the dial's face.
    flip->transform()->setLocalPosition({0, 0, -0.1f});
    flip->transform()->setLocalEulerAngles({0, 180, 0});
    GameObject* pivot = GameObject::Create("speedoMeterNeedle", flip->transform());
    MeshBuilder nb;
    nb.SetEmission(1.f);
    // The same triangle is laid twice with opposite winding, which gives the flat needle a front
    // on both sides. It has to be seen from behind, as NeedleFlip turns it right round.
    nb.Triangle({-0.09f, 0, 0}, {0, 1.75f, 0}, {0.09f, 0, 0}, {1.f, 0.25f, 0.2f, 1});
    nb.Triangle({0.09f, 0, 0}, {0, 1.75f, 0}, {-0.09f, 0, 0}, {1.f, 0.25f, 0.2f, 1});
    nb.Cylinder({0, 0, 0}, 0.26f, 0.26f, 0.1f, 10, {0.85f, 0.87f, 0.92f, 1}, true, 2);
    models::CreateModel("Needle", nb.Build("needle"), {BoardMaterial()}, pivot->transform());
    hud.speedoMeterNeedle = pivot->transform();
    // Degrees from straight up (120 km/h on the dial, a degree per km/h): cruising, braking, nitro.
    hud.needleRotations = {0.f, -60.f, 80.f};
    OnStage(dial);
    OnStage(playControls);
}

// Builds the pill that hangs below the middle of the top edge. The coin text goes to UIControl,
// which can rewrite it, while the close call line is fixed and belongs to the same parent, so both
// appear and vanish together. The message starts hidden.
void BuildCoinMessage(UIControl& hud, const Stage& stage) {
    GameObject* msg = GameObject::Create("CoinMessage", stage.root->transform());
    Anchor(msg->transform(), stage.camera, {0.5f, 1}, {0, -3.f});
    Board(msg->transform(), "Pill", {0, 0, 0.3f}, {4.f, 1.4f}, {0.85f, 0.55f, 0.05f, 1});
    hud.coinMessageText = Text(msg->transform(), "coinMessageText", "+ 10", {0, 0, 0}, 0.9f);
    Text(msg->transform(), "CloseCall", "CLOSE CALL!", {0, 1.3f, 0}, 0.6f, kGoldText);
    hud.messageParent = msg;
    OnStage(msg);
    msg->SetActive(false);
}

// The menu-bar buttons (resume, play again, main menu) share one plate in two states, with their
// words on top.
ButtonFace* BarButton(Transform* parent, const std::string& name, const std::string& label,
                      const Vector3& at) {
    // The plate is made without a word or an icon; the label is a separate text just in front of
    // it. This lets the plate's pictures be swapped for a pressed look without touching the words.
    ButtonFace* b = Button(parent, name, PlateLook("", Icon::None, kButtonOrange, 320, 112), at, {5.6f, 2.f});
    Text(b->transform(), "Label", label, {0, 0, -0.05f}, 0.8f);
    return b;
}

// Fills the parts of UIControl that belong to pausing and leaves the menu switched off. Its card
// lies at z 0.4, behind the title and the buttons at 0.
void BuildPauseMenu(UIControl& hud, const Stage& stage) {
    GameObject* pause = GameObject::Create("PauseMenu", stage.root->transform());
    Transform* t = pause->transform();
    Board(t, "Card", {0, 0, 0.4f}, {11.f, 8.f}, kBoardDark);
    Text(t, "Title", "PAUSED", {0, 2.6f, 0}, 1.3f, kGoldText);
    Text(t, "Keys", "P or Escape continues", {0, -3.2f, 0}, 0.45f, {0.75f, 0.8f, 0.95f, 1});
    ButtonFace* resume = BarButton(t, "resume", "RESUME", {0, 0.5f, 0});
    ButtonFace* menu = BarButton(t, "mainmenu", "MENU", {0, -1.8f, 0});
    hud.pauseMenu = pause;
    // One set of pictures serves all the bar buttons, those of the end screen included, since they
    // are all made by BarButton with the same look. A button with a plate of its own would lose it
    // when these pictures are put on its face.
    hud.buttonTex = resume->pictures;
    // The slots are fixed by position: 1 is this menu's MENU and 3 is RESUME, while BuildEndScreen
    // fills 0 and 4 and slot 2 stays null. Both builders resize to five, which keeps entries
    // already there, so either may run first.
    hud.buttonRenders.resize(5, nullptr);
    hud.buttonRenders[1] = menu->face;
    hud.buttonRenders[3] = resume->face;
    OnStage(pause);
    pause->SetActive(false);
}

// Builds the screen shown when a run ends and returns it, so that the caller can store it as the
// controller's ResumePage and fill in the list of things to hide. UIControl holds the same object
// as GameEndMenu.
GameObject* BuildEndScreen(UIControl& hud, const Stage& stage) {
    GameObject* end = GameObject::Create("EndOfRun", stage.root->transform());
    Transform* t = end->transform();
    Board(t, "Card", {0, 0.2f, 0.5f}, {14.f, 11.6f}, kBoardDark);
    auto* title = end->AddComponent<RunTitle>();
    title->text = Text(t, "Title", "", {0, 4.6f, 0}, 1.3f, kGoldText);
    auto* score = end->AddComponent<EndScoreDisplayer>();
    GameObject* rows = GameObject::Create("Scores", t);
    const char* names[4] = {"COINS", "DISTANCE", "BEST", "RIVALS DOWN"};
    // Holds the addresses of the score component's own fields, so the loop below can both create
    // each text and store it in the right place. The order must match names.
    TextMesh** values[4] = {&score->coinsText, &score->distancetext, &score->bestDistanceText,
                            &score->killedEnemy};
    for (int i = 0; i < 4; ++i) {
        // The rows sit at 2.9, 1.55, 0.2 and -1.15. Each is 1.15 high with a step of 1.35, which
        // leaves 0.2 between neighbours.
        const float y = 2.9f - 1.35f * static_cast<float>(i);
        Board(rows->transform(), std::string(names[i]) + "Row", {0, y, 0.2f}, {11.8f, 1.15f}, kBoardBlue);
        Text(rows->transform(), std::string(names[i]) + "Caption", names[i], {-3.1f, y, 0}, 0.55f,
             {0.75f, 0.8f, 0.95f, 1});
        *values[i] = Text(rows->transform(), std::string(names[i]) + "Value", "0", {3.2f, y, 0}, 0.75f);
    }
    // Its height of 0.2 is that of the third row, BEST, and 6.0 puts it on that row's right end,
    // as the row is 11.8 wide and stops at 5.9. If the rows move, the sticker has to move with
    // them.
    score->NewSticker = Picture(t, "NewSticker", {6.0f, 0.2f, -0.3f}, {0.8f, 0.8f},
                                pictures::Badge("NEW!", {0.9f, 0.2f, 0.2f, 1}));
    ButtonFace* again = BarButton(t, "PlayAgain", "AGAIN", {-3.2f, -3.4f, 0});
    ButtonFace* menu = BarButton(t, "mainmenu", "MENU", {3.2f, -3.4f, 0});
    Button(t, "fShare", DiscLook(Icon::Share, kButtonBlue, 192), {6.0f, 4.6f, 0}, {1.5f, 1.5f});
    score->playAgainButton = again->gameObject();
    score->mainMenuButton = menu->gameObject();
    hud.buttonRenders.resize(5, nullptr);
    hud.buttonRenders[0] = again->face;
    hud.buttonRenders[4] = menu->face;
    hud.GameEndMenu = end;
    OnStage(end);
    end->SetActive(false);
    return end;
}

// The card is much larger than the other panels, 30 by 16 against 11 by 8 for the pause card, so
// that it hides the ride and the HUD behind it. It stays off until UIControl needs it.
void BuildLoading(UIControl& hud, const Stage& stage) {
    GameObject* loading = GameObject::Create("Loading", stage.root->transform());
    Board(loading->transform(), "Card", {0, 0, 0.2f}, {30.f, 16.f}, {0.06f, 0.07f, 0.14f, 1});
    Text(loading->transform(), "Title", "LOADING...", {0, 0, 0}, 1.4f, kGoldText);
    hud.Loading = loading;
    OnStage(loading);
    loading->SetActive(false);
}

// Unlike the other panels, this one is left switched on. TiltTuto sits on the outer object and is
// given the inner panel as its description, so the panel can be switched off while the component
// keeps running.
void BuildTutorial(UIControl& hud, const Stage& stage) {
    GameObject* tuto = GameObject::Create("TiltTutorial", stage.root->transform());
    tuto->transform()->setLocalPosition({0, 1.6f, 0});
    GameObject* panel = GameObject::Create("Description", tuto->transform());
    Board(panel->transform(), "Card", {0, 0, 0.5f}, {12.f, 6.4f}, kBoardDark);
    Text(panel->transform(), "Title", "TILT TO STEER", {0, 2.2f, 0}, 1.f, kGoldText);
    GameObject* phone = GameObject::Create("PhoneHolder", panel->transform());
    phone->transform()->setLocalPosition({0, 0.1f, 0});
    models::BuildPhone(phone->transform())->transform()->setLocalScale({0.9f, 0.9f, 0.9f});
    // The rocking goes on the holder and the scale on the phone model inside it, so the two don't
    // interfere.
    phone->AddComponent<Rock>();
    Text(panel->transform(), "Keys",
         "Keyboard: A / D or the arrows  -  K kick  -  J punch  -  hold SPACE nitro", {0, -2.3f, 0}, 0.38f,
         {0.8f, 0.85f, 0.95f, 1});
    OnStage(tuto);
    auto* t = tuto->AddComponent<TiltTuto>();
    t->description = panel;
    hud.TutorialParent = tuto;
}

// The run's numbers on the screen's own canvas: coins, distance, nitro charges and health.
void BuildCanvas(UIControl& hud, NitrousIndicator& nitro, GamePlayController& c) {
    using namespace ui::theme;
    // Offsets on this canvas are to the middle of each box, measured from the given anchor. The
    // coin box spans 20 to 250 from the left and the distance box starts at 270; the status panel
    // begins 86 below the top, just under the coin box, which ends at 80.
    GameObject* canvasObj = MakeCanvas("ClassicHUDCanvas", 5);
    Transform* canvas = canvasObj->transform();
    GameObject* coinBox = Node(canvas, "CoinsContainer", {{230, 64}, {135, -48}, {0, 1}});
    c.coinsText = CoinBalance(coinBox->transform(), "Coins", 0, {{230, 64}, {0, 0}});
    hud.coinIngameCointainer = coinBox;
    ui::Image* distBox = Panel(canvas, "DistanceContainer", {{200, 60}, {370, -48}, {0, 1}});
    c.distanceText = Label(distBox->transform(), "Distance", "0 m", {{190, 50}, {0, 0}}, 30, true, kWhite);
    hud.distanceInGameContainer = distBox->gameObject();
    ui::Image* status = Panel(canvas, "NitroStatus", {{300, 96}, {170, -134}, {0, 1}});
    Label(status->transform(), "HealthLabel", "HEALTH", {{100, 28}, {62, -28}, {0, 1}}, 20, true, kMuted, 3);
    nitro.PlayerHealthBar = FillBar(status->transform(), "Health", {{170, 22}, {-100, -28}, {1, 1}}, kGreen);
    GameObject* nitroBg = Node(status->transform(), "NitroBG", {{280, 40}, {0, 24}, {0.5f, 0}});
    Label(nitroBg->transform(), "NitroLabel", "NITRO", {{100, 28}, {-78, 0}}, 20, true, kMuted, 3);
    ui::Image* pill = Panel(nitroBg->transform(), "NitroPill", {{70, 34}, {30, 0}}, kBlue, 17);
    nitro.countDown = Label(pill->transform(), "NitroCount", "1", {{70, 34}, {0, 0}}, 24, true);
    // The indicator gets just the nitro row, while UIControl gets the whole status panel.
    // Switching off the second therefore takes the health bar away too.
    nitro.NitroBG = nitroBg;
    hud.NitrousUiParent = status->gameObject();
    // Starts empty, so nothing shows until a text is put in. It sits on the canvas that RunTitle
    // hides, so it goes when the end screen comes up.
    c.gameOverTxt = Label(canvas, "GameOver", "", {{900, 120}, {0, 60}}, 72, true, kRed);
}

}  // namespace

// Puts a whole world scene together: road, light, camera, sounds, HUD, controller and finish. The
// order matters where one part is handed to the next: the camera before the backdrop, the stage
// before the HUD, the controller before the canvas that fills its texts. An unknown number falls
// back to the first world, so world is not null from there on.
void BuildWorldScene(int number) {
    const World* world = WorldNumbered(number);
    if (!world) world = &kWorlds[0];
    ClassicValues& cv = GameState::Get().classic;
    cv.played = true;
    cv.levelName = world->scene;

    Road road = BuildRoad(world->theme, true);
    GameObject* sun = GameObject::Create("Sun");
    sun->AddComponent<Light>()->intensity = world->theme == track::kSnowTheme ? 0.95f : 1.05f;
    sun->transform()->setEulerAngles({48, -35, 0});

    GameObject* camObj = nullptr;
    BuildChaseCamera(camObj);
    track::SetBackdropTarget(road.track, camObj->transform());

    SoundController* sc = BuildSoundController();
    GameObject* boost = GameObject::Create("BoostLoop", sc->transform());
    sc->boostAudioControl = AddClipPlayer(boost, "nitro", true, 0.7f);
    // With playOnAwake set but the component disabled, the nitro loop is ready yet silent until
    // someone enables it.
    sc->boostAudioControl->playOnAwake = true;
    sc->boostAudioControl->setEnabled(false);
    GameObject* music = GameObject::Create("RunMusic");
    AddClipPlayer(music, "music", true, 0.45f)->playOnAwake = true;

    // The HUD comes before the controller: the controller hands it the bike's body at its start.
    const Stage stage = MakeStage("ClassicHUD");
    GameObject* hudObj = GameObject::Create("HUD");
    auto* hud = hudObj->AddComponent<UIControl>();
    hud->UICamera = stage.camera;
    hud->buttonLayers = kStageMask;
    hud->socialPageUrl = "https://www.facebook.com/throttlebrawl";
    auto* nitro = hudObj->AddComponent<NitrousIndicator>();
    hudObj->AddComponent<ClassicControls>();
    BuildHudButtons(*hud, stage);
    BuildCoinMessage(*hud, stage);
    BuildPauseMenu(*hud, stage);
    BuildLoading(*hud, stage);
    BuildTutorial(*hud, stage);

    GameObject* controllerObj = GameObject::Create("GamePlayController");
    auto* c = controllerObj->AddComponent<GamePlayController>();
    c->world = world->number;
    // The saved choice counts from 0 and the controller's level from 1. With eight levels a saved
    // 7 becomes 8, a stray 12 is held at 7 and also becomes 8, and a negative or absent value
    // gives level 1.
    c->level = std::clamp(Prefs::GetInt(StoreKeys::SELECT_LEVEL, 0), 0, kLevelsPerWorld - 1) + 1;
    c->trafficCars = level::TrafficTemplates();
    c->coinsParent = level::CoinFormations();
    c->powerPickups = level::PowerUps();
    c->playerBIKEs = PlayerBikeTemplates();
    c->trafficBikerEnemy = level::RivalTemplates();
    c->sideTres = SideTrees(world->theme);
    // Rivals and traffic have lane lists of their own. They are copied into the controller's
    // vectors, so a change there leaves the shared lists as they are.
    c->trafficPositions.assign(level::kRivalLanes.begin(), level::kRivalLanes.end());
    c->trafficBusesPositions.assign(level::kTrafficLanes.begin(), level::kTrafficLanes.end());
    GameObject* start = GameObject::Create("PlayerPosi");
    start->transform()->setPosition(StartPoint());
    c->PlayerPosi = start->transform();
    BuildCanvas(*hud, *nitro, *c);
    c->ResumePage = BuildEndScreen(*hud, stage);
    // The three objects are looked up by name, so this has to come after the canvas, the buttons
    // and the dial have been built, and a renamed object must be renamed here as well.
    c->ResumePage->GetComponent<RunTitle>()->hide = {GameObject::Find("ClassicHUDCanvas"),
                                                     GameObject::Find("PlayControls"),
                                                     GameObject::Find("Speedometer")};
    controllerObj->AddComponent<RunStarter>()->controller = c;

    // The finish waits ahead of the bike until the countdown shows it.
    GameObject* holder = GameObject::Create("FinishAhead");
    holder->AddComponent<AheadOfRider>();
    if (road.finish) {
        // Keeps the finish's local values on the move, after which its position is set to zero. It
        // then stands exactly at the holder, wherever the road had built it, and goes along as the
        // holder keeps ahead of the rider.
        road.finish->transform()->SetParent(holder->transform(), false);
        road.finish->transform()->setLocalPosition({0, 0, 0});
        road.finish->setName("objMissionComplete");
        if (road.finishLine) road.finishLine->AddComponent<RunFinish>();
    }
    auto* timer = controllerObj->AddComponent<TimerForMissionComplete>();
    // The timer gets the finish itself rather than the holder, so it can be shown without
    // disturbing the holder's movement. It is null when the road has no finish.
    timer->objMissionComplete = road.finish;

    BendWithRoad(road);
    // The helper that works the classic menus is added just when the engine runs with the Autoplay
    // system; an ordinary run has none. It gets the stage's camera because the buttons stand on
    // that stage.
    if (Engine* e = Engine::Current(); e && e->FindSystem<Autoplay>()) AddClassicMenuAutoplay(stage.camera);
}

}  // namespace tb
