/*
 * Turns the rows of a content set into the list of clips to speak. CollectSpeech walks the tables
 * in a fixed order and hands each named clip to one Collector, which cleans the text with
 * SpokenText, picks a voice with VoiceFor and, for the Korean voice, rewrites signs with
 * KoreanReading. The Collector keeps one line per path and the first text wins, so the order of
 * the tables decides what a shared clip says. Clips without text and clashing texts become notes
 * and do not stop the run.
 */
#include "app/content/SpeechScript.h"

#include <map>

#include "app/content/ResourcePaths.h"
#include "engine/text/Utf8.h"

namespace {

constexpr std::string_view kNameMarker = "[NAME]";
constexpr std::string_view kAnswerStar = "\xE2\x98\x85";  // U+2605

// Covers whole syllables, the conjoining letters and the compatibility letters, so a text with
// only a single letter such as "ㅋ" also counts as Korean.
bool isHangul(char32_t c) {
    return (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F);
}

std::string_view languageVoice(TableLanguage language) {
    switch (language) {
        case TableLanguage::KOR: return "ko";
        case TableLanguage::USA: return "en-us";
        case TableLanguage::CHN: return "cmn";
        case TableLanguage::IDN: return "id";
        case TableLanguage::RUS: return "ru";
        case TableLanguage::VNM: return "vi";
    }
    // Reached only by a value outside the enumeration.
    return "ko";
}

class Collector {
public:
    // `quietClash`: another language's table naming a clip the Korean table already gave its
    // text; its own text is a translation, not a clash.
    void add(std::string path, std::string_view text, TableLanguage language, SpeechSource source,
             bool quietClash = false, SpeechSpeaker speaker = SpeechSpeaker::Study, std::string chapter = {}) {
        std::string spoken = SpokenText(text);
        // The path is not registered here, so a later row that has a text can still supply this
        // clip.
        if (spoken.empty()) {
            script_.notes.push_back({std::move(source), "names \"" + path + "\" but has no text to say"});
            return;
        }
        if (auto it = byPath_.find(path); it != byPath_.end()) {
            const SpeechLine& first = script_.lines[it->second];
            // The stored text has already been through KoreanReading, so the new one must be too:
            // the same "50% 할인" would otherwise differ from the stored "50퍼센트 할인" and be noted as
            // a clash.
            if (first.text != KoreanReadingIfKorean(spoken, language) && !quietClash)
                script_.notes.push_back({std::move(source), "\"" + path + "\" is already spoken as \"" + first.text +
                                                                "\" (" + first.source + "); this text is not used"});
            return;
        }
        // The size before the push is the index of the line added below. An index stays valid when
        // the vector grows, where a pointer would not.
        byPath_.emplace(path, script_.lines.size());
        // The voice is chosen before "%" is written out, because the Korean word would turn any
        // text into a Korean one: "100%" in an English table must keep its "%" and the English
        // voice.
        std::string voice = VoiceFor(spoken, language);
        if (voice == "ko") spoken = KoreanReading(spoken);
        script_.lines.push_back(
            {std::move(path), std::move(spoken), std::move(voice), source.text(), speaker, std::move(chapter)});
    }

    // Moves the script out, so this must be the last call; the indexes in byPath_ no longer match
    // anything afterwards.
    SpeechScript take() { return std::move(script_); }

    static std::string KoreanReadingIfKorean(const std::string& spoken, TableLanguage language) {
        return VoiceFor(spoken, language) == "ko" ? KoreanReading(spoken) : spoken;
    }

private:
    SpeechScript script_;
    std::map<std::string, std::size_t> byPath_;
};

// Takes a 0-based index and stores the row counted from 1.
SpeechSource where(std::string_view table, std::size_t index, std::string_view column) {
    return {std::string(table), index + 1, std::string(column)};
}

std::string chapterKey(int category, int chapter) { return std::to_string(category) + "_" + std::to_string(chapter); }

}  // namespace

