/*
 * Turns the JSON voice list into a table of variants for each chapter and picks the voice name of
 * a line from it. Defaults are resolved while parsing, so the lookup for a line needs one search
 * of the chapters and no merging.
 */
#include "tools/media/SpeechVoices.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace media_tools {

namespace {

using Speakers = std::array<std::string, 4>;

// Overwrites only the speakers that `value` names and leaves the other entries as they came in. A
// failure can leave earlier speakers already written; parse then gives up the whole list, so the
// half-filled table is never used.
bool readSpeakers(const nlohmann::json& value, Speakers& speakers, std::string& error) {
    static constexpr std::pair<const char*, SpeechSpeaker> kNames[] = {{"study", SpeechSpeaker::Study},
                                                                       {"partner", SpeechSpeaker::Partner},
                                                                       {"learner", SpeechSpeaker::Learner},
                                                                       {"culture", SpeechSpeaker::Culture}};
    if (!value.is_object()) {
        error = "a speaker list is not an object";
        return false;
    }
    for (const auto& [name, speaker] : kNames) {
        if (!value.contains(name)) continue;
        const auto& v = value[name];
        // Only a variant name: it becomes part of espeak-ng's -v argument.
        const bool ok = v.is_string() && v.get_ref<const std::string&>().size() <= 16 &&
                        std::all_of(v.get_ref<const std::string&>().begin(), v.get_ref<const std::string&>().end(),
                                    [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); });
        // An empty string passes as well, since all_of holds for no characters. A chapter can use
        // that to put a speaker back to the plain language voice.
        if (!ok) {
            error = std::string("the voice of \"") + name + "\" is not a variant name such as \"m3\"";
            return false;
        }
        speakers[static_cast<std::size_t>(speaker)] = v.get<std::string>();
    }
    return true;
}

}  // namespace

std::optional<VoiceChoice> VoiceChoice::parse(const std::string& text, std::string& error) {
    // With exceptions turned off, broken text gives a discarded value. That is not an object
    // either, so the next test covers both cases.
    const auto doc = nlohmann::json::parse(text, nullptr, false);
    if (!doc.is_object() || !doc.contains("default")) {
        error = "not a voice list (an object with \"default\" and \"chapters\")";
        return std::nullopt;
    }
    VoiceChoice choice;
    if (!readSpeakers(doc["default"], choice.default_, error)) return std::nullopt;
    if (doc.contains("chapters")) {
        if (!doc["chapters"].is_object()) {
            error = "\"chapters\" is not an object";
            return std::nullopt;
        }
        for (const auto& [chapter, speakers] : doc["chapters"].items()) {
            // Starting from a copy gives inheritance: with a default partner "m3" and a chapter
            // that names only the learner as "f2", the chapter's table holds both.
            Speakers s = choice.default_;
            if (!readSpeakers(speakers, s, error)) {
                error = chapter + ": " + error;
                return std::nullopt;
            }
            choice.chapters_[chapter] = s;
        }
    }
    return choice;
}

std::string VoiceChoice::voiceOf(const SpeechLine& line) const {
    const auto it = chapters_.find(line.chapter);
    const Speakers& s = it == chapters_.end() ? default_ : it->second;
    const std::string& variant = s[static_cast<std::size_t>(line.speaker)];
    return variant.empty() ? line.voice : line.voice + "+" + variant;
}

}  // namespace media_tools
