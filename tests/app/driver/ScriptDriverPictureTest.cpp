// The driver's check of what a picture component shows: `expect-picture` by the resource path the
// layout loaded it with, and what it says when the node, its picture component or the picture
// is not the one asked for.
#include "app/driver/ScriptDriver.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/media/MediaLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiNode.h"
#include "tests/app/support/DriverRun.h"

namespace {

// Builds one screen with a node for each state the command has to tell apart: Logo has a picture,
// Panel has a picture component with nothing in it, and Bare has no such component.
class ScriptDriverPictureTest : public apptest::DriverTest {
protected:
    ScriptDriverPictureTest() : DriverTest("pictures.txt") {}

    void SetUp() override {
        startScreens({"Pictures"}, [](engine::Engine& e) {
            engine::Node& canvas = engine::ui::createCanvas(e, "Canvas");
            engine::ui::createUiNode(canvas, "Logo")
                .addComponent<engine::ui::Image>()
                .setPicture(engine::MediaLibrary::of(e).loadPicture("Images/Common/logo"));
            engine::ui::createUiNode(canvas, "Panel").addComponent<engine::ui::Image>();
            engine::ui::createUiNode(canvas, "Bare");
        });
        engine_->runFrames(2);
    }

    // Returns the error of the last result line, or an empty string when the run gave no lines.
    // Call it after a failed run, since a successful line carries no error.
    std::string error() const { return lines.empty() ? std::string() : std::string(lines.back()["error"]); }
};

TEST_F(ScriptDriverPictureTest, ThePictureIsNamedByItsResourcePath) {
    EXPECT_EQ(run("expect-picture Canvas/Logo Images/Common/logo\n"), 0) << err_.str();
    ASSERT_EQ(lines.size(), 1u);
    // The result line reports the path the picture was loaded with, not the node's name.
    EXPECT_EQ(lines[0]["picture"], "Images/Common/logo");
}

TEST_F(ScriptDriverPictureTest, WhatIsShownInsteadIsNamed) {
    struct Case {
        const char* script;
        const char* fragment;
    };
    // Each script fails at a different step: wrong picture, empty component, no component and no
    // node. Canvas/None is never built by the fixture.
    for (const Case& c :
         {Case{"expect-picture Canvas/Logo Images/Common/profile_default\n",
               "Canvas/Logo shows \"Images/Common/logo\", expected \"Images/Common/profile_default\""},
          Case{"expect-picture Canvas/Panel Images/Common/logo\n", "Canvas/Panel shows no picture"},
          Case{"expect-picture Canvas/Bare Images/Common/logo\n", "Canvas/Bare has no picture component"},
          Case{"expect-picture Canvas/None Images/Common/logo\n", "no node at Canvas/None"}}) {
        EXPECT_NE(run(c.script), 0) << c.script;
        EXPECT_NE(error().find(c.fragment), std::string::npos) << error();
    }
}

}  // namespace
