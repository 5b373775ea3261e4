#pragma once
// A rival's own sound player, with the clips and sources of the scene's sound player: two
// sources for one-shots, a source of its own for the coin, and the nitro loop's source, which the
// classic menu's rivals switch with their nitro effect.
#include <array>

#include "platform/Behaviour.h"
#include "platform/audio/AudioClip.h"

namespace tb {

class AudioSource;
class GameObject;

class AISoundController : public Behaviour {
  public:
    static inline AISoundController* Static = nullptr;

    AudioClipPtr Slider;
    AudioClipPtr clickSound;
    AudioClipPtr BIKECrashSound;
    AudioClipPtr BrakeSound;
    AudioClipPtr coinHitSound;
    AudioClipPtr pickUpSound;
    std::array<AudioSource*, 2> audioSources{};
    AudioSource* boostAudioControl = nullptr;
    GameObject* BgSoundsObj = nullptr;

    void swithAudioSources(const AudioClipPtr& clip);
    void PlayBIKECrashSound();
    void playBrakeSound();
    void PlayClickSound();
    void PlayPowerPickUp();
    void playCoinHit();
    void PlaySlider();

    void Start() override;

  protected:
    void OnDestroy() override;
};

}  // namespace tb
