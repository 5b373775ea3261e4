/*
 * Runs the classic HUD: Update polls the mouse, and a press or release goes through PickAt, which
 * casts a ray from the HUD camera and returns the object hit. downState and upState then choose
 * what to do by that object's name, so the names in the scene are part of the contract. A press
 * mostly changes pictures and starts held actions such as attacks and nitro, while menu actions
 * wait for the release. Attack, lean and brake results are left in the flags of GameState, and the
 * boost in NitrousIndicator, for other code to read. The coin message, the end of the ride and
 * pausing work without the HUD camera.
 */
#include "level/UIControl.h"

#include "level/ChaseView.h"
#include "level/GamePlayController.h"
#include "level/NitrousIndicator.h"
#include "level/RideSounds.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/SceneManager.h"
#include "platform/TextMesh.h"
#include "platform/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/services/AppServices.h"

namespace tb {

namespace {
// A null pointer is skipped in both overloads, so a scene may leave out any HUD part without a
// check at each call.
void Show(GameObject* g, bool on) {
    if (g) g->SetActive(on);
}
void Show(Transform* t, bool on) {
    if (t) t->gameObject()->SetActive(on);
}
void Click() {
    if (RideSounds* s = RideSounds::Current()) s->PlayClickSound();
}
}  // namespace

// These strings are the ones showCoinAwardMessage and upState pass to Invoke; renaming one means
// changing both places.
void UIControl::DeclareOperations(OperationTable& t) {
    t.Add("HideCoinMessage", &UIControl::HideCoinMessage);
    t.Add("LoadingBg", &UIControl::LoadingBg);
}

void UIControl::OnEnable() {
    // The instance enabled last becomes the shared one, which is why OnDestroy clears the pointer
    // only when it still refers to itself.
    Static = this;
    Listen(GameState::Get().gameEnded, [this](Object* s, const EventArgs& e) { onGameEnd(s, e); });
    // Without a HUD camera Update never reaches the line that shows this again, so it stays hidden
    // there.
    Show(NitrousOff, false);
    if (!NitrousParticle) NitrousParticle = GameObject::FindWithTag("SpeedParticle");
}

void UIControl::OnDestroy() {
    if (Static == this) Static = nullptr;
    Time::ReleasePause(this);  // left paused through "mainmenu" or a reload: the next scene runs
}

// Hides the pause menu as well as the play controls; ShowPlayControls brings back the same set
// except for that menu.
void UIControl::onGameEnd(Object*, const EventArgs&) {
    for (GameObject* g : {pauseMenu, coinIngameCointainer, distanceInGameContainer, NitrousUiParent,
                          pauseButton, kickButton, punchButton})
        Show(g, false);
}

void UIControl::ShowPlayControls() {
    for (GameObject* g : {coinIngameCointainer, distanceInGameContainer, NitrousUiParent, pauseButton,
                          kickButton, punchButton})
        if (g) g->SetActive(true);
}

void UIControl::showCoinAwardMessage() {
    // The visible message also limits the payment: a second close call 0.5 s after the first
    // returns here, adds no coins and does not extend the 1.2 s. With no messageParent there is
    // nothing to wait for, so each call pays.
    if (messageParent && messageParent->activeSelf()) return;
    if (coinMessageText) coinMessageText->text = "+ 10";
    GamePlayController::collectedCoinsCounts += kCloseCallCoins;
    if (messageParent) {
        messageParent->SetActive(true);
        Invoke("HideCoinMessage", kCoinMessageSeconds);
    }
}

void UIControl::HideCoinMessage() {
    Show(messageParent, false);
}

// Only x and y of the point are used. Null covers a missing camera, a ray that hits nothing within
// kRayLength on buttonLayers, and a hit without a collider, so callers need a single test.
GameObject* UIControl::PickAt(const Vector3& p) const {
    if (!UICamera) return nullptr;
    RaycastHit hit;
    if (!Physics::Raycast(UICamera->ScreenPointToRay({p.x, p.y}), hit, kRayLength, buttonLayers))
        return nullptr;
    return hit.collider ? hit.collider->gameObject() : nullptr;
}

// Writes all four flags at once, so a new attack replaces the previous one instead of adding to
// it, and four false values clear them. It also ends a running boost.
void UIControl::SetAttack(bool punch, bool rightPunch, bool kick, bool leftKick) {
    isPunchActive = punch;
    isRightPunchActive = rightPunch;
    isKickActive = kick;
    isLeftKickActive = leftKick;
    if (NitrousIndicator::Static) NitrousIndicator::Static->isNitrousOn = false;
}

// A boost begins: one charge goes when a new boost window opens (within one, holding again is
// free), so the charges run down and the road brings nitro pick-ups once they are gone.
void UIControl::StartNitro() {
    NitrousIndicator* n = NitrousIndicator::Static;
    if (!n) return;
    // This test must come before isNitrousOn is set below, or no charge would ever be taken. With
    // 3 charges and no window open, the count drops to 2 and the label is given 2; a repeated call
    // during the boost takes nothing.
    if (!NitrousIndicator::isOnce && !n->isNitrousOn) {
        NitrousIndicator::NitrousCount -= 1.f;
        n->ChangeTextValue(NitrousIndicator::NitrousCount);
    }
    n->isNitrousOn = true;
    ShowPicture(nitrousButtonRenderer, nitrousButton, 1);
}

void UIControl::StopNitro() {
    if (NitrousIndicator::Static) NitrousIndicator::Static->isNitrousOn = false;
    GameState::Get().isDoubleSpeed = 1.f;
}

// Menu, pause, resume and camera buttons only change their picture here; they act in upState, so
// sliding off before letting go cancels them. Attacks and nitro start at once because they last
// while held.
void UIControl::downState(const Vector3& p) {
    GameObject* hit = PickAt(p);
    if (!hit) return;
    Click();
    const std::string& name = hit->name();
    if (name == "mainmenu") {
        // The name alone does not tell which of the two main menu buttons was hit, so both get the
        // pressed picture. The size check allows for a scene that fills in fewer renderers.
        for (size_t i : {size_t{1}, size_t{4}})
            if (i < buttonRenders.size()) ShowPicture(buttonRenders[i], buttonTex, 1);
    } else if (name == "NitrousButton") {
        if (NitrousIndicator::NitrousCount > 1.f) StartNitro();
    } else if (name == "PunchButton") {
        ShowPicture(punchButtonRenderer, punchTex, 1);
        SetAttack(true, false, false, false);
    } else if (name == "PunchButtonRight") {
        ShowPicture(punchButtonRenderer, punchTex, 1);
        SetAttack(false, true, false, false);
    } else if (name == "KickButton") {
        ShowPicture(kickButtonRenderer, kickTex, 1);
        SetAttack(false, false, true, false);
    } else if (name == "KickButtonLeft") {
        ShowPicture(kickButtonRenderer, kickTex, 1);
        SetAttack(false, false, false, true);
    } else if (name == "CameraChangeAngleBtn") {
        ShowPicture(CameraChangeAngleRenderer, CameraChangeAngleText, 1);
    } else if (name == "pauseIngame") {
        ShowPicture(pauseButtonRenderer, pauseButtonTex, 1);
    } else if (name == "PlayAgain") {
        Click();
        if (!buttonRenders.empty()) ShowPicture(buttonRenders[0], buttonTex, 1);
    } else if (name == "resume") {
        if (buttonRenders.size() > 3) ShowPicture(buttonRenders[3], buttonTex, 1);
    }
}

void UIControl::RestoreButtons() {
    ShowPicture(pauseButtonRenderer, pauseButtonTex, 0);
    ShowPicture(nitrousButtonRenderer, nitrousButton, 0);
    ShowPicture(CameraChangeAngleRenderer, CameraChangeAngleText, 0);
    ShowPicture(kickButtonRenderer, kickTex, 0);
    ShowPicture(punchButtonRenderer, punchTex, 0);
    // The menu, play-again and resume buttons go back to normal too: a press that slides off a
    // button and is let go elsewhere must not leave it looking held.
    for (MeshRenderer* r : buttonRenders) ShowPicture(r, buttonTex, 0);
}

void UIControl::upState(const Vector3& p) {
    // The pictures and the flags below are reset before the pick, so letting go over empty space
    // still releases them.
    RestoreButtons();
    isBrakesOn = false;
    isPunchActive = false;
    isKickActive = false;
    isLeftKickActive = false;
    GameObject* hit = PickAt(p);
    if (!hit) return;
    const std::string& name = hit->name();
    if (name == "mainmenu") {
        if (Engine* e = Engine::Current()) e->scenes().LoadScene(kMainMenuScene);
    } else if (name == "NitrousButton") {
        if (NitrousIndicator::Static) NitrousIndicator::Static->isNitrousOn = false;
        GameState::Get().isDoubleSpeed = 1.f;  // the classic nitro is held, not tapped
    } else if (name == "PunchButton" || name == "KickButton" || name == "PunchButtonRight") {
        SetAttack(false, false, false, false);
    } else if (name == "CameraChangeAngleBtn") {
        if (ChaseView* view = ChaseView::Current()) view->ChangeCamera();
    } else if (name == "fShare") {
        log::Info("fb share post");
        if (!socialPageUrl.empty()) AppServices::OpenURL(socialPageUrl);
    } else if (name == "pauseIngame") {
        PauseGame();
    } else if (name == "PlayAgain") {
        // This flag is static and a scene reload would not clear it, so it is reset by hand before
        // the ride starts again.
        GamePlayController::isGameEnded = false;
        Show(GameEndMenu, false);
        Show(Loading, true);
        // The delay leaves the loading cover up for a moment before LoadingBg reloads the scene.
        Invoke("LoadingBg", 0.5f);
    } else if (name == "resume") {
        ResumeGame();
    } else {
        // Any other object hit, KickButtonLeft included, ends up here and clears the attack and
        // lean flags together.
        isPunchActive = isRightPunchActive = isKickActive = isLeftKickActive = false;
        isLeft = isRight = false;
    }
}

void UIControl::PauseGame() {
    // The pause is held under this object as its key, so ResumeGame and OnDestroy must release it
    // with the same one.
    Time::HoldPause(this);
    Show(pauseMenu, true);
    for (GameObject* g : {coinIngameCointainer, distanceInGameContainer, NitrousUiParent, pauseButton})
        Show(g, false);
}

void UIControl::ResumeGame() {
    Time::ReleasePause(this);
    Show(pauseButton, true);
    Show(pauseMenu, false);
    for (GameObject* g : {coinIngameCointainer, distanceInGameContainer, NitrousUiParent}) Show(g, true);
}

// Reloads whichever scene is active by its own name, so play-again works in each level without a
// list of scenes.
void UIControl::LoadingBg() {
    if (Engine* e = Engine::Current()) e->scenes().LoadScene(e->scenes().activeScene().name);
    Show(Loading, false);
}

void UIControl::KeyboardNitro() {
    // The up arrow and the right control key of the classic HUD, and the game's nitro key.
    const bool released = Input::GetKeyUp(KeyCode::UpArrow) || Input::GetKeyUp(KeyCode::RightControl) ||
                          Input::GetKeyUp(KeyCode::Space);
    const bool pressed = Input::GetKeyDown(KeyCode::UpArrow) || Input::GetKeyDown(KeyCode::RightControl) ||
                         Input::GetKeyDown(KeyCode::Space);
    // Release is handled before press, so when one key goes up and another goes down in the same
    // frame the boost carries on. Letting go of any one of the three keys ends it, even if another
    // is still held.
    if (released) {
        if (NitrousIndicator::Static) NitrousIndicator::Static->isNitrousOn = false;
        ShowPicture(nitrousButtonRenderer, nitrousButton, 0);
        GameState::Get().isDoubleSpeed = 1.f;
    }
    if (pressed && NitrousIndicator::NitrousCount > 0.f) StartNitro();
}

// A negative index becomes a huge size_t and fails the range check, so it gives base 0 just as an
// index past the end does. With rotations {10, 20}, index 1 and BIKEIndex 2 the result is 22; with
// index -1 it is 2.
float UIControl::NeedleAngle() const {
    const auto i = static_cast<size_t>(neddleIndex);
    const float base = i < needleRotations.size() ? needleRotations[i] : 0.f;
    return base + static_cast<float>(GameState::Get().classic.BIKEIndex);
}

void UIControl::Speedometer() {
    if (!speedoMeterNeedle) return;
    // A fresh whole-degree offset each frame makes the needle tremble around its angle.
    const float angle = NeedleAngle() + static_cast<float>(Random::Range(-3, 3));
    const Quaternion target = EulerToQuaternion({0, 0, angle});
    // Each call covers one hundredth of the remaining turn: a needle 100 degrees away moves 1
    // degree. The step is per frame and not scaled by time, so a higher frame rate settles it
    // sooner.
    speedoMeterNeedle->setLocalRotation(glm::slerp(speedoMeterNeedle->localRotation(), target, 0.01f));
}

void UIControl::Update() {
    // Only the classic HUD (the one with a camera for its buttons) has these steps.
    if (!UICamera) return;
    if (Input::GetMouseButtonDown(0)) {
        const Vector2 p = Input::mousePosition();
        downState({p.x, p.y, 0});
    }
    // Tested separately from the press, so a click that starts and ends within one frame still
    // runs downState and then upState.
    if (Input::GetMouseButtonUp(0)) {
        const Vector2 p = Input::mousePosition();
        upState({p.x, p.y, 0});
    }
    // The two objects are always switched in opposition: a count of 3 shows nitrousTransform, a
    // count of 2 shows NitrousOff.
    const bool plenty = NitrousIndicator::NitrousCount > 2.f;
    Show(nitrousTransform, plenty);
    Show(NitrousOff, !plenty);
    KeyboardNitro();
    Speedometer();
}

}  // namespace tb
