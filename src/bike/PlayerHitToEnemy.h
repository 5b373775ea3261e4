#pragma once
// The player rider's hit volume, on a limb that moves with the rider's clips: a rival it starts
// to overlap while the rider plays "Kick" or "Punch" takes one blow of the level's damage.
// Also the look of a landed blow, which both sides' volumes show.
#include <array>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Math.h"
#include "platform/audio/AudioClip.h"

namespace tb {

class AudioSource;

class PlayerHitToEnemy : public Behaviour {
  public:
    // Damage per blow by level, level 1 first: rivals also get tougher through their health.
    static constexpr std::array<int, 15> kLevelDamage = {50, 50, 50, 40, 40, 30, 30, 30,
                                                         25, 25, 25, 20, 20, 15, 15};

    float damageAmount = 50.f;
    Transform* player = nullptr;
    int camPreviousPos = 0;
    std::vector<AudioClipPtr> Punch;
    std::vector<AudioClipPtr> Kick;
    std::array<int, 15> LevelDamageVal = kLevelDamage;

    Routine FindPlayerBike();

    void Start() override;
    void FixedUpdate() override;
    void OnTriggerEnter(Collider* other) override;

  private:
    void LookUpPlayer();
};

namespace combat {

// Sparks where `volume` struck, carried along with `victim` so they do not trail behind two
// bikes at full speed, and a short shake of the main camera (stronger when the player is hit).
void ShowBlow(const Transform& volume, Transform& victim, const Vector4& color, float shake);

// Plays a random clip of the list as a one-shot on the source (nothing when either is missing).
void PlayRandom(AudioSource* source, const std::vector<AudioClipPtr>& clips);

// Whether the rider's animation player is playing a blow ("Kick" or "Punch").
bool PlayingBlow(const Transform* riderAnimation);

// A hit volume takes part in the physics step only while its rider strikes: at rest the limb is
// well inside its own bike's width, so nothing could begin to overlap it then anyway, and a
// dozen idle volumes riding along cost every step.
void ArmVolume(Component& volume, bool striking);

}  // namespace combat

}  // namespace tb
