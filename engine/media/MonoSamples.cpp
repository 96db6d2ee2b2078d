/*
 * Averages the channels of each frame, then walks the mono result in steps of the rate ratio,
 * blending the two nearest frames.
 */
#include "engine/media/MonoSamples.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::vector<float> monoSamplesAt(const SoundClip& clip, int rate) {
    if (clip.empty() || rate <= 0 || clip.sampleRate() <= 0) return {};
    const std::vector<float> samples = clip.toFloat();
    const auto channels = static_cast<std::size_t>(clip.channels());
    const auto frames = static_cast<std::size_t>(clip.frames());
    std::vector<float> mixed(frames);
    for (std::size_t f = 0; f < frames; ++f) {
        float sum = 0;
        for (std::size_t c = 0; c < channels; ++c) sum += samples[f * channels + c];
        mixed[f] = sum / static_cast<float>(channels);
    }
    if (clip.sampleRate() == rate) return mixed;
    const double step = static_cast<double>(clip.sampleRate()) / rate;
    // Rounds down, so 5 frames from 44100 to 22050 Hz (step 2) give 2 samples, and a single frame
    // gives none.
    const auto count = static_cast<std::size_t>(std::floor(static_cast<double>(frames) / step));
    std::vector<float> out(count);
    for (std::size_t i = 0; i < count; ++i) {
        const double at = static_cast<double>(i) * step;
        const auto a = std::min(static_cast<std::size_t>(at), frames - 1);
        // The last frame has no successor and is blended with itself: 3 frames at step 0.5 end
        // with position 2.5, where a and b are both 2.
        const std::size_t b = std::min(a + 1, frames - 1);
        const auto t = static_cast<float>(at - static_cast<double>(a));
        out[i] = mixed[a] * (1 - t) + mixed[b] * t;
    }
    return out;
}

}  // namespace engine
