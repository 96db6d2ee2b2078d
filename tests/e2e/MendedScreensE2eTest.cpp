// The screens mended after a learner's walk through the course, photographed (offscreen renderer)
// in Korean, English and Vietnamese for docs/screenshots.md: the study list's ends and coming-soon
// tag, a words step with nothing to study, the dialogue notice, the last word under the collapsed
// panel, a wrong answer's note, the true/false button, the final quiz's dialog and panel, the
// culture verdict, the achievements and my page, the settings, the reminder dialog, a sign-in
// message, the exit question, the tutorial's last page and the nickname at its longest.
// VK_SHOTS_OUT=<folder> keeps the pictures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "app/state/GlobalState.h"
#include "app/state/UtilLocalStorage.h"
#include "tests/e2e/support/ProgramRun.h"
#include "tests/support/StudyContent.h"

namespace {

namespace fs = std::filesystem;

struct Language {
    const char* lang;
    LANGCODE code;
    const char* listName;  // in the first start's language list
    const char* nickname;
    const char* longName;  // more than 20 UTF-16 units
};

void PrintTo(const Language& language, std::ostream* out) { *out << language.lang; }

constexpr Language kLanguages[] = {
    {"kor", LANGCODE::KOR, "한국어", "김민수", "김민수김민수김민수김민수김민수김민수김민수"},
    {"eng", LANGCODE::ENG, "English", "Alex", "Alexandra Catherine Smith"},
    {"rus", LANGCODE::RUS, "Русский", "Иван", "Александра Владимировна Иванова"},
    {"vnm", LANGCODE::VNM, "Tiếng Việt", "Nguyễn Văn An", "Nguyễn Thị Minh Khai Anh"},
};

class MendedScreensE2e : public e2e::ProgramCase, public ::testing::WithParamInterface<Language> {
protected:
    MendedScreensE2e() : ProgramCase("vk_mended_shots") {}

    void SetUp() override {
        ProgramCase::SetUp();
        content_ = program_.dir() / "content";
        studyfixture::makeStudyContent(content_, studyfixture::Slips::LeftOut);
        // The fixture's quiz questions for every learner, whose answers the script knows.
        for (const char* learner : {"RUS", "VNM"})
            fs::copy_file(content_ / "Tables" / "Exercise_KOR.json",
                          content_ / "Tables" / (std::string("Exercise_") + learner + ".json"),
                          fs::copy_options::overwrite_existing);
        studyfixture::leaveWordsUntranslated(content_, "RUS");
        fs::create_directories(program_.dir() / "docs" / "screenshots");
    }

    e2e::RunResult run(const std::string& name, const std::map<std::string, std::string>& values,
                       const fs::path& storage) {
        std::string script = e2e::readFile(e2e::scriptsFolder() / name);
        for (const auto& [key, value] : values)
            for (std::size_t at; (at = script.find("{{" + key + "}}")) != std::string::npos;)
                script.replace(at, key.size() + 4, value);
        const fs::path file = program_.writeFile(name, script);
        e2e::RunResult result = program_.run(
            {"--offscreen", "--data", content_.string(), "--storage", storage.string(), "--script", file.string()},
            {.workingFolder = program_.dir()});
        EXPECT_EQ(result.exitCode, 0) << result.err << result.out;
        e2e::expectEveryCommandPassed(name, result);
        e2e::expectEveryTapLanded(name, result);
        return result;
    }

    fs::path content_;
};

TEST_P(MendedScreensE2e, TheMendedScreensArePhotographed) {
    const Language& language = GetParam();
    Progress progress = Progress::NewLearner();
    progress.Category = 1;
    progress.HistoryCategory = 1;
    progress.Chapter = 1;
    progress.HistoryChapter = 1;
    progress.Location = static_cast<int>(LOCATION::StudyList);
    progress.Overview[1] = "1_7";  // every step of the chapter open
    Sticker book;
    Sticker::Content& chapter = book.GetContent(1, 1);
    chapter.scenario[0] = "Images/Common/sticker0";
    chapter.scenario[3] = "Images/Common/sticker3";
    chapter.word = "Images/Common/sticker_word";
    chapter.grammar = "Images/Common/sticker_grammar";
    progress.Stickers = book;
    e2e::writeOfflineLearner(progress, language.code, false);
    GlobalState::gAuth->nickname = language.nickname;
    UtilLocalStorage::SaveStorage(*GlobalState::gAuth);

    run("shots_mended.txt", {{"lang", language.lang}}, program_.storage());
    run("shots_mended_first.txt",
        {{"lang", language.lang}, {"language", language.listName}, {"nickname", language.longName}},
        program_.dir() / "first-start");

    int shots = 0;
    for (const auto& entry : fs::directory_iterator(program_.dir() / "docs" / "screenshots")) {
        ++shots;
        EXPECT_GT(fs::file_size(entry.path()), 10000u) << entry.path();
    }
    EXPECT_EQ(shots, 18);
}

std::string languageName(const ::testing::TestParamInfo<Language>& info) { return info.param.lang; }

INSTANTIATE_TEST_SUITE_P(Languages, MendedScreensE2e, ::testing::ValuesIn(kLanguages), languageName);

}  // namespace
