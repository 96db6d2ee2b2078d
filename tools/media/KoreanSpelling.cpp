/*
 * Looks up the Hangul words of the content tables in hunspell and reports the ones it does not
 * accept. checkSpelling parses the tables in name order, and walk descends through each row and
 * collects distinct words by way of hangulWords. Each word then goes to KoreanSpeller::correct,
 * which asks the dictionary first and the allow-list second. The allow-list has to be filled
 * through allow before the check, since words are judged against what it holds at that moment.
 */
#include "tools/media/KoreanSpelling.h"

#include <algorithm>
#include <fstream>
#include <map>

#include <hunspell/hunspell.hxx>
#include <nlohmann/json.hpp>

#include "engine/text/Utf8.h"

namespace media_tools {

namespace {

// The block of precomposed syllables, 가 to 힣. Single letters such as ㅋ lie outside it and
// therefore end a word.
bool isSyllable(char32_t c) { return c >= 0xAC00 && c <= 0xD7A3; }

// Stems whose inflections stand in for an allowed word's: a noun ending in a consonant, one
// ending in a vowel, and a 하다 verb noun ("확인해요").
constexpr std::string_view kModelStems[] = {"사람", "회사", "확인"};

struct Occurrence {
    std::size_t count = 0;
    std::string firstAt;
    std::size_t order = 0;
};

// Arrays pass the column name on and objects replace it with their own key, so a text nested in an
// object is reported under its innermost key. Numbers, booleans and nulls are passed over.
void walk(const nlohmann::json& value, const std::string& file, std::size_t row, const std::string& column,
          std::map<std::string, Occurrence>& words) {
    if (value.is_string()) {
        for (std::string& word : hangulWords(value.get_ref<const std::string&>())) {
            // try_emplace leaves an existing entry alone, so firstAt and order keep the first
            // sighting while count goes on rising.
            auto [it, fresh] = words.try_emplace(std::move(word));
            if (fresh) {
                // The new entry is already counted in the size, so the first word gets 1, the
                // second 2, and so on.
                it->second.order = words.size();
                it->second.firstAt = file + " row " + std::to_string(row) + ", column " + column;
            }
            ++it->second.count;
        }
    } else if (value.is_array()) {
        for (const auto& item : value) walk(item, file, row, column, words);
    } else if (value.is_object()) {
        for (auto it = value.begin(); it != value.end(); ++it) walk(it.value(), file, row, it.key(), words);
    }
}

}  // namespace

std::unique_ptr<KoreanSpeller> KoreanSpeller::open(const std::filesystem::path& dictionary) {
    const std::string aff = dictionary.string() + ".aff";
    const std::string dic = dictionary.string() + ".dic";
    std::error_code ec;
    if (!std::filesystem::is_regular_file(aff, ec) || !std::filesystem::is_regular_file(dic, ec)) return nullptr;
    // The constructor is private, which rules out make_unique for the speller itself.
    return std::unique_ptr<KoreanSpeller>(new KoreanSpeller(std::make_unique<Hunspell>(aff.c_str(), dic.c_str())));
}

KoreanSpeller::KoreanSpeller(std::unique_ptr<Hunspell> hunspell) : hunspell_(std::move(hunspell)) {}
// Defined here because the header only forward-declares Hunspell, and the unique_ptr needs the
// complete type to delete it.
KoreanSpeller::~KoreanSpeller() = default;

// Adds to what earlier calls allowed; a repeated word is stored once.
void KoreanSpeller::allow(std::string_view text) {
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // The comment is cut before the trimming, so the blanks between a word and its "#" go as
        // well. The trim also takes the "\r" of Windows line ends.
        if (const auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r'))
            line.remove_suffix(1);
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
        if (!line.empty()) allowed_.emplace(line);
    }
}

// Cuts are made byte by byte, but a cut inside a character matches no entry that is whole UTF-8.
// The full word was ruled out above, so the ending is not empty.
bool KoreanSpeller::allowedForm(const std::string& word) {
    if (allowed_.contains(word)) return true;
    // The longest allowed prefix first: "팀장님께서" with "팀장님" allowed leaves "께서".
    for (std::size_t cut = word.size(); cut > 0; --cut) {
        const std::string_view stem(word.data(), cut);
        if (!allowed_.contains(stem)) continue;
        const std::string ending = word.substr(cut);
        // With "팀장님" allowed, "팀장님께서" is tried as "사람께서", "회사께서" and "확인께서"; one accepted form is
        // enough. Several models are needed because Korean particles change with the last sound of
        // the noun.
        for (std::string_view model : kModelStems)
            if (hunspell_->spell(std::string(model) + ending)) return true;
        // A word made of two allowed or known parts ("김민수팀장님") is fine as well.
        if (correct(ending)) return true;
    }
    return false;
}

// Calls allowedForm, which calls back with what is left after an allowed stem. That rest is
// shorter each time, so the recursion ends.
bool KoreanSpeller::correct(const std::string& word) { return hunspell_->spell(word) || allowedForm(word); }

std::vector<std::string> KoreanSpeller::suggest(const std::string& word) {
    std::vector<std::string> all = hunspell_->suggest(word);
    if (all.size() > 3) all.resize(3);
    return all;
}

std::vector<std::string> hangulWords(std::string_view text) {
    std::vector<std::string> words;
    std::string current;
    bool pronunciation = false;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t at = pos;
        const char32_t c = engine::text::decodeUtf8(text, pos);
        // The brackets are not syllables themselves, so they also close the word before them.
        // Until the closing one arrives, syllables take the branch that ends words.
        if (c == U'\uFF3B' || c == U'\uFF3D') pronunciation = c == U'\uFF3B';
        // The highlight marks are drawn as a colour, not as characters: 먹[습니다] is one word.
        if (c == U'[' || c == U']') continue;
        if (isSyllable(c) && !pronunciation) {
            current.append(text.substr(at, pos - at));
        } else if (!current.empty()) {
            words.push_back(std::move(current));
            current.clear();
        }
    }
    if (!current.empty()) words.push_back(std::move(current));
    return words;
}

