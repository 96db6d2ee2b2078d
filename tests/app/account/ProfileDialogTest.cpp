// The profile dialog: the nickname it accepts, what confirming stores and opens, a programming
// error behind its start button, and the fit of the picture area to the canvas.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "app/account/DropdownController.h"
#include "app/account/ProfileController.h"
#include "engine/media/Picture.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/app/start/HomeScreenFixture.h"
#include "tests/app/support/DriverRun.h"
#include "tests/support/AppStateReset.h"

namespace {

using ProfileDialogTest = HomeScreenFixture;

// First start up to the profile dialog: the language confirmed on the start screen.
ProfileController* openProfile(HomeScreenFixture& fixture) {
    // Returns null when a dialog is not found, because fatal assertions cannot be used in a
    // function that returns a value. Callers have to check the result before using it.
    fixture.startApp();
    auto* language = fixture.find<DropdownController>();
    if (language == nullptr) return nullptr;
    language->OnSubmit();
    fixture.engine().runFrames(2);
    return fixture.find<ProfileController>();
}

TEST_F(ProfileDialogTest, NicknameIsRequiredAndAnyTextIsAccepted) {
    struct Case {
        const char* name;
        std::string typed;
        bool accepted;
    };
    const std::vector<Case> cases = {
        {"empty", "", false},       {"one space", " ", true},
        {"Korean", "홍길동", true}, {"markup kept as typed", "<b>Mina</b>", true},
        {"one letter", "M", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(storage() / std::string(UtilLocalStorage::root));
        apptest::resetAppState();
        ProfileController* profile = openProfile(*this);
        ASSERT_NE(profile, nullptr);
        ASSERT_TRUE(profile->node().activeInHierarchy());
        ASSERT_FALSE(profile->validation->activeSelf());
        auto* field = profile->node().find<engine::ui::InputField>("InputNickname");
        ASSERT_NE(field, nullptr);
        field->setText(c.typed);
        profile->OnSubmit();
        engine().runFrames(3);

        if (!c.accepted) {
            EXPECT_TRUE(profile->validation->activeSelf());
            EXPECT_EQ(scene(), 0);
            EXPECT_FALSE(anyRecord());
            continue;
        }
        EXPECT_EQ(scene(), 1);
        auto stored = UtilLocalStorage::LoadStorage<Auth>("Auth.offline");
        ASSERT_NE(stored, nullptr);
        EXPECT_EQ(stored->nickname, c.typed);
    }
}

TEST_F(ProfileDialogTest, HintGoesAwayOnceANicknameIsConfirmed) {
    ProfileController* profile = openProfile(*this);
    ASSERT_NE(profile, nullptr);
    profile->OnSubmit();
    ASSERT_TRUE(profile->validation->activeSelf());
    // The handle is copied before the second submit, which is accepted and leads away from this
    // screen, so the check afterwards does not go through the controller.
    engine::Handle<engine::Node> hint = profile->validation;
    profile->node().find<engine::ui::InputField>("InputNickname")->setText("Mina");
    profile->OnSubmit();
    EXPECT_FALSE(hint->activeSelf());
}

TEST_F(ProfileDialogTest, AProgrammingErrorBehindTheStartButtonFailsTheRunInsteadOfBeingLogged) {
    ProfileController* profile = openProfile(*this);
    ASSERT_NE(profile, nullptr);
    profile->node().find<engine::ui::InputField>("InputNickname")->setText("Mina");
    // The start screen checks that every location has its screen before this dialog can open: a
    // map without the category screen here is a broken precondition, not a learner's failure.
    GlobalState::gLocationDictionary.clear();
    engine::Log::Capture log;
    std::ostringstream out, err;
    std::vector<DriverJson> lines;
    // Tapped as a person taps it: the pointer, the event system, the button's action.
    EXPECT_THROW(apptest::runDriverScript(engine(), "tap /BtnProfileStart\n", DriverSettings{}, "profile.txt",
                                          {out, err, lines}),
                 std::out_of_range);
    EXPECT_FALSE(log.contains(engine::LogLevel::Error, "The new learner cannot be saved"));
}

TEST_F(ProfileDialogTest, ANicknameAtItsLongestSaysSoUnderTheField) {
    ProfileController* profile = openProfile(*this);
    ASSERT_NE(profile, nullptr);
    ASSERT_TRUE(profile->lengthNotice);
    auto* field = profile->node().find<engine::ui::InputField>("InputNickname");
    ASSERT_NE(field, nullptr);
    EXPECT_FALSE(profile->lengthNotice->activeSelf());
    field->setText("Nguyễn Thị Minh Kha");  // 19 units
    EXPECT_FALSE(profile->lengthNotice->activeSelf());
    // Typed or pasted past 20 units: the field keeps 20 and the notice says why.
    field->setText("Nguyễn Thị Minh Khai Anh");
    EXPECT_EQ(engine::ui::utf16Length(field->text()), 20u);
    EXPECT_TRUE(profile->lengthNotice->activeSelf());
    EXPECT_FALSE(profile->lengthNotice->getComponent<engine::ui::Text>()->text().empty());
    field->setText("Nguyễn Thị Minh");
    EXPECT_FALSE(profile->lengthNotice->activeSelf());
}

TEST_F(ProfileDialogTest, CroppingPanelIsMovedToCoverTheScreen) {
    ProfileController* profile = openProfile(*this);
    ASSERT_NE(profile, nullptr);
    ASSERT_TRUE(profile->cropPanel);
    engine::Node* canvas = engine().scenes().findByName("Canvas");
    // The panel is built inside the dialog but has to cover the whole screen, so it is moved
    // directly under the canvas, and it stays hidden until a crop begins.
    EXPECT_EQ(profile->cropPanel->parent(), canvas);
    EXPECT_FALSE(profile->cropPanel->activeSelf());
    auto* rect = engine::ui::RectTransform::of(*profile->cropPanel);
    // Anchors at 0 and 1 with offsets of zero make the panel exactly as large as its parent. A
    // leftover offset from its old place would leave a gap or an overhang.
    EXPECT_EQ(rect->anchorMin(), (engine::Vector2{0, 0}));
    EXPECT_EQ(rect->anchorMax(), (engine::Vector2{1, 1}));
    EXPECT_EQ(rect->offsetMin(), (engine::Vector2{0, 0}));
    EXPECT_EQ(rect->offsetMax(), (engine::Vector2{0, 0}));
    EXPECT_FLOAT_EQ(profile->canvasResolution[0], 1080);
    EXPECT_FLOAT_EQ(profile->canvasResolution[1], 1920);
}

// Two rules are tried. The height rule fills 1920: for 3000 x 4000 that needs a width of 1440,
// more than 1080. The width rule then gives 1080 and a height of 1080 * 4000 / 3000 = 1440. For
// 1000 x 4000 the height rule needs only 480, so it is kept.
TEST(ProfilePictureFit, LargestSizeWithThePicturesShapeInsideTheCanvas) {
    struct Case {
        engine::Vector2 picture;
        engine::Vector2 expected;
    };
    const engine::Vector2 canvas{1080, 1920};
    const std::vector<Case> cases = {
        {{3000, 4000}, {1080, 1440}},  // portrait: the height rule overflows, the width rule fits
        {{4000, 3000}, {1080, 810}},   // landscape
        {{1000, 1000}, {1080, 1080}},  // square goes by the width rule
        {{1000, 4000}, {480, 1920}},   // tall: the height rule fits at once
        {{1080, 1920}, {1080, 1920}},  // the screen's own shape fills it
        {{100, 50}, {1080, 540}},      // small pictures are scaled up
    };
    for (const auto& c : cases) {
        const engine::Vector2 got = ProfileController::FitToCanvas(canvas, c.picture);
        // The small tolerance allows for rounding in the floating-point division. The last two
        // checks apply to every case, since the result must never stick out of the canvas.
        EXPECT_NEAR(got.x, c.expected.x, 0.01) << c.picture.x << " x " << c.picture.y;
        EXPECT_NEAR(got.y, c.expected.y, 0.01) << c.picture.x << " x " << c.picture.y;
        EXPECT_LE(got.x, canvas.x + 0.01f);
        EXPECT_LE(got.y, canvas.y + 0.01f);
    }
}

TEST_F(ProfileDialogTest, PictureAreaIsSizedAndThePictureHandedOn) {
    ProfileController* profile = openProfile(*this);
    ASSERT_NE(profile, nullptr);
    auto picture = std::make_shared<engine::Picture>(300, 400);
    auto handed = profile->GetImgToCropHandler(picture);
    // This compares pointers, so the handler must pass on the very same picture, not a resized
    // copy. Only the holder on screen changes size.
    EXPECT_EQ(handed, picture);
    auto* holder = engine::ui::RectTransform::of(profile->croppedImageHolder->node());
    // A 300 x 400 picture has the same shape as 3000 x 4000, so it is scaled up to the same 1080 x
    // 1440.
    EXPECT_NEAR(holder->sizeDelta().x, 1080, 0.01);
    EXPECT_NEAR(holder->sizeDelta().y, 1440, 0.01);
}

}  // namespace
