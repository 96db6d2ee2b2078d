// The speech step of the build: clips made where the screens load them, remade only when their
// text changes, stale ones removed, unsafe names refused; the real espeak-ng and Vorbis encoder.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <atomic>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <set>

#include "engine/media/SoundDecoder.h"
#include "tests/app/content/ContentTestSupport.h"
#include "tools/media/Espeak.h"
#include "tools/media/OggVorbisWriter.h"
#include "tools/media/SpeechBuild.h"

namespace {

namespace fs = std::filesystem;
using media_tools::buildSpeech;
using media_tools::SpeechBuildOptions;

// A clip maker that writes the text itself and counts what it was asked for.
struct FakeMaker {
    // The maker holds this lock through its whole call, so builds that ask from several threads
    // cannot corrupt the set. The tests read and clear the members without it, which holds only
    // because they do so between builds.
    std::mutex mutex;
    // A multiset, so a clip asked for twice in one build shows up as two entries and the
    // comparison with the expected paths fails.
    std::multiset<std::string> asked;
    std::set<std::string> failing;

    // The returned function keeps a pointer to this object, so the FakeMaker must outlive every
    // build that uses it. The clip it returns is voice, colon, text, which lets a test read from
    // the file which voice and text went in.
    media_tools::ClipMaker maker() {
        return [this](const SpeechLine& line, std::string& error) -> std::optional<std::string> {
            std::lock_guard guard(mutex);
            // Recorded before the failing check, so a refused clip also counts as asked for.
            asked.insert(line.path);
            if (failing.contains(line.path)) {
                error = "refused";
                return std::nullopt;
            }
            return line.voice + ":" + line.text;
        };
    }
};

// A file that cannot be opened gives an empty string, so a missing clip fails the comparison
// instead of throwing.
std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

SpeechLine line(std::string path, std::string text) { return {std::move(path), std::move(text), "ko", "test"}; }

TEST(SpeechBuild, MakesOnlyWhatChangedAndRemovesWhatNoTableNames) {
    TempFolder data;
    FakeMaker fake;
    SpeechBuildOptions options{4, "v1"};
    std::vector<SpeechLine> lines = {line("Sounds/Word/w1", "출근"), line("Sounds/Scenarios/1_1/s1", "안녕하세요."),
                                     line("Sounds/Quiz/q1", "회의실")};
    auto first = buildSpeech(lines, data.path(), options, fake.maker());
    EXPECT_TRUE(first.errors.empty());
    EXPECT_EQ(first.clips, 3u);
    EXPECT_EQ(first.made, 3u);
    EXPECT_EQ(readAll(data.path() / "Sounds/Scenarios/1_1/s1.ogg"), "ko:안녕하세요.");
    EXPECT_GT(first.bytes, 0u);

    // Nothing changed: nothing is made.
    fake.asked.clear();
    // Same lines, folder and settings key, so every clip is skipped. The byte total still equals
    // the first one, which means it covers the clips that were kept and not only those made in
    // this run.
    auto again = buildSpeech(lines, data.path(), options, fake.maker());
    EXPECT_EQ(again.made, 0u);
    EXPECT_TRUE(fake.asked.empty());
    EXPECT_EQ(again.bytes, first.bytes);

    // One text changed, one clip deleted by hand, one dropped from the tables.
    lines[0].text = "퇴근";
    fs::remove(data.path() / "Sounds/Quiz/q1.ogg");
    // Index 1 is the Scenarios line. Words and Quiz stay, so two clips are due again and exactly
    // one counts as removed.
    lines.erase(lines.begin() + 1);
    fake.asked.clear();
    auto changed = buildSpeech(lines, data.path(), options, fake.maker());
    // The quiz text is the same as before; its clip is asked for only because the file is gone. An
    // unchanged text is therefore not enough to skip a clip, its file must exist too.
    EXPECT_EQ(fake.asked, (std::multiset<std::string>{"Sounds/Word/w1", "Sounds/Quiz/q1"}));
    EXPECT_EQ(changed.removed, 1u);
    EXPECT_FALSE(fs::exists(data.path() / "Sounds/Scenarios/1_1"));  // its folder went with it
    EXPECT_EQ(readAll(data.path() / "Sounds/Word/w1.ogg"), "ko:퇴근");

    // New speech settings remake everything.
    fake.asked.clear();
    // Texts and files are untouched here, so the key alone has to cause both remaining clips to be
    // made again.
    options.settingsKey = "v2";
    EXPECT_EQ(buildSpeech(lines, data.path(), options, fake.maker()).made, 2u);
}

TEST(SpeechBuild, LeavesSoundsItDidNotMakeAlone) {
    TempFolder data;
    const fs::path own = data.write("Sounds/BGM/menu_theme.wav", "tune");
    FakeMaker fake;
    buildSpeech({line("Sounds/Word/w1", "출근")}, data.path(), {1, "v1"}, fake.maker());
    // An empty list makes w1 stale. The tune is in no list either, yet it must stay, so removal
    // has to go by what an earlier build made and not by what lies in the folder.
    buildSpeech({}, data.path(), {1, "v1"}, fake.maker());
    EXPECT_FALSE(fs::exists(data.path() / "Sounds/Word/w1.ogg"));
    EXPECT_EQ(readAll(own), "tune");
}

TEST(SpeechBuild, AFailedClipIsReportedAndTriedAgainNextTime) {
    TempFolder data;
    FakeMaker fake;
    fake.failing = {"Sounds/Word/bad"};
    const std::vector<SpeechLine> lines = {line("Sounds/Word/ok", "네"), line("Sounds/Word/bad", "아니요")};
    auto result = buildSpeech(lines, data.path(), {2, "v1"}, fake.maker());
    ASSERT_EQ(result.errors.size(), 1u);
    // The message joins the clip's path and the maker's own error text, so the reader learns which
    // line failed and why.
    EXPECT_NE(result.errors[0].find("Sounds/Word/bad: refused"), std::string::npos) << result.errors[0];
    fake.failing.clear();
    fake.asked.clear();
    result = buildSpeech(lines, data.path(), {2, "v1"}, fake.maker());
    EXPECT_TRUE(result.errors.empty());
    // Only the failed clip is asked for again. The good one was kept although its build reported
    // an error, and the failed one was not remembered as done.
    EXPECT_EQ(fake.asked, (std::multiset<std::string>{"Sounds/Word/bad"}));
}

TEST(SpeechBuild, NamesThatWouldLeaveTheSoundsFolderAreRefused) {
    // Each path is paired with whether it is accepted. "Sounds/Word/../../x" begins well but
    // resolves to "x", outside the folder. "Sounds/./x" would stay inside and is still refused, as
    // are empty parts, a trailing slash, a backslash and a line break.
    const std::pair<const char*, bool> cases[] = {
        {"Sounds/Word/w1", true},      {"Sounds/Scenarios/1_1/s1", true},
        {"Sounds/../../etc/x", false}, {"Sounds/Word/../../x", false},
        {"/Sounds/Word/x", false},     {"Images/Quiz/x", false},
        {"Sounds/Word/", false},       {"Sounds//x", false},
        {"Sounds/Word/a\\b", false},   {"Sounds/Word/a\nb", false},
        {"Sounds/./x", false},
    };
    for (const auto& [path, safe] : cases) EXPECT_EQ(media_tools::isSafeSoundPath(path), safe) << path;

    TempFolder data;
    FakeMaker fake;
    // Resolved, this path would put escaped.ogg directly in the data folder, which is where the
    // last check looks. The refusal comes before the maker is called, so nothing is asked for.
    auto result = buildSpeech({line("Sounds/../escaped", "x")}, data.path(), {1, "v1"}, fake.maker());
    EXPECT_EQ(result.errors.size(), 1u);
    EXPECT_TRUE(fake.asked.empty());
    EXPECT_FALSE(fs::exists(data.path() / "escaped.ogg"));
}

TEST(SpeechBuild, HashTellsTextVoiceAndSettingsApart) {
    const SpeechLine a{"Sounds/Word/w", "네", "ko", ""};
    SpeechLine otherVoice = a;
    otherVoice.voice = "en-us";
    SpeechLine otherText = a;
    // One added full stop has to count as another text.
    otherText.text = "네.";
    EXPECT_EQ(media_tools::clipHash(a, "s"), media_tools::clipHash(a, "s"));
    EXPECT_NE(media_tools::clipHash(a, "s"), media_tools::clipHash(otherVoice, "s"));
    EXPECT_NE(media_tools::clipHash(a, "s"), media_tools::clipHash(otherText, "s"));
    EXPECT_NE(media_tools::clipHash(a, "s"), media_tools::clipHash(a, "t"));
}

TEST(OggVorbisWriter, WhatItWritesTheEngineDecodesAtTheSameRateAndLength) {
    // 22050 samples at 22050 Hz in one channel last one second, the length expected after
    // decoding. The sign flips every 50 samples, so a period is 100 samples, a square wave of
    // 220.5 Hz.
    std::vector<std::int16_t> samples(22050);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(8000 * ((i / 50) % 2 ? 1 : -1));
    const std::string ogg = media_tools::encodeOggVorbis({22050, 1, samples}, 0.2f);
    ASSERT_FALSE(ogg.empty());
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(ogg.data());
    const engine::SoundClip clip = engine::decodeOggVorbis({bytes, ogg.size()}, "test");
    EXPECT_EQ(clip.sampleRate(), 22050);
    EXPECT_EQ(clip.channels(), 1);
    EXPECT_NEAR(clip.lengthSeconds(), 1.0, 0.01);
    // A sample rate of zero cannot be encoded; the encoder reports that with an empty string.
    EXPECT_TRUE(media_tools::encodeOggVorbis({0, 1, samples}, 0.2f).empty());
}

TEST(Espeak, SpeaksEveryVoiceTheTablesUseAndReportsAMissingProgram) {
    const media_tools::SpeechVoice settings;
    if (!media_tools::speechProgramFound(settings)) GTEST_SKIP() << "espeak-ng is not installed";
    for (const char* voice : {"ko", "en-us", "ru", "cmn", "id", "vi"}) {
        std::string error;
        // A text that starts like an option is still only text.
        const auto pcm = media_tools::speak(settings, voice, "--help 안녕하세요. Hello.", error);
        // This must be an ASSERT, because the lines below dereference the result.
        ASSERT_TRUE(pcm) << voice << ": " << error;
        EXPECT_EQ(pcm->channels, 1);
        // Samples divided by rate is the length only for one channel, which the line before
        // checks. The limits are wide: they catch a nearly empty or runaway clip, not small
        // differences between voices.
        const double seconds = double(pcm->samples.size()) / pcm->sampleRate;
        EXPECT_GT(seconds, 0.5) << voice;
        EXPECT_LT(seconds, 10.0) << voice;
    }
    std::string error;
    media_tools::SpeechVoice missing;
    missing.program = "no-such-speech-program";
    EXPECT_FALSE(media_tools::speak(missing, "ko", "네", error));
    EXPECT_NE(error.find("could not be started"), std::string::npos) << error;
}

// ---- The program

int runSpeechTool(const std::string& arguments, const fs::path& output) {
    const fs::path tool = fs::path(VK_BINARY_DIR) / "tools" / "make_speech";
    // The shell sends both output streams to one file and replaces it on each run, so a check of
    // the log sees only the latest run, errors included.
    const std::string command = tool.string() + " " + arguments + " > " + output.string() + " 2>&1";
    const int status = std::system(command.c_str());
    // std::system returns a wait status, not the exit code, so it has to be unpacked. Anything but
    // a normal exit becomes -1, which no test expects.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(MakeSpeech, SpeaksATableSetAndLeavesTheClipsAloneWhenATableCannotBeRead) {
    if (!media_tools::speechProgramFound({})) GTEST_SKIP() << "espeak-ng is not installed";
    TempFolder data;
    // The copied tables give the tool a complete set to read; the big ones are then overwritten so
    // that few clips have to be spoken.
    fs::copy(fs::path(VK_DATA_DIR) / "Tables", data.path() / "Tables");
    // One chapter's worth is enough: keep two word rows and one dialogue line.
    data.writeTable("WordSound", R"({"dataArray":[
        {"sound":"9_9_w01","word":"[출근]","ex1":"9시에 출근해요.","ex1sound":"9_9_w01_1","ex2":"","ex2sound":""}]})");
    data.writeTable("Scenario", R"({"dataArray":[]})");
    data.writeTable("GrammarSound", R"({"dataArray":[]})");
    for (const char* kind : {"Exercise_", "CulturePeek_"})
        for (const char* suffix : {"KOR", "USA", "CHN", "IDN", "RUS", "VNM"})
            data.writeTable(std::string(kind) + suffix, R"({"dataArray":[]})");
    const fs::path log = data.path() / "log.txt";
    ASSERT_EQ(runSpeechTool(data.path().string() + " --jobs 2", log), 0) << readAll(log);
    // The one word row names two sounds, 9_9_w01 and 9_9_w01_1. Its empty second example gives no
    // clip and the emptied tables add none, hence 2.
    EXPECT_NE(readAll(log).find("speech: 2 clips (2 made"), std::string::npos) << readAll(log);
    const fs::path clip = data.path() / "Sounds/Word/9_9_w01_1.ogg";
    EXPECT_GT(engine::loadSound(clip).lengthSeconds(), 0.5);

    // This is not valid JSON. If the tool took it for a table without rows, both clips would look
    // stale and be removed; it must stop with 1 before changing anything.
    data.writeTable("WordSound", "{broken");
    EXPECT_EQ(runSpeechTool(data.path().string(), log), 1);
    EXPECT_NE(readAll(log).find("no clip was changed"), std::string::npos) << readAll(log);
    EXPECT_TRUE(fs::exists(clip));

    // Wrong arguments exit with 2, apart from the 1 for tables that cannot be read: first no
    // folder at all, then a job count of zero.
    EXPECT_EQ(runSpeechTool("", log), 2);
    EXPECT_EQ(runSpeechTool(data.path().string() + " --jobs 0", log), 2);
}

