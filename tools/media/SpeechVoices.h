// The voice of each speaker of the course: an espeak-ng variant ("m3", "f2") per speaker and
// chapter, with a default for clips of no chapter and for chapters the list does not name. The
// list is written from the course sources (scripts/course/build_tables.py, voices.json).
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>

#include "app/content/SpeechScript.h"

namespace media_tools {

class VoiceChoice {
public:
    // The JSON list {"default": {"partner": "m3", ...}, "chapters": {"1_1": {...}}}; speakers are
    // "study", "partner", "learner", "culture". Nothing, with the reason, when the text is not
    // such a list or a voice is not a plain variant name.
    static std::optional<VoiceChoice> parse(const std::string& text, std::string& error);

    // The line's language voice with its speaker's variant: "ko+m3" for a Korean partner line
    // whose chapter gives the partner m3; the language voice alone where the variant is empty.
    std::string voiceOf(const SpeechLine& line) const;

private:
    using Speakers = std::array<std::string, 4>;  // by SpeechSpeaker

    Speakers default_{};
    std::map<std::string, Speakers, std::less<>> chapters_;
};

}  // namespace media_tools