SpellingReport checkSpelling(const std::filesystem::path& dataFolder, KoreanSpeller& speller) {
    SpellingReport report;
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dataFolder / "Tables", ec))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    if (ec) report.errors.push_back((dataFolder / "Tables").string() + ": " + ec.message());
    // Directory order is unspecified; sorting keeps "first appearance" the same from run to run.
    std::ranges::sort(files);

    std::map<std::string, Occurrence> words;
    for (const auto& file : files) {
        std::ifstream in(file);
        // With exceptions turned off, broken JSON or an unopened file gives a discarded value, and
        // the table becomes an error entry while the others are still checked.
        const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
        if (doc.is_discarded() || !doc.is_object() || !doc.contains("dataArray") || !doc["dataArray"].is_array()) {
            report.errors.push_back(file.string() + ": not a content table");
            continue;
        }
        const auto& rows = doc["dataArray"];
        for (std::size_t i = 0; i < rows.size(); ++i) walk(rows[i], file.filename().string(), i + 1, "", words);
    }
    report.wordsChecked = words.size();

    // The pointers lead into the map's nodes, which stay in place because the map no longer
    // changes.
    std::vector<std::pair<const std::string*, const Occurrence*>> unknown;
    for (const auto& [word, where] : words)
        if (!speller.correct(word)) unknown.emplace_back(&word, &where);
    // The map is ordered by spelling, so the findings are put back into the order in which the
    // tables name them.
    std::ranges::sort(unknown, {}, [](const auto& p) { return p.second->order; });
    for (const auto& [word, where] : unknown)
        report.unknown.push_back({*word, where->count, where->firstAt, speller.suggest(*word)});
    return report;
}

}  // namespace media_tools
