// What a review card shows, from the course tables in the learner's language: the prompt, the
// answer revealed after it, a note (an example or the quiz's explanation) and, for a listening
// card, the clip played first. Korean answers can be typed.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "app/content/Enums.h"
#include "app/content/LanguageTables.h"

namespace engine {
class Engine;
}

namespace review {

struct DeckContent {
    WordTables words;
    GrammarTables grammar;
    ExerciseTables exercise;
};

/// The tables the faces read, for the learner's language (every chapter's rows of the tables the
/// study screens read once a run).
DeckContent loadDeckContent(engine::Engine& engine, LANGCODE lang);
/// The same read from a content folder, outside a running app.
DeckContent loadDeckContent(const std::filesystem::path& dataFolder, LANGCODE lang);

struct CardFace {
    std::string prompt;
    std::string hint;  // a line under the prompt (the grammar form to use, the quiz's instruction)
    std::string answer;
    std::string note;
    std::string sound;    // a clip under the data folder, played first; empty for none
    std::string picture;  // a picture under the data folder (a quiz item's picture explanation)
    bool typed = false;   // the answer is Korean: a typed answer is compared syllable by syllable
};

/// Empty when the card's entry is no longer in the tables (logged by the caller).
std::optional<CardFace> faceOf(const std::string& cardId, const DeckContent& content, LANGCODE lang);

}  // namespace review
