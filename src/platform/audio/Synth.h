#pragma once
// Building blocks for sounds made in code: silent buffers at 44.1 kHz, oscillators, seeded noise,
// filters, envelopes, tones that follow a changing pitch, loop joins, and the final conversion
// to 16-bit samples. Buffers hold floats around -1..1 until they are finished.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tb::synth {

inline constexpr int kSampleRate = 44100;
inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kTau = 2 * kPi;

using Buffer = std::vector<float>;

inline Buffer Silence(float seconds) {
    return Buffer(static_cast<size_t>(seconds * kSampleRate), 0.f);
}
// The time of sample i, in seconds.
inline float TimeOf(size_t i) {
    return static_cast<float>(i) / kSampleRate;
}
// The frequency of a MIDI note (69 is A 440 Hz).
inline float NoteHz(int midi) {
    return 440.f * std::pow(2.f, static_cast<float>(midi - 69) / 12.f);
}

// White noise in -1..1 from a linear congruential generator: the same seed, the same noise.
struct Noise {
    uint32_t s;
    explicit Noise(uint32_t seed) : s(seed) {}
    float operator()() {
        s = s * 1664525u + 1013904223u;
        return static_cast<float>(s >> 8) / static_cast<float>(1u << 23) - 1.f;
    }
};

// RBJ biquad band-pass (constant peak gain), retunable per sample for sweeps.
struct BandPass {
    float b0 = 0, b1 = 0, b2 = 0, a1 = 0, a2 = 0, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    void Tune(float hz, float q) {
        const float w = kTau * std::clamp(hz, 20.f, kSampleRate * 0.45f) / kSampleRate;
        const float alpha = std::sin(w) / (2 * q);
        const float a0 = 1 + alpha;
        b0 = alpha / a0;
        b1 = 0;
        b2 = -alpha / a0;
        a1 = -2 * std::cos(w) / a0;
        a2 = (1 - alpha) / a0;
    }
    float operator()(float x) {
        const float y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// One-pole low-pass.
struct LowPass {
    float k = 0, y = 0;
    void Tune(float hz) { k = 1 - std::exp(-kTau * hz / kSampleRate); }
    float operator()(float x) { return y += k * (x - y); }
};

// Oscillators take the phase in turns (1 = one period).
inline float Saw(float phase) {
    return 2.f * (phase - std::floor(phase + 0.5f));
}
inline float Square(float phase) {
    return phase - std::floor(phase) < 0.5f ? 1.f : -1.f;
}
// Envelopes: an exponential fall with time constant `seconds`, and a linear rise over `seconds`.
inline float Decay(float t, float seconds) {
    return std::exp(-t / seconds);
}
inline float Attack(float t, float seconds) {
    return std::min(1.f, t / seconds);
}

// Adds a tone from `start` for `length` seconds: hz(t) and amp(t) over the tone's own time, and
// an oscillator whose phase follows the changing pitch.
template <typename Hz, typename Amp, typename Osc>
void AddTone(Buffer& b, float start, float length, Hz hz, Amp amp, Osc osc) {
    float phase = 0;
    const size_t s0 = static_cast<size_t>(start * kSampleRate);
    const size_t n = static_cast<size_t>(length * kSampleRate);
    for (size_t i = 0; i < n && s0 + i < b.size(); ++i) {
        const float t = TimeOf(i);
        b[s0 + i] += amp(t) * osc(phase);
        phase += hz(t) / kSampleRate;
    }
}

// Blends the tail into the head so the clip loops without a click (the result is shorter by
// the fade).
Buffer MakeLoop(Buffer b, float fadeSeconds);

// Normalises to `peak`, rounds the loudest parts off softly and converts to 16 bits; with
// fadeEdges the last few milliseconds fade out so a one-shot ends without a click.
std::vector<int16_t> ToSamples(Buffer b, float peak = 0.9f, bool fadeEdges = true);

}  // namespace tb::synth
