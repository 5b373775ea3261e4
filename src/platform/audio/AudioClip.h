#pragma once
// A sound in memory: mono 16-bit samples. The audio server uploads it at first use.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tb {

class AudioClip {
  public:
    AudioClip(std::string name, int sampleRate, std::vector<int16_t> samples)
        : name_(std::move(name)), rate_(sampleRate), samples_(std::move(samples)) {}
    const std::string& name() const { return name_; }
    int frequency() const { return rate_; }
    const std::vector<int16_t>& samples() const { return samples_; }
    float length() const {
        return rate_ > 0 ? static_cast<float>(samples_.size()) / static_cast<float>(rate_) : 0.f;
    }

    mutable unsigned alBuffer = 0;  // owned by the audio server

  private:
    std::string name_;
    int rate_;
    std::vector<int16_t> samples_;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

}  // namespace tb
