// End-to-end: shadowing practice through the built program on the fixture content, whose first
// word's first example gets a voice-like model clip with a melody: the microphone button of the
// word screen opens the panel, the model plays, a take answered from a file (a flatter, slower
// voice) is recorded until its silence, kept as the learner's private Ogg file, played after the
// model, both melodies are drawn, and the settings delete it; a refused or missing microphone
// turns the button off (the grammar screen's examples still play); the dialogue's
// study panel practises the line on screen. Screenshots of the panel in Korean, English and
// Vietnamese and of the dialogue's (offscreen renderer), which VK_SHOTS_OUT keeps.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/speaking/TakeStore.h"
#include "tests/app/speaking/SpeechFixtures.h"
#include "tests/e2e/support/ProgramRun.h"
#include "tests/support/StudyContent.h"

namespace {

namespace fs = std::filesystem;
using speaking_test::Syllable;

void writeWav16(const fs::path& file, const std::vector<float>& samples, int rate) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const auto bytes = static_cast<std::uint32_t>(samples.size() * 2);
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
    for (float v : samples) {
        const auto s = static_cast<std::int16_t>(std::clamp(v, -1.0f, 1.0f) * 32000);
        out.write(reinterpret_cast<const char*>(&s), 2);
    }
}

class ShadowingE2e : public e2e::ProgramCase {
protected:
    ShadowingE2e() : ProgramCase("vk_shadowing_e2e") {}

    void SetUp() override {
        ProgramCase::SetUp();
        content_ = program_.dir() / "content";
        studyfixture::makeStudyContent(content_, studyfixture::Slips::LeftOut);
        // The model: the fixture's sentence as a voice with a melody, falling at its end.
        writeWav16(content_ / "Sounds/Word/w0101_1.wav", speaking_test::buzz(speaking_test::sentence(), 22050), 22050);
        // The take: a lower voice, flatter and slower, then (in the recording) silence.
        std::vector<Syllable> take = speaking_test::sentence();
        for (Syllable& s : take) {
            s.fromHz = 120 + (s.fromHz - 190) * 0.2;
            s.toHz = 120 + (s.toHz - 190) * 0.2;
            s.seconds *= 1.7;
            s.pauseAfter *= 1.7;
        }
        writeWav16(program_.dir() / "take.wav", speaking_test::buzz(take, 16000), 16000);
    }

    static void writeLearner(LANGCODE language) {
        Progress progress = Progress::NewLearner();
        progress.Category = 1;
        progress.HistoryCategory = 1;
        progress.Chapter = 1;
        progress.HistoryChapter = 1;
        progress.Location = static_cast<int>(LOCATION::StudyList);
        progress.Overview[1] = "1_2";
        e2e::writeOfflineLearner(progress, language, false);
    }

    e2e::RunResult run(const std::string& name, const char* mode = "--headless") {
        const fs::path script = e2e::scriptsFolder() / name;
        e2e::RunResult result = program_.run(
            {mode, "--data", content_.string(), "--storage", program_.storage().string(), "--script", script.string()},
            {.workingFolder = program_.dir()});
        EXPECT_EQ(result.exitCode, 0) << result.err << result.out;
        e2e::expectEveryCommandPassed(name, result);
        e2e::expectEveryTapLanded(name, result);
        return result;
    }

    fs::path content_;
};

TEST_F(ShadowingE2e, ATakeAnsweredFromAFileIsKeptPlayedAfterTheModelDrawnAndDeletedFromTheSettings) {
    writeLearner(LANGCODE::ENG);
    run("shadowing_word.txt");
    const fs::path take = TakeStore(program_.storage()).fileOf("offline", "Sounds/Word/w0101_1");
    ASSERT_TRUE(fs::is_regular_file(take)) << take;
    struct stat st {};
    ASSERT_EQ(::stat(take.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(engine::detectSoundFormat([&] {
                  const std::string bytes = e2e::readFile(take);
                  return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
              }()),
              engine::SoundFormat::OggVorbis);

    writeLearner(LANGCODE::ENG);
    run("shadowing_delete.txt");
    EXPECT_FALSE(fs::exists(take));
    EXPECT_FALSE(fs::exists(TakeStore(program_.storage()).folder()));
    EXPECT_TRUE(fs::exists(program_.storage() / "VK_business"));  // the records stay
}

TEST_F(ShadowingE2e, ARefusedMicrophoneTurnsTheButtonOffAndTheModelStillPlays) {
    writeLearner(LANGCODE::KOR);
    run("shadowing_refused.txt");
    EXPECT_FALSE(fs::exists(TakeStore(program_.storage()).folder()));
}

TEST_F(ShadowingE2e, WithoutAMicrophoneTheGrammarScreensExamplesAreStillHeard) {
    writeLearner(LANGCODE::ENG);
    run("shadowing_no_microphone.txt");
    EXPECT_FALSE(fs::exists(TakeStore(program_.storage()).folder()));
}

TEST_F(ShadowingE2e, TheDialoguesLineOnScreenIsPractisedFromTheStudyPanel) {
    writeLearner(LANGCODE::KOR);
    fs::create_directories(program_.dir() / "docs" / "screenshots");
    run("shadowing_dialogue.txt", "--offscreen");
    const fs::path learner = TakeStore(program_.storage()).folder() / "offline";
    int takes = 0;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(learner, ec)) {
        EXPECT_TRUE(entry.path().filename().string().starts_with("Sounds%2FScenarios%2F")) << entry.path();
        ++takes;
    }
    EXPECT_EQ(takes, 1);
}

class ShadowingScreensE2e : public ShadowingE2e, public ::testing::WithParamInterface<const char*> {};

TEST_P(ShadowingScreensE2e, ThePanelIsPhotographed) {
    const std::string language = GetParam();
    if (language == "rus") studyfixture::leaveWordsUntranslated(content_, "RUS");
    writeLearner(language == "kor"   ? LANGCODE::KOR
                 : language == "rus" ? LANGCODE::RUS
                 : language == "vnm" ? LANGCODE::VNM
                                     : LANGCODE::ENG);
    fs::create_directories(program_.dir() / "docs" / "screenshots");
    run("screens_shadowing_" + language + ".txt", "--offscreen");
    for (const auto& entry : fs::directory_iterator(program_.dir() / "docs" / "screenshots"))
        EXPECT_GT(fs::file_size(entry.path()), 10000u) << entry.path();
}

INSTANTIATE_TEST_SUITE_P(Languages, ShadowingScreensE2e, ::testing::Values("kor", "eng", "rus", "vnm"));

}  // namespace
