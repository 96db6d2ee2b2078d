// content_tool: brings spreadsheet exports into the content folder and checks a content set.
//
//   content_tool import <csv-folder> <data-folder> [--sheet <name>]
//   content_tool check <data-folder> [--resources=off|warn|error]
//   content_tool spell <data-folder> [--allow FILE] [--dictionary PATH] [--strict]
//   content_tool pronounce [--respellings FILE]
//   content_tool clips <data-folder>
//
// `spell` reports the Korean words of all tables that the hunspell Korean dictionary does not
// know and the allow-list (default: tools/spelling/ko-allow.txt of the source tree) does not
// name, each once with how often and where it first occurs. It is a report: exit code 0 unless
// --strict is given and words were found.
//
// `pronounce` reads lines of Korean text (UTF-8) on standard input and prints each one's
// standard pronunciation on a line of its own, spaces and anything that is not Hangul kept; the
// respellings (default: scripts/course/pronunciation.txt of the source tree) are the words the
// rules cannot tell, as the speech build uses them.
//
// `clips` checks every spoken clip the speech build made (the ones data/Sounds/.speech-manifest
// lists), decoded as the app plays it: integrated loudness within ±1 LU of the one target, true
// peak at most -1 dBFS, no clipped sample, 150 ± 20 ms of silence before the speech. Each clip
// outside is printed as "clip: fault"; exit code 1 when there is any, or no manifest.
//
// Problems are printed one a line as "file: row N, column C: message", rows counted from 1 in
// the table's dataArray (the CSV data rows, the header not counted). Exit code 0 when clean
// (warnings allowed), 1 when there were problems, 2 on a usage error.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "app/content/ContentCheck.h"
#include "app/content/ContentImport.h"
#include "app/content/KoreanPronunciation.h"
#include "tools/media/KoreanSpelling.h"
#include "tools/media/SpeechClipCheck.h"

namespace {

constexpr int kClean = 0;
constexpr int kProblems = 1;
constexpr int kUsage = 2;

int usage(std::string_view message) {
    if (!message.empty())
        std::fprintf(stderr, "content_tool: %.*s\n", static_cast<int>(message.size()), message.data());
    std::fputs(
        "usage: content_tool import <csv-folder> <data-folder> [--sheet <name>]\n"
        "       content_tool check <data-folder> [--resources=off|warn|error]\n"
        "       content_tool spell <data-folder> [--allow FILE] [--dictionary PATH] [--strict]\n"
        "       content_tool pronounce [--respellings FILE] < text\n"
        "       content_tool clips <data-folder>\n",
        stderr);
    return kUsage;
}

int report(const std::vector<TableProblem>& problems) {
    std::size_t errors = 0, warnings = 0;
    for (const TableProblem& p : problems) {
        std::printf("%s\n", describe(p).c_str());
        (p.severity == ProblemSeverity::Error ? errors : warnings) += 1;
    }
    std::printf("%zu error(s), %zu warning(s)\n", errors, warnings);
    return errors == 0 ? kClean : kProblems;
}

int runImport(const std::vector<std::string_view>& args) {
    ImportOptions options;
    std::vector<std::string_view> folders;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--sheet") {
            if (i + 1 >= args.size()) return usage("--sheet needs a name");
            options.sheetName = std::string(args[++i]);
        } else if (args[i].starts_with("--")) {
            return usage("unknown option " + std::string(args[i]));
        } else {
            folders.push_back(args[i]);
        }
    }
    if (folders.size() != 2) return usage("import needs a CSV folder and a data folder");
    std::vector<TableProblem> problems;
    ProblemSink sink(problems);
    const auto written = ImportCsvFolder(std::string(folders[0]), std::string(folders[1]), sink, options);
    for (const std::string& name : written) std::printf("imported %s\n", name.c_str());
    return report(problems);
}

int runCheck(const std::vector<std::string_view>& args) {
    CheckOptions options;
    std::vector<std::string_view> folders;
    for (std::string_view arg : args) {
        if (arg == "--resources=off")
            options.resources = ResourceCheck::Off;
        else if (arg == "--resources=warn")
            options.resources = ResourceCheck::Warning;
        else if (arg == "--resources=error")
            options.resources = ResourceCheck::Error;
        else if (arg.starts_with("--"))
            return usage("unknown option " + std::string(arg));
        else
            folders.push_back(arg);
    }
    if (folders.size() != 1) return usage("check needs one data folder");
    std::error_code ec;
    if (!std::filesystem::is_directory(std::string(folders[0]), ec))
        return usage(std::string(folders[0]) + " is not a folder");
    return report(CheckContentFolder(std::string(folders[0]), options));
}

