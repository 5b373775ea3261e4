#pragma once
// The blow handling both riders' hit volumes share (PlayerHitToEnemy on the player's limbs,
// EnemyHitToPlayer on a rival's): a trigger volume on a limb that moves with the rider's clips,
// armed only while the rider strikes; the sound of the blow that lands; and its look.
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Math.h"
#include "platform/audio/AudioClip.h"

namespace tb {

class Animation;
class AnimationState;
class AudioSource;

namespace combat {

// The blow a rider's animation player plays now: "Kick", "Punch", or none.
struct Blow {
    bool kick = false;
    bool punch = false;
    explicit operator bool() const { return kick || punch; }
};
Blow Playing(const Transform* riderAnimation);

// Sparks where `volume` struck, carried along with `victim` so they do not trail behind two
// bikes at full speed, and a short shake of the main camera (stronger when the player is hit).
void ShowBlow(const Transform& volume, Transform& victim, const Vector4& color, float shake);

// Plays a random clip of the list as a one-shot on the source (nothing when either is missing).
void PlayRandom(AudioSource* source, const std::vector<AudioClipPtr>& clips);

}  // namespace combat

class HitVolume : public Behaviour {
  public:
    std::vector<AudioClipPtr> Kick;
    std::vector<AudioClipPtr> Punch;

  protected:
    // A hit volume takes part in the physics step only while its rider strikes: at rest the limb
    // is well inside its own bike's width, so nothing could begin to overlap it then anyway, and
    // a dozen idle volumes riding along cost every step.
    void ArmWhileStriking(const Transform* riderAnimation);
    // One of the volume's kick or punch sounds, on its own source.
    void PlayBlowSound(const combat::Blow& blow);

  private:
    // combat::Playing, asked every step: the rider's animation player and its two blow clips
    // are looked up again only when the rider, the player or its clip list changes.
    combat::Blow BlowPlaying(const Transform* riderAnimation);
    const Transform* blowRider_ = nullptr;
    Ref<Animation> blowPlayer_;
    int blowClipCount_ = -1;
    const AnimationState* kickClip_ = nullptr;
    const AnimationState* punchClip_ = nullptr;
};

}  // namespace tb
