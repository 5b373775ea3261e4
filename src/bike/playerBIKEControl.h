#pragma once
// The player's motorbike during a level: tilt steering, forward speed by the chosen bike, nitro
// and braking, lateral limits at a pinned height, lean and roll, wheels, pick-ups, contacts with
// traffic and rivals, the crash. It also owns the game-wide player state the rest of the game
// reads: the dead latch, the speed multiplier, the bike's position and three notifications.
#include <array>
#include <vector>

#include "bike/BikeRide.h"
#include "level/GameState.h"
#include "level/PlayerRide.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Notification.h"
#include "platform/render/Material.h"

namespace tb {

class Camera;
class Collider;
class Rigidbody;
class BIKECamera;
class PlayerHealth;
struct Collision;

class playerBIKEControl : public BikeRide, public PlayerRide {
  public:
    // --- game-wide state (one for the whole game, independent of any bike object) ---
    static inline Notification<>& gameEnded = GameState::Get().gameEnded;
    static inline Notification<>& switchOnMagnetPower = GameState::Get().switchOnMagnetPower;
    static inline Notification<>& switchOFFMagnetPower = GameState::Get().switchOFFMagnetPower;
    static inline float& isDoubleSpeed = GameState::Get().isDoubleSpeed;
    static inline Vector3& thisPosition = GameState::Get().thisPosition;
    static inline bool& IsBikerDead = GameState::Get().IsBikerDead;

    static constexpr float kLeanCutOff = 24.f;
    static constexpr float kBrakeDivisor = 4.f;
    static constexpr float kRivalBumpSpeed = 4.f;
    static constexpr float kTrafficDamage = 100.f;
    static constexpr int kCoinValue = 50;
    static constexpr float kBloodSeconds = 3.5f;
    static constexpr std::array<float, 10> kBikeSpeeds = {5.0f, 5.5f, 6.0f, 6.0f, 6.5f,
                                                          7.0f, 7.0f, 7.5f, 8.0f, 8.5f};

    // --- the player bike's own fields (the shared ride fields are in BikeRide) ---
    Ref<GameObject> initParticalSystem;
    BIKECamera* bikeScript = nullptr;
    Camera* mainCamera = nullptr;
    Ref<GameObject> CoinEffect;
    Transform* BikeChild = nullptr;
    bool isBloodShown = false;
    Ref<GameObject> Bat;
    std::array<float, 10> BikeSpeed = kBikeSpeeds;

    // --- operations ---
    void LiveUpdate();
    void playerIFixedUpdate();
    void showNitrousParticle();
    void hideNitrousParticle();
    void bringBikeToGround();
    void ResetPlayer() override;
    void HideBat() override;
    void StopAfterFinish() override;
    void DisableCoinEffect();
    void EndMagnetPower();
    void switchoffmagnet();
    Routine waitToShowBlood();
    Routine waitForReset();

    // The steering input a tilt of `accelX` gives over a frame of `dt` seconds.
    static float SteeringInput(float accelX, float dt);
    // The selected garage bike, checked against the tables (0 when out of range).
    int SelectedBike() const;

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnTriggerStay(Collider* other) override;
    void OnCollisionEnter(const Collision& c) override;
    void OnCollisionExit(const Collision& c) override;

  protected:
    void DeclareOperations(OperationTable& t) override;

  private:
    void DeathStep();
    void CrashThrow();
    void CollectCoin(GameObject& coin, Collider* volume);
    void SettleAfterContact();

    Rigidbody* body_ = nullptr;
    Collider* collider_ = nullptr;
    PlayerHealth* health_ = nullptr;
    Vector3 throwOrigin_{0, 0, 0};
    Vector3 rearRestPosition_{0, 0, 0};  // the rear part's place under the rider
};

}  // namespace tb
