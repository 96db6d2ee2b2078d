// The driver's checks of what is heard and felt: `expect-playing` against real audio players on
// the headless output (clip by path or last name, at a position, or nothing), and `expect-vibrated`
// against the engine's vibrator.
#include "app/driver/ScriptDriver.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/driver/DriverAudio.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/media/AudioPlayer.h"
#include "engine/media/SoundClip.h"
#include "engine/platform/Vibrator.h"
#include "engine/ui/UiNode.h"
#include "tests/app/support/DriverRun.h"

namespace {

class ScriptDriverMediaTest : public apptest::DriverTest {
protected:
    ScriptDriverMediaTest() : DriverTest("media.txt") {}

    void SetUp() override {
        startScreens({"Sound"}, [](engine::Engine& e) {
            engine::Node& canvas = engine::ui::createCanvas(e, "Canvas");
            engine::Node& holder = engine::ui::createUiNode(canvas, "Speaker");
            auto& player = holder.addComponent<engine::AudioPlayer>();
            // Ten seconds of silence at 8 kHz, named as a loaded clip would be.
            player.setClip(
                std::make_shared<engine::SoundClip>("Sounds/Word/w0101", 8000, 1, std::vector<std::int16_t>(80000)));
        });
        engine_->runFrames(2);
    }
    engine::AudioPlayer& player() { return *find("Canvas/Speaker").getComponent<engine::AudioPlayer>(); }
};

}  // namespace

TEST(DriverAudio, ClipNamesMatchWholeOrByTheirLastPart) {
    EXPECT_TRUE(clipNameMatches("Sounds/Word/w0101", "w0101"));
    EXPECT_TRUE(clipNameMatches("Sounds/Word/w0101", "Word/w0101"));
    EXPECT_TRUE(clipNameMatches("Sounds/Word/w0101", "Sounds/Word/w0101"));
    EXPECT_FALSE(clipNameMatches("Sounds/Word/w0101", "0101"));
    EXPECT_FALSE(clipNameMatches("Sounds/Word/w0101_1", "w0101"));
}

TEST_F(ScriptDriverMediaTest, WhatPlaysAndWhereInIt) {
    EXPECT_EQ(run("expect-playing none\n"), 0);
    player().play();
    EXPECT_EQ(run("expect-playing w0101\nwait 0.5\nexpect-playing Sounds/Word/w0101 0.5\n"), 0) << err_.str();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2]["playing"][0]["clip"], "Sounds/Word/w0101");
    EXPECT_EQ(lines[2]["playing"][0]["node"], "Canvas/Speaker");
}

TEST_F(ScriptDriverMediaTest, AClipNotHeardFailsWithWhatIsPlaying) {
    player().play();
    EXPECT_NE(run("expect-playing w0102\n"), 0);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["ok"], false);
    const std::string error = lines[0]["error"];
    EXPECT_NE(error.find("Sounds/Word/w0101 at"), std::string::npos) << error;
    // Already past the position asked (each failed check waited its second).
    EXPECT_NE(run("expect-playing w0101 0.2\n"), 0);
    EXPECT_NE(run("expect-playing none\n"), 0);
    player().stop();
    EXPECT_EQ(run("expect-playing none\n"), 0);
}

TEST_F(ScriptDriverMediaTest, VibrationsAreCounted) {
    EXPECT_EQ(run("expect-vibrated 0\n"), 0);
    engine::Vibrator::of(*engine_).vibrate();
    engine::Vibrator::of(*engine_).vibrate();
    EXPECT_EQ(run("expect-vibrated 2\n"), 0);
    EXPECT_EQ(lines[0]["vibrations"], 2);
    EXPECT_NE(run("expect-vibrated 3\n"), 0);
    EXPECT_NE(std::string(lines[0]["error"]).find("vibrated 2 times, expected 3"), std::string::npos);
}