std::string SpeechSource::text() const { return table + " row " + std::to_string(row) + ", column " + column; }

std::string SpeechNote::text() const { return source.text() + ": " + message; }

// Copies the text byte by byte while dropping markup, then tidies the punctuation in a second
// pass. All single-byte tests are for ASCII characters, which never occur inside a multi-byte
// UTF-8 character, so Korean text passes through whole.
std::string SpokenText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    bool pendingSpace = false;
    // A space is only remembered when read and written before the next piece. Runs of blanks thus
    // collapse to one, and none appears at the start or the end.
    auto put = [&](std::string_view piece) {
        if (pendingSpace && !out.empty()) out.push_back(' ');
        pendingSpace = false;
        out.append(piece);
    };
    std::size_t i = 0;
    while (i < text.size()) {
        const std::string_view rest = text.substr(i);
        // Must come before the bracket test below, which would drop only "[" and "]" and leave
        // "NAME" to be spoken.
        if (rest.starts_with(kNameMarker)) {
            i += kNameMarker.size();
            // "[NAME] 씨" / "[NAME]님": the title belongs to the name that is not said.
            std::size_t j = i;
            while (j < text.size() && text[j] == ' ') ++j;
            for (std::string_view title : {std::string_view("씨"), std::string_view("님")}) {
                if (text.substr(j).starts_with(title)) {
                    i = j + title.size();
                    break;
                }
            }
            continue;
        }
        if (rest.starts_with(kAnswerStar)) {
            i += kAnswerStar.size();
            // In "A ★ B" the pending space lands before the comma, giving "A , B"; the last loop
            // turns that into "A, B".
            put(",");
            pendingSpace = true;
            continue;
        }
        const char c = text[i];
        if (c == '<') {
            // A rich-text tag such as <b> or <color=#2A96FF>; a lone "<" stays.
            if (const std::size_t close = text.find('>', i); close != std::string_view::npos) {
                i = close + 1;
                continue;
            }
        }
        if (c == '[' || c == ']' || c == '{' || c == '}') {
            ++i;
            continue;
        }
        // Pushed straight to `out`, not through put, so a blank before the line break does not end
        // up in front of the comma. A second line break finds that comma and adds none.
        if (c == '\n' && !out.empty() && std::string_view(".!?,").find(out.back()) == std::string_view::npos) {
            // A line break is a short pause even where the line has no punctuation.
            out.push_back(',');
        }
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            pendingSpace = true;
            ++i;
            continue;
        }
        put(std::string_view(&text[i], 1));
        ++i;
    }
    // Punctuation left hanging where a name was dropped ("[NAME] 씨, ..." or "..., [NAME]님!").
    while (!out.empty() && (out.front() == ',' || out.front() == ' ')) out.erase(out.begin());
    // Closes the gap before each mark. "안녕하세요, [NAME]님!" arrives as "안녕하세요, !"; at the "!" start
    // steps back over the space and then the comma, and erasing both leaves "안녕하세요!".
    for (std::size_t at = 0; (at = out.find_first_of(",.!?", at)) != std::string::npos; ++at) {
        std::size_t start = at;
        while (start > 0 && out[start - 1] == ' ') --start;
        if (out[at] != ',' && start > 0 && out[start - 1] == ',') --start;  // ", !" -> "!"
        if (start < at) {
            out.erase(start, at - start);
            // The mark has moved down to `start`, so the search has to go on from there or it
            // would skip characters.
            at = start;
        }
    }
    return out;
}

std::string KoreanReading(std::string_view text) {
    // The Korean voice reads "%" in English; a Korean says 퍼센트.
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '%')
            out += "퍼센트";
        else
            out.push_back(c);
    }
    return out;
}

