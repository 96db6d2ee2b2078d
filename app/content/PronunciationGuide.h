// The pronunciation a study screen shows under a Korean text: "[함니다]" under 합니다, nothing
// under a text said as it is written. The respellings are the course's shipped list
// (Tables/Pronunciation.txt of the content folder), read once per run and shared by the screens.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "app/content/KoreanPronunciation.h"
#include "engine/core/Engine.h"

// The file of respellings inside a content folder.
std::filesystem::path respellingsFile(const std::filesystem::path& dataFolder);

// The respellings of `dataFolder`; none when the file is missing or unreadable (logged), and its
// bad lines skipped (logged, one line each).
PronunciationRespellings LoadRespellings(const std::filesystem::path& dataFolder);

// The bracketed standard pronunciation of `text` as a learner reads it, or empty when it sounds as
// written. Markup is stripped first, as for speech: the learner's name marker, highlight brackets
// and rich-text tags do not count as a difference.
std::string PronunciationLine(std::string_view text, const PronunciationRespellings& respellings);

// The respellings of the engine's content folder, loaded the first time a screen asks.
class PronunciationGuide : public engine::Service {
public:
    static const PronunciationGuide& of(engine::Engine& engine);

    explicit PronunciationGuide(PronunciationRespellings respellings) : respellings_(std::move(respellings)) {}
    std::string line(std::string_view text) const { return PronunciationLine(text, respellings_); }
    const PronunciationRespellings& respellings() const { return respellings_; }

private:
    PronunciationRespellings respellings_;
};
