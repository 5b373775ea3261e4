#pragma once
// The scene's shared one-shot sound player: two sources used in turn so a short sound does not
// cut off the one before it, the clips the game plays by name, and the nitro loop's source. The
// ride below the front end plays its sounds through it as RideSounds.
#include <array>

#include "level/RideSounds.h"
#include "platform/Behaviour.h"
#include "platform/audio/AudioClip.h"

namespace tb {

class AudioSource;

class SoundController : public Behaviour, public RideSounds {
  public:
    static inline SoundController* Static = nullptr;

    AudioClipPtr Slider;
    AudioClipPtr clickSound;
    AudioClipPtr BIKECrashSound;
    AudioClipPtr BrakeSound;
    AudioClipPtr coinHitSound;
    AudioClipPtr pickUpSound;
    std::array<AudioSource*, 2> audioSources{};
    // Enabled by the player bike while nitro burns; this controller never touches it.
    AudioSource* boostAudioControl = nullptr;

    void swithAudioSources(const AudioClipPtr& clip);
    void PlayClickSound() override;
    void PlayBIKECrashSound() override;
    void playBrakeSound() override;
    void PlayPowerPickUp() override;
    void playCoinHit() override;
    void PlaySlider() override;
    // Enables the nitro loop's source (it plays on its own once enabled) or disables it.
    void SetBoostLoop(bool on) override;

    void Start() override;

  protected:
    void OnDestroy() override;
};

}  // namespace tb
