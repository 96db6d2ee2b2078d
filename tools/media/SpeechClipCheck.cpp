/*
 * Walks the clips the manifest lists, decodes each one and gathers totals, extremes and faults in
 * one report. A clip drops out with a single fault at the first step that fails (size, decoding,
 * measuring), so the later figures cover only the clips that got that far.
 */
#include "tools/media/SpeechClipCheck.h"

#include <algorithm>
#include <limits>

#include "engine/media/SoundDecoder.h"
#include "tools/media/SpeechBuild.h"

namespace media_tools {

namespace fs = std::filesystem;

SpeechClipReport checkSpeechClips(const fs::path& dataFolder, const LevelTargets& targets) {
    SpeechClipReport report;
    report.manifestFound = fs::is_regular_file(dataFolder / "Sounds" / ".speech-manifest");
    // Each extreme starts at the far end, so the first measured clip sets it whatever its level.
    // When no clip can be measured, all three stay infinite.
    report.loudestLufs = -std::numeric_limits<double>::infinity();
    report.quietestLufs = std::numeric_limits<double>::infinity();
    report.highestPeak = -std::numeric_limits<double>::infinity();
    for (const std::string& clip : speechManifestClips(dataFolder)) {
        ++report.clips;
        const fs::path file = dataFolder / (clip + ".ogg");
        std::error_code ec;
        const std::uintmax_t size = fs::file_size(file, ec);
        if (ec) {
            report.faults.push_back({clip, "no file " + file.string()});
            continue;
        }
        // Counted before decoding: a file that cannot be decoded still adds to the bytes, though
        // not to the seconds.
        report.bytes += size;
        const engine::SoundClip sound = engine::loadSound(file);
        if (sound.empty()) {
            report.faults.push_back({clip, "cannot be decoded"});
            continue;
        }
        report.seconds += sound.lengthSeconds();
        const auto levels = measureLevels(sound.int16Samples(), sound.sampleRate(), sound.channels(), targets);
        if (!levels) {
            report.faults.push_back({clip, "cannot be measured"});
            continue;
        }
        report.loudestLufs = std::max(report.loudestLufs, levels->loudness);
        report.quietestLufs = std::min(report.quietestLufs, levels->loudness);
        report.highestPeak = std::max(report.highestPeak, levels->truePeak);
        for (std::string& fault : levelFaults(*levels, targets)) report.faults.push_back({clip, std::move(fault)});
    }
    return report;
}

}  // namespace media_tools
