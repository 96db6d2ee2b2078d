// Running a script through the in-process driver for the driver tests: the report goes to string
// streams the test reads, and each printed line is parsed back into JSON.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/driver/DriverReport.h"
#include "app/driver/ScriptDriver.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/SceneTree.h"
#include "tests/app/support/LiveApp.h"

namespace apptest {

// What a script run printed: the streams are emptied first, `lines` is filled from `out`.
struct DriverOutput {
    std::ostringstream& out;
    std::ostringstream& err;
    std::vector<DriverJson>& lines;
};

// Runs `script` (named `scriptName` in its messages) on `engine`; the driver's exit code.
inline int runDriverScript(engine::Engine& engine, const std::string& script, DriverSettings settings,
                           const std::string& scriptName, const DriverOutput& output) {
    output.out.str("");
    output.err.str("");
    DriverReport report(output.out, output.err, scriptName);
    ScriptDriver driver(engine, std::move(settings), report);
    std::istringstream in(script);
    const int result = driver.run(in);
    output.lines.clear();
    std::istringstream printed(output.out.str());
    for (std::string line; std::getline(printed, line);) output.lines.push_back(DriverJson::parse(line));
    return result;
}

// A driver test on a screen the fixture builds into `engine_`: scripts run with a short timeout,
// their report in `out_`, `err_` and `lines`.
class DriverTest : public ::testing::Test {
protected:
    explicit DriverTest(std::string scriptName) : scriptName_(std::move(scriptName)) {}

    // A fresh engine with one scene per name, each built by `build`, started as the program
    // starts: the load of scene 0 takes effect at the end of the first frame, so the screen is
    // neither started nor laid out when the script begins.
    void startScreens(const std::vector<std::string>& names, const std::function<void(engine::Engine&)>& build) {
        ASSERT_NE(sharedFonts(), nullptr) << "Noto Sans CJK must be installed";
        engine_ = headlessEngine();
        for (int number = 0; number < static_cast<int>(names.size()); ++number)
            engine_->scenes().registerScene(number, names[number], build);
        engine_->scenes().loadScene(0);
        engine_->runFrame();
    }

    int run(const std::string& script) {
        return runDriverScript(*engine_, script, DriverSettings{.timeoutSeconds = 1.0}, scriptName_,
                               {out_, err_, lines});
    }

    engine::Node& find(std::string_view path) { return *engine_->scenes().findByPath(path); }

    std::unique_ptr<engine::Engine> engine_;
    std::ostringstream out_, err_;
    std::vector<DriverJson> lines;

private:
    std::string scriptName_;
};

}  // namespace apptest
