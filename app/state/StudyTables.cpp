/*
 * Serves the study tables by language, cut to the current chapter or whole, and two indexes that
 * lead from a text to its sound clip. One engine service holds the caches, so calls made with the
 * same engine share them. A request turns the learner's language into a table language, then fills
 * that language and the fallback in the result, reading the folder only for a language whose slot
 * is still empty. The sound indexes are built in one go at their first request and then handed out
 * as they are.
 */
#include "app/state/StudyTables.h"

#include <filesystem>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include "app/content/GrammarSoundData.h"
#include "app/content/TableProblem.h"
#include "app/content/TableReader.h"
#include "app/content/WordSoundData.h"
#include "app/state/ChapterIndex.h"
#include "app/state/GlobalState.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace {

// A TableError is logged and becomes an empty table, which the callers keep like any other, so a
// table that failed is not tried again while the service lives. Other exceptions pass through.
template <class Row>
Rows<Row> readRows(const std::filesystem::path& folder) {
    try {
        TableReader reader;
        return readTable<Row>(reader, folder).dataArray;
    } catch (const TableError& e) {
        engine::Log::error(std::string("콘텐츠 테이블을 읽을 수 없어요: ") + e.what());
        return makeRows<Row>({});
    }
}

// One kind's tables, a language read when first asked for.
template <template <TableLanguage> class RowT>
class KindIndex {
public:
    // Gives the rows of one chapter, or all rows when `chapter` is empty. Only the chosen and the
    // fallback language are set in the result; when both are the same, it is filled once.
    LanguageTables<RowT> tables(const std::filesystem::path& folder, TableLanguage chosen, TableLanguage fallback,
                                const std::optional<std::pair<int, int>>& chapter) {
        LanguageTables<RowT> out;
        fill(out, folder, chosen, chapter);
        if (fallback != chosen) fill(out, folder, fallback, chapter);
        return out;
    }

private:
    template <TableLanguage L>
    void fillOne(LanguageTables<RowT>& out, const std::filesystem::path& folder,
                 const std::optional<std::pair<int, int>>& chapter) {
        // The language's enum value is its position in slots_.
        auto& slot = std::get<static_cast<std::size_t>(L)>(slots_);
        // The folder counts only at the first read; later calls get the kept rows whatever folder
        // they pass. If reading throws, the slot stays empty and the next call reads again.
        if (!slot) slot.emplace(readRows<RowT<L>>(folder));
        out.template set<L>(chapter ? slot->chapter(chapter->first, chapter->second) : slot->all());
    }
    void fill(LanguageTables<RowT>& out, const std::filesystem::path& folder, TableLanguage language,
              const std::optional<std::pair<int, int>>& chapter) {
        // Turns the run-time language into the template argument that fillOne needs. A value
        // without a case leaves the result as it was.
        switch (language) {
            case TableLanguage::KOR: fillOne<TableLanguage::KOR>(out, folder, chapter); break;
            case TableLanguage::USA: fillOne<TableLanguage::USA>(out, folder, chapter); break;
            case TableLanguage::CHN: fillOne<TableLanguage::CHN>(out, folder, chapter); break;
            case TableLanguage::IDN: fillOne<TableLanguage::IDN>(out, folder, chapter); break;
            case TableLanguage::RUS: fillOne<TableLanguage::RUS>(out, folder, chapter); break;
            case TableLanguage::VNM: fillOne<TableLanguage::VNM>(out, folder, chapter); break;
        }
    }

    // The order must follow the values of TableLanguage, because fillOne picks an element by that
    // number. A new language needs an element here and a case in fill.
    std::tuple<
        std::optional<ChapterIndex<RowT<TableLanguage::KOR>>>, std::optional<ChapterIndex<RowT<TableLanguage::USA>>>,
        std::optional<ChapterIndex<RowT<TableLanguage::CHN>>>, std::optional<ChapterIndex<RowT<TableLanguage::IDN>>>,
        std::optional<ChapterIndex<RowT<TableLanguage::RUS>>>, std::optional<ChapterIndex<RowT<TableLanguage::VNM>>>>
        slots_;
};

// The caches of one engine. The sound pointers stay null until their index is first asked for.
class StudyTableService : public engine::Service {
public:
    KindIndex<WordTableRow> words;
    KindIndex<GrammarTableRow> grammar;
    KindIndex<ExerciseTableRow> exercises;
    KindIndex<CulturePeekTableRow> culture;
    std::shared_ptr<const SoundIndex> wordSounds, grammarSounds;
};

// Made on first use, so no start-up step has to register it before a table is requested.
StudyTableService& service(engine::Engine& engine) {
    if (auto* loaded = engine.findService<StudyTableService>()) return *loaded;
    return engine.addService<StudyTableService>();
}

std::filesystem::path folderOf(engine::Engine& engine) { return engine.resources().dataFolder(); }

}  // namespace

