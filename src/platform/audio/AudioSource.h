#pragma once
// A sound player on an object. Playing and timing are tracked here on the game's real clock, so
// isPlaying behaves the same with a sound device, with a silent one, and in headless replays.
#include <memory>

#include "platform/Component.h"
#include "platform/audio/AudioClip.h"

namespace tb {

class AudioSource : public Component {
  public:
    AudioClipPtr clip;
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
    static void setVolume(float v) { volume_ = v < 0 ? 0 : (v > 1 ? 1 : v); }

  private:
    static inline float volume_ = 1;
};

}  // namespace tb
