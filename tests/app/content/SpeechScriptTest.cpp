// Which clips the build speaks, with which text and voice, and where the screens find them.
#include <gtest/gtest.h>

#include <map>

#include "app/content/ResourcePaths.h"
#include "app/content/SpeechScript.h"

namespace {

// Takes the rows by value so a test can pass a braced list, and moves them into the shared array.
// The sheet names keep their defaults.
template <class Row>
Table<Row> tableOf(std::vector<Row> rows) {
    Table<Row> table;
    table.dataArray = makeRows(std::move(rows));
    return table;
}

// Indexes the script by clip path, so the checks don't depend on the order of the lines. The first
// line of a path wins, since emplace leaves an existing entry alone. The lines are copied, so the
// map doesn't refer back to the script.
std::map<std::string, SpeechLine> byPath(const SpeechScript& script) {
    std::map<std::string, SpeechLine> lines;
    for (const SpeechLine& line : script.lines) lines.emplace(line.path, line);
    return lines;
}

// Category and chapter form a folder for dialogue sounds but a file name prefix for quiz pictures:
// 2, 5 and q3 give 2_5_q3. Paths carry no file extension, and the scenario folder keeps its
// closing slash so that a clip name can be appended directly.
TEST(ResourcePaths, DialogueSoundsLiveInAChapterFolderAndQuizSoundsHaveNoPrefix) {
    EXPECT_EQ(resource_paths::scenarioSound(2, 5, "s_2_5_01"), "Sounds/Scenarios/2_5/s_2_5_01");
    EXPECT_EQ(resource_paths::scenarioSoundFolder(1, 12), "Sounds/Scenarios/1_12/");
    EXPECT_EQ(resource_paths::quizSound("q3"), "Sounds/Quiz/q3");
    EXPECT_EQ(resource_paths::quizPicture(2, 5, "q3"), "Images/Quiz/Ex/2_5_q3");
    EXPECT_EQ(resource_paths::wordSound("w1"), "Sounds/Word/w1");
    EXPECT_EQ(resource_paths::grammarSound("g1"), "Sounds/Grammar/g1");
    EXPECT_EQ(resource_paths::cultureSound("c1"), "Sounds/CulturePeek/c1");
    EXPECT_EQ(resource_paths::cultureFlag("flag_kor"), "Images/CulturePeek/flag_kor");
}

TEST(SpeechScript, SpokenTextDropsMarkupAndTheLearnersName) {
    // The name placeholder goes together with the address word after it and a comma that would be
    // left hanging, while other brackets lose only their signs. A line break becomes a comma and a
    // space unless the line already ends in a full stop, as the two line break cases show; blank
    // lines and indents add nothing. The star between parts also turns into a comma, and a
    // less-than sign that opens no tag stays.
    const std::pair<const char*, const char*> cases[] = {
        {"[NAME] 씨, 안녕하세요.", "안녕하세요."},
        {"안녕하세요, [NAME]님!", "안녕하세요!"},
        {"네, 알겠습니다.", "네, 알겠습니다."},
        {"[회의실]은 어디예요?", "회의실은 어디예요?"},
        {"{출근}\n시간은\n\n  9시예요.", "출근, 시간은, 9시예요."},
        {"네.\n알겠습니다.", "네. 알겠습니다."},
        {"<b>중요</b>합니다", "중요합니다"},
        {"가\xE2\x98\x85나\xE2\x98\x85다", "가, 나, 다"},
        {"1 < 2", "1 < 2"},
        {"  \n ", ""},
    };
    for (const auto& [in, want] : cases) EXPECT_EQ(SpokenText(in), want) << in;
}

TEST(SpeechScript, KoreanLinesSpellOutSignsTheKoreanVoiceWouldReadInEnglish) {
    // Only the percent sign is replaced, and the digits before it stay digits. The next case has
    // digits without a sign and must come back unchanged.
    EXPECT_EQ(KoreanReading("30% 할인이 됩니다."), "30퍼센트 할인이 됩니다.");
    EXPECT_EQ(KoreanReading("3박 4일"), "3박 4일");
    ContentSet set;
    set.wordSounds = tableOf<WordSoundData>({{"w", "10% [할인]", "", "", "", ""}});
    // Collecting applies both steps to a Korean line: the brackets go and the percent sign is
    // spelled out. With at(0), a missing line fails the test by an exception instead of reading
    // past the end.
    EXPECT_EQ(CollectSpeech(set).lines.at(0).text, "10퍼센트 할인");
}

// Hangul anywhere in the text decides for the Korean voice, even inside a Russian table's mostly
// Latin line. Latin text alone can't tell English from Indonesian, so there the table's language
// picks the voice.
TEST(SpeechScript, VoiceFollowsTheScript) {
    EXPECT_EQ(VoiceFor("안녕하세요", TableLanguage::USA), "ko");
    EXPECT_EQ(VoiceFor("Hello (안녕)", TableLanguage::RUS), "ko");
    EXPECT_EQ(VoiceFor("Hello", TableLanguage::USA), "en-us");
    EXPECT_EQ(VoiceFor("Привет", TableLanguage::RUS), "ru");
    EXPECT_EQ(VoiceFor("你好", TableLanguage::CHN), "cmn");
    EXPECT_EQ(VoiceFor("Halo", TableLanguage::IDN), "id");
    EXPECT_EQ(VoiceFor("Xin chào", TableLanguage::VNM), "vi");
}

TEST(SpeechScript, EveryNamedClipOfEveryTableIsSpokenWhereTheScreenLoadsIt) {
    ContentSet set;
    // One word row can name two clips, one for the word and one for its example sentence. The last
    // two cells are empty, so they must add neither a line nor a note.
    set.wordSounds = tableOf<WordSoundData>({{"w_1_1_01", "[출근]", "9시에 출근합니다.", "w_1_1_01_1", "", ""}});
    set.grammarSounds = tableOf<GrammarSoundData>(
        {{"1_1_g1", "-습니다", "formal", "회의가 있습니다.", "g_1_1_01_1", "자료를 보냅니다.", "g_1_1_01_2"}});
    ScenarioData npcLine;
    npcLine.category = 1;
    npcLine.chapter = 2;
    npcLine.npc = "[NAME] 씨, 어서 오세요.";
    npcLine.sound = "s_1_2_001";
    // Starts as a copy of the partner's line, so category and chapter stay the same. Which of the
    // two text cells is filled decides the speaker, hence npc has to be cleared.
    ScenarioData playerLine = npcLine;
    playerLine.npc.clear();
    playerLine.player = "감사합니다.";
    playerLine.sound = "s_1_2_002";
    // Has text but names no clip, which is allowed: it must yield no line, and the notes must
    // still be empty below.
    ScenarioData silent = npcLine;
    silent.sound.clear();
    set.scenario = tableOf<ScenarioData>({npcLine, playerLine, silent});

    Exercise_KORData soundQuestion;
    soundQuestion.category = 1;
    soundQuestion.chapter = 1;
    soundQuestion.filename = "q_1_1_05";
    soundQuestion.explaintype = "SOUND";
    // Differs from the remark on purpose: the expected clip text is the remark, so speaking the
    // explanation by mistake would fail the test.
    soundQuestion.explain = "What did you hear?";
    soundQuestion.remark = "{회의실}은 3층에 있습니다.";
    // The same row with another type. Its file name must not turn up among the sounds, because
    // only the SOUND row is expected as a clip.
    Exercise_KORData pictureQuestion = soundQuestion;
    pictureQuestion.explaintype = "IMAGE";
    pictureQuestion.filename = "q_1_1_06";
    set.exercises.set<TableLanguage::KOR>(makeRows<Exercise_KORData>({soundQuestion, pictureQuestion}));
    // The English table names the same clip: the Korean text is the one spoken.
    Exercise_USAData english;
    english.category = 1;
    english.chapter = 1;
    english.filename = "q_1_1_05";
    english.explaintype = "SOUND";
    english.remark = "The meeting room is on the third floor.";
    set.exercises.set<TableLanguage::USA>(makeRows<Exercise_USAData>({english}));

    CulturePeek_KORData culture;
    culture.soundname = "c_1_1";
    // Must not be spoken; the clip's expected text comes from nextdescription alone.
    culture.description = "명함은 어떻게 드릴까요?";
    culture.nextdescription = "한국에서는 명함을 두 손으로 드립니다.\n받은 명함은 바로 넣지 않습니다.";
    set.culturePeeks.set<TableLanguage::KOR>(makeRows<CulturePeek_KORData>({culture}));
    CulturePeek_RUSData russian;
    // A clip name of its own makes this a separate recording with the Russian voice, unlike the
    // English quiz row, which shares its clip with the Korean one.
    russian.soundname = "c_1_1_rus";
    russian.nextdescription = "В Корее визитку подают двумя руками.";
    set.culturePeeks.set<TableLanguage::RUS>(makeRows<CulturePeek_RUSData>({russian}));

    const SpeechScript script = CollectSpeech(set);
    const auto lines = byPath(script);
    const std::map<std::string, std::pair<std::string, std::string>> want = {
        {"Sounds/Word/w_1_1_01", {"출근", "ko"}},
        {"Sounds/Word/w_1_1_01_1", {"9시에 출근합니다.", "ko"}},
        {"Sounds/Grammar/g_1_1_01_1", {"회의가 있습니다.", "ko"}},
        {"Sounds/Grammar/g_1_1_01_2", {"자료를 보냅니다.", "ko"}},
        {"Sounds/Scenarios/1_2/s_1_2_001", {"어서 오세요.", "ko"}},
        {"Sounds/Scenarios/1_2/s_1_2_002", {"감사합니다.", "ko"}},
        {"Sounds/Quiz/q_1_1_05", {"회의실은 3층에 있습니다.", "ko"}},
        {"Sounds/CulturePeek/c_1_1", {"한국에서는 명함을 두 손으로 드립니다. 받은 명함은 바로 넣지 않습니다.", "ko"}},
        {"Sounds/CulturePeek/c_1_1_rus", {"В Корее визитку подают двумя руками.", "ru"}},
    };
    // Equal sizes plus the lookup of each wanted path prove that there are no extra clips either.
    // The assertions stop the test before at() could throw on a missing path.
    ASSERT_EQ(lines.size(), want.size());
    for (const auto& [path, textVoice] : want) {
        ASSERT_TRUE(lines.contains(path)) << path;
        EXPECT_EQ(lines.at(path).text, textVoice.first) << path;
        EXPECT_EQ(lines.at(path).voice, textVoice.second) << path;
    }
    // Who says each clip, for the voice of each speaker.
    const std::map<std::string, std::pair<SpeechSpeaker, std::string>> speakers = {
        {"Sounds/Word/w_1_1_01", {SpeechSpeaker::Study, ""}},
        {"Sounds/Scenarios/1_2/s_1_2_001", {SpeechSpeaker::Partner, "1_2"}},
        {"Sounds/Scenarios/1_2/s_1_2_002", {SpeechSpeaker::Learner, "1_2"}},
        {"Sounds/Quiz/q_1_1_05", {SpeechSpeaker::Study, "1_1"}},
        {"Sounds/CulturePeek/c_1_1", {SpeechSpeaker::Culture, "0_0"}},
    };
    // Words carry no chapter, while dialogue and quiz clips carry category and chapter joined by
    // an underscore. The culture row sets neither number and is expected under 0_0.
    for (const auto& [path, who] : speakers) {
        EXPECT_EQ(lines.at(path).speaker, who.first) << path;
        EXPECT_EQ(lines.at(path).chapter, who.second) << path;
    }
    // Rows count from 1, so the second scenario row is row 2.
    EXPECT_EQ(lines.at("Sounds/Scenarios/1_2/s_1_2_002").source, "Scenario row 2, column sound");
    // The English table's text for the shared clip is its translation, not a clash.
    EXPECT_TRUE(script.notes.empty());
    // Two dialogue lines naming one clip with different texts are a clash.
    ScenarioData other = npcLine;
    // Keeps the clip name of the first line and changes only the text. The note is expected at the
    // later row, row 2, since row 1 has already claimed the clip.
    other.npc = "다른 말입니다.";
    set.scenario = tableOf<ScenarioData>({npcLine, other});
    const SpeechScript clash = CollectSpeech(set);
    ASSERT_EQ(clash.notes.size(), 1u);
    EXPECT_EQ(clash.notes[0].source.table, "Scenario");
    EXPECT_EQ(clash.notes[0].source.row, 2u);
    EXPECT_EQ(clash.notes[0].source.column, "sound");
    EXPECT_NE(clash.notes[0].text().find("is already spoken as"), std::string::npos) << clash.notes[0].text();
}

// A named clip whose text is blank gets a note, whereas a row with text but no clip name is passed
// over silently.
TEST(SpeechScript, AClipWithoutTextIsReportedAndNotSpoken) {
    ContentSet set;
    set.wordSounds = tableOf<WordSoundData>({{"w_empty", "  ", "", "", "", ""}});
    const SpeechScript script = CollectSpeech(set);
    EXPECT_TRUE(script.lines.empty());
    ASSERT_EQ(script.notes.size(), 1u);
    EXPECT_NE(script.notes[0].text().find("WordSound row 1, column sound: names"), std::string::npos)
        << script.notes[0].text();
}

}  // namespace
