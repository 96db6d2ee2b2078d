// End-to-end: the built program over storage that fails it (read-only, or full during a chapter
// walk) and content that is broken, run by the scripts start_read_only_storage.txt and
// start_broken_content.txt and by a chapter walk fed one command at a time.
#include <gtest/gtest.h>

#include <sys/mount.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/state/AppMeta.h"
#include "app/state/Auth.h"
#include "app/state/GlobalState.h"
#include "app/state/Progress.h"
#include "app/state/UtilLocalStorage.h"
#include "tests/e2e/support/LiveProgram.h"
#include "tests/e2e/support/ProgramRun.h"
#include "tests/support/AppStateReset.h"

namespace {

namespace fs = std::filesystem;

class RecordsE2e : public e2e::ProgramCase {
protected:
    RecordsE2e() : ProgramCase("vk_records_e2e") {}

    // An offline learner who has been here before: on the category screen, tutorial seen.
    void writeReturningLearner() {
        auto auth = std::make_shared<Auth>();
        auth->nickname = "Mina";
        auth->langCode = LANGCODE::ENG;
        GlobalState::gAuth = auth;
        UtilLocalStorage::SaveStorage(*auth);
        Auth marker;
        UtilLocalStorage::SaveStorage(marker, "Auth");
        UtilLocalStorage::SaveStorage(Progress::NewLearner());
        AppMeta settings;
        settings.isNovice = true;  // the category screen saves the settings when it shows the tutorial
        UtilLocalStorage::SaveStorage(settings, "AppMeta");
        apptest::resetAppState();
    }
};

// The storage folder is a small tmpfs made read-only after the records are written: every save
// fails as on a full disk while every record stays readable. Mounting needs root; without it a
// folder without write permission does the same for a user that is not root.
class ReadOnlyStorage {
public:
    explicit ReadOnlyStorage(const fs::path& folder) : folder_(folder) {
        fs::create_directories(folder_);
        if (::geteuid() == 0) { mounted_ = ::mount("tmpfs", folder_.c_str(), "tmpfs", 0, "size=256k,mode=0755") == 0; }
    }
    // After the records are in: no more writes.
    bool seal() {
        if (mounted_) return ::mount("tmpfs", folder_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=256k") == 0;
        if (::geteuid() == 0) return false;  // root writes through permissions
        std::error_code ignored;
        for (const auto& entry : fs::recursive_directory_iterator(folder_, ignored))
            if (entry.is_directory()) fs::permissions(entry.path(), fs::perms::owner_write, fs::perm_options::remove);
        fs::permissions(folder_, fs::perms::owner_write, fs::perm_options::remove);
        return true;
    }
    ~ReadOnlyStorage() {
        if (mounted_) {
            ::umount2(folder_.c_str(), MNT_DETACH);
            return;
        }
        std::error_code ignored;
        fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add, ignored);
        for (const auto& entry : fs::recursive_directory_iterator(folder_, ignored))
            if (entry.is_directory())
                fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }
    bool usable() const { return mounted_ || ::geteuid() != 0; }

private:
    fs::path folder_;
    bool mounted_ = false;
};

// A failed every-start save of the settings was taken for unreadable records and kept the learner
// on the start screen.
TEST_F(RecordsE2e, AStorageFolderThatCannotBeWrittenStillOpensTheLearnersScreenAndSaysSo) {
    ReadOnlyStorage storage(program_.storage());
    if (!storage.usable()) GTEST_SKIP() << "neither a tmpfs mount nor a write-protected folder is possible here";
    writeReturningLearner();
    ASSERT_TRUE(storage.seal());
    const e2e::RunResult r = program_.runScript(e2e::scriptsFolder() / "start_read_only_storage.txt");
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
    e2e::expectEveryCommandPassed("start_read_only_storage.txt", r);
    ASSERT_GE(r.lines.size(), 4u) << r.out;
    if (std::getenv("VK_SHOW_RUN")) std::cout << r.out << r.err;
    // The log lives in the storage folder too, so only the report tells: nothing else failed.
    EXPECT_EQ(r.err.find("Start-up stopped"), std::string::npos) << r.err;
}

// The content copy: the tables with the study list's Locations row taken out, the pictures and
// sounds of the shipped folder.
fs::path brokenContentCopy(const fs::path& dir) {
    const fs::path data = dir / "data";
    fs::create_directories(data / "Tables");
    for (const char* media : {"Images", "Sounds"})
        fs::create_directory_symlink(fs::path(VK_DATA_DIR) / media, data / media);
    for (const auto& entry : fs::directory_iterator(fs::path(VK_DATA_DIR) / "Tables"))
        fs::copy_file(entry.path(), data / "Tables" / entry.path().filename());
    std::ifstream in(data / "Tables/Locations.json");
    nlohmann::json locations = nlohmann::json::parse(in);
    in.close();
    auto& rows = locations["dataArray"];
    for (auto it = rows.begin(); it != rows.end();) it = (*it)["scenename"] == "StudyList" ? rows.erase(it) : it + 1;
    std::ofstream(data / "Tables/Locations.json") << locations.dump(1);
    return data;
}

// A broken content set collected a first start's answers, wrote records and then stayed on the
// start screen without a word. The error screen speaks the learner's language when their identity
// file says which; a first start gets the screen's default, English.
TEST_F(RecordsE2e, ABrokenContentSetStopsBeforeWritingAndTheErrorScreenEndsTheApp) {
    const fs::path data = brokenContentCopy(program_.dir());
    struct Case {
        const char* name;
        std::optional<LANGCODE> learner;
    };
    for (const Case& c : {Case{"eng", std::nullopt}, Case{"kor", LANGCODE::KOR}, Case{"rus", LANGCODE::RUS},
                          Case{"vnm", LANGCODE::VNM}}) {
        SCOPED_TRACE(c.name);
        fs::remove_all(program_.records());
        if (c.learner) {
            Auth learner;
            learner.langCode = *c.learner;
            UtilLocalStorage::SaveStorage(learner, "Auth.offline");
            UtilLocalStorage::SaveStorage(Auth{}, "Auth");
        }
        const auto filesBefore =
            fs::exists(program_.records())
                ? std::distance(fs::directory_iterator(program_.records()), fs::directory_iterator())
                : 0;
        const e2e::RunResult r =
            program_.run({"--offscreen", "--data", data.string(), "--storage", program_.storage().string(), "--script",
                          (e2e::scriptsFolder() / "start_broken_content.txt").string()},
                         {.workingFolder = program_.dir()});
        EXPECT_EQ(r.exitCode, 3) << r.out << r.err;
        e2e::expectEveryCommandPassed("start_broken_content.txt", r);
        const auto filesAfter =
            fs::exists(program_.records())
                ? std::distance(fs::directory_iterator(program_.records()), fs::directory_iterator())
                : 0;
        EXPECT_EQ(filesAfter, filesBefore) << "nothing is written";
        ASSERT_TRUE(fs::exists(program_.dir() / "content_error.png"));
        e2e::keepShot(program_.dir() / "content_error.png", "content_error_" + std::string(c.name) + ".png");
        fs::remove(program_.dir() / "content_error.png");
    }
}

// The storage folder as a small tmpfs that the test fills to the last byte and frees again while
// the program runs: every write then fails with ENOSPC, as on a phone whose storage is full.
// Mounting needs root.
class FullDisk {
public:
    explicit FullDisk(const fs::path& folder) : folder_(folder) {
        fs::create_directories(folder_);
        if (::geteuid() == 0) mounted_ = ::mount("tmpfs", folder_.c_str(), "tmpfs", 0, "size=4m,mode=0755") == 0;
    }
    ~FullDisk() {
        if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
    }
    bool usable() const { return mounted_; }

