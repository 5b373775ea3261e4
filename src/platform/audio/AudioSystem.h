#pragma once
// The audio server on OpenAL Soft. Without a device (none found, or a headless run that asked for
// silence) it keeps every source's timing and simply makes no sound.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/Engine.h"

namespace tb {

class AudioSource;
class AudioClip;

class AudioSystem final : public EngineSystem {
  public:
    // headless: opens no device (silent, timing kept) unless ALSOFT_DRIVERS or ALSOFT_CONF name an
    // output (tests point the "wave" backend at a file to hear what was played). Without a device
    // the clip registry is told to make sounds only when read.
    explicit AudioSystem(bool headless);
    ~AudioSystem() override;
    static AudioSystem* instance() { return instance_; }

    bool hasDevice() const { return device_ != nullptr; }
    void BeginFrame() override;
    void EndFrame() override;
    void OnComponentDestroyed(Component* c) override;

    // Called by sources.
    void PlayOneShot(AudioSource& s, const AudioClip& clip, float gain);
    static void Register(AudioSource* s);
    static void Unregister(AudioSource* s);

    // How many one-shots and clip starts reached the device (or would have, when silent).
    int64_t soundsStarted() const { return started_; }

  private:
    unsigned BufferFor(const AudioClip& clip);
    void Sync(AudioSource& s, float dt);
    void PlaceListener(float dt);
    void* device_ = nullptr;        // ALCdevice*
    void* context_ = nullptr;       // ALCcontext*
    std::vector<unsigned> voices_;  // one-shot sources
    std::unordered_map<const AudioClip*, unsigned> buffers_;
    int64_t started_ = 0;
    static inline AudioSystem* instance_ = nullptr;
};

}  // namespace tb
