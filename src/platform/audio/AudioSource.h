#pragma once
// A sound player on an object. Playing and timing are tracked here on the game's real clock, so
// isPlaying behaves the same with a sound device, with a silent one, and in headless replays.
#include <memory>

#include "platform/Component.h"
#include "platform/audio/AudioClip.h"

namespace tb {

// Which of the player's two volume settings a source follows.
enum class AudioBus { Sound, Music };

class AudioSource : public Component {
  public:
    AudioClipPtr clip;
    AudioBus bus = AudioBus::Sound;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool playOnAwake = false;
    bool mute = false;

    void Play();
    void Stop();
    // Plays a clip over whatever is playing, at volume x volumeScale; Stop does not cut it.
    void PlayOneShot(const AudioClipPtr& c, float volumeScale = 1);
    bool isPlaying() const { return playing_ || oneShotLeft_ > 0; }
    float time() const { return position_; }  // seconds into the main clip

    // The audio server's bookkeeping.
    void Advance(float realSeconds);
    unsigned alSource = 0;
    bool playRequested = false;  // the device side has to (re)start the main clip
    bool stopRequested = false;

    ~AudioSource() override;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    bool playing_ = false;
    float position_ = 0;
    float oneShotLeft_ = 0;
    bool awoken_ = false;
};

class AudioListener : public Component {
  public:
    // The master volume, 0..1 (the settings page's sound switch sets 0 or 1).
    static float volume() { return volume_; }
    static void setVolume(float v) { volume_ = Clamp01(v); }
    // The volume of one bus, 0..1, on top of each source's own volume and the master volume.
    static float busVolume(AudioBus b) { return b == AudioBus::Music ? music_ : sound_; }
    static void setBusVolume(AudioBus b, float v) { (b == AudioBus::Music ? music_ : sound_) = Clamp01(v); }
    // What reaches the speakers as the master gain: nothing while the game is out of the player's
    // focus (minimised, in the background), the master volume otherwise.
    static float outputGain();

  private:
    static float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
    static inline float volume_ = 1;
    static inline float sound_ = 1, music_ = 1;
};

}  // namespace tb
