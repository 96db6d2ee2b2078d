// make_speech <data-folder> [--jobs N] [--voices FILE] [--respellings FILE] — speaks every clip
// the content tables name (words, examples, grammar examples, dialogue lines, quiz sound
// explanations, culture pieces) with espeak-ng and stores it as Ogg Vorbis where the screens load
// it, e.g. <data-folder>/Sounds/Scenarios/1_1/1_1_d01.ogg. Clips whose text, voice and settings
// did not change are kept.
//
// A Korean text is spoken in its standard pronunciation (app/content/KoreanPronunciation.h, with
// the course's respellings), since espeak-ng reads Hangul as it is written. Each speaker has the
// voice the course sources give (scripts/course/voices.json: an espeak-ng variant per speaker and
// chapter). Every clip is brought to one loudness with its true peak under the ceiling and 150 ms
// of silence before the speech (tools/media/SpeechLevels.h); what the encoder changes is measured
// on the decoded clip and made good.
//
// Prints one line of figures; clashes (one clip named with two texts) are printed as notes.
// Exit code 0 when every clip exists afterwards, 1 when some could not be made or a table or a
// list could not be read (then nothing is changed), 2 on a usage error.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/content/ContentSet.h"
#include "app/content/KoreanPronunciation.h"
#include "app/content/SpeechScript.h"
#include "engine/media/SoundDecoder.h"
#include "tools/media/Espeak.h"
#include "tools/media/OggVorbisWriter.h"
#include "tools/media/SpeechBuild.h"
#include "tools/media/SpeechLevels.h"
#include "tools/media/SpeechVoices.h"