// CurrentChapter is asked on each call and only the rows are cached, so a change of chapter shows
// in the next request without a new read.
WordTables ChapterWordTables(engine::Engine& engine, LANGCODE lang) {
    return service(engine).words.tables(folderOf(engine), wordTableFor(lang), kWordFallback, CurrentChapter());
}

GrammarTables ChapterGrammarTables(engine::Engine& engine, LANGCODE lang) {
    return service(engine).grammar.tables(folderOf(engine), wordTableFor(lang), kWordFallback, CurrentChapter());
}

// Exercises and culture pieces choose their language with exerciseTableFor and kExerciseFallback,
// not with the pair used for words and grammar.
ExerciseTables ChapterExerciseTables(engine::Engine& engine, LANGCODE lang) {
    return service(engine).exercises.tables(folderOf(engine), exerciseTableFor(lang), kExerciseFallback,
                                            CurrentChapter());
}

CulturePeekTables ChapterCulturePeekTables(engine::Engine& engine, LANGCODE lang) {
    return service(engine).culture.tables(folderOf(engine), exerciseTableFor(lang), kExerciseFallback,
                                          CurrentChapter());
}

// Walks the UTF-8 text one character at a time and copies what counts for the comparison: "Go, 가!"
// becomes "Go가". Case is kept, so "go" and "Go" have different keys.
std::string SoundIndex::key(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The lead byte tells the length of the character. A stray continuation byte counts as one
        // byte and is then dropped, since it is no ASCII letter or digit.
        std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        // A character cut off at the end is taken as a single byte, which keeps the reads of
        // text[i + 1] and text[i + 2] below inside the text.
        if (i + n > text.size()) n = 1;
        if (n == 1) {
            if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')
                out += static_cast<char>(c);
        } else if (n == 3) {
            // Joins the payload bits of the three bytes: 가 is EA B0 80, which gives 0xA000 + 0xC00
            // + 0 = 0xAC00, the first Hangul syllable.
            const char32_t cp = ((c & 0x0F) << 12) | ((static_cast<unsigned char>(text[i + 1]) & 0x3F) << 6) |
                                (static_cast<unsigned char>(text[i + 2]) & 0x3F);
            // Whole syllables only: a single letter such as ㄱ (U+3131) lies outside the range and
            // is dropped.
            if (cp >= 0xAC00 && cp <= 0xD7A3) out.append(text.substr(i, 3));
        }
        i += n;
    }
    return out;
}

// The pointer leads into the index, so the caller must keep the index alive while using it.
const std::string* SoundIndex::find(Part part, std::string_view text) const {
    const auto& clips = parts_[part];
    const auto found = clips.find(key(text));
    return found == clips.end() ? nullptr : &found->second;
}

void SoundIndex::add(Part part, std::string_view text, std::string clip) {
    parts_[part].insert_or_assign(key(text), std::move(clip));
}

// Without a chapter the same cached tables give all their rows, so a language already read for a
// chapter is not read again here.
WordTables CourseWordTables(engine::Engine& engine, LANGCODE lang) {
    return service(engine).words.tables(folderOf(engine), wordTableFor(lang), kWordFallback, std::nullopt);
}

GrammarTables CourseGrammarTables(engine::Engine& engine, LANGCODE lang) {
    return service(engine).grammar.tables(folderOf(engine), wordTableFor(lang), kWordFallback, std::nullopt);
}

ExerciseTables CourseExerciseTables(engine::Engine& engine, LANGCODE lang) {
    return service(engine).exercises.tables(folderOf(engine), exerciseTableFor(lang), kExerciseFallback, std::nullopt);
}

std::shared_ptr<const SoundIndex> WordSoundIndex(engine::Engine& engine) {
    auto& tables = service(engine);
    if (!tables.wordSounds) {
        // Filled through a local pointer and stored only when complete, so an exception on the way
        // leaves wordSounds null and the next call starts over.
        auto index = std::make_shared<SoundIndex>();
        const auto rows = readRows<WordSoundData>(folderOf(engine));
        for (const WordSoundData& row : *rows) {
            index->add(SoundIndex::Headword, row.word, row.sound);
            index->add(SoundIndex::Example1, row.ex1, row.ex1sound);
            index->add(SoundIndex::Example2, row.ex2, row.ex2sound);
        }
        tables.wordSounds = std::move(index);
    }
    return tables.wordSounds;
}

// Built like the word index, but its rows have no headword, so looking up Headword here finds
// nothing.
std::shared_ptr<const SoundIndex> GrammarSoundIndex(engine::Engine& engine) {
    auto& tables = service(engine);
    if (!tables.grammarSounds) {
        auto index = std::make_shared<SoundIndex>();
        const auto rows = readRows<GrammarSoundData>(folderOf(engine));
        for (const GrammarSoundData& row : *rows) {
            index->add(SoundIndex::Example1, row.ex1, row.ex1sound);
            index->add(SoundIndex::Example2, row.ex2, row.ex2sound);
        }
        tables.grammarSounds = std::move(index);
    }
    return tables.grammarSounds;
}
