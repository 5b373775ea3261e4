#pragma once
// A sound player on an object. Playing and timing are tracked here on the game's real clock, so
// isPlaying behaves the same with a sound device, with a silent one, and in headless replays.
#include <memory>

#include "platform/Component.h"
#include "platform/Math.h"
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
    // 0: heard the same wherever its object is (music, the rider's own sounds); 1: heard from
    // where its object is, from the listener's point of view: quieter with distance (full volume
    // within minDistance, no further fall-off beyond maxDistance) and shifted in pitch by the
    // motion of the two toward or away from each other (Doppler, scaled by dopplerLevel).
    float spatialBlend = 0;
    float minDistance = 1;
    float maxDistance = 500;
    float dopplerLevel = 1;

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
    // Where the object was at the last audio frame, for the speed the Doppler shift needs.
    Vector3 lastPosition{0, 0, 0};
    bool hasLastPosition = false;
    // What the device was last told for alSource, so a setting that did not change is not sent
    // again every frame (each call takes the device's lock). Void whenever alSource is new.
    struct DeviceState {
        bool known = false;
        float gain = 0, pitch = 0, referenceDistance = 0, maxDistance = 0, rolloff = 0;
        bool loop = false, relative = false;
        Vector3 position{0, 0, 0}, velocity{0, 0, 0};
    } sent;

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

// Where the game is heard from (the camera, usually): positioned sources are heard from its
// place and facing. The last one enabled is the one in use.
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
    // The speed of sound in world units per second, for the Doppler shift: a world whose unit
    // is smaller than a metre sets it higher than the 343 of a metre-sized one.
    static float speedOfSound() { return speedOfSound_; }
    static void setSpeedOfSound(float v) { speedOfSound_ = v > 1 ? v : 1; }

    // The listener in use, or null while there is none.
    static AudioListener* current();

    // The audio server's bookkeeping of the listener's motion.
    Vector3 lastPosition{0, 0, 0};
    bool hasLastPosition = false;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    static float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
    static inline float volume_ = 1;
    static inline float sound_ = 1, music_ = 1;
    static inline float speedOfSound_ = 343.3f;
};

}  // namespace tb
