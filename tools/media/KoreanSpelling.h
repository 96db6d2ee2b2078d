// The spelling report of the Korean texts: every run of Hangul syllables in every text of the
// content tables is looked up with hunspell and the Korean dictionary (Debian libhunspell-dev,
// hunspell-ko). Names and loanwords the dictionary does not know go into an allow-list; an
// allowed word also covers its inflected forms (the particles and endings after it), which the
// speller judges by putting the same ending after a model noun or verb stem.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

class Hunspell;

namespace media_tools {

inline constexpr const char* kKoreanDictionary = "/usr/share/hunspell/ko";

class KoreanSpeller {
public:
    // `dictionary` is the path of the .aff/.dic pair without extension. Nothing when they are missing.
    static std::unique_ptr<KoreanSpeller> open(const std::filesystem::path& dictionary);
    ~KoreanSpeller();
    KoreanSpeller(const KoreanSpeller&) = delete;
    KoreanSpeller& operator=(const KoreanSpeller&) = delete;

    // Allow-list lines: one word each; "#" starts a comment; blank lines are ignored.
    void allow(std::string_view allowListText);
    std::size_t allowedCount() const { return allowed_.size(); }

    bool correct(const std::string& word);
    std::vector<std::string> suggest(const std::string& word);

private:
    explicit KoreanSpeller(std::unique_ptr<Hunspell> hunspell);
    bool allowedForm(const std::string& word);

    std::unique_ptr<Hunspell> hunspell_;
    std::set<std::string, std::less<>> allowed_;
};

// The runs of Hangul syllables in `text`, in order, leaving out what stands between full-width
// brackets: a pronunciation (합니다 ［함니다］) is written as it sounds, not as it is spelled.
// The highlight marks [ ] do not split a word.
std::vector<std::string> hangulWords(std::string_view text);

struct SpellingFinding {
    std::string word;
    std::size_t count = 0;
    std::string firstAt;  // "GUIText.json row 5, column kor"
    std::vector<std::string> suggestions;
};

struct SpellingReport {
    std::size_t wordsChecked = 0;          // distinct words
    std::vector<SpellingFinding> unknown;  // in order of first appearance
    std::vector<std::string> errors;       // tables that could not be read
};

// Checks every text of every table in `<dataFolder>/Tables`.
SpellingReport checkSpelling(const std::filesystem::path& dataFolder, KoreanSpeller& speller);

}  // namespace media_tools
