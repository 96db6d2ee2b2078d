// The settings dialog on the live app: the progress overview, the account area, the music switch,
// the language dialog reached from it and the back key through its nested dialogs.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/account/DropdownController.h"
#include "app/navigation/ToggleController.h"
#include "app/settings/UtilBGSound.h"
#include "app/state/UtilGUILang.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/media/PictureCodec.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDriver.h"
#include "tests/app/account/SignInTestFixture.h"

namespace {

// The new learner's own entries are cleared first, so only the given ones count. Categories are
// numbered from 1: entries[0] becomes category 1. An empty list leaves an overview without
// categories.
Progress withOverview(std::vector<std::string> entries) {
    Progress progress = Progress::NewLearner();
    progress.Overview.clear();
    for (int i = 0; i < static_cast<int>(entries.size()); ++i) progress.Overview[i + 1] = entries[i];
    return progress;
}

// An entry "chapter_step" adds chapter - 1 to done and 12 to all; the step plays no part, so "1_5"
// adds nothing. "3_2" and "12_7" give 2 + 11 = 13 out of 6 * 12 = 72. An entry that cannot be read
// still adds its 12: "x_1" and "3_1" give 2 out of 24.
TEST(ProgressOverviewTest, ChaptersDoneOutOfTwelvePerCategory) {
    struct Case {
        const char* name;
        std::vector<std::string> entries;
        int done;
        int all;
    };
    const std::vector<Case> cases{
        {"new learner", {"1_1", "1_1", "1_1", "1_1", "1_1", "1_1"}, 0, 72},
        {"three categories moved", {"3_2", "1_1", "12_7", "1_1", "1_1", "1_1"}, 13, 72},
        {"chapter 2 counts one", {"2_1", "1_5"}, 1, 24},
        {"no entries", {}, 0, 0},
        {"an entry that is not chapter_step is skipped", {"x_1", "3_1"}, 2, 24},
    };
    for (const Case& c : cases) {
        const Progress progress = withOverview(c.entries);
        const auto overview = SettingsController::CountOverview(&progress);
        EXPECT_EQ(overview.done, c.done) << c.name;
        EXPECT_EQ(overview.all, c.all) << c.name;
    }
    // Without progress the count must come back as zero and not dereference the pointer.
    EXPECT_EQ(SettingsController::CountOverview(nullptr).all, 0);
}

// Tests put the learner's data into GlobalState and then call openSettings(), because the screen
// takes its texts, picture and counts from there as it opens. Later changes go through the
// screen's own controls, followed by a few frames where a dialog or a reload has to settle.
// Choices meant to last are also read back from UtilLocalStorage.
class SettingsScreenTest : public signintest::SignInFixture {
protected:
    // Takes the expected text from the same table as the app, so a changed translation does not
    // break the test.
    std::string label(LANGCODE lang) { return FindGUIText(GlobalState::gGUITextData, "n_studydone", lang); }
};

// The learner's language is set to English first, so the label must follow it. The slider runs on
// the raw counts, 13 of 72, and not on a fraction between 0 and 1.
TEST_F(SettingsScreenTest, TheOverviewShowsTheLabelInTheLearnersLanguageAndTheCount) {
    GlobalState::gAuth->langCode = LANGCODE::ENG;
    *GlobalState::gProgress = withOverview({"3_2", "1_1", "12_7", "1_1", "1_1", "1_1"});
    SettingsController& settings = openSettings();
    EXPECT_EQ(settings.progressText->text(), label(LANGCODE::ENG) + " (13/72)");
    EXPECT_FLOAT_EQ(settings.progressSlider->value(), 13);
    EXPECT_FLOAT_EQ(settings.progressSlider->maxValue(), 72);
}

// Whether a picture is named decides between placeholder and picture frame; whether its file can
// be read decides only about the texture. A missing file therefore shows the frame with no texture
// and does not fall back to the placeholder. The offline learner has a name but can still sign in,
// so the login button shows and the logout button does not.
TEST_F(SettingsScreenTest, TheAccountAreaShowsTheOfflineLearnerAndTheirPicture) {
    struct Case {
        const char* name;
        std::optional<std::string> picture;  // relative to the private storage directory
        bool writeFile;
        bool placeholder;
        bool texture;
    };
    const std::vector<Case> cases{
        {"no picture", std::nullopt, false, true, false},
        {"a picture", "VK_business/ProfileImage/me.png", true, false, true},
        {"a picture whose file is gone", "VK_business/ProfileImage/gone.png", false, false, false},
    };
    for (const Case& c : cases) {
        GlobalState::gAuth->profileImage = c.picture;
        if (c.writeFile) {
            const auto file = app_.storage() / *c.picture;
            // Writing a file does not create its folders, so they have to be made first.
            std::filesystem::create_directories(file.parent_path());
            const auto bytes = engine::encodePng(engine::Picture(8, 8, engine::Rgba8{1, 2, 3, 255}));
            // The stream is a temporary and closes at the end of this statement, so the whole file
            // is on disk before the settings open and load it.
            std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        }
        SettingsController& settings = openSettings();
        EXPECT_EQ(settings.username->text(), "Mina") << c.name;
        EXPECT_TRUE(settings.loginBtn->activeSelf()) << c.name;
        EXPECT_FALSE(settings.logoutBtn->activeSelf()) << c.name;
        EXPECT_EQ(settings.emptyImage->activeSelf(), c.placeholder) << c.name;
        EXPECT_EQ(settings.loginUserImgBorder->activeSelf(), !c.placeholder) << c.name;
        EXPECT_EQ(settings.loginUserImgMask->activeSelf(), !c.placeholder) << c.name;
        EXPECT_EQ(settings.loginUserImgContent->texture() != nullptr, c.texture) << c.name;
    }
    // Comes after the loop, which writes to gAuth. With no learner at all the screen must still
    // open and show its greeting.
    GlobalState::gAuth.reset();
    SettingsController& settings = openSettings();
    EXPECT_EQ(settings.username->text(), "Hello!");
    EXPECT_TRUE(settings.emptyImage->activeSelf());
}

// The names cover several scripts, accents and lengths. Those with spaces could wrap, and a long
// one kept on one line could run into the login button, so both the line count and the position
// are checked.
TEST_F(SettingsScreenTest, ANameOfSeveralWordsKeepsToOneLineClearOfTheButton) {
    for (const char* name : {"Nguyễn Văn An", "Nguyễn Thị Minh Khai", "Анастасия Петрова", "김민수", "Mina"}) {
        GlobalState::gAuth->nickname = name;
        SettingsController& settings = openSettings();
        // Line count and rectangles come from the layout, which needs frames to take in the new
        // text.
        engine().runFrames(2);
        EXPECT_EQ(settings.username->text(), name);
        EXPECT_EQ(settings.username->layout().lineCount, 1) << name;
        const engine::Rect text = engine::ui::RectTransform::of(settings.username->node())->worldRect();
        const engine::Rect button = engine::ui::RectTransform::of(*settings.loginBtn)->worldRect();
        // Clear of each other means one rectangle ends at or before the start of the other, across
        // or down; touching edges are allowed.
        EXPECT_TRUE(text.bottom() <= button.y || button.bottom() <= text.y || text.right() <= button.x ||
                    button.right() <= text.x)
            << name;
    }
}

// No frame runs between the click and the checks, so the switch, the setting, the sound and the
// stored copy must all change within the click itself. Opening two other screens afterwards shows
// that they respect the setting and do not start the music again.
TEST_F(SettingsScreenTest, TheMusicSwitchStopsTheMusicAtOnceAndKeepsItOff) {
    SettingsController& settings = openSettings();
    UtilBGSound* music = UtilBGSound::Instance();
    ASSERT_NE(music, nullptr);
    engine::Node* row = settings.progressText->node().parent();  // the content root
    engine::Node* toggleNode = nullptr;
    // Looks exactly two levels down, for MusicRow and then BGMToggle. Moving the switch deeper
    // into the row would leave toggleNode null and stop the test at the check below.
    for (const auto& child : row->children())
        if (child->name() == "MusicRow")
            for (const auto& inner : child->children())
                if (inner->name() == "BGMToggle") toggleNode = inner.get();
    ASSERT_NE(toggleNode, nullptr);
    auto* toggle = toggleNode->getComponent<ToggleController>();
    // The click flips the state, so the switch has to start on for the test to end with it off.
    ASSERT_TRUE(toggle->IsOn());
    toggleNode->getComponent<engine::ui::Button>()->onClick().invoke();
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_FALSE(GlobalState::gAppMeta->isBgmPlay);
    EXPECT_FALSE(music->IsBgmPlaying());
    EXPECT_FALSE(UtilLocalStorage::LoadStorage<AppMeta>("AppMeta")->isBgmPlay);
    app_.open(2, 3);
    EXPECT_FALSE(music->IsBgmPlaying()) << "the study list keeps it off";
    app_.open(1, 3);
    EXPECT_FALSE(music->IsBgmPlaying()) << "the category screen keeps it off";
}

// The choice must reach the learner in memory and in storage, and the category screen must be
// built again so that its texts use the new language.
TEST_F(SettingsScreenTest, TheLanguageDialogChangesTheLearnersLanguageAndReloadsTheCategoryScreen) {
    SettingsController& settings = openSettings();
    settings.CallLanguageSelect();
    engine().runFrames(2);
    ASSERT_TRUE(settings.dropdownModal()->modal->activeSelf());
    auto* dropdown = settings.dropdownModal()->contentInstance()->getComponent<DropdownController>();
    ASSERT_NE(dropdown, nullptr);
    // The option index is the numeric value of LANGCODE, so the list has to keep the order of that
    // enum.
    dropdown->dropdown->setValue(static_cast<int>(LANGCODE::VNM));
    dropdown->OnSubmit();
    engine().runFrames(3);
    EXPECT_EQ(GlobalState::gAuth->langCode, LANGCODE::VNM);
    EXPECT_EQ(UtilLocalStorage::LoadStorage<Auth>("Auth.offline")->langCode, LANGCODE::VNM);
    EXPECT_EQ(app_.activeScene(), 1);
    // Scene 1 is active both before and after, so its number alone does not prove a reload; the
    // closed settings dialog does. It is reached through Instance() because the settings object
    // belongs to the screen that was replaced.
    EXPECT_EQ(UtilHeaderController::Instance()->_modalController->modal->activeSelf(), false)
        << "the category screen was built again";
}

// A key press closes one dialog, the innermost. If both reacted to the same press, the learner
// would lose the settings along with the login dialog.
TEST_F(SettingsScreenTest, TheBackKeyClosesTheTopDialogFirst) {
    SettingsController& settings = openSettings();
    // The cast is unchecked and relies on the tests running on the headless backend, which takes
    // queued keys and delivers them when frames run.
    auto& backend = static_cast<engine::HeadlessBackend&>(engine().backend());
    settings.CallLogin();
    engine().runFrames(2);
    ASSERT_TRUE(settings.loginModal()->modal->activeSelf());
    backend.queueKey(engine::Key::Back);
    engine().runFrames(2);
    EXPECT_FALSE(settings.loginModal()->modal->activeSelf());
    EXPECT_TRUE(settings.modalController->modal->activeSelf()) << "the settings dialog stays";
    backend.queueKey(engine::Key::Back);
    engine().runFrames(2);
    EXPECT_FALSE(settings.modalController->modal->activeSelf());
    EXPECT_EQ(app_.activeScene(), 1);
}

// The switch and the dialog are separate ways in: the switch turns the reminder on with the time
// already set, and only CallAlarmModal() opens the dialog for choosing another.
TEST_F(SettingsScreenTest, TheReminderSwitchStoresTheChoiceAndTheDialogOpensFromSettings) {
    SettingsController& settings = openSettings();
    auto* button = settings.alarmToggle->getComponent<engine::ui::Button>();
    ASSERT_NE(button, nullptr);
    button->onClick().invoke();
    engine().runFrames(2);
    EXPECT_TRUE(settings.alarmToggle->getComponent<ToggleController>()->IsOn());
    EXPECT_TRUE(GlobalState::gAppMeta->isAlarmOn) << "the switch itself turns the reminder on";
    EXPECT_FALSE(settings.alarmModal()->modal->activeSelf()) << "the switch does not open the dialog";
    settings.CallAlarmModal();
    engine().runFrames(2);
    EXPECT_TRUE(settings.alarmModal()->modal->activeSelf());
}

// Uses real hit testing instead of calling handlers, so it also fails when some other node lies on
// top of the row or when the caption takes taps for itself.
TEST_F(SettingsScreenTest, TheWholeReminderRowOpensTheDialogAndTheSwitchOnlySwitches) {
    SettingsController& settings = openSettings();
    engine().runFrames(2);
    engine::Node& row = *settings.alarmToggle->parent();
    // Measured after two frames, when the layout is in place, and used again at the end for the
    // tap on the switch.
    const engine::Rect toggle = engine::ui::RectTransform::of(*settings.alarmToggle)->worldRect();
    // The caption and the time are the row's: a tap on either lands on the row, which opens it.
    for (const char* part : {"Label", "AlarmTime"}) {
        EXPECT_TRUE(engine::ui::tap(engine(), *row.find(part))) << part << " is covered by another target";
        engine().runFrames(2);
        EXPECT_TRUE(settings.alarmModal()->modal->activeSelf()) << part;
        // The dialog has to go before the next tap, as it would lie over the row and take the tap.
        // The settings dialog beneath must remain open.
        settings.alarmModal()->OnHide(*settings.alarmModal()->modal);
        engine().runFrames(2);
        ASSERT_TRUE(settings.modalController->modal->activeSelf());
    }
    // The centre of the row belongs to the row itself, so the gap between caption and time opens
    // the dialog as well.
    EXPECT_EQ(engine::ui::hitTest(engine(), engine::ui::RectTransform::of(row)->worldRect().center()), &row);
    // The switch lies inside the row but takes its own taps; if they reached the row too, the
    // dialog would open whenever the reminder is switched.
    engine::ui::tapAt(engine(), toggle.center());
    engine().runFrames(2);
    EXPECT_FALSE(settings.alarmModal()->modal->activeSelf()) << "the switch does not open the dialog";
    EXPECT_TRUE(GlobalState::gAppMeta->isAlarmOn);
}

}  // namespace
