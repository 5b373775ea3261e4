/*
 * Simulates the motorbike by feeding wheel colliders from a smoothed engine model. Start builds
 * the wheels, Update measures speed and reads the gear keys, and FixedUpdate does the rest: input,
 * steering and lean, gear choice, the wheels, engine speed, torque, and sound. Wheel runs for the
 * front and then the back, adding up driven wheel speed and calling PowerShift and Suspension.
 * Both wheels share brackF, wantedRPM and shiftCentre, so their order matters. The centre of mass
 * worked out in one step is applied at the start of the next.
 */
#include "bike/MotorControl.h"

#include <algorithm>
#include <cmath>

#include "bike/BrakeLight.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Screen.h"
#include "platform/Time.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

namespace tb {

namespace {
// These match the order in which Start fills wheels, and also index Particle.
constexpr size_t kFront = 0;
constexpr size_t kBack = 1;

void SetLocalY(Transform* t, float y) {
    Vector3 p = t->localPosition();
    p.y = y;
    t->setLocalPosition(p);
}
}  // namespace

// Brings each vertex into the wheel's local axes, keeps the largest distance along y or z, then
// applies the world scale: a local extent of 0.5 at scale 0.6 gives 0.3. Distances are taken per
// axis, so a vertex at y 0.3, z 0.3 counts as 0.3. Without a mesh the result is 0.
float MotorControl::FittedWheelRadius(const Transform& wheel) {
    std::vector<MeshRenderer*> renderers;
    wheel.gameObject()->GetComponentsInChildren(renderers, true);
    float radius = 0;
    for (const MeshRenderer* r : renderers) {
        if (!r->mesh) continue;
        // The mesh's extents in the wheel's own axes (the wheel spins about its x).
        const Matrix4 toWheel =
            glm::inverse(wheel.localToWorldMatrix()) * r->transform()->localToWorldMatrix();
        for (const Vertex& v : r->mesh->ReadVertices()) {
            const Vector3 p = Vector3(toWheel * Vector4(v.position, 1.f));
            radius = std::max(radius, std::max(std::fabs(p.y), std::fabs(p.z)));
        }
    }
    const Vector3 s = wheel.lossyScale();
    return radius * std::max(std::fabs(s.y), std::fabs(s.z));
}

std::optional<WheelData> MotorControl::SetWheelParams(Transform* wheel, Transform* axle, float maxSteer,
                                                      bool motor, float curY) {
    if (!wheel) {
        log::Error("wheel not connected to script!");
        return std::nullopt;
    }
    // The collider gets its own object under the bike because the wheel model is spun every step;
    // on the model, the collider's axes would turn with it.
    GameObject* go = GameObject::Create("WheelCollider", transform());
    go->transform()->setPosition(wheel->position());
    go->transform()->setEulerAngles(transform()->eulerAngles());
    go->transform()->setLocalScale(wheel->localScale());
    auto* col = go->AddComponent<WheelCollider>();
    col->radius = FittedWheelRadius(*wheel);
    col->motorTorque = 0;
    WheelData w;
    w.transform = wheel;
    w.go = go;
    w.col = col;
    w.axle = axle;
    w.startPos = axle ? axle->localPosition() : Vector3{0, 0, 0};
    w.maxSteer = maxSteer;
    w.motor = motor;
    w.curY = curY;
    return w;
}

void MotorControl::Start() {
    body_ = GetComponent<Rigidbody>();
    wheels.clear();
    steerRot = bikeSteer ? bikeSteer->localEulerAngles() : Vector3{0, 0, 0};
    const bool frontDriven = wheelDrive == JWheelDrive::Front || wheelDrive == JWheelDrive::All;
    const bool backDriven = wheelDrive == JWheelDrive::Back || wheelDrive == JWheelDrive::All;
    auto front = SetWheelParams(wheelFront, axleFront, maxSteerAngle, frontDriven,
                                axleFront ? axleFront->localPosition().y : 0.f);
    if (!front) return;
    auto back = SetWheelParams(wheelBack, axlelBack, maxSteerAngle - 5.f, backDriven,
                               axlelBack ? axlelBack->localPosition().y : 0.f);
    if (!back) return;
    wheels = {*front, *back};
    for (WheelData& w : wheels) {
        WheelCollider& c = *w.col;
        c.suspensionDistance = suspensionDistance;
        c.suspensionSpring.spring = springs;
        c.suspensionSpring.damper = dampers;
        // Replaces the radius fitted to the model in SetWheelParams.
        if (!AutomaticWheelRadius) c.radius = wheelRadius;
        c.mass = wheelWeight;
        c.forwardFriction.asymptoteValue = 5000;
        c.forwardFriction.extremumSlip = 2;
        c.forwardFriction.asymptoteSlip = 20;
        c.forwardFriction.stiffness = stiffness;
        c.sidewaysFriction.asymptoteValue = 7500;
        c.sidewaysFriction.asymptoteSlip = 2;
        c.sidewaysFriction.stiffness = swyStiffness;
    }
    audioSource = GetComponent<AudioSource>();
    if (!audioSource)
        log::Info("No audio source, add one to the motor with looping engine noise (but can be turned off");
    // Reached only with both wheels built, so FixedUpdate can use body_ and both wheel entries
    // without further checks.
    ready_ = body_ != nullptr;
}

void MotorControl::Update() {
    if (bikeSteer) {
        const Vector3 e = bikeSteer->eulerAngles();
        log::Debug("Debug.Log :({:.1f}, {:.1f}, {:.1f})", e.x, e.y, e.z);
    }
    // Metres per second to km/h: 10 m/s reads as 36. It is a magnitude, so rolling backwards also
    // gives a positive speed.
    if (body_) speed = glm::length(body_->velocity()) * 3.6f;
    if (Input::GetKeyDown("page up")) ShiftUp();
    if (Input::GetKeyDown("page down")) ShiftDown();
}

// Refuses while shiftDelay lies ahead or the last gear is engaged. A change up blocks both
// directions for a full second, so the automatic mode cannot run through the gears in consecutive
// steps.
void MotorControl::ShiftUp() {
    const float now = Time::timeSinceLevelLoad();
    if (now < shiftDelay || currentGear >= static_cast<int>(gears.size()) - 1) return;
    if (switchGear && !switchGear->isPlaying()) switchGear->Play();
    shiftDelay = now + 1.0f;
    currentGear += 1;
}

// Can go down to gear 0, the reverse ratio, which the automatic mode does not select. The block
// afterwards is only 0.1 s.
void MotorControl::ShiftDown() {
    const float now = Time::timeSinceLevelLoad();
    if (now < shiftDelay || currentGear <= 0) return;
    if (switchGear && !switchGear->isPlaying()) switchGear->Play();
    shiftDelay = now + 0.1f;
    currentGear -= 1;
}

void MotorControl::FixedUpdate() {
    if (!ready_) return;
    const float dt = Time::fixedDeltaTime();
    // Applies the centre computed during the previous step, since shiftCentre is rewritten further
    // down.
    body_->setCenterOfMass(shiftCentre);

    float steer = 0, accel = 0;
    bool brake = false;
    // After a crash, or while the watched object is inactive, steering, brake and throttle all
    // stay at zero.
    if (!crash && (!checkForActive || checkForActive->activeInHierarchy())) {
        log::Debug("Starting Speed :{}", Input::GetAxis("Vertical"));
        steer = Input::GetAxis("Horizontal");
        brake = Input::GetButton("Jump");
        accel = 1.0f;
    }

    // The lights move a tenth of the remaining way per step, from 0 towards 8 as 0.8, then 1.52,
    // and also glow when the bike is almost standing.
    const float glow = brake || speed < 1.f ? 8.f : 0.f;
    for (BrakeLight* light : brakeLights)
        if (light) light->setIntensity(light->intensity() + (glow - light->intensity()) * 0.1f);

    const float x = transform()->position().x;
    // Outside this range of x, the handlebar, the lean and steer2 keep their last values; the
    // wheel colliders are still steered below.
    if (x > 2.f && x < 14.f) {
        steer2 = mathf::LerpAngle(steer2, steer * maxSteerAngle, 10.f * dt);
        if (bikeSteer) {
            const Vector3 e = bikeSteer->localEulerAngles();
            // Only y turns; x and z are pinned to the pose stored at Start, so repeated Euler
            // conversions cannot tilt the handlebar.
            bikeSteer->setLocalEulerAngles(
                {steerRot.x, mathf::LerpAngle(e.y, wheels[kFront].col->steerAngle, 0.2f), steerRot.z});
        }
        if (!crash) {
            const Vector3 e = transform()->eulerAngles();
            // The lean grows with speed up to 100 km/h: with maxTurn 1 and steer2 at 30, 50 km/h
            // gives -15 degrees.
            const float lean = maxTurn * -steer2 * mathf::Clamp(speed / 100.f, 0.f, 1.f);
            transform()->setEulerAngles({e.x, e.y, mathf::LerpAngle(e.z, lean, 0.1f)});
        }
    }

    if (automatic) {
        if (currentGear == 0 && accel > 0) {
            if (speed < 5.f) ShiftUp();
        } else if (motorRPM > shiftUpRPM && accel > 0 && !brake) {
            ShiftUp();
        } else if (motorRPM < shiftDownRPM && currentGear >= 2) {
            ShiftDown();
        }
    }

    if (currentGear == 0) {
        shiftCentre.z = accel / -5.f;
        if (speed < gears[0] * -10.f) accel = -accel;  // reverse drive
    } else {
        // The rearward shift fades with the gear: at full throttle z is about -0.33 in gear 1 and
        // -0.07 in gear 5.
        shiftCentre.z = (accel / static_cast<float>(currentGear)) / -3.f;
    }

    // Moves a tenth of the way towards 5500 per step at full throttle: 550, then 1045. Braking
    // resets it to 0 in Wheel.
    wantedRPM = 0.9f * wantedRPM + 0.1f * 5500.f * accel;

    float rpmSum = 0;
    int motorized = 0;
    for (size_t i = 0; i < wheels.size(); ++i) Wheel(i, wheels[i], steer, brake, accel, rpmSum, motorized);

    // Averages two driven wheels; with one the sum is already right, and with none there is no
    // division by zero.
    if (motorized > 1) rpmSum /= static_cast<float>(motorized);
    const float ratio = gears[static_cast<size_t>(currentGear)];
    // Engine speed follows the wheels slowly: at 1000, with wheels at 200 rpm and ratio 9, it
    // becomes 950 + 0.05 * 1800 = 1040. The absolute value is needed because the reverse ratio is
    // negative.
    const float next = 0.95f * motorRPM + 0.05f * std::fabs(rpmSum * ratio);
    motorRPM = next <= 5500.f ? next : 5200.f;  // the rev limiter cuts in

    const int last = static_cast<int>(efficiencyTable.size()) - 1;
    // At 2600 the index is 10 and the efficiency 0.8. At 5500 the division gives 22, one past the
    // end, hence the clamp.
    const int index = std::clamp(static_cast<int>(motorRPM / efficiencyTableStep), 0, last);
    const float efficiency = efficiencyTable[static_cast<size_t>(index)];

    const float scale = transform()->localScale().x;
    for (WheelData& w : wheels) {
        WheelCollider& col = *w.col;
        if (w.motor) {
            // A wheel turning faster than wantedRPM gets no drive. Otherwise torque closes a tenth
            // of the gap per step: ratio 9, curTorque 100 and efficiency 0.8 aim at 720, starting
            // with 72 from rest.
            if (std::fabs(col.rpm()) > std::fabs(wantedRPM))
                col.motorTorque = 0;
            else if (!brake)
                col.motorTorque = 0.9f * col.motorTorque + 0.1f * ratio * curTorque * efficiency;
        }
        if (brake)
            col.steerAngle = mathf::Lerp(col.steerAngle, steer * w.maxSteer, 0.1f);
        else
            col.steerAngle =
                steer * w.maxSteer / mathf::Clamp(speed / scale / maxSteerAngle, 1.f, maxSteerAngle);
    }

    if (audioSource) {
        // With the default limits, 500 rpm gives pitch 1, 1500 gives 1.5 and 2500 gives 2; lower
        // speeds stay at 1.
        audioSource->pitch = mathf::Clamp((motorRPM - idleRPM) / (shiftUpRPM - idleRPM) + 1.f, 1.f, 10.f);
        audioSource->volume = mathf::MoveTowards(audioSource->volume, 1.f, 0.02f);
    }

    // Has to come after the wheels, whose code also writes shiftCentre, or the crash would not
    // centre the mass.
    if (crash) shiftCentre = {0, 0, 0};
}

// Adds a driven wheel to rpmSum and motorized, sets the brake, spins the model and updates the
// suspension. Because it calls PowerShift, the boost's rates apply once per wheel, twice in each
// step.
void MotorControl::Wheel(size_t index, WheelData& w, float steer, bool brake, float accel, float& rpmSum,
                         int& motorized) {
    const float dt = Time::fixedDeltaTime();
    WheelCollider& col = *w.col;
    if (w.motor) {
        if (brake && currentGear == 1) {
            // Holding the brake in first gear feeds the engine its idle speed instead of the
            // wheel's, so it keeps running while the wheel is held.
            rpmSum += accel * idleRPM;
            if (rpmSum > 1.f) {
                const float phase = 5.f * accel * Time::time();
                // A triangle wave, five cycles a second at full throttle, rocks the centre of mass
                // between -0.25 and 0.25: a fraction of 0 gives -0.25, a half gives 0.25.
                shiftCentre.z = 0.25f - std::fabs(phase - std::floor(phase) - 0.5f);
            } else {
                shiftCentre.z = 0;
            }
        } else {
            rpmSum += col.rpm();
        }
        ++motorized;
    }

    if (!brake && accel >= 0) {
        // An open throttle leaves only slight rolling resistance; a closed one slows the bike.
        col.brakeTorque = accel == 0 ? 200.f : 1.f;
        const float rest = speed <= 1.f ? 0.f : (speed <= 20.f ? 3.f : 1.f);
        brackF = mathf::Lerp(brackF, rest, 0.01f);
        curRotation = w.rotation;
    } else if ((brake && accel >= 0 && index == kBack) || accel < 0) {
        // With a wanted speed of 0, FixedUpdate then cuts the torque of any driven wheel that
        // still turns.
        wantedRPM = 0;
        if (brake && accel > 0)
            brackF = mathf::Lerp(brackF, 10.f, dt * accel);
        else
            brackF = mathf::Lerp(brackF, 5.f, dt * 0.2f);
        col.brakeTorque = brakeTorque;
        w.rotation = curRotation;
    }

    PowerShift(steer);

    // One rpm is 6 degrees a second, so 100 rpm over 0.02 s adds 12 degrees. fmod keeps the sign,
    // so backward spin is wrapped into 0 to 360 next.
    w.rotation = std::fmod(w.rotation + dt * col.rpm() * 360.f / 60.f, 360.f);
    if (w.rotation < 0) w.rotation += 360.f;
    w.transform->setLocalRotation(EulerToQuaternion({w.rotation, 0, 0}));

    Suspension(index, w, brake, accel);
}

// powerShift is a charge from 0 to 100, drained by 0.4 and refilled by 0.1 per call. Running empty
// clears shifmotor, and the boost stays locked until the charge has passed 20 again, about 200
// calls. Any steering or a speed of 5 km/h or less also ends it.
void MotorControl::PowerShift(float steer) {
    const auto easeEmission = [](ParticleSystem* p, float target) {
        if (p) p->emissionRate = mathf::Lerp(p->emissionRate, target, 0.4f);
    };
    if (Input::GetKey(KeyCode::LeftShift) && speed > 5.f && steer == 0 && shifmotor) {
        powerShift = mathf::MoveTowards(powerShift, 0.f, 0.4f);
        if (powerShift <= 0.f) shifmotor = false;
        if (nitro) {
            nitro->volume = mathf::Lerp(nitro->volume, 1.f, 0.01f);
            if (!nitro->isPlaying()) nitro->Play();
        }
        curTorque = powerShift > 0 ? shiftTorque : torque;
        shiftCentre.y = shiftSpeed.y;
        shiftCentre.z = shiftSpeed.z;
        easeEmission(shiftParticle, 50.f);
        easeEmission(shiftParticle2, 50.f);
    } else {
        if (powerShift > 20.f) shifmotor = true;
        if (nitro) nitro->volume = mathf::Lerp(nitro->volume, 0.f, 0.2f);
        powerShift = mathf::MoveTowards(powerShift, 100.f, 0.1f);
        curTorque = torque;
        // Sets y alone, so the z chosen by the gear or by the first-gear rocking survives; the
        // boost above replaces both.
        shiftCentre.y = -0.6f;
        easeEmission(shiftParticle, 0.f);
        easeEmission(shiftParticle2, 0.f);
    }
}

void MotorControl::Suspension(size_t index, WheelData& w, bool brake, float accel) {
    WheelCollider& col = *w.col;
    WheelHit hit;
    if (col.GetGroundHit(hit)) {
        if (w.axle) {
            const float height = glm::dot(w.transform->position() - hit.point, vec3::up);
            const float scale = transform()->localScale().x;
            // The gap between hub height and wheel radius moves the axle: a hub 0.35 above the
            // contact point, radius 0.3 and scale 1 lower it by 0.05. The clamp keeps it from
            // rising above curY.
            const float y = w.axle->localPosition().y - (height / scale - col.radius);
            SetLocalY(w.axle, mathf::Clamp(y, -10.f, w.curY));
        }
        if (!crash) body_->setAngularDrag(10.f);
        groundHit = true;
        // Made on this wheel's first ground contact and then reused. Its sound loops from the
        // start at volume 0, and SkidSound raises it.
        if (!Particle[index] && brakeParticle.valid()) {
            GameObject* effect = brakeParticle.Instantiate(transform());
            effect->setName("WheelParticle");
            auto* sound = effect->GetComponent<AudioSource>();
            if (!sound) sound = effect->AddComponent<AudioSource>();
            sound->clip = brakeSound;
            sound->loop = true;
            sound->volume = 0;
            sound->Play();
            Particle[index] = effect;
        }
        if (GameObject* effect = Particle[index]) {
            effect->transform()->setPosition(hit.point);
            SkidSound(index, brake, accel);
        }
    } else {
        // Both wheels write this flag, so after a step it holds the back wheel's contact.
        groundHit = false;
        body_->setAngularDrag(0.f);
        // Added per airborne wheel, so with both off the ground the bike is pushed down with 2000.
        body_->AddForce({0, -1000.f, 0});
        if (w.axle) SetLocalY(w.axle, w.startPos.y - suspensionDistance);
    }
}

// Expects Particle[index] to exist, which Suspension ensures. Above 10 km/h in a forward gear, the
// back wheel sounds while braking or while brackF is still over 3, with full volume from 25 km/h;
// 15 gives 0.6. A front wheel under the same braking matches neither branch and keeps its volume.
void MotorControl::SkidSound(size_t index, bool brake, float accel) {
    auto* sound = Particle[index]->GetComponent<AudioSource>();
    if (!sound) return;
    const bool forward = currentGear > 0;
    if (speed > 10.f && forward && (accel < 0 || (index == kBack && (brake || brackF > 3.f)))) {
        sound->volume = mathf::Clamp(speed / 25.f, 0.f, 1.f);
        if (!sound->isPlaying()) sound->Play();
    } else if (speed <= 10.f || !forward || (!brake && accel >= 0 && brackF <= 3.f)) {
        sound->volume = mathf::Lerp(sound->volume, 0.f, 0.1f);
    }
}

void MotorControl::OnGUI() {
    if (!shiftGUI) return;
    const auto w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // Measured from the bottom right corner, so the picture keeps its place at any resolution.
    gui::DrawTexture({w - 300.f, h - 25.f, 100.f, 20.f}, *shiftGUI, 0.5f);
}

}  // namespace tb
