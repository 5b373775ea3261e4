#pragma once
// A sound in memory: mono 16-bit samples. The audio server uploads it at first use.
// A clip may also be made from a recipe whose length is known beforehand: its samples are then
// made the first time they are read, so a run that never plays it (no sound device) never pays
// for them, while its length (all the game's timing needs) is there from the start.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace tb {

class AudioClip {
  public:
    AudioClip(std::string name, int sampleRate, std::vector<int16_t> samples)
        : name_(std::move(name)), rate_(sampleRate), count_(samples.size()), samples_(std::move(samples)) {}
    // Made when first read; `make` must give exactly `sampleCount` samples (a different count is
    // an error in the recipe, logged when it shows: length() keeps going by `sampleCount`).
    AudioClip(std::string name, int sampleRate, size_t sampleCount,
              std::function<std::vector<int16_t>()> make)
        : name_(std::move(name)), rate_(sampleRate), count_(sampleCount), make_(std::move(make)) {}
    const std::string& name() const { return name_; }
    int frequency() const { return rate_; }
    const std::vector<int16_t>& samples() const;
    size_t sampleCount() const { return count_; }  // what length() goes by
    // Whether the samples exist yet (a clip made from a recipe that was never read: no).
    bool made() const;
    float length() const { return rate_ > 0 ? static_cast<float>(count_) / static_cast<float>(rate_) : 0.f; }

    mutable unsigned alBuffer = 0;  // owned by the audio server

  private:
    std::string name_;
    int rate_;
    size_t count_;
    mutable std::function<std::vector<int16_t>()> make_;
    mutable std::once_flag once_;
    mutable std::vector<int16_t> samples_;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

}  // namespace tb
