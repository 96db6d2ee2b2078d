#include "engine/media/TempoStretch.h"

#include <algorithm>
#include <cmath>

#include <soundtouch/SoundTouch.h>

namespace engine {

SoundClip stretchTempo(const SoundClip& clip, double tempo) {
    tempo = std::clamp(tempo, kSlowestTempo, kFastestTempo);
    if (clip.empty()) return SoundClip();
    const int channels = clip.channels();
    const auto width = static_cast<std::size_t>(channels);
    const std::int64_t frames = clip.frames();
    const auto wanted = static_cast<std::size_t>(std::llround(static_cast<double>(frames) / tempo));

    soundtouch::SoundTouch stretch;
    stretch.setSampleRate(static_cast<unsigned>(clip.sampleRate()));
    stretch.setChannels(static_cast<unsigned>(channels));
    stretch.setTempo(tempo);
    // Speech: the finer search of the overlap gives fewer warbles than the quick one.
    stretch.setSetting(SETTING_USE_QUICKSEEK, 0);

    std::vector<float> in = clip.toFloat();
    std::vector<float> out;
    out.reserve((wanted + 1024) * width);
    std::vector<float> chunk(4096 * width);
    auto drain = [&] {
        for (;;) {
            const unsigned got = stretch.receiveSamples(chunk.data(), 4096);
            if (got == 0) return;
            out.insert(out.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(got * width));
        }
    };
    constexpr std::size_t kFeed = 8192;
    for (std::size_t first = 0; first < static_cast<std::size_t>(frames); first += kFeed) {
        const std::size_t count = std::min(kFeed, static_cast<std::size_t>(frames) - first);
        stretch.putSamples(in.data() + first * width, static_cast<unsigned>(count));
        drain();
    }
    stretch.flush();
    drain();
    // The stretch holds back and then pads a little at the end: the length is made exact, so a
    // slowed clip lasts precisely its length divided by the tempo.
    out.resize(wanted * width, 0.0f);
    return SoundClip(clip.name(), clip.sampleRate(), channels, std::move(out));
}

}  // namespace engine
