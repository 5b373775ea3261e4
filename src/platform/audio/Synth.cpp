/*
 * Finishes synthesized float buffers: one function makes a buffer loop seamlessly, the other turns
 * it into 16-bit samples.
 */
#include "platform/audio/Synth.h"

namespace tb::synth {

Buffer MakeLoop(Buffer b, float fadeSeconds) {
    const size_t f = static_cast<size_t>(fadeSeconds * kSampleRate);
    if (f * 2 >= b.size()) return b;
    Buffer out(b.begin(), b.end() - static_cast<std::ptrdiff_t>(f));
    const size_t tail = out.size();
    for (size_t i = 0; i < f; ++i) {
        const float w = static_cast<float>(i) / static_cast<float>(f);
        // At i = 0 the weight is 0, so out[0] is b[tail], the sample that followed out's last one;
        // the seam is continuous.
        out[i] = out[i] * w + b[tail + i] * (1 - w);
    }
    return out;
}

std::vector<int16_t> ToSamples(Buffer b, float peak, bool fadeEdges) {
    // The tiny floor keeps the division below finite for a silent buffer.
    float m = 1e-6f;
    for (float v : b) m = std::max(m, std::fabs(v));
    const float g = peak / m;
    const size_t edge = fadeEdges ? std::min<size_t>(b.size() / 4, 220) : 0;
    std::vector<int16_t> out(b.size());
    for (size_t i = 0; i < b.size(); ++i) {
        float v = std::tanh(b[i] * g * 1.1f) / std::tanh(1.1f);
        if (edge && i >= b.size() - edge) v *= static_cast<float>(b.size() - i) / static_cast<float>(edge);
        out[i] = static_cast<int16_t>(std::clamp(v, -1.f, 1.f) * 32000.f);
    }
    return out;
}

}  // namespace tb::synth