int runContentTool(const std::string& arguments, const fs::path& output) {
    const fs::path tool = fs::path(VK_BINARY_DIR) / "tools" / "content_tool";
    const std::string command = tool.string() + " " + arguments + " > " + output.string() + " 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(MakeSpeech, RemakesOnlyTheClipsWhoseVoiceOrPronunciationChangedAndEveryClipPassesTheCheck) {
    if (!media_tools::speechProgramFound({})) GTEST_SKIP() << "espeak-ng is not installed";
    TempFolder data;
    fs::copy(fs::path(VK_DATA_DIR) / "Tables", data.path() / "Tables");
    data.writeTable("WordSound", R"({"dataArray":[
        {"sound":"9_9_w01","word":"국물","ex1":"감사합니다.","ex1sound":"9_9_w01_1","ex2":"","ex2sound":""}]})");
    // Builds a row by joining strings without escaping, so the arguments must not contain quotes
    // or backslashes. The loops add ten empty translations, from npctranslationusa to
    // playertranslationrus.
    auto scenarioRow = [](const char* sound, const char* npc, const char* player) {
        std::string row = std::string(R"({"category":9,"chapter":9,"selection":"일반","npc":")") + npc +
                          R"(","player":")" + player + R"(","sound":")" + sound + R"(","dictionary":[])";
        for (const char* who : {"npc", "player"})
            for (const char* lang : {"usa", "chn", "idn", "vnm", "rus"})
                row += std::string(",\"") + who + "translation" + lang + "\":\"\"";
        return row + "}";
    };
    // One row has only the partner's text and the other only the learner's, so each gives one
    // clip. With the two from the word row that makes 4.
    data.writeTable("Scenario", R"({"dataArray":[)" + scenarioRow("9_9_d01", "안녕하세요.", "") + "," +
                                    scenarioRow("9_9_d02", "", "네, 반갑습니다.") + "]}");
    data.writeTable("GrammarSound", R"({"dataArray":[]})");
    for (const char* kind : {"Exercise_", "CulturePeek_"})
        for (const char* suffix : {"KOR", "USA", "CHN", "IDN", "RUS", "VNM"})
            data.writeTable(std::string(kind) + suffix, R"({"dataArray":[]})");
    const fs::path voices = data.write("voices.json", R"({"default": {"partner": "m3", "learner": "f2"}})");
    const fs::path respellings = data.write("respellings.txt", "# none yet\n");
    // The command stays the same for every run below; only the contents of the two list files
    // change, so they must be rewritten under the same names.
    const std::string run =
        data.path().string() + " --jobs 2 --voices " + voices.string() + " --respellings " + respellings.string();
    const fs::path log = data.path() / "log.txt";

    ASSERT_EQ(runSpeechTool(run, log), 0) << readAll(log);
    EXPECT_NE(readAll(log).find("speech: 4 clips (4 made"), std::string::npos) << readAll(log);
    EXPECT_EQ(runContentTool("clips " + data.path().string(), log), 0) << readAll(log);
    EXPECT_NE(readAll(log).find("4 spoken clips"), std::string::npos) << readAll(log);

    // Another voice for the learner: the learner's one line only.
    data.write("voices.json", R"({"default": {"partner": "m3", "learner": "f4"}})");
    ASSERT_EQ(runSpeechTool(run, log), 0) << readAll(log);
    EXPECT_NE(readAll(log).find("speech: 4 clips (1 made"), std::string::npos) << readAll(log);
    // A respelling changes what one clip says.
    data.write("respellings.txt", "국물 = 궁물\n");
    // The list changed but the spoken result did not, so no clip is due. Remaking goes by what
    // would be said, not by the text of the list.
    ASSERT_EQ(runSpeechTool(run, log), 0) << readAll(log);
    EXPECT_NE(readAll(log).find("speech: 4 clips (0 made"), std::string::npos) << "국물 is already said 궁물\n"
                                                                               << readAll(log);
    // This replaces the earlier entry instead of adding to it. Only the example sentence contains
    // 감사, so one clip is made.
    data.write("respellings.txt", "감사 = 감싸\n");
    ASSERT_EQ(runSpeechTool(run, log), 0) << readAll(log);
    EXPECT_NE(readAll(log).find("speech: 4 clips (1 made"), std::string::npos) << readAll(log);

    // A list that cannot be read changes nothing.
    data.write("voices.json", R"({"default": {"partner": "--help"}})");
    // The respellings file still holds the entry that worked in the last run, so the failure comes
    // from the voice list.
    EXPECT_EQ(runSpeechTool(run, log), 1);
    EXPECT_NE(readAll(log).find("no clip was changed"), std::string::npos) << readAll(log);
    data.write("respellings.txt", "not a respelling\n");
    data.write("voices.json", R"({"default": {}})");
    EXPECT_EQ(runSpeechTool(run, log), 1);
    EXPECT_NE(readAll(log).find("no clip was changed"), std::string::npos) << readAll(log);

    // A clip made some other way, loud and without a lead-in, fails the check.
    std::vector<std::int16_t> loud(22050);
    // The wave jumps between the lowest and highest 16-bit value every 25 samples, starting at the
    // very first one, so it has no silence in front.
    for (std::size_t i = 0; i < loud.size(); ++i) loud[i] = (i / 25) % 2 ? 32767 : -32768;
    const std::string ogg = media_tools::encodeOggVorbis({22050, 1, loud}, 0.2f);
    // The unnamed stream closes at the end of this statement, so the whole clip is on disk before
    // the tool reads it.
    std::ofstream(data.path() / "Sounds/Word/9_9_w01.ogg", std::ios::binary) << ogg;
    EXPECT_EQ(runContentTool("clips " + data.path().string(), log), 1);
    EXPECT_NE(readAll(log).find("Sounds/Word/9_9_w01: "), std::string::npos) << readAll(log);
    fs::remove(data.path() / "Sounds/.speech-manifest");
    EXPECT_EQ(runContentTool("clips " + data.path().string(), log), 1);
    // The loud clip is still in place and would give exit code 1 by itself; only this message
    // shows that the absent manifest was noticed.
    EXPECT_NE(readAll(log).find("no speech manifest"), std::string::npos) << readAll(log);
}

}  // namespace
