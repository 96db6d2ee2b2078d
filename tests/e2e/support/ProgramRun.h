// Running the built vkbusiness program for the end-to-end tests: a scratch folder per case (with
// the storage folder inside it), the learner records written beforehand through the app's own
// record storage, the program run with arguments and a script, and what it left: exit code,
// standard output as JSON lines, standard error.
#pragma once

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/state/AppMeta.h"
#include "app/state/Auth.h"
#include "app/state/GlobalState.h"
#include "app/state/Progress.h"
#include "app/state/RecordStore.h"
#include "app/state/UtilLocalStorage.h"
#include "tests/e2e/support/ShotsOut.h"
#include "tests/support/AppStateReset.h"

namespace e2e {

namespace fs = std::filesystem;

inline fs::path programBinary() { return fs::path(VK_BINARY_DIR) / "app" / "vkbusiness"; }
inline fs::path scriptsFolder() { return fs::path(VK_SOURCE_DIR) / "tests" / "e2e"; }

inline std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Single quotes keep the shell from reading anything in the (test-made) paths.
inline std::string shellQuoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// What one run of the program left.
struct RunResult {
    int exitCode = -1;
    std::string out;
    std::string err;
    std::vector<nlohmann::json> lines;  // stdout, one JSON object per line
    std::vector<std::string> notJson;   // stdout lines that are not JSON (the usage text)
};

// How the program is started besides its arguments.
struct RunOptions {
    std::string prefix;                // goes before the program (environment changes)
    fs::path stdinFile = "/dev/null";  // feeds standard input
    fs::path workingFolder;            // where it runs; empty: where the test runs
};

// One case's scratch folder and the runs of the program in it. The folder goes with the object;
// the screenshots its runs left in docs/screenshots go to VK_SHOTS_OUT first (ShotsOut.h).
class ProgramRun {
public:
    explicit ProgramRun(const std::string& prefix = "vk_e2e") {
        std::string pattern = (fs::temp_directory_path() / (prefix + "_XXXXXX")).string();
        if (::mkdtemp(pattern.data()) != nullptr) dir_ = pattern;
    }
    ~ProgramRun() {
        if (!dir_.empty()) keepShots(dir_ / "docs" / "screenshots");
        if (std::getenv("VK_KEEP_E2E")) return;
        store_.reset();
        std::error_code ignored;
        if (!dir_.empty()) fs::remove_all(dir_, ignored);
    }
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    // The folder was made and the program is built.
    void expectReady() const {
        ASSERT_FALSE(dir_.empty()) << "no scratch folder";
        ASSERT_TRUE(fs::exists(programBinary())) << programBinary();
    }

    const fs::path& dir() const { return dir_; }
    fs::path storage() const { return dir_ / "storage"; }

    // Makes the storage folder and a record store over it, with an empty global state, so that
    // records written or read by the test are the program's.
    void openRecords() {
        fs::create_directories(storage());
        apptest::resetAppState();
        if (!store_) store_ = std::make_unique<RecordStore>(storage());
    }

    fs::path records() const { return storage() / std::string(UtilLocalStorage::root); }
    fs::path record(const std::string& name) const { return records() / name; }
    std::string log() const { return readFile(storage() / "vkbusiness.log"); }

    fs::path writeFile(const std::string& name, const std::string& text) const {
        fs::path file = dir_ / name;
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }

    // Runs the program with `args` (each quoted).
    RunResult run(const std::vector<std::string>& args, const RunOptions& options = {}) const {
        giveDisplaySetting(args);
        std::string command;
        if (!options.workingFolder.empty()) command = "cd " + shellQuoted(options.workingFolder.string()) + " && ";
        command += options.prefix + " " + shellQuoted(programBinary().string());
        for (const auto& arg : args) {
            command += ' ';
            command += shellQuoted(arg);
        }
        command += " < " + shellQuoted(options.stdinFile.string()) + " > " + shellQuoted((dir_ / "out").string()) +
                   " 2> " + shellQuoted((dir_ / "err").string());
        const int status = std::system(command.c_str());
        RunResult result;
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        result.out = readFile(dir_ / "out");
        result.err = readFile(dir_ / "err");
        std::istringstream lines(result.out);
        for (std::string line; std::getline(lines, line);) {
            auto parsed = nlohmann::json::parse(line, nullptr, false);
            if (parsed.is_discarded())
                result.notJson.push_back(line);
            else
                result.lines.push_back(std::move(parsed));
        }
        return result;
    }