int runSpell(const std::vector<std::string_view>& args) {
    std::string allowFile = VK_SPELLING_ALLOW_LIST;
    std::string dictionary = media_tools::kKoreanDictionary;
    bool strict = false;
    std::vector<std::string_view> folders;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--allow" || args[i] == "--dictionary") {
            if (i + 1 >= args.size()) return usage(std::string(args[i]) + " needs a value");
            (args[i] == "--allow" ? allowFile : dictionary) = std::string(args[i + 1]);
            ++i;
        } else if (args[i] == "--strict") {
            strict = true;
        } else if (args[i].starts_with("--")) {
            return usage("unknown option " + std::string(args[i]));
        } else {
            folders.push_back(args[i]);
        }
    }
    if (folders.size() != 1) return usage("spell needs one data folder");
    auto speller = media_tools::KoreanSpeller::open(dictionary);
    if (!speller) {
        std::fprintf(stderr, "content_tool: no hunspell dictionary at %s.aff/.dic (install Debian's hunspell-ko)\n",
                     dictionary.c_str());
        return kUsage;
    }
    std::ifstream allowIn(allowFile);
    if (!allowIn) {
        std::fprintf(stderr, "content_tool: cannot read the allow-list %s\n", allowFile.c_str());
        return kUsage;
    }
    speller->allow(std::string(std::istreambuf_iterator<char>(allowIn), {}));
    const auto report = media_tools::checkSpelling(std::string(folders[0]), *speller);
    for (const std::string& e : report.errors) std::printf("%s\n", e.c_str());
    for (const auto& f : report.unknown) {
        std::string suggestions;
        for (const std::string& s : f.suggestions) suggestions += (suggestions.empty() ? "" : ", ") + s;
        std::printf("%s: \"%s\" (%zu time%s)%s%s\n", f.firstAt.c_str(), f.word.c_str(), f.count,
                    f.count == 1 ? "" : "s", suggestions.empty() ? "" : "; perhaps: ", suggestions.c_str());
    }
    std::printf("spelling: %zu distinct Korean words, %zu unknown (allow-list %s, %zu entries)\n", report.wordsChecked,
                report.unknown.size(), allowFile.c_str(), speller->allowedCount());
    if (!report.errors.empty()) return kProblems;
    return strict && !report.unknown.empty() ? kProblems : kClean;
}

int runPronounce(const std::vector<std::string_view>& args) {
    std::string respellingFile = VK_PRONUNCIATION_RESPELLINGS;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--respellings" && i + 1 < args.size())
            respellingFile = std::string(args[++i]);
        else
            return usage("pronounce takes only --respellings FILE");
    }
    std::ifstream in(respellingFile);
    if (!in) {
        std::fprintf(stderr, "content_tool: cannot read the respellings %s\n", respellingFile.c_str());
        return kUsage;
    }
    std::vector<std::string> problems;
    const auto respellings =
        PronunciationRespellings::parse(std::string(std::istreambuf_iterator<char>(in), {}), &problems);
    for (const std::string& p : problems)
        std::fprintf(stderr, "content_tool: %s: %s\n", respellingFile.c_str(), p.c_str());
    std::string line;
    while (std::getline(std::cin, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::printf("%s\n", StandardPronunciation(line, respellings).c_str());
    }
    return problems.empty() ? kClean : kProblems;
}

int runClips(const std::vector<std::string_view>& args) {
    if (args.size() != 1 || args[0].starts_with("--")) return usage("clips needs one data folder");
    const media_tools::LevelTargets targets;
    const auto report = media_tools::checkSpeechClips(std::string(args[0]), targets);
    if (!report.manifestFound) {
        std::printf("%s: no speech manifest (Sounds/.speech-manifest): build the speech first\n",
                    std::string(args[0]).c_str());
        return kProblems;
    }
    for (const auto& f : report.faults) std::printf("%s: %s\n", f.clip.c_str(), f.message.c_str());
    const double minutes = report.seconds / 60.0;
    std::printf(
        "clips: %zu spoken clips, %.1f min, %.1f KiB per minute; loudness %.1f .. %.1f LUFS (target %.1f ± %.1f), "
        "highest true peak %.2f dBFS; %zu fault(s)\n",
        report.clips, minutes, minutes > 0 ? double(report.bytes) / 1024.0 / minutes : 0.0, report.quietestLufs,
        report.loudestLufs, targets.loudness, targets.loudnessTolerance, report.highestPeak, report.faults.size());
    return report.faults.empty() ? kClean : kProblems;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage({});
    const std::string_view command = argv[1];
    const std::vector<std::string_view> args(argv + 2, argv + argc);
    if (command == "import") return runImport(args);
    if (command == "check") return runCheck(args);
    if (command == "spell") return runSpell(args);
    if (command == "pronounce") return runPronounce(args);
    if (command == "clips") return runClips(args);
    if (command == "--help" || command == "help") {
        usage({});
        return kClean;
    }
    return usage("unknown command " + std::string(command));
}