namespace {

// Mono speech at 22 kHz: quality 0 keeps words clear and a minute of speech under 240 KB.
constexpr float kOggQuality = 0.0f;

int usage(std::string_view message) {
    if (!message.empty()) std::fprintf(stderr, "make_speech: %.*s\n", static_cast<int>(message.size()), message.data());
    std::fputs("usage: make_speech <data-folder> [--jobs N] [--voices FILE] [--respellings FILE]\n", stderr);
    return 2;
}

std::optional<std::string> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// One clip: spoken, levelled, encoded, and checked as the app will decode it; a clip that the
// encoder moved off the loudness or over the ceiling is levelled once more to make up for it.
std::optional<std::string> makeClip(const media_tools::SpeechVoice& settings, const media_tools::LevelTargets& targets,
                                    const SpeechLine& line, std::string& error) {
    auto pcm = media_tools::speak(settings, line.voice, line.text, error);
    if (!pcm) return std::nullopt;
    if (pcm->channels != 1) {
        error = "espeak-ng gave " + std::to_string(pcm->channels) + " channels, not one";
        return std::nullopt;
    }
    double offset = 0, margin = 0.5;
    media_tools::LevelTargets aim = targets;
    std::string ogg;
    for (int attempt = 0;; ++attempt) {
        if (attempt == 6) {
            error = "the encoded clip could not be brought to the loudness, peak and lead-in targets";
            return std::nullopt;
        }
        const std::vector<std::int16_t> levelled =
            media_tools::levelSpeech(pcm->samples, pcm->sampleRate, aim, margin, offset);
        if (levelled.empty()) {
            error = "espeak-ng gave no audible speech";
            return std::nullopt;
        }
        ogg = media_tools::encodeOggVorbis({pcm->sampleRate, 1, levelled}, kOggQuality);
        if (ogg.empty()) {
            error = "the Vorbis encoder refused the sound";
            return std::nullopt;
        }
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(ogg.data());
        const engine::SoundClip decoded = engine::decodeOggVorbis({bytes, ogg.size()}, line.path);
        const auto levels = media_tools::measureLevels(decoded.int16Samples(), decoded.sampleRate(), 1, targets);
        if (!levels) {
            error = "the encoded clip cannot be decoded";
            return std::nullopt;
        }
        // The encoder's pre-echo can reach the threshold a little before the speech does.
        const double off = levels->loudness - targets.loudness;
        const double early = targets.leadSeconds - levels->leadSeconds;
        const bool peakOver = levels->truePeak > targets.truePeakCeiling - 0.1 || levels->clippedSamples > 0;
        if (std::fabs(off) < 0.3 && std::fabs(early) < 0.005 && !peakOver) break;
        offset -= off;
        if (peakOver) margin += levels->truePeak - (targets.truePeakCeiling - 0.3) + 0.2;
        aim.leadSeconds = std::clamp(aim.leadSeconds + early, targets.leadSeconds, targets.leadSeconds + 0.05);
    }
    return ogg;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string_view> args(argv + 1, argv + argc);
    std::string folder;
    std::string voicesFile = VK_SPEECH_VOICES;
    std::string respellingsFile = VK_PRONUNCIATION_RESPELLINGS;
    unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--jobs") {
            if (i + 1 >= args.size()) return usage("--jobs needs a number");
            const int n = std::atoi(std::string(args[++i]).c_str());
            if (n < 1) return usage("--jobs needs a number of 1 or more");
            jobs = static_cast<unsigned>(n);
        } else if (args[i] == "--voices" || args[i] == "--respellings") {
            if (i + 1 >= args.size()) return usage(std::string(args[i]) + " needs a file");
            (args[i] == "--voices" ? voicesFile : respellingsFile) = std::string(args[i + 1]);
            ++i;
        } else if (args[i].starts_with("-")) {
            return usage("unknown option " + std::string(args[i]));
        } else if (folder.empty()) {
            folder = std::string(args[i]);
        } else {
            return usage("one data folder only");
        }
    }
    if (folder.empty()) return usage("needs the data folder");

    const auto start = std::chrono::steady_clock::now();
    std::vector<TableProblem> problems;
    ProblemSink sink(problems);
    const ContentSet set = LoadContentSet(folder, sink);
    // A table that cannot be read would look like a table without clips, and its clips would be
    // removed as stale: stop instead and leave every clip as it is.
    bool unreadable = false;
    for (const TableProblem& p : problems) {
        if (p.severity != ProblemSeverity::Error) continue;
        std::fprintf(stderr, "make_speech: %s\n", describe(p).c_str());
        unreadable = true;
    }
    if (unreadable) {
        std::fprintf(stderr, "make_speech: the tables could not all be read; no clip was changed\n");
        return 1;
    }
    // The lists a clip's voice and pronunciation come from: a list that cannot be read would
    // remake every clip in the wrong voice, so that stops the build as well.
    const auto voicesText = readFile(voicesFile);
    const auto respellingsText = readFile(respellingsFile);
    std::string listError;
    const auto voices = voicesText ? media_tools::VoiceChoice::parse(*voicesText, listError) : std::nullopt;
    if (!voices) {
        std::fprintf(stderr, "make_speech: %s: %s; no clip was changed\n", voicesFile.c_str(),
                     voicesText ? listError.c_str() : "cannot be read");
        return 1;
    }
    std::vector<std::string> respellingProblems;
    const auto respellings = PronunciationRespellings::parse(respellingsText.value_or(""), &respellingProblems);
    if (!respellingsText || !respellingProblems.empty()) {
        for (const std::string& p : respellingProblems)
            std::fprintf(stderr, "make_speech: %s: %s\n", respellingsFile.c_str(), p.c_str());
        std::fprintf(stderr, "make_speech: %s: %s; no clip was changed\n", respellingsFile.c_str(),
                     respellingsText ? "has lines that are not respellings" : "cannot be read");
        return 1;
    }

    SpeechScript script = CollectSpeech(set);
    for (const SpeechNote& note : script.notes) std::printf("note: %s\n", note.text().c_str());
    // What espeak-ng is given: the pronounced text and the speaker's voice, both part of the
    // clip's hash, so a changed respelling or voice remakes exactly the clips it touches.
    for (SpeechLine& line : script.lines) {
        if (line.voice == "ko") line.text = StandardPronunciation(line.text, respellings);
        line.voice = voices->voiceOf(line);
    }

    const media_tools::SpeechVoice voice;
    if (!script.lines.empty() && !media_tools::speechProgramFound(voice)) {
        std::fprintf(stderr, "make_speech: %s cannot be run; install Debian's espeak-ng\n", voice.program.c_str());
        return 1;
    }
    media_tools::SpeechBuildOptions options;
    options.jobs = jobs;
    const media_tools::LevelTargets targets;
    char levels[128];
    std::snprintf(levels, sizeof levels, " L%.1f tp%.1f lead%.3f th%.0f", targets.loudness, targets.truePeakCeiling,
                  targets.leadSeconds, targets.speechThreshold);
    options.settingsKey = "espeak-ng s" + std::to_string(voice.wordsPerMinute) + " g" + std::to_string(voice.wordGap) +
                          " q" + std::to_string(kOggQuality) + levels;
    const auto result = media_tools::buildSpeech(
        script.lines, folder, options,
        [&](const SpeechLine& line, std::string& error) { return makeClip(voice, targets, line, error); });
    for (const std::string& e : result.errors) std::fprintf(stderr, "make_speech: %s\n", e.c_str());
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("speech: %zu clips (%zu made, %zu removed), %.1f MiB, %.2f s with %u jobs\n", result.clips, result.made,
                result.removed, double(result.bytes) / (1024.0 * 1024.0), seconds, jobs);
    return result.errors.empty() ? 0 : 1;
}
