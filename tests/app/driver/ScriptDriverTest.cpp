// The driver run in-process against a headless engine with small test scenes: what each command
// does to the engine, what it prints, and how it stops.
#include "app/driver/ScriptDriver.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/driver/NodePath.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/SceneTree.h"
#include "tests/app/support/DriverRun.h"

namespace {

// What a screen sees of the input and the focus, frame by frame.
struct Seen {
    // Keys are appended frame after frame and the recorder never clears them, so a test compares
    // the whole sequence since the fixture was built.
    std::vector<engine::Key> keys;
    std::string text;
    // One entry per focus callback, in order: false for lost, true for gained.
    std::vector<bool> focus;
};

// Copies what the engine's Input shows during update() into a Seen that the fixture owns. Tests
// then read that record instead of the live input, which has moved on by the time a script
// returns.
class InputRecorder : public engine::ComponentOf<InputRecorder> {
public:
    explicit InputRecorder(Seen* seen) : seen_(seen) {}

protected:
    void update() override {
        const engine::Input& input = engine().input();
        // keysDown() is read once per update, so a key that stayed down for a second frame would
        // show up twice here and break the exact comparison in the key test.
        for (engine::Key key : input.keysDown()) seen_->keys.push_back(key);
        seen_->text += input.text();
        // Return on the start scene moves on, as a screen's button would.
        if (input.keyDown(engine::Key::Return) && engine().scenes().activeSceneNumber() == 0)
            engine().scenes().loadScene(1);
    }
    void onApplicationFocus(bool hasFocus) override { seen_->focus.push_back(hasFocus); }

private:
    Seen* seen_;
};

// Makes a node appear, or removes one, after a delay: what scripts must wait for.
class Later : public engine::ComponentOf<Later> {
public:
    // The flag picks the action: true creates a child named Late under this node, false destroys a
    // node named Doomed found from it.
    Later(double seconds, bool create) : seconds_(seconds), create_(create) {}

protected:
    void start() override {
        // The delay counts from start(), not from the addComponent call. If Doomed is already gone
        // when the call fires, nothing happens.
        invoke("later", seconds_, [this] {
            if (create_)
                node().createChild("Late");
            else if (engine::Node* n = node().find("Doomed"))
                n->destroy();
        });
    }

private:
    double seconds_;
    bool create_;
};

// Gives each test its own engine with the start scene loaded. Scene 0 holds the shapes the path
// and state commands need: a nested node, an inactive one and two siblings with the same name.
// Scene 1 is there as the place to move to.
class ScriptDriverTest : public ::testing::Test {
protected:
    ScriptDriverTest() {
        auto backend = std::make_unique<engine::HeadlessBackend>();
        backend_ = backend.get();
        engine_ = std::make_unique<engine::Engine>(engine::EngineConfig{VK_DATA_DIR}, std::move(backend));
        engine_->scenes().registerScene(0, "Start", [this](engine::Engine& e) {
            engine::Node& canvas = e.createNode("Canvas");
            canvas.addComponent<InputRecorder>(&seen_);
            engine::Node& panel = canvas.createChild("Panel");
            panel.createChild("Doomed");
            // Exists but is inactive, which lets the tests tell "missing" from "inactive":
            // expect-active can report on it, while tap must refuse it.
            canvas.createChild("Hidden").setActive(false);
            // Two siblings share the name Twin, with A under the first and B under the second.
            // Canvas/Twin/B therefore resolves only if the search goes on past the first Twin.
            canvas.createChild("Twin").createChild("A");
            canvas.createChild("Twin").createChild("B");
            engine::Node& wrap = canvas.createChild("Wrap");
            // BtnOk sits three levels below Canvas, so a rooted path must spell out Wrap and Deep
            // while /BtnOk finds it from anywhere. The tag is there for dump to report.
            wrap.createChild("Deep").createChild("BtnOk").setTag("Ok");
        });
        // Its one root has a name that scene 0 lacks, so finding NextRoot proves that the scene
        // changed.
        engine_->scenes().registerScene(1, "Next", [](engine::Engine& e) { e.createNode("NextRoot"); });
        engine_->scenes().loadScene(0);
        // One frame runs before the test body, so times and frame counts are best compared with
        // values taken at the start of a test, not with zero.
        engine_->runFrame();
    }

