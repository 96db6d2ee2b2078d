/*
 * Loads the respelling list from the content folder and builds the bracketed pronunciation shown
 * for a text. The guide holding the list is registered as an engine service on first use, and
 * later calls get that same object.
 */
#include "app/content/PronunciationGuide.h"

#include <vector>

#include "app/content/SpeechScript.h"
#include "engine/core/FileBytes.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace {

// Far more than a list of words a course respells.
constexpr std::size_t kMaxRespellingsBytes = 1u << 20;

}  // namespace

std::filesystem::path respellingsFile(const std::filesystem::path& dataFolder) {
    return dataFolder / "Tables" / "Pronunciation.txt";
}

PronunciationRespellings LoadRespellings(const std::filesystem::path& dataFolder) {
    const std::filesystem::path file = respellingsFile(dataFolder);
    std::string text;
    const engine::FileRead read = engine::readFileBytes(file, kMaxRespellingsBytes, text);
    if (!read.ok()) {
        // The rules alone still give the common case; only the respelled words come out wrong.
        engine::Log::error("발음 목록을 읽을 수 없어요: " + read.describe(file, kMaxRespellingsBytes));
        return {};
    }
    std::vector<std::string> problems;
    PronunciationRespellings respellings = PronunciationRespellings::parse(text, &problems);
    // Rejected lines are only logged; the entries that did parse stay in use.
    for (const std::string& problem : problems) engine::Log::error(file.string() + ", " + problem);
    return respellings;
}

std::string PronunciationLine(std::string_view text, const PronunciationRespellings& respellings) {
    const std::string spoken = SpokenText(text);
    const std::string said = StandardPronunciation(spoken, respellings);
    // Compared with the spoken form, not with `text`, so a change made by SpokenText alone gives
    // no line. Spoken 합니다 becomes "[함니다]", while a word said as spelt gives an empty string.
    if (said == spoken) return {};
    return "[" + said + "]";
}

const PronunciationGuide& PronunciationGuide::of(engine::Engine& engine) {
    if (const auto* loaded = engine.findService<PronunciationGuide>()) return *loaded;
    // A failed load is registered too, as an empty list, so later calls find it and don't read the
    // file again.
    return engine.addService<PronunciationGuide>(LoadRespellings(engine.resources().dataFolder()));
}
