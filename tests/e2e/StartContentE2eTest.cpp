// End-to-end: the built program started on content sets that the content tool refuses, each a
// copy of the shipped tables with one fault, run by start_content_refused.txt. They used to start
// as if nothing were wrong, and the learner met the fault only inside a step (a study list short
// of a chapter, a word step that opened empty, a dialogue that never began).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/state/Progress.h"
#include "engine/media/Picture.h"
#include "engine/media/PictureCodec.h"
#include "tests/e2e/support/ProgramRun.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// A copy of the shipped content whose table `table` is changed by `edit`; pictures and sounds
// are the shipped ones.
fs::path contentWith(const fs::path& dir, const std::string& table, const std::function<void(std::string&)>& edit) {
    const fs::path data = dir / "data";
    fs::remove_all(data);
    fs::create_directories(data / "Tables");
    for (const char* media : {"Images", "Sounds"})
        fs::create_directory_symlink(fs::path(VK_DATA_DIR) / media, data / media);
    for (const auto& entry : fs::directory_iterator(fs::path(VK_DATA_DIR) / "Tables"))
        fs::copy_file(entry.path(), data / "Tables" / entry.path().filename());
    const fs::path file = data / "Tables" / (table + ".json");
    std::string text = e2e::readFile(file);
    edit(text);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    return data;
}

// An edit of the table's rows as JSON.
std::function<void(std::string&)> rows(const std::function<void(Json&)>& change) {
    return [change](std::string& text) {
        Json table = Json::parse(text);
        change(table["dataArray"]);
        text = table.dump(1);
    };
}

struct BrokenSet {
    const char* name;
    const char* table;
    std::function<void(std::string&)> edit;
    const char* detail;
};

class StartContentE2e : public e2e::ProgramCase {
protected:
    StartContentE2e() : ProgramCase("vk_start_content_e2e") {}

    std::vector<fs::file_time_type> recordTimes() const {
        std::vector<fs::file_time_type> times;
        for (const auto& entry : fs::directory_iterator(program_.records())) times.push_back(entry.last_write_time());
        return times;
    }
};

TEST_F(StartContentE2e, ASetTheContentToolRefusesStopsTheStartOnTheErrorScreen) {
    const BrokenSet sets[] = {
        {"five categories", "Categories", rows([](Json& r) { r.erase(r.size() - 1); }),
         "Tables/Categories.json: must have 6 rows, has 5"},
        {"no categories", "Categories", rows([](Json& r) { r = Json::array(); }),
         "Tables/Categories.json: must have 6 rows, has 0"},
        // A chapter twice rather than one missing: a missing written chapter leaves all its words,
        // quizzes and dialogue without a chapter, and their count grows with the course.
        {"a chapter twice", "Chapters", rows([](Json& r) { r.push_back(r.back()); }),
         "Chapters: the chapter 6-12 occurs twice (row 73)"},
        {"a missing interface text", "GUIText", rows([](Json& r) {
             for (auto it = r.begin(); it != r.end();) it = (*it)["key"] == "n_studydone" ? r.erase(it) : it + 1;
         }),
         "Tables/GUIText.json: column key: the key n_studydone is looked up by the app and missing"},
        {"a malformed word table", "Word_USA",
         [](std::string& text) {
             // Cut inside a row's string, wherever the course has grown to.
             text.resize(text.find(":\"", text.size() / 2) + 2);
         },
         "Tables/Word_USA.json: not JSON: A string is opened, but never closed."},
        {"a malformed dialogue table", "Scenario", rows([](Json& r) { r[0].erase("selection"); }),
         "Tables/Scenario.json: row 1, column selection: missing column (and 1 more)"},
    };
    const std::string script = e2e::readFile(e2e::scriptsFolder() / "start_content_refused.txt");
    Progress progress = Progress::NewLearner();
    progress.Location = static_cast<int>(LOCATION::StudyList);
    progress.Category = 1;
    e2e::writeOfflineLearner(progress, LANGCODE::ENG, false);
    const auto before = recordTimes();
    for (const BrokenSet& set : sets) {
        SCOPED_TRACE(set.name);
        const fs::path data = contentWith(program_.dir(), set.table, set.edit);
        const int tool = std::system(
            ("'" VK_BINARY_DIR "/tools/content_tool' check '" + data.string() + "' --resources=off > /dev/null 2>&1")
                .c_str());
        EXPECT_NE(tool, 0) << "the content tool refuses the set";

        std::string text = script;
        text.replace(text.find("{{detail}}"), 10, set.detail);
        const fs::path file = program_.writeFile("start_content_refused.txt", text);
        const e2e::RunResult r = program_.run({"--offscreen", "--data", data.string(), "--storage",
                                               program_.storage().string(), "--script", file.string()},
                                              {.workingFolder = program_.dir()});
        EXPECT_EQ(r.exitCode, 3) << r.out << r.err;
        e2e::expectEveryCommandPassed("start_content_refused.txt", r);
        EXPECT_EQ(recordTimes(), before) << "nothing is written";
        const engine::Picture shot = engine::loadPicture(program_.dir() / "content_refused.png");
        EXPECT_FALSE(shot.empty());
        fs::remove(program_.dir() / "content_refused.png");
    }
}

}  // namespace