    // The screenshot sets beside the default one (scripts/make_screenshots.sh --text-size,
    // --theme) run every program with a display setting: VK_SHOTS_DISPLAY holds the words of its
    // file ("text-size 150", "theme dark"), written into the run's storage folder unless the test
    // wrote one itself.
    static void giveDisplaySetting(const std::vector<std::string>& args) {
        const char* display = std::getenv("VK_SHOTS_DISPLAY");
        if (!display || !*display) return;
        for (std::size_t i = 0; i + 1 < args.size(); ++i) {
            if (args[i] != "--storage") continue;
            const fs::path folder = args[i + 1];
            fs::create_directories(folder);
            const fs::path file = folder / "Display.txt";
            if (!fs::exists(file)) std::ofstream(file) << display << "\n";
        }
    }

    // `vkbusiness --headless` with the shipped data over the storage folder, running `script`.
    RunResult runScript(const fs::path& script) const {
        return run({"--headless", "--data", VK_DATA_DIR, "--storage", storage().string(), "--script", script.string()});
    }

private:
    std::unique_ptr<RecordStore> store_;
    fs::path dir_;
};

// A case on the program over learner records the test writes: the records go to the case's
// storage folder through an empty global state, which is emptied again afterwards.
class ProgramCase : public ::testing::Test {
protected:
    explicit ProgramCase(const std::string& prefix) : program_(prefix) {}

    void SetUp() override {
        program_.expectReady();
        program_.openRecords();
    }
    void TearDown() override { apptest::resetAppState(); }

    ProgramRun program_;
};

// Every command of the run passed and it printed nothing but JSON lines.
inline void expectEveryCommandPassed(const std::string& name, const RunResult& result) {
    for (const std::string& line : result.notJson) ADD_FAILURE() << name << ": not a JSON line: " << line;
    for (const nlohmann::json& line : result.lines) {
        if (line.contains("ok")) { EXPECT_EQ(line["ok"], true) << name << ": " << line.dump(); }
    }
}

// Every tap landed on what it names (a tap that an overlay takes would otherwise pass as a tap on
// the dialog or screen below).
inline void expectEveryTapLanded(const std::string& name, const RunResult& result) {
    for (const nlohmann::json& line : result.lines) {
        if (line.value("cmd", "") == "tap" && line.contains("hit")) {
            const std::string node = line["node"], hit = line["hit"].is_string() ? line["hit"] : "";
            EXPECT_EQ(hit.rfind(node, 0), 0u) << name << ": " << line.dump();
        }
    }
}

// Writes an offline learner who is past the start screen: the identity (also made the current one
// in the global state, as progress records go by it), the marker naming it, `progress` and the
// settings with `novice` (whether the tutorial is still to come).
inline void writeOfflineLearner(const Progress& progress, LANGCODE language, bool novice) {
    auto auth = std::make_shared<Auth>();
    auth->type = NetworkStatus::offline;
    auth->userId = "offline";
    auth->nickname = "tester";
    auth->langCode = language;
    GlobalState::gAuth = auth;
    UtilLocalStorage::SaveStorage(*auth);
    Auth marker;
    marker.type = NetworkStatus::offline;
    UtilLocalStorage::SaveStorage(marker, "Auth");
    UtilLocalStorage::SaveStorage(progress);
    AppMeta meta;
    meta.isNovice = novice;
    UtilLocalStorage::SaveStorage(meta, "AppMeta");
}

}  // namespace e2e
