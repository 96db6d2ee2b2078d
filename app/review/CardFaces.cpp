/*
 * Turns a card id into the texts and media paths a review card shows. faceOf splits the id with
 * parseId, hands it to the builder for its kind, and cleans the note of whatever face comes back.
 * Each builder searches the table for the learner's language and turns to the fallback table only
 * when that gave no face. Nothing is cached between calls, so each call scans the rows again.
 */
#include "app/review/CardFaces.h"

#include <charconv>
#include <string_view>
#include <vector>

#include "app/content/TableLanguage.h"
#include "app/review/DeckCards.h"
#include "app/state/StudyTables.h"

namespace review {

namespace {

struct ParsedId {
    std::string kind;
    int category = 0;
    int chapter = 0;
    std::string rest;
};

// Only the first three colons split the id, so the rest may contain more: "quiz:1:3:A:2" gives
// kind "quiz", category 1, chapter 3 and rest "A:2". An id with fewer colons, or with an empty or
// overflowing number, yields nothing.
std::optional<ParsedId> parseId(std::string_view id) {
    std::vector<std::string_view> parts;
    std::size_t at = 0;
    for (int i = 0; i < 3; ++i) {
        const auto colon = id.find(':', at);
        if (colon == std::string_view::npos) return std::nullopt;
        parts.push_back(id.substr(at, colon - at));
        at = colon + 1;
    }
    ParsedId parsed;
    parsed.kind = std::string(parts[0]);
    const auto number = [](std::string_view text, int& value) {
        return std::from_chars(text.data(), text.data() + text.size(), value).ec == std::errc();
    };
    if (!number(parts[1], parsed.category) || !number(parts[2], parsed.chapter)) return std::nullopt;
    parsed.rest = std::string(id.substr(at));
    return parsed;
}

// "{" and "}" mark bold passages in the quiz tables; the card shows them bold too.
std::string bold(std::string text) {
    std::string out;
    for (const char c : text) {
        if (c == '{')
            out += "<b>";
        else if (c == '}')
            out += "</b>";
        else
            out += c;
    }
    return out;
}

// Two lines, or the one that is not empty.
std::string lines(const std::string& first, const std::string& second) {
    if (first.empty()) return second;
    if (second.empty()) return first;
    std::string out = first;
    out += '\n';
    out += second;
    return out;
}

// Stops at the first row for which `f` returns true, so the earliest match wins. A table that
// isn't there counts as having no rows.
template <class Rows, class F>
void eachRow(const Rows& rows, F&& f) {
    if (!rows) return;
    for (const auto& row : *rows)
        if (f(row)) return;
}

// Both directions find the same row by category, chapter and word, then `back` swaps prompt and
// answer. Only the reversed card is typed, since its answer is the word itself.
std::optional<CardFace> wordFace(const ParsedId& id, const DeckContent& content, LANGCODE lang, bool back) {
    std::optional<CardFace> face;
    const auto find = [&](const auto& rows) {
        eachRow(rows, [&](const auto& r) {
            if (r.category != id.category || r.chapter != id.chapter || r.word != id.rest) return false;
            // Korean learners, and rows without a translation, get the `meaning` column instead.
            const std::string meaning = lang == LANGCODE::KOR || r.tranlation.empty() ? r.meaning : r.tranlation;
            CardFace f;
            f.prompt = back ? meaning : r.word;
            f.answer = back ? r.word : meaning;
            // Without an example the note stays empty, even if the row has a translation of one.
            f.note =
                r.ex1.empty() ? std::string() : lines(r.ex1, lang == LANGCODE::KOR ? std::string() : r.translationex1);
            f.typed = back;
            face = f;
            return true;
        });
    };
    content.words.visit(wordTableFor(lang), find);
    if (!face) content.words.visit(kWordFallback, find);
    return face;
}

// Asks for the marked part of the example sentence, with the grammar form as the hint.
std::optional<CardFace> grammarFace(const ParsedId& id, const DeckContent& content, LANGCODE lang) {
    std::optional<CardFace> face;
    const auto find = [&](const auto& rows) {
        eachRow(rows, [&](const auto& r) {
            if (r.category != id.category || r.chapter != id.chapter || r.word != id.rest) return false;
            const auto blanked = blankMarkedForm(r.ex1);
            // A row without a usable mark is passed over, so a later row with the same key, or the
            // fallback table, can still supply the card.
            if (!blanked) return false;
            CardFace f;
            f.prompt = blanked->prompt;
            f.hint = r.word;
            f.answer = blanked->answer;
            f.note = lines(r.ex1, lang == LANGCODE::KOR ? std::string() : r.meaningex1);
            f.typed = true;
            face = f;
            return true;
        });
    };
    content.grammar.visit(wordTableFor(lang), find);
    if (!face) content.grammar.visit(kWordFallback, find);
    return face;
}

// The rest of a quiz id is a type and a position counted from 1 among the rows of that type,
// category and chapter. Row order in the table is thus part of a card's identity: inserting a
// matching row earlier shifts the ids after it to other questions.
std::optional<CardFace> quizFace(const ParsedId& id, const DeckContent& content, LANGCODE lang) {
    const auto colon = id.rest.find(':');
    if (colon == std::string::npos) return std::nullopt;
    const std::string type = id.rest.substr(0, colon);
    int place = 0;
    const std::string_view number = std::string_view(id.rest).substr(colon + 1);
    if (std::from_chars(number.data(), number.data() + number.size(), place).ec != std::errc() || place < 1)
        return std::nullopt;
    std::optional<CardFace> face;
    const auto find = [&](const auto& rows) {
        // Counting starts afresh for each search, so the fallback table is also counted from 1.
        int seen = 0;
        eachRow(rows, [&](const auto& r) {
            // The increment must stay last: short-circuiting keeps rows of other types or chapters
            // from being counted. With place 2, the first match raises `seen` to 1 and is skipped,
            // and the second is taken.
            if (r.quiztype != type || r.category != id.category || r.chapter != id.chapter || ++seen != place)
                return false;
            CardFace f;
            f.hint = r.description;
            // The explanation is shown only for text and image items; for other kinds the prompt
            // is the question alone.
            f.prompt = r.explaintype == "TEXT" || r.explaintype == "IMAGE" ? bold(r.explain) : std::string();
            f.prompt = lines(f.prompt, bold(r.question));
            if (r.explaintype == "SOUND" && !r.filename.empty()) f.sound = "Sounds/Quiz/" + r.filename;
            // For category 2, chapter 5 and file "a.png" the path ends in "2_5_a.png".
            if (r.explaintype == "IMAGE" && !r.filename.empty())
                f.picture =
                    "Images/Quiz/Ex/" + std::to_string(r.category) + "_" + std::to_string(r.chapter) + "_" + r.filename;
            f.answer = r.answer;
            f.note = r.statement;
            face = f;
            return true;
        });
    };
    content.exercise.visit(exerciseTableFor(lang), find);
    if (!face) content.exercise.visit(kExerciseFallback, find);
    return face;
}

}  // namespace

DeckContent loadDeckContent(const std::filesystem::path& dataFolder, LANGCODE lang) {
    return DeckContent{LoadWordTables(dataFolder, lang), LoadGrammarTables(dataFolder, lang),
                       LoadExerciseTables(dataFolder, lang)};
}

DeckContent loadDeckContent(engine::Engine& engine, LANGCODE lang) {
    return DeckContent{CourseWordTables(engine, lang), CourseGrammarTables(engine, lang),
                       CourseExerciseTables(engine, lang)};
}

// An unknown kind matches no builder and leaves the face empty, just like an entry that isn't
// found.
std::optional<CardFace> faceOf(const std::string& cardId, const DeckContent& content, LANGCODE lang) {
    const auto id = parseId(cardId);
    if (!id) return std::nullopt;
    std::optional<CardFace> face;
    if (id->kind == "word") face = wordFace(*id, content, lang, false);
    if (id->kind == "word-back") face = wordFace(*id, content, lang, true);
    if (id->kind == "grammar") face = grammarFace(*id, content, lang);
    if (id->kind == "quiz") face = quizFace(*id, content, lang);
    // The examples' brackets are the study screens' colour marks; a card shows plain text.
    if (face) {
        // Only the note is stripped here; a grammar prompt has already lost its brackets in
        // blankMarkedForm.
        std::string note;
        for (const char c : face->note)
            if (c != '[' && c != ']') note += c;
        face->note = note;
    }
    return face;
}

}  // namespace review
