// The on/off switch: its start state from the settings, the knob's slide, the backgrounds, and
// the tap that runs the handler of its kind.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "app/navigation/ToggleController.h"
#include "app/state/GlobalState.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiDriver.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/support/AppStateReset.h"

namespace {

using engine::Node;
using engine::ui::RectTransform;

// Builds a switch, runs the engine by hand and compares the knob position, the two backgrounds and
// the reported state. The start state is read from GlobalState::gAppMeta, so a test sets that
// before it makes the switch. A slide takes a quarter of a second, and the run times are chosen to
// stop inside it or well after it. Off leaves the knob at its laid out position.
constexpr float kKnobX = 10;
// Serves as the on position too: the controller is expected to use the knob's width as onX. A full
// slide therefore goes from 10 to 80.
constexpr float kKnobWidth = 80;

class ToggleControllerTest : public engine::ui::test::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        apptest::resetAppState();
    }
    // Clears the global settings so the next test does not start from the ones set here.
    void TearDown() override { apptest::resetAppState(); }

    // A switch as the settings screen lays it out: a track with two backgrounds and a knob.
    ToggleController& makeSwitch(ToggleType type) {
        Node& track = node(canvas(), "Switch", {0.5f, 0.5f}, {0.5f, 0.5f}, {180, 90});
        track.addComponent<engine::ui::Image>();
        Node& off = node(track, "BgOff", {0, 0}, {1, 1}, {0, 0});
        Node& on = node(track, "BgOn", {0, 0}, {1, 1}, {0, 0});
        Node& knob = node(track, "Knob", {0, 0.5f}, {0, 0.5f}, {kKnobWidth, kKnobWidth}, {kKnobX, 0}, {0, 0.5f});
        auto& controller = track.addComponent<ToggleController>();
        controller.type = type;
        controller.toggleIndicator = rect(knob).handle<RectTransform>();
        // The order matters: the first background is shown while the switch is off, the second
        // while it is on.
        controller.backgrounds = {off.handle(), on.handle()};
        // These point into the switch made last. Once a test has destroyed it, makeSwitch() has to
        // run again before knobX() or the backgrounds are used.
        knob_ = &knob;
        off_ = &off;
        on_ = &on;
        return controller;
    }

    float knobX() const { return RectTransform::of(*knob_)->anchoredPosition().x; }

    Node* knob_ = nullptr;
    Node* off_ = nullptr;
    Node* on_ = nullptr;
};

TEST_F(ToggleControllerTest, StartStateComesFromTheSettingsOfItsKind) {
    struct Case {
        const char* name;
        ToggleType type;
        // An empty value stands for a null gAppMeta, which is a different case from settings that
        // hold their defaults.
        std::optional<AppMeta> settings;
        bool expectedOn;
    };
    AppMeta musicOff;
    musicOff.isBgmPlay = false;
    AppMeta alarmOn;
    alarmOn.isAlarmOn = true;
    // Null and default settings give the same result for each kind: music starts on and the
    // reminder starts off. The remaining two rows flip one setting to show that it is really read.
    const std::vector<Case> cases = {
        {"music, no settings", ToggleType::BGM, std::nullopt, true},
        {"music off", ToggleType::BGM, musicOff, false},
        {"music on by default", ToggleType::BGM, AppMeta{}, true},
        {"reminder, no settings", ToggleType::ALARM, std::nullopt, false},
        {"reminder on", ToggleType::ALARM, alarmOn, true},
        {"reminder off by default", ToggleType::ALARM, AppMeta{}, false},
    };
    for (const auto& c : cases) {
        GlobalState::gAppMeta = c.settings ? std::make_shared<AppMeta>(*c.settings) : nullptr;
        ToggleController& controller = makeSwitch(c.type);
        // Twice the length of a slide, so the knob has come to rest before it is compared.
        engine().runFor(0.5);
        EXPECT_EQ(controller.IsOn(), c.expectedOn) << c.name;
        EXPECT_FLOAT_EQ(knobX(), c.expectedOn ? kKnobWidth : kKnobX) << c.name;
        EXPECT_EQ(on_->activeSelf(), c.expectedOn) << c.name;
        EXPECT_EQ(off_->activeSelf(), !c.expectedOn) << c.name;
        controller.node().destroy();
        // Lets the old switch go before the next one is built on the same canvas.
        engine().runFrame();
    }
}

