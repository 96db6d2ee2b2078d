// Speech through the espeak-ng program (Debian package espeak-ng). Each call runs one espeak-ng
// process, so calls from several threads run side by side. The text goes through a temporary
// file and the arguments are passed without a shell, so no table text can become an option or a
// command.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace media_tools {

struct SpeechVoice {
    std::string program = "espeak-ng";
    int wordsPerMinute = 140;  // a little slower than espeak's 175: the listeners are learners
    int wordGap = 2;           // extra pause between words, in units of 10 ms
};

struct SpokenPcm {
    int sampleRate = 0;
    int channels = 0;
    std::vector<std::int16_t> samples;
};

// Says `text` in `voice` ("ko", "en-us", ...). Nothing, with the reason in `error`, when the
// program is missing, fails or gives no sound.
std::optional<SpokenPcm> speak(const SpeechVoice& settings, const std::string& voice, const std::string& text,
                               std::string& error);

// The phonemes espeak-ng would say for `text` in `voice` (its -x notation, "h'amnid,a"), without
// speaking; nothing, with the reason, when the program is missing or fails.
std::optional<std::string> phonemes(const SpeechVoice& settings, const std::string& voice, const std::string& text,
                                    std::string& error);

// Whether the program can be run at all (for a clear message before a long build).
bool speechProgramFound(const SpeechVoice& settings);

}  // namespace media_tools
