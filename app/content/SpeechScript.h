// What the build speaks: one line per sound clip that a table names and a screen loads, with the
// text to say, the voice to say it in and the row it came from. The clips are the words and
// their two examples (WordSound), the grammar examples (GrammarSound), every dialogue line
// (Scenario), the quiz questions with a sound explanation (Exercise_ tables, the row's remark)
// and the culture pieces (CulturePeek_ tables, the follow-up text). The grammar table's own
// `sound` is a label the app never loads.
//
// A clip named twice with different texts keeps its first text (tables in the order above, the
// per-language tables Korean first) and the clash is reported, except where another language's
// table names a quiz or culture clip of the Korean table: that is its translation.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/content/ContentSet.h"
#include "app/content/TableLanguage.h"

// Where a clip is named: table, row counted from 1, column.
struct SpeechSource {
    std::string table;
    std::size_t row = 0;
    std::string column;
    std::string text() const;  // "Scenario row 12, column sound"
};

// A named clip that cannot be spoken as named: a second, different text for a clip already
// spoken, or no text at all.
struct SpeechNote {
    SpeechSource source;
    std::string message;
    std::string text() const;  // source, then message
};

// Who says a clip, so that each speaker of a chapter can have a voice of their own.
enum class SpeechSpeaker {
    Study,    // words, examples, grammar examples, quiz sound explanations
    Partner,  // the dialogue's non-player character
    Learner,  // the learner's own lines in the dialogue
    Culture,  // a culture piece
};

struct SpeechLine {
    std::string path;    // resource path without extension ("Sounds/Word/w_1_1_01")
    std::string text;    // what is said, already cleaned of markup
    std::string voice;   // espeak-ng voice name ("ko", "en-us", ...)
    std::string source;  // "Scenario row 12, column sound", for reports
    SpeechSpeaker speaker = SpeechSpeaker::Study;
    std::string chapter;  // "{category}_{chapter}" where the row says it ("1_1"), else empty
};

struct SpeechScript {
    std::vector<SpeechLine> lines;  // one per distinct path, in table order
    std::vector<SpeechNote> notes;
};

SpeechScript CollectSpeech(const ContentSet& set);

// The table text as it is read aloud: "[NAME]" (the learner's name, unknown at build time) is
// dropped together with a title right after it, highlight and bold marks ([ ] { }) and rich-text
// tags are removed, answer stars and line breaks become pauses, and spaces are collapsed.
std::string SpokenText(std::string_view text);

// A Korean line as the Korean voice must be given it: signs it would read in English ("%")
// written out in Korean.
std::string KoreanReading(std::string_view text);

// "ko" for a text with Hangul in it; otherwise the voice of the table's language.
std::string VoiceFor(std::string_view text, TableLanguage tableLanguage);