std::string VoiceFor(std::string_view text, TableLanguage tableLanguage) {
    // The loop has no step of its own and ends only because decodeUtf8 advances `pos`. One Hangul
    // character is enough, so a Korean remark in another language's table still gets the Korean
    // voice.
    for (std::size_t pos = 0; pos < text.size();)
        if (isHangul(engine::text::decodeUtf8(text, pos))) return "ko";
    return std::string(languageVoice(tableLanguage));
}

SpeechScript CollectSpeech(const ContentSet& set) {
    Collector collect;
    constexpr TableLanguage kKorean = TableLanguage::KOR;

    const auto& words = *set.wordSounds.dataArray;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const WordSoundData& r = words[i];
        if (!r.sound.empty())
            collect.add(resource_paths::wordSound(r.sound), r.word, kKorean, where("WordSound", i, "sound"));
        if (!r.ex1sound.empty())
            collect.add(resource_paths::wordSound(r.ex1sound), r.ex1, kKorean, where("WordSound", i, "ex1sound"));
        if (!r.ex2sound.empty())
            collect.add(resource_paths::wordSound(r.ex2sound), r.ex2, kKorean, where("WordSound", i, "ex2sound"));
    }

    const auto& grammar = *set.grammarSounds.dataArray;
    for (std::size_t i = 0; i < grammar.size(); ++i) {
        const GrammarSoundData& r = grammar[i];
        if (!r.ex1sound.empty())
            collect.add(resource_paths::grammarSound(r.ex1sound), r.ex1, kKorean, where("GrammarSound", i, "ex1sound"));
        if (!r.ex2sound.empty())
            collect.add(resource_paths::grammarSound(r.ex2sound), r.ex2, kKorean, where("GrammarSound", i, "ex2sound"));
    }

    const auto& lines = *set.scenario.dataArray;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const ScenarioData& r = lines[i];
        if (r.sound.empty()) continue;
        // The partner's text goes first: a row with both texts speaks only `npc`, and `player` is
        // said only when `npc` is empty. The speaker is chosen by the same test so that voice and
        // text agree.
        collect.add(resource_paths::scenarioSound(r.category, r.chapter, r.sound), r.npc.empty() ? r.player : r.npc,
                    kKorean, where("Scenario", i, "sound"), false,
                    r.npc.empty() ? SpeechSpeaker::Learner : SpeechSpeaker::Partner, chapterKey(r.category, r.chapter));
    }

    // A sound explanation says the row's remark (never shown on screen); the clip is shared by
    // every language's table, so the Korean table (first) decides it.
    set.exercises.forEach([&](const auto& rows) {
        // A language without this table is skipped.
        if (!rows) return;
        using Row = typename std::decay_t<decltype(*rows)>::value_type;
        // The lambda is compiled for each row type, so the table name and language come from the
        // type of the rows.
        const std::string table = RowSchema<Row>::table();
        for (std::size_t i = 0; i < rows->size(); ++i) {
            const Row& r = (*rows)[i];
            if (r.explaintype != "SOUND" || r.filename.empty()) continue;
            // The path carries no chapter, so Korean rows of two chapters with the same filename
            // share one clip, and a different remark in the second is noted.
            collect.add(resource_paths::quizSound(r.filename), r.remark, Row::language, where(table, i, "filename"),
                        Row::language != TableLanguage::KOR, SpeechSpeaker::Study, chapterKey(r.category, r.chapter));
        }
    });

    // A culture recording tells what follows the answer.
    set.culturePeeks.forEach([&](const auto& rows) {
        if (!rows) return;
        using Row = typename std::decay_t<decltype(*rows)>::value_type;
        const std::string table = RowSchema<Row>::table();
        for (std::size_t i = 0; i < rows->size(); ++i) {
            const Row& r = (*rows)[i];
            if (r.soundname.empty()) continue;
            collect.add(resource_paths::cultureSound(r.soundname), r.nextdescription, Row::language,
                        where(table, i, "soundname"), Row::language != TableLanguage::KOR, SpeechSpeaker::Culture,
                        chapterKey(r.category, r.chapter));
        }
    });

    return collect.take();
}
