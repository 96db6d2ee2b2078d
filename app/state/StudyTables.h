// The per-language study tables of the content folder (words, grammar, quizzes, culture pieces)
// and the two sound tables, each read and parsed once per run, on first use, and kept indexed by
// category and chapter: a study screen takes its chapter's rows without reading or walking the
// whole table, so opening one costs the same however many chapters the course holds.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "app/content/LanguageTables.h"

namespace engine {
class Engine;
}

// The tables a learner of `lang` needs (own language and fallback), holding only the rows of the
// current progress's category and chapter; all their rows without a current chapter.
WordTables ChapterWordTables(engine::Engine& engine, LANGCODE lang);
GrammarTables ChapterGrammarTables(engine::Engine& engine, LANGCODE lang);
ExerciseTables ChapterExerciseTables(engine::Engine& engine, LANGCODE lang);
CulturePeekTables ChapterCulturePeekTables(engine::Engine& engine, LANGCODE lang);

// Every chapter's rows of the same tables, for what spans the course (the search, the review deck).
WordTables CourseWordTables(engine::Engine& engine, LANGCODE lang);
GrammarTables CourseGrammarTables(engine::Engine& engine, LANGCODE lang);
ExerciseTables CourseExerciseTables(engine::Engine& engine, LANGCODE lang);

// A sound table looked up by text: the clip of a headword and of each example, found by the text
// with everything but letters, digits and Hangul dropped (the last row wins, as in the table).
class SoundIndex {
public:
    enum Part { Headword, Example1, Example2 };
    // The clip for `text` in `part`; null when no row has it.
    const std::string* find(Part part, std::string_view text) const;
    void add(Part part, std::string_view text, std::string clip);
    // The text as the lookup compares it.
    static std::string key(std::string_view text);

private:
    std::unordered_map<std::string, std::string> parts_[3];
};

// The WordSound and GrammarSound tables so indexed; empty when unreadable (logged once).
std::shared_ptr<const SoundIndex> WordSoundIndex(engine::Engine& engine);
std::shared_ptr<const SoundIndex> GrammarSoundIndex(engine::Engine& engine);
