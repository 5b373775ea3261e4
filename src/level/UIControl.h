#pragma once
// The HUD's shared attack, lean and brake flags and its singleton, the close-call coin message,
// the hiding of the play controls when the ride ends, and the classic HUD: 3D buttons (pause,
// resume, main menu, play again, nitro, kick, punch, camera, share) seen by their own camera and
// picked by a ray through the pointer, each showing its pressed picture while held, the
// keyboard nitro and a trembling speedometer needle.
//
// The newer level carries this component too, for the flags and the needle index the bike sets;
// it has no HUD camera, so the classic HUD's per-frame steps do not run there.
#include <cstdint>
#include <string>
#include <vector>

#include "level/ButtonPictures.h"
#include "level/GameState.h"
#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Math.h"

namespace tb {

class Camera;
class MeshRenderer;
class Rigidbody;
class TextMesh;

class UIControl : public Behaviour {
  public:
    static inline bool& isPunchActive = GameState::Get().isPunchActive;
    static inline bool& isRightPunchActive = GameState::Get().isRightPunchActive;
    static inline bool& isKickActive = GameState::Get().isKickActive;
    static inline bool& isLeftKickActive = GameState::Get().isLeftKickActive;
    static inline bool& isLeft = GameState::Get().isLeft;
    static inline bool& isRight = GameState::Get().isRight;
    static inline bool& isBrakesOn = GameState::Get().isBrakesOn;
    static inline UIControl* Static = nullptr;

    // Coins a close call pays; the message itself reads "+ 10".
    static constexpr int kCloseCallCoins = 50;
    // How long the coin message stays up before it hides itself.
    static constexpr float kCoinMessageSeconds = 1.2f;
    // How far the ray through the pointer reaches.
    static constexpr float kRayLength = 500.f;
    // The scene the "mainmenu" buttons lead to.
    static constexpr const char* kMainMenuScene = "MainMenu";

    Camera* UICamera = nullptr;
    // The layers the pointer's ray can hit (the HUD's own).
    uint32_t buttonLayers = 0xffffffffu;
    GameObject* pauseMenu = nullptr;
    GameObject* gameOverMenu = nullptr;
    GameObject* coinIngameCointainer = nullptr;
    GameObject* distanceInGameContainer = nullptr;
    GameObject* pauseButton = nullptr;
    GameObject* NitrousUiParent = nullptr;
    GameObject* CameraChangeAngle = nullptr;
    GameObject* kickButton = nullptr;
    GameObject* punchButton = nullptr;
    PicturePair buttonTex, pauseButtonTex, brakeButtonTex, nitrousButton, CameraChangeAngleText, kickTex,
        punchTex;
    MeshRenderer* pauseButtonRenderer = nullptr;
    MeshRenderer* nitrousButtonRenderer = nullptr;
    MeshRenderer* CameraChangeAngleRenderer = nullptr;
    MeshRenderer* kickButtonRenderer = nullptr;
    MeshRenderer* punchButtonRenderer = nullptr;
    // 0 play again, 1 and 4 main menu, 3 resume (2 is not used).
    std::vector<MeshRenderer*> buttonRenders;
    Transform* nitrousTransform = nullptr;
    Transform* brakeTransform = nullptr;
    TextMesh* coinMessageText = nullptr;
    GameObject* messageParent = nullptr;
    GameObject* Loading = nullptr;
    GameObject* GameEndMenu = nullptr;
    GameObject* NitrousParticle = nullptr;
    GameObject* TutorialParent = nullptr;
    GameObject* NitrousOff = nullptr;
    Transform* speedoMeterNeedle = nullptr;
    Rigidbody* playerRigidBody = nullptr;
    std::vector<float> needleRotations;
    int neddleIndex = 0;
    // Where "fShare" leads: the publisher's page on a social network.
    std::string socialPageUrl;

    void downState(const Vector3& screenPoint);
    void upState(const Vector3& screenPoint);
    void showCoinAwardMessage();
    void onGameEnd(Object* sender, const EventArgs& e);
    void LoadingBg();
    void HideCoinMessage();
    // The controls hidden by a crash, back for a revived rider.
    void ShowPlayControls();
    // What "pauseIngame" and "resume" do (also bound to the keyboard's pause key).
    void PauseGame();
    void ResumeGame();
    bool paused() const { return pauseMenu && pauseMenu->activeSelf(); }

    // The object the pointer's ray hits at a screen point, or null.
    GameObject* PickAt(const Vector3& screenPoint) const;
    // The needle's target angle now, before its tremble.
    float NeedleAngle() const;

    void OnEnable() override;
    void Update() override;

  protected:
    void OnDestroy() override;
    void DeclareOperations(OperationTable& t) override;

  private:
    void SetAttack(bool punch, bool rightPunch, bool kick, bool leftKick);
    void StartNitro();
    void StopNitro();
    void KeyboardNitro();
    void Speedometer();
    void RestoreButtons();
};

}  // namespace tb
