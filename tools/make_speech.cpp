// make_speech <data-folder> [--jobs N] — speaks every clip the content tables name (words,
// examples, grammar examples, dialogue lines, quiz sound explanations, culture pieces) with
// espeak-ng and stores it as Ogg Vorbis where the screens load it, e.g.
// <data-folder>/Sounds/Scenarios/1_1/1_1_d01.ogg. Clips whose text did not change are kept.
//
// Prints one line of figures; clashes (one clip named with two texts) are printed as notes.
// Exit code 0 when every clip exists afterwards, 1 when some could not be made or a table could
// not be read (then nothing is changed), 2 on a usage error.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/content/ContentSet.h"
#include "app/content/SpeechScript.h"
#include "tools/media/Espeak.h"
#include "tools/media/OggVorbisWriter.h"
#include "tools/media/SpeechBuild.h"

namespace {

// Mono speech at 22 kHz: quality 0.2 keeps words clear in small files.
constexpr float kOggQuality = 0.2f;

int usage(std::string_view message) {
    if (!message.empty()) std::fprintf(stderr, "make_speech: %.*s\n", static_cast<int>(message.size()), message.data());
    std::fputs("usage: make_speech <data-folder> [--jobs N]\n", stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string_view> args(argv + 1, argv + argc);
    std::string folder;
    unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--jobs") {
            if (i + 1 >= args.size()) return usage("--jobs needs a number");
            const int n = std::atoi(std::string(args[++i]).c_str());
            if (n < 1) return usage("--jobs needs a number of 1 or more");
            jobs = static_cast<unsigned>(n);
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
    const SpeechScript script = CollectSpeech(set);
    for (const SpeechNote& note : script.notes) std::printf("note: %s\n", note.text().c_str());

    const media_tools::SpeechVoice voice;
    if (!script.lines.empty() && !media_tools::speechProgramFound(voice)) {
        std::fprintf(stderr, "make_speech: %s cannot be run; install Debian's espeak-ng\n", voice.program.c_str());
        return 1;
    }
    media_tools::SpeechBuildOptions options;
    options.jobs = jobs;
    options.settingsKey = "espeak-ng s" + std::to_string(voice.wordsPerMinute) + " g" + std::to_string(voice.wordGap) +
                          " q" + std::to_string(kOggQuality);
    const auto result = media_tools::buildSpeech(
        script.lines, folder, options, [&](const SpeechLine& line, std::string& error) -> std::optional<std::string> {
            auto pcm = media_tools::speak(voice, line.voice, line.text, error);
            if (!pcm) return std::nullopt;
            std::string ogg = media_tools::encodeOggVorbis({pcm->sampleRate, pcm->channels, pcm->samples}, kOggQuality);
            if (ogg.empty()) error = "the Vorbis encoder refused the sound";
            return ogg;
        });
    for (const std::string& e : result.errors) std::fprintf(stderr, "make_speech: %s\n", e.c_str());
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("speech: %zu clips (%zu made, %zu removed), %.1f MiB, %.2f s with %u jobs\n", result.clips, result.made,
                result.removed, double(result.bytes) / (1024.0 * 1024.0), seconds, jobs);
    return result.errors.empty() ? 0 : 1;
}
