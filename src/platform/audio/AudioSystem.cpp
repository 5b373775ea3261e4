/*
 * Plays the game's sounds through OpenAL while keeping their timing apart from the device. Sources
 * only set request flags and their own clock; BeginFrame moves the clocks on, and EndFrame places
 * the listener, sends changed settings and carries out stops and starts. One-shots skip the flags
 * and go straight to a shared pool of voices. The lists of sources and listeners are static, so
 * components can join or leave them whether or not an AudioSystem exists.
 */
#include "platform/audio/AudioSystem.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipRegistry.h"
#include "platform/services/AppServices.h"

namespace tb {

namespace {
constexpr size_t kVoices = 24;

std::vector<AudioSource*>& Sources() {
    static std::vector<AudioSource*> s;
    return s;
}

std::vector<AudioListener*>& Listeners() {
    static std::vector<AudioListener*> l;
    return l;
}

// The game's world is left-handed with +z ahead; OpenAL's is right-handed with -z ahead.
void SetAl3(ALuint source, ALenum param, const Vector3& v) {
    alSource3f(source, param, v.x, v.y, -v.z);
}

// How fast something moved since the last audio frame (units per second of real time). A jump
// faster than half the speed of sound is a teleport or a first frame, not a motion to be heard.
Vector3 Motion(const Vector3& now, Vector3& last, bool& hasLast, float dt) {
    // Needs a previous position and a dt above zero, which also avoids dividing by zero. At the
    // default 343.3 the limit is about 171.6 units per second, so at 60 frames a second a step of
    // more than about 2.9 units counts as a jump and gives zero velocity.
    Vector3 v{0, 0, 0};
    if (hasLast && dt > 0) v = (now - last) / dt;
    last = now;
    hasLast = true;
    if (glm::length(v) > 0.5f * AudioListener::speedOfSound()) v = Vector3{0, 0, 0};
    return v;
}
}  // namespace

AudioListener* AudioListener::current() {
    return Listeners().empty() ? nullptr : Listeners().back();
}

void AudioListener::OnEnable() {
    // Taken out first so that enabling again moves it to the back, the place current() reads,
    // without a double entry. Disabling the one in use hands over to the one enabled before it.
    std::erase(Listeners(), this);
    Listeners().push_back(this);
    // Forgets the old place, so the first frame after enabling yields no Doppler shift.
    hasLastPosition = false;
}

void AudioListener::OnDisable() {
    std::erase(Listeners(), this);
}

void AudioSystem::Register(AudioSource* s) {
    if (std::find(Sources().begin(), Sources().end(), s) == Sources().end()) Sources().push_back(s);
}
void AudioSystem::Unregister(AudioSource* s) {
    std::erase(Sources(), s);
}

AudioSystem::AudioSystem(bool headless) {
    instance_ = this;
    // Until a device is open, nothing is heard: sounds are made only if something reads them.
    ClipRegistry::SetMakeWhenRead(true);
    // A headless run is silent unless the environment names an output for OpenAL Soft: no device
    // is opened (its mixer would only mix into nothing), and every source keeps its timing.
    if (headless && !std::getenv("ALSOFT_DRIVERS") && !std::getenv("ALSOFT_CONF")) {
        log::Info("headless: the game runs silent");
        return;
    }
    ALCdevice* dev = alcOpenDevice(nullptr);
    if (!dev) {
        log::Info("no sound device; the game runs silent");
        return;
    }
    ALCcontext* ctx = alcCreateContext(dev, nullptr);
    if (!ctx || !alcMakeContextCurrent(ctx)) {
        log::Error("---------- the sound device would not start; the game runs silent");
        if (ctx) alcDestroyContext(ctx);
        alcCloseDevice(dev);
        return;
    }
    // Set only once the context is current: a non-null device_ is what the other methods test
    // before making AL calls.
    device_ = dev;
    context_ = ctx;
    // With a device, a clip is made when it is fetched, so its first play does not have to wait
    // for it.
    ClipRegistry::SetMakeWhenRead(false);
    voices_.resize(kVoices);
    alGenSources(static_cast<ALsizei>(kVoices), voices_.data());
    // Relative to the listener and left at position zero, one-shots play at the listener's own
    // place.
    for (unsigned v : voices_) alSourcei(v, AL_SOURCE_RELATIVE, AL_TRUE);
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    log::Info("sound through '{}'", alcGetString(dev, ALC_DEVICE_SPECIFIER));
}

AudioSystem::~AudioSystem() {
    for (AudioSource* s : Sources()) {
        // Sources may outlive this object, so their handles are zeroed as well as deleted. They go
        // before the buffers because OpenAL will not delete a buffer still attached to a source.
        if (s->alSource && device_) alDeleteSources(1, &s->alSource);
        s->alSource = 0;
    }
    if (device_) {
        if (!voices_.empty()) alDeleteSources(static_cast<ALsizei>(voices_.size()), voices_.data());
        for (auto& [clip, b] : buffers_) alDeleteBuffers(1, &b);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(static_cast<ALCcontext*>(context_));
        alcCloseDevice(static_cast<ALCdevice*>(device_));
    }
    // A newer AudioSystem may have taken over instance_; its registration and registry mode are
    // then left alone.
    if (instance_ == this) {
        instance_ = nullptr;
        ClipRegistry::SetMakeWhenRead(false);
    }
}

unsigned AudioSystem::BufferFor(const AudioClip& clip) {
    auto it = buffers_.find(&clip);
    if (it != buffers_.end()) return it->second;
    ALuint b = 0;
    alGenBuffers(1, &b);
    // samples() runs the recipe here if the clip has not been made yet.
    alBufferData(b, AL_FORMAT_MONO16, clip.samples().data(),
                 static_cast<ALsizei>(clip.samples().size() * sizeof(int16_t)), clip.frequency());
    buffers_[&clip] = b;
    return b;
}

void AudioSystem::PlayOneShot(AudioSource& s, const AudioClip& clip, float gain) {
    // Counted before the device check, so silent runs give the same total.
    ++started_;
    if (!device_) return;
    // A free voice, or else the one that started longest ago.
    ALuint voice = 0;
    for (ALuint v : voices_) {
        ALint state = 0;
        alGetSourcei(v, AL_SOURCE_STATE, &state);
        if (state != AL_PLAYING) {
            voice = v;
            break;
        }
    }
    if (!voice) {
        voice = voices_.front();
        // Moves the voice just taken to the back, so the next sound to find all 24 busy cuts off a
        // different one.
        std::rotate(voices_.begin(), voices_.begin() + 1, voices_.end());
    }
    // OpenAL refuses a new buffer on a playing source, so the voice is stopped first.
    alSourceStop(voice);
    alSourcei(voice, AL_BUFFER, static_cast<ALint>(BufferFor(clip)));
    // Gain and pitch are fixed at the start: later changes to mute, bus volume or pitch do not
    // reach a one-shot already playing.
    alSourcef(voice, AL_GAIN, s.mute ? 0.f : gain * AudioListener::busVolume(s.bus));
    alSourcef(voice, AL_PITCH, std::clamp(s.pitch, 0.05f, 4.f));
    alSourcei(voice, AL_LOOPING, AL_FALSE);
    alSourcePlay(voice);
}

void AudioSystem::Sync(AudioSource& s, float dt) {
    // The blend acts as a switch: 0.4 is heard flat, 0.5 fully positioned.
    const bool spatial = s.spatialBlend >= 0.5f;
    const Vector3 velocity =
        spatial ? Motion(s.transform()->position(), s.lastPosition, s.hasLastPosition, dt) : Vector3{0, 0, 0};
    // Turning spatial again later then starts without a speed measured from an old place.
    if (!spatial) s.hasLastPosition = false;
    if (s.playRequested) {
        s.playRequested = false;
        if (s.clip) ++started_;
    }
    if (!device_) {
        s.stopRequested = false;
        return;
    }
    if (!s.alSource) {
        alGenSources(1, &s.alSource);
        s.sent = {};
    }
    if (s.stopRequested) {
        alSourceStop(s.alSource);
        s.stopRequested = false;
    }
    AudioSource::DeviceState& sent = s.sent;
    // Copied before the flag is set, so the first pass on a new alSource sends every setting below
    // whatever the zeroed record holds.
    const bool known = sent.known;
    sent.known = true;
    const auto setF = [&](ALenum param, float& last, float v) {
        if (known && last == v) return;
        last = v;
        alSourcef(s.alSource, param, v);
    };
    const auto setB = [&](ALenum param, bool& last, bool v) {
        if (known && last == v) return;
        last = v;
        alSourcei(s.alSource, param, v ? AL_TRUE : AL_FALSE);
    };
    const auto setV = [&](ALenum param, Vector3& last, const Vector3& v) {
        if (known && last == v) return;
        last = v;
        SetAl3(s.alSource, param, v);
    };
    setF(AL_GAIN, sent.gain, s.mute ? 0.f : std::clamp(s.volume, 0.f, 1.f) * AudioListener::busVolume(s.bus));
    setF(AL_PITCH, sent.pitch, std::clamp(s.pitch, 0.05f, 4.f));
    setB(AL_LOOPING, sent.loop, s.loop);
    setB(AL_SOURCE_RELATIVE, sent.relative, !spatial);
    if (spatial) {
        setV(AL_POSITION, sent.position, s.transform()->position());
        setV(AL_VELOCITY, sent.velocity, velocity * std::max(s.dopplerLevel, 0.f));
        setF(AL_REFERENCE_DISTANCE, sent.referenceDistance, std::max(s.minDistance, 0.01f));
        setF(AL_MAX_DISTANCE, sent.maxDistance, std::max(s.maxDistance, s.minDistance));
        setF(AL_ROLLOFF_FACTOR, sent.rolloff, 1.f);
    } else {
        // Relative and at zero puts the source on the listener, and clears any position left from
        // a spatial spell.
        setV(AL_POSITION, sent.position, Vector3{0, 0, 0});
        setV(AL_VELOCITY, sent.velocity, Vector3{0, 0, 0});
    }
}

void AudioSystem::PlaceListener(float dt) {
    AudioListener* l = AudioListener::current();
    alSpeedOfSound(AudioListener::speedOfSound());
    if (!l) {
        alListener3f(AL_POSITION, 0, 0, 0);
        alListener3f(AL_VELOCITY, 0, 0, 0);
        const ALfloat ahead[6] = {0, 0, -1, 0, 1, 0};
        alListenerfv(AL_ORIENTATION, ahead);
        return;
    }
    const Transform* t = l->transform();
    const Vector3 p = t->position();
    const Vector3 v = Motion(p, l->lastPosition, l->hasLastPosition, dt);
    const Vector3 f = t->forward(), u = t->up();
    alListener3f(AL_POSITION, p.x, p.y, -p.z);
    alListener3f(AL_VELOCITY, v.x, v.y, -v.z);
    const ALfloat facing[6] = {f.x, f.y, -f.z, u.x, u.y, -u.z};
    alListenerfv(AL_ORIENTATION, facing);
}

void AudioSystem::BeginFrame() {
    for (AudioSource* s : Sources()) s->Advance(Time::unscaledDeltaTime());
}

void AudioSystem::EndFrame() {
    const float dt = Time::unscaledDeltaTime();
    if (device_) {
        alListenerf(AL_GAIN, AudioListener::outputGain());
        PlaceListener(dt);
    }
    for (AudioSource* s : Sources()) {
        // Read before Sync, which clears playRequested. Sync also creates alSource, so the start
        // has to come after it.
        const bool start = s->playRequested && s->clip;
        Sync(*s, dt);
        if (device_ && start) {
            alSourceStop(s->alSource);
            alSourcei(s->alSource, AL_BUFFER, static_cast<ALint>(BufferFor(*s->clip)));
            alSourcePlay(s->alSource);
        }
    }
}

void AudioSystem::OnComponentDestroyed(Component* c) {
    auto* s = dynamic_cast<AudioSource*>(c);
    if (!s) return;
    // The AL source is released here; the AudioSource destructor only leaves the list.
    if (s->alSource && device_) {
        alSourceStop(s->alSource);
        alDeleteSources(1, &s->alSource);
    }
    s->alSource = 0;
    Unregister(s);
}

// ---------------------------------------------------------------------------------------------

float AudioListener::outputGain() {
    return AppServices::focused() ? volume_ : 0.f;
}

AudioSource::~AudioSource() {
    AudioSystem::Unregister(this);
}

void AudioSource::Awake() {
    awoken_ = true;
    AudioSystem::Register(this);
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::Play() {
    if (!clip) return;
    AudioSystem::Register(this);
    playing_ = true;
    position_ = 0;
    playRequested = true;
    // Drops a stop from earlier in the frame; EndFrame stops the source itself before restarting
    // it.
    stopRequested = false;
}

void AudioSource::Stop() {
    // Clearing playRequested below also cancels a Play not yet sent. oneShotLeft_ is untouched, so
    // isPlaying() can stay true after Stop.
    if (playing_) stopRequested = true;
    playing_ = false;
    playRequested = false;
    position_ = 0;
}

void AudioSource::PlayOneShot(const AudioClipPtr& c, float volumeScale) {
    if (!c || !isActiveAndEnabled()) return;
    const float p = std::clamp(pitch, 0.05f, 4.f);
    // A 3 s clip at pitch 2 lasts 1.5 s. The longest remainder wins: with 2 s left from an earlier
    // one-shot, it stays 2. The pitch limits match those sent to the device.
    oneShotLeft_ = std::max(oneShotLeft_, c->length() / p);
    if (AudioSystem* sys = AudioSystem::instance())
        sys->PlayOneShot(*this, *c, std::clamp(volume * volumeScale, 0.f, 1.f));
}

void AudioSource::Advance(float dt) {
    oneShotLeft_ = std::max(0.f, oneShotLeft_ - dt);
    if (!playing_ || !clip) return;
    position_ += dt * std::clamp(pitch, 0.05f, 4.f);
    const float len = clip->length();
    // An empty clip ends at once, which also keeps a zero length out of fmod.
    if (len <= 0) {
        playing_ = false;
        return;
    }
    // A looping 2 s clip at 1.9 s that advances 0.3 s goes on from 0.2 s, keeping the overshoot;
    // without loop it ends and rewinds.
    if (position_ >= len) {
        if (loop)
            position_ = std::fmod(position_, len);
        else {
            playing_ = false;
            position_ = 0;
        }
    }
}

}  // namespace tb