TEST_F(ToggleControllerTest, OffAtStartStaysPutAndOnAtStartSlidesDuringTheFirstQuarterSecond) {
    AppMeta alarmOff;
    GlobalState::gAppMeta = std::make_shared<AppMeta>(alarmOff);
    ToggleController& reminder = makeSwitch(ToggleType::ALARM);
    // Checked on each frame, because a switch that slid away and came back would pass a check made
    // only at the end.
    for (int frame = 0; frame < 30; ++frame) {
        engine().runFrame();
        ASSERT_FLOAT_EQ(knobX(), kKnobX) << "frame " << frame;
    }
    EXPECT_FLOAT_EQ(reminder.offX, kKnobX);
    EXPECT_FLOAT_EQ(reminder.onX, kKnobWidth);
    reminder.node().destroy();
    engine().runFrame();

    GlobalState::gAppMeta = nullptr;  // music then counts as on
    makeSwitch(ToggleType::BGM);
    engine().runFrame();
    // 0.1 seconds into a 0.25 second slide, so the knob must be strictly between 10 and 80. A
    // further 0.2 seconds takes it past the end.
    engine().runFor(0.1);
    EXPECT_GT(knobX(), kKnobX);
    EXPECT_LT(knobX(), kKnobWidth);
    engine().runFor(0.2);
    EXPECT_FLOAT_EQ(knobX(), kKnobWidth);
}

TEST_F(ToggleControllerTest, ToggleToTheCurrentStateChangesNothing) {
    GlobalState::gAppMeta = std::make_shared<AppMeta>();
    ToggleController& music = makeSwitch(ToggleType::BGM);
    engine().runFor(0.5);
    ASSERT_TRUE(music.IsOn());
    // Disturb what a second Toggle(true) would put right, to see that it does not act.
    RectTransform::of(*knob_)->setAnchoredPosition({33, 0});
    off_->setActive(true);
    // The switch is already on, so the call must return without acting. Otherwise the knob would
    // go back to 80 and the off background would be hidden.
    music.Toggle(true);
    engine().runFor(0.5);
    EXPECT_FLOAT_EQ(knobX(), 33);
    EXPECT_TRUE(off_->activeSelf());
    EXPECT_TRUE(music.IsOn());
}

TEST_F(ToggleControllerTest, TapDuringASlideTurnsBackFromWhereTheKnobIs) {
    GlobalState::gAppMeta = std::make_shared<AppMeta>();
    ToggleController& music = makeSwitch(ToggleType::BGM);
    engine().runFrame();
    engine().runFor(0.1);
    // Remembered as the turning point: from here the knob may stand still or move towards 10, but
    // not go on towards 80.
    const float midway = knobX();
    ASSERT_GT(midway, kKnobX);
    ASSERT_LT(midway, kKnobWidth);

    music.OnToggle();
    EXPECT_FALSE(music.IsOn());
    engine().runFrame();
    // The old slide no longer pulls the knob on: it only moves back from midway.
    EXPECT_LE(knobX(), midway);
    // Longer than a full slide, so the way back is finished even though it began midway.
    engine().runFor(0.3);
    EXPECT_FLOAT_EQ(knobX(), kKnobX);
    EXPECT_TRUE(off_->activeSelf());
    EXPECT_FALSE(on_->activeSelf());
}

TEST_F(ToggleControllerTest, TapFlipsTheSwitchThenRunsTheHandlerOfItsKindWithTheNewState) {
    GlobalState::gAppMeta = std::make_shared<AppMeta>();
    ToggleController& music = makeSwitch(ToggleType::BGM);
    std::vector<bool> music_calls;
    std::vector<bool> alarm_calls;
    music.bgmHandler = [&](bool on) { music_calls.push_back(on); };
    music.alarmHandler = [&](bool on) { alarm_calls.push_back(on); };
    // The listener captures this handle by value, so it does not depend on a local variable of the
    // test.
    auto self = music.handle<ToggleController>();
    music.node().addComponent<engine::ui::Button>().onClick().addListener([self] {
        // The flip has to come first, because BGMToggle() passes the state the switch has at that
        // moment.
        self->OnToggle();
        self->BGMToggle();
    });
    engine().runFor(0.5);

    ASSERT_TRUE(engine::ui::tap(engine(), music.node()));
    ASSERT_TRUE(engine::ui::tap(engine(), music.node()));
    // Default settings start the music switch on, so the first tap reports false and the second
    // true. Running the handler before the flip would give true, false.
    EXPECT_EQ(music_calls, (std::vector<bool>{false, true}));
    EXPECT_TRUE(alarm_calls.empty());
}

}  // namespace
