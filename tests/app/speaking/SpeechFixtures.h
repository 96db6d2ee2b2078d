// Voice-like test sounds: a buzz of harmonics whose pitch follows a line from one height to
// another (a tone that rises or falls), syllables of such buzzes with pauses between them, and
// the shipped clips the build made from the course tables.
#pragma once

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "engine/media/SoundClip.h"
#include "engine/media/SoundDecoder.h"

namespace speaking_test {

struct Syllable {
    double fromHz, toHz, seconds;
    double pauseAfter = 0;
    float loudness = 0.3f;
};

// A buzz (eight harmonics falling off as 1/k) for each syllable, its pitch gliding linearly,
// with 10 ms fades so no click reads as a voice; silence for the pauses.
inline std::vector<float> buzz(const std::vector<Syllable>& syllables, int rate) {
    std::vector<float> out;
    double phase = 0;
    for (const Syllable& s : syllables) {
        const auto frames = static_cast<std::size_t>(s.seconds * rate);
        const double fade = 0.01 * rate;
        for (std::size_t i = 0; i < frames; ++i) {
            const double t = static_cast<double>(i) / static_cast<double>(frames);
            const double hz = s.fromHz + (s.toHz - s.fromHz) * t;
            phase += 2 * std::numbers::pi * hz / rate;
            double v = 0;
            for (int k = 1; k <= 8; ++k) v += std::sin(k * phase) / k;
            const double edge = std::min({1.0, static_cast<double>(i) / fade, static_cast<double>(frames - i) / fade});
            out.push_back(static_cast<float>(v * 0.5 * s.loudness * edge));
        }
        out.insert(out.end(), static_cast<std::size_t>(s.pauseAfter * rate), 0.0f);
    }
    return out;
}

inline engine::SoundClip buzzClip(const std::vector<Syllable>& syllables, int rate = 22050) {
    return engine::SoundClip("buzz", rate, 1, buzz(syllables, rate));
}

// A sentence of five syllables with a melody that moves (as a model's does).
inline std::vector<Syllable> sentence() {
    return {{180, 220, 0.18, 0.06},
            {220, 200, 0.2, 0.04, 0.4f},
            {150, 160, 0.22, 0.15},
            {240, 230, 0.18, 0.05, 0.25f},
            {200, 130, 0.35}};
}

// The first example sentence's clip the build made (data/Sounds/Word), or none when the build made
// no speech.
inline std::optional<std::filesystem::path> shippedSentenceClip() {
    const std::filesystem::path folder = std::filesystem::path(VK_DATA_DIR) / "Sounds" / "Word";
    std::error_code ec;
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.path().extension() == ".ogg" && entry.path().stem().string().ends_with("_1"))
            found.push_back(entry.path());
    if (found.empty()) return std::nullopt;
    std::sort(found.begin(), found.end());
    return found.front();
}

}  // namespace speaking_test