    // Takes every byte left; true once a write has failed for want of space.
    bool fill() {
        std::ofstream filler(folder_ / "filler", std::ios::binary | std::ios::app);
        const std::string block(4096, 'x');
        for (int i = 0; i < 4096 && filler; ++i) filler.write(block.data(), block.size()), filler.flush();
        return !filler;
    }
    void free() { fs::remove(folder_ / "filler"); }

private:
    fs::path folder_;
    bool mounted_ = false;
};

// A whole chapter walked on a full disk passed every step without a word and quitting lost all of
// the chapter: the learner is told on every screen from the second failed save in a row until a
// save goes through, and what the disk could not take is written once it has room, at the next
// save or before the app ends.
TEST_F(RecordsE2e, AChapterWalkedOnAFullDiskIsToldOnEveryScreenAndKeptWhenTheRoomComesBack) {
    FullDisk disk(program_.storage());
    if (!disk.usable()) GTEST_SKIP() << "mounting a tmpfs needs root";
    Progress start = Progress::NewLearner();
    start.Category = start.HistoryCategory = 1;
    start.Chapter = start.HistoryChapter = 1;
    start.Location = static_cast<int>(LOCATION::StudyList);
    e2e::writeOfflineLearner(start, LANGCODE::ENG, false);

    std::vector<std::string> walk;
    {
        std::ifstream script(e2e::scriptsFolder() / "walk_c1_1_eng.txt");
        for (std::string line; std::getline(script, line);)
            if (!line.empty() && line[0] != '#' && line != "quit") walk.push_back(line);
    }
    ASSERT_GT(walk.size(), 100u);
    const std::string noticeUp = "expect-active /SaveFailureNotice true";

    ASSERT_TRUE(disk.fill());
    e2e::LiveProgram app({"--headless", "--timeout", "20", "--data", VK_DATA_DIR, "--storage",
                          program_.storage().string(), "--script", "-"},
                         program_.dir() / "err");
    ASSERT_TRUE(app.running());
    e2e::RunResult reports;
    const auto run = [&](const std::string& command) {
        const auto report = app.send(command);
        if (!report) return false;
        reports.lines.push_back(*report);
        EXPECT_EQ(report->value("ok", false), true) << report->dump();
        return report->value("ok", false);
    };
    auto next = walk.begin();
    // Walks on to the `count`th scene change from here; after each of the later ones, `check`.
    const auto walkScenes = [&](int count, int uncheckedFirst, const std::string& check) {
        for (int scene = 0; next != walk.end();) {
            const bool sceneChange = next->rfind("expect-scene", 0) == 0;
            if (!run(*next++)) return false;
            if (!sceneChange) continue;
            ++scene;
            if (scene > uncheckedFirst && !run(check)) return false;
            if (scene == count) return true;
        }
        return true;
    };

    // Full from the start: the start-up's save of the settings fails alone; the step button's
    // scene change is the second, and from the warm-up quiz on every screen tells.
    ASSERT_TRUE(walkScenes(1, 1, noticeUp));  // study list
    ASSERT_TRUE(run("expect-missing /SaveFailureNotice"));
    ASSERT_TRUE(walkScenes(2, 0, noticeUp));  // warm-up, words
    // Room again: still told until a save goes through, at the next step's scene change.
    disk.free();
    ASSERT_TRUE(run(noticeUp));
    ASSERT_TRUE(walkScenes(1, 1, noticeUp));  // grammar
    ASSERT_TRUE(run("expect-missing /SaveFailureNotice"));
    {
        const auto saved = UtilLocalStorage::LoadStorage<Progress>("Progress");
        ASSERT_NE(saved, nullptr);
        EXPECT_EQ(saved->Location, static_cast<int>(LOCATION::Grammar));
    }
    // Full again down to the chapter's end: told again from the second failed save.
    ASSERT_TRUE(disk.fill());
    ASSERT_TRUE(walkScenes(100, 1, noticeUp));
    ASSERT_EQ(next, walk.end());
    disk.free();
    ASSERT_TRUE(run(noticeUp));
    run("quit");
    EXPECT_EQ(app.finish(), 0) << e2e::readFile(program_.dir() / "err");
    e2e::expectEveryTapLanded("walk_c1_1_eng.txt", reports);

    // The whole chapter is on the disk, as after a walk with room all along.
    const auto saved = UtilLocalStorage::LoadStorage<Progress>("Progress");
    ASSERT_NE(saved, nullptr);
    ASSERT_TRUE(saved->SynthesisList);
    EXPECT_EQ(saved->SynthesisList->at("1_1"), 100);
    ASSERT_TRUE(saved->Stickers);
    EXPECT_TRUE(saved->Stickers->Contents.at(CATEGORY::TRAVEL).at(1).scenario[7].has_value());
    EXPECT_EQ(saved->Overview.at(1), "2_1");
    EXPECT_EQ(saved->Location, static_cast<int>(LOCATION::StudyList));
    for (const auto& entry : fs::directory_iterator(program_.records()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
}

}  // namespace
