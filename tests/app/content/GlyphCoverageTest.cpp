// Every text the app ships — all content tables, the interface texts among them — must be
// drawable with the app's font in both weights: a missing glyph would show as an empty box.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/text/FontLibrary.h"

namespace {

// One string with characters the font cannot draw. The place is a path through the JSON that
// starts with the file name, such as GUIText.json.dataArray[3].kor.
struct Missing {
    std::string where;
    std::vector<char32_t> codepoints;
};

void collectMissing(const nlohmann::json& value, const std::string& where, const engine::text::FontLibrary& fonts,
                    std::vector<Missing>& out) {
    if (value.is_string()) {
        auto missing = fonts.missingGlyphs(value.get<std::string>());
        if (!missing.empty()) out.push_back({where, std::move(missing)});
    } else if (value.is_array()) {
        for (std::size_t i = 0; i < value.size(); ++i)
            collectMissing(value[i], where + "[" + std::to_string(i) + "]", fonts, out);
    } else if (value.is_object()) {
        for (auto it = value.begin(); it != value.end(); ++it)
            collectMissing(it.value(), where + "." + it.key(), fonts, out);
    }
}

// Gives one line per string, for example "GUIText.json.dataArray[3].kor: U+2606". The cast makes
// the stream print the code point as a number, which std::hex then writes in hexadecimal.
std::string describe(const Missing& m) {
    std::ostringstream s;
    s << m.where << ":";
    for (char32_t c : m.codepoints) s << " U+" << std::hex << std::uppercase << static_cast<unsigned>(c);
    return s.str();
}

}  // namespace

TEST(GlyphCoverage, EveryShippedTextHasAllItsGlyphsInTheFont) {
    auto fonts = engine::text::FontLibrary::open(engine::text::FontLibrary::defaultRegularPath(),
                                                 engine::text::FontLibrary::defaultBoldPath());
    // Fatal, because the fonts are dereferenced for every table below.
    ASSERT_NE(fonts, nullptr);

    const std::filesystem::path tables = std::filesystem::path(VK_DATA_DIR) / "Tables";
    ASSERT_TRUE(std::filesystem::is_directory(tables));

    // Findings are gathered over all the files first, so one run reports every gap instead of
    // stopping at the first.
    std::vector<Missing> missing;
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(tables)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        // Malformed JSON throws here, and the test then fails on the exception.
        const auto json = nlohmann::json::parse(in);
        collectMissing(json, entry.path().filename().string(), *fonts, missing);
        ++files;
    }
    // An empty folder would find nothing missing and pass, so at least one table must have been
    // read.
    EXPECT_GT(files, 0);
    for (const Missing& m : missing) ADD_FAILURE() << describe(m);
}

TEST(GlyphCoverage, SixLanguagesOfTheInterfaceTextsAreAllPresent) {
    // The check above only means something if the interface texts really carry six languages.
    std::ifstream in(std::filesystem::path(VK_DATA_DIR) / "Tables" / "GUIText.json");
    const auto json = nlohmann::json::parse(in);
    const auto& rows = json.at("dataArray");
    // With no rows the comparison below would be 0 against 0 and pass for each column.
    ASSERT_FALSE(rows.empty());
    for (const char* column : {"kor", "usa", "rus", "chn", "idn", "vnm"}) {
        // Counts the rows whose text is there and not empty. Equality with the row count means
        // that no row lacks this language, and the column name in the message tells which one
        // does.
        int filled = 0;
        for (const auto& row : rows)
            if (row.contains(column) && !row.at(column).get<std::string>().empty()) ++filled;
        EXPECT_EQ(filled, static_cast<int>(rows.size())) << column;
    }
}