    // Runs a script; the JSON lines it printed are in `lines`.
    int run(const std::string& script, DriverSettings settings = {}) {
        // The result is 0 when the script passed and 1 when a command failed. The name test.txt is
        // what error messages start with, followed by the line number.
        return apptest::runDriverScript(*engine_, script, std::move(settings), "test.txt", {out_, err_, lines});
    }

    // Needs at least one printed line, since back() on an empty vector is undefined. The reference
    // points into the vector, so copy what must survive another run.
    const DriverJson& last() const { return lines.back(); }

    engine::HeadlessBackend* backend_ = nullptr;
    std::unique_ptr<engine::Engine> engine_;
    // Written by the InputRecorder on Canvas and read by the tests.
    Seen seen_;
    std::ostringstream out_, err_;
    std::vector<DriverJson> lines;
};

TEST_F(ScriptDriverTest, PassingScriptPrintsOneLinePerCommandWithItsLineNumber) {
    int result =
        run("# checks of the start scene\n"
            "expect-scene 0\n"
            "\n"
            "expect-scene Start\n"
            "expect-exists Canvas/Panel   # rooted path\n"
            "expect-exists /BtnOk\n"
            "expect-exists /Deep/BtnOk\n"
            "expect-missing Canvas/Nope\n"
            "expect-active Canvas/Hidden false\n"
            "expect-active Canvas/Panel true\n");
    EXPECT_EQ(result, 0) << err_.str();
    ASSERT_EQ(lines.size(), 8u);
    // Ten script lines less the comment on 1 and the blank on 3 leave these eight.
    const std::vector<int> lineNumbers{2, 4, 5, 6, 7, 8, 9, 10};
    for (std::size_t k = 0; k < lines.size(); ++k) {
        EXPECT_EQ(lines[k]["line"], lineNumbers[k]);
        EXPECT_EQ(lines[k]["ok"], true);
    }
    EXPECT_EQ(lines[0]["cmd"], "expect-scene");
    // The script asked for scene 0 by number, yet the report carries the name as well.
    EXPECT_EQ(lines[0]["name"], "Start");
    EXPECT_EQ(lines[3]["node"], engine_->scenes().findByName("BtnOk")->path());
    EXPECT_EQ(err_.str(), "");
}

TEST_F(ScriptDriverTest, FailedExpectationStopsAtItsLine) {
    int result =
        run("expect-scene 0\n"
            "expect-exists Canvas/Panel\n"
            "expect-active Canvas/Hidden true\n"
            "expect-scene 0\n");
    EXPECT_EQ(result, 1);
    ASSERT_EQ(lines.size(), 3u);  // the fourth line never ran
    EXPECT_EQ(last()["line"], 3);
    EXPECT_EQ(last()["ok"], false);
    EXPECT_EQ(last()["error"], "test.txt:3: Canvas/Hidden is inactive, expected active");
    // The same message goes to both outputs: as the error field of the JSON line and as plain text
    // with a newline on the error stream.
    EXPECT_EQ(err_.str(), "test.txt:3: Canvas/Hidden is inactive, expected active\n");
}

// One command and a piece of the message it must fail with.
struct FailureCase {
    std::string line;
    std::string fragment;
};

// The cases share one engine and run in turn, so each relies on the failed commands before it
// having left the scene as it was.
TEST_F(ScriptDriverTest, EachExpectationSaysWhatItFound) {
    const std::vector<FailureCase> cases{
        {"expect-scene 3", "the active scene is 0 \"Start\", expected 3"},
        {"expect-scene Menu", "expected Menu"},
        {"expect-exists Canvas/Nope", "no node at Canvas/Nope"},
        {"expect-exists Nope/Panel", "no node at Nope/Panel"},
        {"expect-missing Canvas/Panel", "Canvas/Panel still exists"},
        {"expect-active Canvas/Panel false", "Canvas/Panel is active, expected inactive"},
        {"expect-active Canvas/Nope true", "no node at Canvas/Nope"},
        {"expect-text Canvas/Nope \"x\"", "no node at Canvas/Nope"},
        {"expect-text Canvas/Panel \"x\"", "Canvas/Panel shows no text, expected \"x\""},
        {"tap Canvas/Nope", "no node at Canvas/Nope"},
        {"tap Canvas/Hidden", "Canvas/Hidden exists but is inactive"},
        {"tap-text \"Nowhere\"", "no active node shows the text \"Nowhere\""},
        {"choose Canvas/Panel 0", "Canvas/Panel is not a dropdown"},
        {"dump Canvas/Nope", "no node at Canvas/Nope"},
    };
    for (const auto& c : cases) {
        // Expectations keep trying until the timeout, so each failure costs its full length in
        // frames. At 60 frames a second, 0.1 s is about 6 frames against 120 for the default of 2
        // s.
        EXPECT_EQ(run(c.line + "\n", DriverSettings{.timeoutSeconds = 0.1}), 1) << c.line;
        // Must be an ASSERT, because last() below may not be called on an empty list.
        ASSERT_FALSE(lines.empty()) << c.line;
        EXPECT_EQ(last()["ok"], false);
        std::string error = last()["error"];
        EXPECT_NE(error.find("test.txt:1: "), std::string::npos) << error;
        EXPECT_NE(error.find(c.fragment), std::string::npos) << c.line << "\n" << error;
    }
}

// Commands are checked when they are reached, not in a pass up front: the two good ones before the
// typo still run and print, and the quit after it does not.
TEST_F(ScriptDriverTest, BadCommandIsReportedWithItsLineBeforeAnythingRunsForIt) {
    int result =
        run("expect-scene 0\n"
            "# a comment\n"
            "wait 0.5\n"
            "tpa Canvas/Panel\n"
            "quit\n");
    EXPECT_EQ(result, 1);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(last()["line"], 4);
    EXPECT_EQ(last()["cmd"], "tpa");
    EXPECT_EQ(last()["ok"], false);
    std::string error = last()["error"];
    // rfind with position 0 can match only at the start, so this is a "starts with" test that
    // leaves the rest of the message free.
    EXPECT_EQ(error.rfind("test.txt:4: bad command: unknown command \"tpa\"", 0), 0u) << error;
    EXPECT_NE(err_.str().find("test.txt:4: bad command"), std::string::npos);
    EXPECT_FALSE(engine_->quitRequested());
}

TEST_F(ScriptDriverTest, BadArityIsReportedWithTheUsage) {
    EXPECT_EQ(run("expect-scene 0\nexpect-text Canvas/Panel\n"), 1);
    EXPECT_EQ(last()["line"], 2);
    EXPECT_EQ(last()["error"],
              "test.txt:2: bad command: expect-text takes 2 arguments, got 1 (usage: expect-text PATH \"TEXT\")");
}

// Waiting is measured on the engine's clock, so the test checks how many simulated seconds went
// by, whatever the real time taken.
TEST_F(ScriptDriverTest, ExpectationsWaitForTheirTargetInVirtualTime) {
    engine_->scenes().findByPath("Canvas/Panel")->addComponent<Later>(1.0, true);
    engine_->scenes().findByPath("Canvas/Panel")->addComponent<Later>(0.5, false);
    const double start = engine_->time().time();
    // Doomed goes at 0.5 s and Late appears at 1.0 s. The first command waits for Late, and by
    // then the second is already true, so the total is 1.0 s and not 1.5 s.
    EXPECT_EQ(run("expect-exists Canvas/Panel/Late\n"
                  "expect-missing /Doomed\n"),
              0)
        << err_.str();
    // The node appeared after one second, not at the end of the timeout.
    EXPECT_NEAR(engine_->time().time() - start, 1.0, 0.05);

    // Three seconds is longer than the default timeout of two, so the command must give up before
    // the node appears.
    engine_->scenes().findByPath("Canvas/Wrap")->addComponent<Later>(3.0, true);
    const double before = engine_->time().time();
    EXPECT_EQ(run("expect-exists Canvas/Wrap/Late\n"), 1);
    EXPECT_NEAR(engine_->time().time() - before, 2.0, 0.05);  // the default timeout
    EXPECT_NE(std::string(last()["error"]).find("waited 2 s"), std::string::npos);
}

TEST_F(ScriptDriverTest, KeysAndTextReachTheScreenInTheirFrame) {
    EXPECT_EQ(run("back\n"
                  "key Tab\n"
                  "key Backspace\n"
                  "type \"홍길동 a\"\n"
                  // A keyboard's own names, with modifiers: Ctrl+F and / are what the search reads.
                  "key Escape\n"
                  "key Ctrl+F\n"
                  "key /\n"),
              0)
        << err_.str();
    // Each key shows up once, and typed text adds no keys. Ctrl+F arrives as plain F, because the
    // recorder does not look at modifiers.
    EXPECT_EQ(seen_.keys, (std::vector<engine::Key>{engine::Key::Back, engine::Key::Tab, engine::Key::Backspace,
                                                    engine::Key::Escape, engine::Key::F, engine::Key::Slash}));
    // Also shows that the F of Ctrl+F and the slash came as keys and left nothing in the text.
    EXPECT_EQ(seen_.text, "홍길동 a");
    EXPECT_EQ(lines[1]["key"], "Tab");
    EXPECT_EQ(lines[4]["key"], "Escape");
    EXPECT_EQ(lines[5]["key"], "Ctrl+F");

    // The recorder answers Return by loading scene 1. The expectations after it wait for the
    // change, and the last one checks that the old scene's root is gone.
    EXPECT_EQ(run("key Return\nexpect-scene Next\nexpect-exists NextRoot\nexpect-missing Canvas\n"), 0) << err_.str();
    EXPECT_EQ(engine_->scenes().activeSceneNumber(), 1);
}

TEST_F(ScriptDriverTest, WaitAndFramesAdvanceTimeExactly) {
    const double start = engine_->time().time();
    const auto frames = engine_->time().frameCount();
    EXPECT_EQ(run("wait 0.5\nframes 10\nframes 0\nwait 0\n"), 0) << err_.str();
    // At 60 frames a second, wait 0.5 is 30 frames and frames 10 adds 10. The two zero commands
    // add none, not even one frame to settle.
    EXPECT_EQ(engine_->time().frameCount(), frames + 30 + 10);
    EXPECT_NEAR(engine_->time().time() - start, 0.5 + 10.0 / 60.0, 1e-9);
    // The report gives the frame count after the command: 30 from the wait plus the 10 of this
    // one.
    EXPECT_EQ(lines[1]["frame"], frames + 40);
}

TEST_F(ScriptDriverTest, FocusAndTimeServices) {
    EXPECT_EQ(run("focus lost\nfocus gained\nset-time \"2024-02-29 21:30\"\n"), 0) << err_.str();
    EXPECT_EQ(seen_.focus, (std::vector<bool>{false, true}));
    engine::LocalDateTime now = engine_->clock().now();
    EXPECT_EQ(now.year, 2024);
    EXPECT_EQ(now.month, 2);
    EXPECT_EQ(now.day, 29);
    EXPECT_EQ(now.hour, 21);
    EXPECT_EQ(now.minute, 30);
    EXPECT_EQ(now.weekday, 4);  // a Thursday

    // The fixed clock then runs with frame time.
    EXPECT_EQ(run("set-time \"2024-12-31 23:59:59\"\nwait 2.5\n"), 0);
    // 23:59:59 plus 2.5 s is 00:00:01.5 on New Year's Day, so the year rolls over and the whole
    // second is 1.
    now = engine_->clock().now();
    EXPECT_EQ(now.year, 2025);
    EXPECT_EQ(now.second, 1);
}

TEST_F(ScriptDriverTest, QuitEndsTheScriptAndTheApp) {
    // The second line would fail, since scene 0 is active. Result 0 with a single printed line
    // shows that it was never tried.
    EXPECT_EQ(run("quit\nexpect-scene 5\n"), 0);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(last()["cmd"], "quit");
    EXPECT_TRUE(engine_->quitRequested());
}

TEST_F(ScriptDriverTest, ScreenshotNeedsARenderer) {
    // With no screenshot function in the settings the command fails, and its message names the
    // option that provides one.
    EXPECT_EQ(run("screenshot shot.png\n"), 1);
    EXPECT_NE(std::string(last()["error"]).find("--offscreen"), std::string::npos);

    std::vector<std::filesystem::path> taken;
    DriverSettings settings;
    // The function returns an empty string for success, or else the text that becomes the
    // command's error.
    settings.screenshot = [&](const std::filesystem::path& file) {
        taken.push_back(file);
        return std::string(file.extension() == ".png" ? "" : "not a PNG name");
    };
    // The quotes keep a path with a space together as one argument.
    EXPECT_EQ(run("screenshot \"out/a b.png\"\n", settings), 0);
    EXPECT_EQ(taken, (std::vector<std::filesystem::path>{"out/a b.png"}));
    EXPECT_EQ(run("screenshot x.bmp\n", settings), 1);
    EXPECT_NE(std::string(last()["error"]).find("not a PNG name"), std::string::npos);
}

TEST_F(ScriptDriverTest, DumpListsTheSubtreeOneNodePerLine) {
    EXPECT_EQ(run("dump Canvas/Wrap\n"), 0) << err_.str();
    ASSERT_EQ(lines.size(), 4u);  // Wrap, Deep, BtnOk, then the result
    EXPECT_EQ(lines[0]["name"], "Wrap");
    EXPECT_EQ(lines[0]["path"], engine_->scenes().findByPath("Canvas/Wrap")->path());
    // Node lines carry no "ok" field, which is how a reader tells them from the result line that
    // closes the command.
    EXPECT_FALSE(lines[0].contains("ok"));
    EXPECT_EQ(lines[2]["name"], "BtnOk");
    EXPECT_EQ(lines[2]["tag"], "Ok");
    EXPECT_EQ(lines[2]["active"], true);
    EXPECT_TRUE(lines[2]["components"].is_array());
    EXPECT_EQ(last()["ok"], true);
    EXPECT_EQ(last()["nodes"], 3);

    // Without a path the dump covers the whole scene, inactive nodes included.
    EXPECT_EQ(run("dump\n"), 0);
    bool sawHidden = false, sawRecorder = false;
    for (const auto& line : lines) {
        // value() with a default is used because a line without a name would otherwise have no
        // such key to read.
        if (line.value("name", "") == "Hidden") sawHidden = line["active"] == false;
        if (line.value("name", "") == "Canvas")
            for (const auto& c : line["components"]) sawRecorder |= c == "InputRecorder";
    }
    EXPECT_TRUE(sawHidden);
    EXPECT_TRUE(sawRecorder);
}

struct PathCase {
    std::string path;
    std::string expectedParent;  // name of the found node's parent; empty: not found
    // This field decides the case: empty means the path must find nothing. An empty parent beside
    // a filled name, as for Canvas, means the node is a root.
    std::string expectedName;
};

// Without a leading slash the first part must name a root and each further part a direct child.
// With one, the first part may match at any depth and the rest follow as direct children.
TEST_F(ScriptDriverTest, NodePathsFromARootOrFromAnywhere) {
    const std::vector<PathCase> cases{
        {"Canvas", "", "Canvas"},
        {"Canvas/Panel", "Canvas", "Panel"},
        {"Canvas/Wrap/Deep/BtnOk", "Deep", "BtnOk"},
        {"Canvas/Hidden", "Canvas", "Hidden"},  // inactive nodes are found
        {"/BtnOk", "Deep", "BtnOk"},
        {"/Deep/BtnOk", "Deep", "BtnOk"},
        {"/Canvas/Panel", "Canvas", "Panel"},
        {"Canvas/Twin/B", "Twin", "B"},  // the second of two same-named siblings
        {"/Twin/A", "Twin", "A"},
        {"Panel", "", ""},         // not a root
        {"Canvas/BtnOk", "", ""},  // not a direct child
        {"/Nope", "", ""},
        {"NextRoot", "", ""},
    };
    for (const auto& c : cases) {
        engine::Node* node = findNodeByPath(engine_->scenes(), c.path);
        if (c.expectedName.empty()) {
            EXPECT_EQ(node, nullptr) << c.path;
            continue;
        }
        ASSERT_NE(node, nullptr) << c.path;
        EXPECT_EQ(node->name(), c.expectedName) << c.path;
        EXPECT_EQ(node->parent() ? node->parent()->name() : "", c.expectedParent) << c.path;
    }
    // A node being destroyed is gone for a script at once.
    engine_->scenes().findByPath("Canvas/Panel")->destroy();
    EXPECT_EQ(findNodeByPath(engine_->scenes(), "Canvas/Panel"), nullptr);
    // Doomed was not destroyed itself but lies under Panel, so it must vanish along with it, with
    // no frame run in between.
    EXPECT_EQ(findNodeByPath(engine_->scenes(), "/Doomed"), nullptr);
}

}  // namespace
