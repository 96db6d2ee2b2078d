// A content folder for the study screens' tests, benchmarks and screenshots: the shipped tables,
// overlaid with the small study tables of tests/fixtures/study (a few words, grammar points, quiz
// questions and a culture piece in travel's first chapters), the shipped pictures (linked) with one
// quiz picture, and short generated WAV clips named as those tables name them. Made in a folder the caller owns and removes.
#pragma once

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace studyfixture {

inline std::filesystem::path fixtureTables() {
    return std::filesystem::path(VK_SOURCE_DIR) / "tests/fixtures/study/Tables";
}

// A mono 16-bit PCM WAV of `seconds` of a quiet tone.
inline void writeWav(const std::filesystem::path& file, double seconds, double hz = 440, int rate = 8000) {
    std::filesystem::create_directories(file.parent_path());
    const auto frames = static_cast<std::uint32_t>(std::lround(seconds * rate));
    std::vector<std::int16_t> samples(frames);
    for (std::uint32_t i = 0; i < frames; ++i)
        samples[i] = static_cast<std::int16_t>(3000 * std::sin(2 * 3.14159265358979 * hz * i / rate));
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const std::uint32_t bytes = frames * 2;
    out.write("RIFF", 4);
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(static_cast<std::uint32_t>(rate));
    u32(static_cast<std::uint32_t>(rate * 2));
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    out.write(reinterpret_cast<const char*>(samples.data()), bytes);
}

// Lengths of the generated clips, by resource path without extension.
inline const std::vector<std::pair<std::string, double>>& clips() {
    static const std::vector<std::pair<std::string, double>> list = [] {
        std::vector<std::pair<std::string, double>> out;
        for (int w = 1; w <= 4; ++w) {
            const std::string base = "Sounds/Word/w010" + std::to_string(w);
            out.emplace_back(base, 0.5);
            out.emplace_back(base + "_1", 0.75);
            out.emplace_back(base + "_2", 1.0);
        }
        for (int g = 1; g <= 2; ++g) {
            const std::string base = "Sounds/Grammar/g010" + std::to_string(g);
            out.emplace_back(base + "_1", 0.5);
            out.emplace_back(base + "_2", 0.75);
        }
        out.emplace_back("Sounds/CulturePeek/culture_1_1", 75.6);
        out.emplace_back("Sounds/Quiz/q0103", 1.5);
        return out;
    }();
    return list;
}

inline double clipSeconds(const std::string& path) {
    for (const auto& [name, seconds] : clips())
        if (name == path) return seconds;
    return 0;
}

// Gives the learners of `language` ("RUS", "VNM", ...) the fixture's words without a translation, as
// the fixture has them for Vietnamese, in place of the shipped table: the study screens then show the
// fixture's chapter, whose sounds and steps the scripts know, in that learner's interface language.
inline void leaveWordsUntranslated(const std::filesystem::path& folder, const std::string& language) {
    std::ifstream in(fixtureTables() / "Word_VNM.json", std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (const auto at = text.find("Word_VNM"); at != std::string::npos) text.replace(at, 8, "Word_" + language);
    std::ofstream(folder / "Tables" / ("Word_" + language + ".json"), std::ios::binary | std::ios::trunc) << text;
}

// The fixture's deliberate slip beyond what the content tool accepts: a warm-up answer with a
// trailing blank (travel chapter 2), for the quiz's trimmed marking. The program refuses such a
// set at its start, so a set for runs of the whole program leaves it out.
enum class Slips { Kept, LeftOut };

// Fills `folder` (made if missing) with the content set described above.
inline void makeStudyContent(const std::filesystem::path& folder, Slips slips = Slips::Kept) {
    namespace fs = std::filesystem;
    const fs::path data = VK_DATA_DIR;
    fs::create_directories(folder / "Tables");
    for (const auto& entry : fs::directory_iterator(data / "Tables"))
        fs::copy_file(entry.path(), folder / "Tables" / entry.path().filename(), fs::copy_options::overwrite_existing);
    for (const auto& entry : fs::directory_iterator(fixtureTables()))
        fs::copy_file(entry.path(), folder / "Tables" / entry.path().filename(), fs::copy_options::overwrite_existing);
    if (slips == Slips::LeftOut) {
        const fs::path quiz = folder / "Tables" / "Exercise_KOR.json";
        std::ifstream in(quiz, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        in.close();
        const std::string slip = "\"answer\":\"나 \"";
        if (const auto at = text.find(slip); at != std::string::npos)
            text.replace(at, slip.size(), "\"answer\":\"나\"");
        std::ofstream(quiz, std::ios::binary | std::ios::trunc) << text;
    }
    std::error_code ignored;
    // The shipped pictures, linked file by file so that the fixture's quiz picture can join them.
    if (fs::exists(data / "Images"))
        for (const auto& entry : fs::recursive_directory_iterator(data / "Images")) {
            const fs::path target = folder / fs::relative(entry.path(), data);
            if (entry.is_directory())
                fs::create_directories(target);
            else if (!fs::exists(target))
                fs::create_symlink(entry.path(), target, ignored);
        }
    fs::create_directories(folder / "Images/Quiz/Ex");
    if (!fs::exists(folder / "Images/Quiz/Ex/1_1_q2.png"))
        fs::copy_file(data / "Images/CulturePeek/episode_travel_01.png", folder / "Images/Quiz/Ex/1_1_q2.png", ignored);
    int n = 0;
    for (const auto& [name, seconds] : clips()) writeWav(folder / (name + ".wav"), seconds, 330 + 40 * (n++ % 8));
    // The verdict sounds the build makes; short tones of our own where it has not.
    if (!fs::exists(data / "Sounds/Effects/answer_right.wav") && !fs::exists(data / "Sounds/Effects/answer_right.ogg"))
        writeWav(folder / "Sounds/Effects/answer_right.wav", 0.4, 880);
    if (!fs::exists(data / "Sounds/Effects/answer_wrong.wav") && !fs::exists(data / "Sounds/Effects/answer_wrong.ogg"))
        writeWav(folder / "Sounds/Effects/answer_wrong.wav", 0.4, 220);
    // The app's own generated sounds (menu tune, verdicts), when the build made them.
    if (fs::exists(data / "Sounds"))
        for (const auto& entry : fs::recursive_directory_iterator(data / "Sounds")) {
            if (!entry.is_regular_file()) continue;
            const fs::path target = folder / fs::relative(entry.path(), data);
            if (fs::exists(target)) continue;
            fs::create_directories(target.parent_path());
            fs::copy_file(entry.path(), target, ignored);
        }
}

}  // namespace studyfixture
