// The level of the spoken clips: every clip is brought to one integrated loudness (EBU R128,
// measured with libebur128), its true peak kept under a ceiling by a gentle limiter so that no
// sample clips, and its speech starts after a fixed lead-in of silence. The same measures check
// the shipped clips (content_tool clips).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace media_tools {

struct LevelTargets {
    double loudness = -18.0;         // LUFS, the same for every kind of clip
    double loudnessTolerance = 1.0;  // LU either way, for the check
    double truePeakCeiling = -1.0;   // dBFS (dBTP), never above
    double leadSeconds = 0.150;      // silence before the speech starts
    double leadTolerance = 0.020;    // seconds either way, for the check
    // Where speech starts: the first sample at least this loud (dBFS).
    double speechThreshold = -40.0;
};

struct ClipLevels {
    double loudness = 0;             // integrated, LUFS (-inf for silence)
    double truePeak = 0;             // dBFS
    double leadSeconds = 0;          // before the first sample at the speech threshold; the whole length if none
    std::size_t clippedSamples = 0;  // samples at full scale
};

// Mono or interleaved 16-bit samples.
std::optional<ClipLevels> measureLevels(std::span<const std::int16_t> samples, int sampleRate, int channels,
                                        const LevelTargets& targets);

// What is wrong with a clip of these levels, empty when nothing ("loudness -21.3 LUFS, not
// -18.0 ± 1.0").
std::vector<std::string> levelFaults(const ClipLevels& levels, const LevelTargets& targets);

// Mono speech brought to the targets: the silence before the speech replaced by exactly the
// lead-in, the gain set for the loudness, and peaks above the ceiling (less `peakMargin` dB, room
// for the lossy encoder) limited. `loudnessOffset` dB is added to the target, to correct what a
// lossy encoder takes away. Empty when the input holds no speech at all.
std::vector<std::int16_t> levelSpeech(std::span<const std::int16_t> samples, int sampleRate,
                                      const LevelTargets& targets, double peakMargin = 0.5,
                                      double loudnessOffset = 0.0);

}  // namespace media_tools
