#pragma once
// The wheel-physics motorbike: two wheel colliders with suspension and tyre friction, an engine
// whose speed in revolutions per minute follows the driven wheels through a six-ratio gearbox
// (reverse first) with an automatic mode, braking, steering with handlebar and body lean, a
// power-shift boost, brake lights, skid effects and the engine's sound. The throttle is always
// open while the bike is ridden: "Horizontal" steers, "Jump" brakes, "page up" and "page down"
// change gear and the left Shift key holds the power shift.
//
// The bike is built on its first frame (the wheel colliders are made then) and simulated every
// physics step. It needs a Rigidbody on its object; the optional parts are skipped when missing.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/Math.h"
#include "platform/Prefab.h"
#include "platform/audio/AudioClip.h"
#include "platform/render/Texture.h"
#include "platform/ui/ScreenOverlay.h"

namespace tb {

class AudioSource;
class BrakeLight;
class GameObject;
class ParticleSystem;
class Rigidbody;
class Transform;
class WheelCollider;

enum class JWheelDrive : int32_t { Front = 0, Back = 1, All = 2 };

struct WheelData {
    Transform* transform = nullptr;  // the wheel model
    GameObject* go = nullptr;        // carries the wheel collider
    WheelCollider* col = nullptr;
    Transform* axle = nullptr;  // follows the suspension
    Vector3 startPos{0, 0, 0};  // the axle's local position at start
    float rotation = 0;         // the wheel model's spin, degrees
    float maxSteer = 0;         // degrees
    bool motor = false;         // driven
    float curY = 0;             // the axle's highest local y
};

class MotorControl : public ScreenOverlay {
  public:
    bool showNormalGizmos = false;
    GameObject* checkForActive = nullptr;  // when set, input is read only while it is active
    Transform* wheelFront = nullptr;
    Transform* wheelBack = nullptr;
    Transform* axleFront = nullptr;
    Transform* axlelBack = nullptr;
    Transform* bikeSteer = nullptr;
    std::vector<BrakeLight*> brakeLights;
    AudioClipPtr brakeSound;
    Prefab brakeParticle;  // the skid effect
    ParticleSystem* shiftParticle = nullptr;
    ParticleSystem* shiftParticle2 = nullptr;
    AudioSource* switchGear = nullptr;
    AudioSource* nitro = nullptr;
    std::array<GameObject*, 4> Particle{};  // the skid effects made, one per wheel
    float suspensionDistance = 0.2f;
    float springs = 1000.f;
    float dampers = 2.f;
    bool AutomaticWheelRadius = true;
    float wheelRadius = 0.25f;
    float torque = 100.f;
    float shiftTorque = 100.f;
    float curTorque = 100.f;
    float brakeTorque = 2000.f;
    float wheelWeight = 3.f;
    Vector3 shiftSpeed{0, -0.25f, 0};
    Vector3 shiftCentre{0, -0.25f, 0};
    float maxSteerAngle = 30.f;
    float maxTurn = 1.f;
    JWheelDrive wheelDrive = JWheelDrive::Front;
    float shiftDownRPM = 1500.f;
    float shiftUpRPM = 2500.f;
    float idleRPM = 500.f;
    float stiffness = 0.1f;
    float swyStiffness = 0.1f;
    std::array<float, 6> gears = {-10.f, 9.f, 6.f, 4.5f, 3.f, 2.5f};
    bool automatic = true;
    std::array<float, 22> efficiencyTable = {0.6f,  0.65f, 0.7f, 0.75f, 0.8f, 0.85f, 0.9f,  1.0f,
                                             1.0f,  0.95f, 0.8f, 0.7f,  0.6f, 0.5f,  0.45f, 0.4f,
                                             0.36f, 0.33f, 0.3f, 0.2f,  0.1f, 0.05f};
    float efficiencyTableStep = 250.f;
    TexturePtr shiftGUI;
    float powerShift = 100.f;
    float shiftDelay = 0.f;  // seconds since the level loaded before which no gear change is made
    AudioSource* audioSource = nullptr;
    int currentGear = 1;
    float motorRPM = 0.f;
    float speed = 0.f;  // km/h
    float steer2 = 0.f;
    bool groundHit = false;
    float wantedRPM = 0.f;
    float curRotation = 0.f;
    float brackF = 0.f;
    bool crash = false;
    bool shifmotor = false;
    std::vector<WheelData> wheels;
    Vector3 steerRot{0, 0, 0};

    // Builds one wheel; empty (after the error line) when the wheel model is missing.
    std::optional<WheelData> SetWheelParams(Transform* wheel, Transform* axle, float maxSteer, bool motor,
                                            float curY);
    void ShiftUp();
    void ShiftDown();

    // Whether Start built both wheels.
    bool ready() const { return ready_; }
    // The radius a wheel collider fitted to the model takes: half the larger of its height and
    // length, from the meshes under it.
    static float FittedWheelRadius(const Transform& wheel);

    void OnGUI() override;

  protected:
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

  private:
    void Wheel(size_t index, WheelData& w, float steer, bool brake, float accel, float& rpmSum,
               int& motorized);
    void Suspension(size_t index, WheelData& w, bool brake, float accel);
    void PowerShift(float steer);
    void SkidSound(size_t index, bool brake, float accel);

    Rigidbody* body_ = nullptr;
    bool ready_ = false;
};

}  // namespace tb
