// The study reminder on a virtual clock: the service placed by the screens, the reminder dialog
// made as the settings screen makes it (with a stand-in reminder switch and time label), and the
// engine's headless notification service. Covers when the next reminder is due, daily schedules
// with and without weekends, a schedule across the clock changes of Central Europe, the rebuild
// when the app comes back, the settings switch, the dialog's preload, label and list scrolling.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/layouts/AlarmDialogLayout.h"
#include "app/layouts/LanguageDialogLayout.h"
#include "app/layouts/ReminderServiceLayout.h"
#include "app/layouts/Scenes.h"
#include "app/navigation/ModalController.h"
#include "app/navigation/ToggleController.h"
#include "app/settings/AlarmController.h"
#include "app/settings/UtilNotification.h"
#include "engine/core/LocalTimeZone.h"
#include "engine/core/Log.h"
#include "engine/platform/HeadlessNotifications.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiNode.h"
#include "tests/app/navigation/NavigationTestFixture.h"
#include "tests/engine/support/TimeZoneGuard.h"

namespace {

using engine::LocalDateTime;

// The two numbers are keys into extras and arguments to open() and move(), so a test picks a
// screen with or without the service by number.
constexpr int kScreen = 1;      // a screen that places the service, as the menu screens do
constexpr int kBareScreen = 2;  // one that does not

class ReminderTest : public NavigationTest {
protected:
    // The base SetUp goes first because the rest needs its engine. The raw pointer is taken before
    // the move, since notifications_ is null afterwards and the engine owns the service. Templates
    // and notifications have to be in place before a test calls open().
    void SetUp() override {
        NavigationTest::SetUp();
        registerAlarmTemplates(engine());
        notifications_ = std::make_unique<engine::HeadlessNotifications>(engine().clock());
        serviceView_ = notifications_.get();
        engine::Notifications::install(engine(), std::move(notifications_));
        extras[kScreen] = [this](engine::Node& canvas) {
            placeReminderService(canvas.engine());
            settingsStandIns(canvas);
        };
        extras[kBareScreen] = [this](engine::Node& canvas) { settingsStandIns(canvas); };
    }

    // The settings screen's reminder switch and time label.
    void settingsStandIns(engine::Node& canvas) {
        // The node names are a contract: openDialog(), label() and switchOn() find these nodes by
        // the same strings, and a renamed node would give them a null pointer to dereference.
        engine::Node& toggle = engine::ui::createUiNode(canvas, "AlarmToggle");
        engine::Node& knob = engine::ui::createUiNode(toggle, "Knob");
        engine::ui::RectTransform::required(knob).setSizeDelta({60, 60});
        auto& controller = toggle.addComponent<ToggleController>();
        controller.type = ToggleType::ALARM;
        // The controller gets the knob's transform as a handle; without an indicator it would have
        // no knob to refer to when the switch flips.
        controller.toggleIndicator = engine::ui::RectTransform::of(knob)->handle<engine::ui::RectTransform>();
        engine::Node& time = engine::ui::createUiNode(canvas, "AlarmTime");
        // The text matches no real time label, so a test that reads "(AM 9:00)" knows the dialog
        // wrote it.
        time.addComponent<engine::ui::Text>().setText("(label as laid out)");
    }

    // Only sets the time and runs no frame. Tests read shown() and pending() straight after it and
    // expect the reminders due by then to have moved from one to the other.
    void at(const LocalDateTime& now) { engine().clock().setFixed(now); }

    // Opens the dialog the way the settings screen does and lets it preload.
    AlarmController& openDialog() {
        // Needs a screen opened before, because both nodes are dereferenced without a check. Each
        // call makes a new dialog and points dialog_ at it, which is how a test gets a fresh
        // preload.
        engine::Node* toggle = canvas().find("AlarmToggle");
        auto* label = canvas().find("AlarmTime")->getComponent<engine::ui::Text>();
        const engine::Node* content = engine().resources().findTemplate(kAlarmContentPath);
        dialog_ =
            AlarmController::CreateDialog(canvas(), *content, toggle->handle(), label->handle<engine::ui::Text>());
        // An exception is used because gtest's ASSERT macros return without a value and so do not
        // compile in a function that returns a reference.
        if (!dialog_) throw std::runtime_error("no reminder dialog");
        dialog_->Show();
        engine().runFrames(2);
        return *dialog_;
    }

    // Chooses in the dialog as a learner would (option indexes) and confirms.
    void submit(int ampm, int hour, int minute, bool daily, bool skipWeekend) {
        // Needs openDialog() first. The arguments are option indexes, with the hour counted from 0
        // within its half of the day: (1, 3, 5) stands for 1 * 12 + 3 = 15:05 and (0, 0, 0) for
        // midnight. The controls are set before SubmitNotification(), which works from what they
        // show.
        AlarmController& d = *dialog_;
        d.timeAMPM->setValue(ampm);
        d.timeHour->setValue(hour);
        d.timeMinute->setValue(minute);
        d.toggleDaily->setIsOn(daily);
        d.toggleSkipWeekend->setIsOn(skipWeekend);
        d.SubmitNotification();
        engine().runFrames(1);
    }

    // Keeps the order in which the service lists its reminders. Tests take front() as the next
    // reminder and back() as the last, so they rely on that list being in order of firing.
    std::vector<LocalDateTime> pendingTimes() const {
        std::vector<LocalDateTime> times;
        for (const auto& n : serviceView_->pending()) times.push_back(n.fireTime);
        return times;
    }

    // The handle is tested first for the case where no dialog was made. activeInHierarchy() also
    // gives false when a parent of the controller's node is switched off, so hiding the
    // surrounding modal counts as closed.
    bool dialogShown() const { return dialog_ && dialog_->node().activeInHierarchy(); }
    std::string label() const { return canvas().find("AlarmTime")->getComponent<engine::ui::Text>()->text(); }
    bool switchOn() const { return canvas().find("AlarmToggle")->getComponent<ToggleController>()->IsOn(); }
    // This const overload hides the one in the base class and lets the const readers use it. The
    // call must stay qualified: a plain canvas() would find this function again and recurse
    // without end.
    engine::Node& canvas() const { return const_cast<ReminderTest*>(this)->NavigationTest::canvas(); }

    // Reads from local storage and not from GlobalState, so a change that was made in memory but
    // not saved shows up as a failure. The result is a copy, which lets a test compare it with a
    // later state.
    std::optional<AppMeta> storedSettings() const {
        auto stored = UtilLocalStorage::LoadStorage<AppMeta>("AppMeta");
        return stored ? std::optional<AppMeta>(*stored) : std::nullopt;
    }

    // As a member it is set up before SetUp() runs. Seoul has no clock changes in the dates used
    // here, so a calendar day is 24 hours in all tests but the Berlin one, which sets its own
    // zone.
    engine_test::TimeZoneGuard zone_{"Asia/Seoul"};
    // Filled and emptied within SetUp(); tests must use serviceView_ instead.
    std::unique_ptr<engine::HeadlessNotifications> notifications_;
    // Does not own the service and is good only as long as the engine keeps it.
    engine::HeadlessNotifications* serviceView_ = nullptr;
    engine::Handle<AlarmController> dialog_;
};

// The current time is cut to the minute and the chosen time must lie after it. At 08:59:40 the
// comparison is 08:59 with 09:00, so today still counts; at 09:00:05 and at 09:00:00 it is 09:00
// with 09:00, so the reminder moves to tomorrow. The last case also carries the date over the end
// of the year.
TEST_F(ReminderTest, TheNextReminderIsTodayUntilItsMinuteHasComeThenTomorrow) {
    open(kScreen);
    UtilNotification* service = UtilNotification::Instance();
    ASSERT_NE(service, nullptr);
    struct Case {
        LocalDateTime now;
        int ampm, hour, minute;
        LocalDateTime due;
        // Describes the day the reminder is due, not the current day: on Friday at 10:00 a 09:00
        // reminder falls on Saturday and gives true, while on Sunday at 23:59 a midnight reminder
        // falls on Monday and gives false.
        bool weekend;
    };
    // 2027-03-26 is a Friday.
    const Case cases[] = {
        {LocalDateTime::make(2027, 3, 24, 8, 59, 40), 0, 9, 0, LocalDateTime::make(2027, 3, 24, 9, 0), false},
        {LocalDateTime::make(2027, 3, 24, 9, 0, 5), 0, 9, 0, LocalDateTime::make(2027, 3, 25, 9, 0), false},
        {LocalDateTime::make(2027, 3, 24, 9, 0, 0), 0, 9, 0, LocalDateTime::make(2027, 3, 25, 9, 0), false},
        {LocalDateTime::make(2027, 3, 26, 10, 0), 0, 9, 0, LocalDateTime::make(2027, 3, 27, 9, 0), true},
        {LocalDateTime::make(2027, 3, 26, 10, 0), 1, 3, 5, LocalDateTime::make(2027, 3, 26, 15, 5), false},
        {LocalDateTime::make(2027, 3, 27, 16, 0), 1, 3, 5, LocalDateTime::make(2027, 3, 28, 15, 5), true},
        {LocalDateTime::make(2027, 3, 28, 23, 59), 0, 0, 0, LocalDateTime::make(2027, 3, 29, 0, 0), false},
        {LocalDateTime::make(2027, 12, 31, 22, 0), 1, 11, 30, LocalDateTime::make(2027, 12, 31, 23, 30), false},
        {LocalDateTime::make(2027, 12, 31, 23, 45), 1, 11, 30, LocalDateTime::make(2028, 1, 1, 23, 30), true},
    };
    for (const Case& c : cases) {
        // GetStatus() takes the time from the clock when it is called, so one service can answer
        // all cases without reopening the screen.
        at(c.now);
        const UtilNotification::Status s = service->GetStatus(c.ampm, c.hour, c.minute);
        SCOPED_TRACE(std::to_string(c.now.day) + "." + std::to_string(c.now.month) + " " + std::to_string(c.now.hour) +
                     ":" + std::to_string(c.now.minute) + ":" + std::to_string(c.now.second));
        EXPECT_EQ(s.dtDiffSubmit, c.due);
        EXPECT_EQ(s.dtIsWeekend, c.weekend);
        // Seconds left in the current time would let 09:00:05 and 09:00:00 be treated differently.
        EXPECT_EQ(s.dtDiffNow.second, 0);
    }
}

// At 10:00 on Friday 26 March the 09:00 reminder has passed, so the first one is 27 March. Thirty
// more follow, one for each calendar day, which ends at 27 March + 30 days = 26 April and makes 31
// entries.
TEST_F(ReminderTest, ADailyReminderConfirmedOnAFridayMorningCoversSaturdayAndThirtyDaysMore) {
    at(LocalDateTime::make(2027, 3, 26, 10, 0));
    open(kScreen);
    openDialog();
    submit(0, 9, 0, true, false);
    const std::vector<LocalDateTime> times = pendingTimes();
    // A fatal check, because front() and back() on an empty vector are undefined.
    ASSERT_EQ(times.size(), 31u);
    EXPECT_EQ(times.front(), LocalDateTime::make(2027, 3, 27, 9, 0));
    EXPECT_EQ(times.back(), LocalDateTime::make(2027, 4, 26, 9, 0));
    for (std::size_t i = 1; i < times.size(); ++i)
        EXPECT_EQ(times[i], engine::LocalTimeZone::addCalendarDays(times[i - 1], 1));
    for (const auto& n : serviceView_->pending()) {
        EXPECT_EQ(n.title, "Velkor Business Korean");
        EXPECT_EQ(n.body, "It's time to study!");
        EXPECT_EQ(n.channelId, "studyalarm");
    }
    ASSERT_NE(serviceView_->channel("studyalarm"), nullptr);
    EXPECT_EQ(serviceView_->channel("studyalarm")->name, "StudyAlarm");
    EXPECT_FALSE(dialogShown()) << "confirming closes the dialog";
    // Confirming has to save the choice as well as schedule it, since the switch and the return to
    // the app both build the schedule again from the settings.
    const std::optional<AppMeta> stored = storedSettings();
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->isAlarmOn);
    EXPECT_TRUE(stored->isAlarmDaily);
    EXPECT_FALSE(stored->isAlarmWeekendSkip);
    EXPECT_EQ(stored->timeHour, 9);
}

// The weekend rule applies to the entries after the first. Saturday 27 March stays, Sunday 28
// March drops out, and the next entry is Monday 29 March. The 30 days that follow the first entry
// hold four full working weeks, 20 days, and Monday 26 April, so 1 + 21 = 22.
TEST_F(ReminderTest, SkippingWeekendsKeepsTheFirstSaturdayThenOnlyWeekdays) {
    at(LocalDateTime::make(2027, 3, 26, 10, 0));
    open(kScreen);
    openDialog();
    submit(0, 9, 0, true, true);
    const std::vector<LocalDateTime> times = pendingTimes();
    ASSERT_EQ(times.size(), 22u) << "the first entry and the 21 weekdays of 28 March .. 26 April";
    EXPECT_EQ(times.front(), LocalDateTime::make(2027, 3, 27, 9, 0));
    EXPECT_EQ(times[1], LocalDateTime::make(2027, 3, 29, 9, 0));
    EXPECT_EQ(times.back(), LocalDateTime::make(2027, 4, 26, 9, 0));
    // Starts at 1 because entry 0 is the Saturday that is kept. Weekdays 1 to 5 are Monday to
    // Friday.
    for (std::size_t i = 1; i < times.size(); ++i) EXPECT_TRUE(times[i].weekday >= 1 && times[i].weekday <= 5);
}

TEST_F(ReminderTest, AOneOffOnASundayIsRefusedAndTheNextReturnClearsTheOldSchedule) {
    at(LocalDateTime::make(2027, 3, 26, 8, 0));  // Friday morning: today's 09:00 is a weekday
    open(kScreen);
    openDialog();
    // Not daily and with weekends skipped: the due day is Friday, so the choice is accepted and
    // gives a single entry.
    submit(0, 9, 0, false, true);
    ASSERT_EQ(pendingTimes(), std::vector<LocalDateTime>{LocalDateTime::make(2027, 3, 26, 9, 0)});
    // Taken after the accepted choice and before the refused one, so the comparison below shows
    // that a refusal leaves the stored settings as they were.
    const std::optional<AppMeta> before = storedSettings();

    at(LocalDateTime::make(2027, 3, 27, 10, 0));  // Saturday after 09:00: the next one is Sunday
    openDialog();
    // On Saturday at 10:00 the time 15:05 is still to come, so the refused choice falls on that
    // same Saturday. Sunday comes in below, through the stored 09:00.
    submit(1, 3, 5, false, true);
    EXPECT_TRUE(dialogShown()) << "the dialog stays open";
    EXPECT_EQ(storedSettings(), before) << "nothing is saved";
    EXPECT_EQ(label(), "(AM 9:00)") << "the settings screen keeps the first choice";

    engine().setApplicationFocus(false);
    // The rebuild hangs on gaining the focus. It starts from the stored 09:00, which on Saturday
    // at 10:00 is next due on Sunday 28 March; a one-off with weekends skipped then schedules
    // nothing.
    engine().setApplicationFocus(true);
    EXPECT_TRUE(pendingTimes().empty()) << "Sunday gets no reminder and the old one is gone";
}

// Switching off must clear both what is pending and what is already on the screen, but leaves the
// chosen time and the daily flag stored. Switching on can therefore rebuild the full schedule with
// no dialog: at 09:31 the 09:30 of Monday has passed, so the 31 entries start on Tuesday 23 March.
TEST_F(ReminderTest, TheSwitchOffCancelsAndRemovesTheSwitchOnSchedulesFromTheStoredTime) {
    at(LocalDateTime::make(2027, 3, 22, 8, 0));  // Monday
    open(kScreen);
    openDialog();
    submit(0, 9, 30, true, false);
    engine().runFor(2);
    at(LocalDateTime::make(2027, 3, 22, 9, 31));
    // Makes sure there is something in the tray, as the check for an empty tray after switching
    // off would otherwise prove nothing.
    ASSERT_EQ(serviceView_->shown().size(), 1u) << "Monday's reminder is on the screen";

    UtilNotification::AlarmToggle(false);
    EXPECT_TRUE(pendingTimes().empty());
    EXPECT_TRUE(serviceView_->shown().empty());
    ASSERT_TRUE(storedSettings());
    EXPECT_FALSE(storedSettings()->isAlarmOn);

    UtilNotification::AlarmToggle(true);
    const std::vector<LocalDateTime> times = pendingTimes();
    ASSERT_EQ(times.size(), 31u);
    EXPECT_EQ(times.front(), LocalDateTime::make(2027, 3, 23, 9, 30));
    EXPECT_TRUE(storedSettings()->isAlarmOn);
}

TEST_F(ReminderTest, AReminderNeverChosenFiresAtNineInTheMorning) {
    at(LocalDateTime::make(2027, 3, 22, 8, 0));
    open(kScreen);
    // Replaced after open(), so settings loaded while the screen was built cannot stand in for the
    // untouched ones. The outcome is one entry at 09:00 today, which also shows that an untouched
    // setting is not daily.
    GlobalState::gAppMeta = std::make_shared<AppMeta>();
    UtilNotification::AlarmToggle(true);
    EXPECT_EQ(pendingTimes(), std::vector<LocalDateTime>{LocalDateTime::make(2027, 3, 22, 9, 0)});
}

// The label is put together from the texts of the chosen options, which is why minute 5 reads
// "05". Confirming updates three places that must agree: the label, the switch and the stored
// settings.
TEST_F(ReminderTest, ConfirmingFillsTheSettingsLabelWithTheOptionTextsAndFlipsTheSwitchOn) {
    at(LocalDateTime::make(2027, 3, 22, 8, 0));
    open(kScreen);
    AlarmController& dialog = openDialog();
    EXPECT_EQ(dialog.TimeLabel(1, 3, 5), "(PM 3:05)");
    // TimeLabel() only formats; asking for a label must not turn the reminder on, and the switch
    // has to start off for the later check to mean something.
    ASSERT_FALSE(switchOn());
    submit(1, 3, 5, false, false);
    EXPECT_EQ(label(), "(PM 3:05)");
    EXPECT_TRUE(switchOn());
    EXPECT_EQ(pendingTimes(), std::vector<LocalDateTime>{LocalDateTime::make(2027, 3, 22, 15, 5)});
    EXPECT_EQ(storedSettings()->timeAMPM, 1);
    EXPECT_EQ(storedSettings()->timeHour, 3);
    EXPECT_EQ(storedSettings()->timeMinute, 5);
    // Index and value are stored in separate fields: the preload and the label work from the idx
    // fields. For minutes the two are the same number.
    EXPECT_EQ(storedSettings()->idxTimeMinute, 5);
}

// The settings screen knows the dialog only through the node name and the AlarmDialogRole
// interface, so the test makes its calls through the role as well. Changing the node name or the
// role's results would break that screen without an error in the dialog itself.
TEST_F(ReminderTest, TheSettingsScreenFindsTheControllerByNodeNameAndRole) {
    open(kScreen);
    AlarmController& dialog = openDialog();
    EXPECT_EQ(dialog.node().name(), AlarmController::kControllerNode);
    EXPECT_EQ(dialog.node().parent()->name(), "Alarm(Clone)");
    AlarmDialogRole& role = dialog;
    AppMeta settings;
    settings.idxTimeAMPM = 1;
    settings.idxTimeHour = 11;
    settings.idxTimeMinute = 59;
    EXPECT_EQ(role.TimeLabel(settings), std::optional<std::string>("(PM 11:59)"));
    // Minute options run from 0 to 59, so 60 is the first index past the end. The role answers
    // with an empty optional and not with a partly filled label.
    settings.idxTimeMinute = 60;
    EXPECT_EQ(role.TimeLabel(settings), std::nullopt) << "no such option";
    // One entry, whatever the current time, because the settings here are not daily and do not
    // skip weekends.
    role.OnAlarmToggle(true);
    EXPECT_EQ(pendingTimes().size(), 1u);
    role.OnAlarmToggle(false);
    EXPECT_TRUE(pendingTimes().empty());
}

// The stored values differ from what the dialog shows by default (7 against 9, daily against not
// daily), so each check tells a preload from the layout's own state.
TEST_F(ReminderTest, TheDialogPreloadsTheStoredChoiceOnlyWhileTheReminderIsOn) {
    at(LocalDateTime::make(2027, 3, 22, 8, 0));
    open(kScreen);
    AppMeta stored;
    stored.isAlarmOn = false;
    stored.idxTimeAMPM = 1;
    stored.idxTimeHour = 7;
    stored.idxTimeMinute = 45;
    stored.isAlarmDaily = true;
    GlobalState::gAppMeta = std::make_shared<AppMeta>(stored);
    AlarmController& off = openDialog();
    EXPECT_EQ(off.timeHour->value(), 9) << "off: the dialog keeps what it shows";
    EXPECT_FALSE(off.toggleDaily->isOn());

    // Changed in place through the shared pointer. A new dialog is needed to see the effect,
    // because the preload happens while a dialog opens.
    GlobalState::gAppMeta->isAlarmOn = true;
    AlarmController& on = openDialog();
    EXPECT_EQ(on.timeAMPM->value(), 1);
    EXPECT_EQ(on.timeHour->value(), 7);
    EXPECT_EQ(on.timeMinute->value(), 45);
    EXPECT_TRUE(on.toggleDaily->isOn());
    EXPECT_FALSE(on.toggleSkipWeekend->isOn());
}

TEST_F(ReminderTest, WithoutAServiceTheDialogSaysSoAndIsNotPreloaded) {
    open(kBareScreen);
    ASSERT_EQ(UtilNotification::Instance(), nullptr);
    GlobalState::gAppMeta = std::make_shared<AppMeta>();
    // With the reminder on, a preload would be due, so the missing service is the one reason left
    // for the dialog to stay at 9 instead of showing 4.
    GlobalState::gAppMeta->isAlarmOn = true;
    GlobalState::gAppMeta->idxTimeHour = 4;
    // Has to exist before the dialog opens, since the warning is written during that step.
    engine::Log::Capture log;
    AlarmController& dialog = openDialog();
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "## AlarmController ## There is no instance"));
    EXPECT_EQ(dialog.timeHour->value(), 9);
}

// By Wednesday at 12:00 the 09:00 reminders of 22, 23 and 24 March have fired, which gives the
// three in the tray. Coming back clears them and plans 31 entries anew from that moment, 25 March
// to 24 April, so a learner who returns regularly does not run out of reminders.
TEST_F(ReminderTest, ComingBackToTheAppClearsTheTrayAndCountsTheScheduleFromThen) {
    at(LocalDateTime::make(2027, 3, 22, 8, 0));  // Monday
    open(kScreen);
    openDialog();
    submit(0, 9, 0, true, false);
    at(LocalDateTime::make(2027, 3, 24, 12, 0));  // Wednesday noon: two reminders went off
    ASSERT_EQ(serviceView_->shown().size(), 3u);
    const int removalsBefore = serviceView_->removals();
    engine().setApplicationFocus(false);
    EXPECT_EQ(serviceView_->shown().size(), 3u) << "losing the focus only logs";
    engine().setApplicationFocus(true);
    EXPECT_TRUE(serviceView_->shown().empty());
    // Counts calls to remove, so the tray was cleared by the service and did not just happen to be
    // empty.
    EXPECT_GT(serviceView_->removals(), removalsBefore);
    const std::vector<LocalDateTime> times = pendingTimes();
    ASSERT_EQ(times.size(), 31u);
    EXPECT_EQ(times.front(), LocalDateTime::make(2027, 3, 25, 9, 0));
    EXPECT_EQ(times.back(), LocalDateTime::make(2027, 4, 24, 9, 0));
}

// The service survives the move to a screen that does not place one. Going back to kScreen places
// a second copy, which has to give way to the first, because callers reach the service through
// Instance().
TEST_F(ReminderTest, OneServiceLivesForTheRunAndLaterCopiesRemoveThemselves) {
    open(kScreen);
    UtilNotification* first = UtilNotification::Instance();
    move(kBareScreen);
    move(kScreen);
    EXPECT_EQ(UtilNotification::Instance(), first);
    // Inactive nodes are included, so a copy that was merely switched off and not removed would be
    // counted too.
    EXPECT_EQ(engine().scenes().findComponents<UtilNotification>(engine::IncludeInactive::Yes).size(), 1u);
}

// Central Europe: clocks go forward on the last Sunday of March at 02:00 and back on the last
// Sunday of October at 03:00. A daily reminder keeps its wall time; at 02:30 in March it fires at
// the first minute that exists, 03:00, and the next day at 02:30 again.
TEST_F(ReminderTest, ADailyScheduleKeepsItsWallTimeAcrossBothClockChangesOfBerlin) {
    // Takes over from the fixture's zone for this test and is destroyed before it, so the two are
    // undone in reverse order.
    engine_test::TimeZoneGuard berlin("Europe/Berlin");
    struct Case {
        LocalDateTime now;
        int ampm, hour, minute;
        std::vector<LocalDateTime> first;     // the first pending reminders as they fire
        // Whole hours, with the remainder cut off. From 02:30 winter time to 03:00 summer time is
        // 23.5 hours and counts as 23, and so does the step from there to 02:30 the next day. In
        // October 02:30 occurs twice; gaps of 24 and then 25 mean that the reminder fires at the
        // first of the two.
        std::vector<std::int64_t> gapsHours;  // real hours between them
    };
    const Case cases[] = {
        {LocalDateTime::make(2027, 3, 26, 10, 0),
         0,
         9,
         0,
         {LocalDateTime::make(2027, 3, 27, 9, 0), LocalDateTime::make(2027, 3, 28, 9, 0),
          LocalDateTime::make(2027, 3, 29, 9, 0)},
         {23, 24}},
        {LocalDateTime::make(2027, 3, 26, 10, 0),
         0,
         2,
         30,
         {LocalDateTime::make(2027, 3, 27, 2, 30), LocalDateTime::make(2027, 3, 28, 3, 0),
          LocalDateTime::make(2027, 3, 29, 2, 30)},
         {23, 23}},
        {LocalDateTime::make(2027, 10, 29, 10, 0),
         0,
         9,
         0,
         {LocalDateTime::make(2027, 10, 30, 9, 0), LocalDateTime::make(2027, 10, 31, 9, 0),
          LocalDateTime::make(2027, 11, 1, 9, 0)},
         {25, 24}},
        {LocalDateTime::make(2027, 10, 29, 10, 0),
         0,
         2,
         30,
         {LocalDateTime::make(2027, 10, 30, 2, 30), LocalDateTime::make(2027, 10, 31, 2, 30),
          LocalDateTime::make(2027, 11, 1, 2, 30)},
         {24, 25}},
    };
    open(kScreen);
    for (const Case& c : cases) {
        at(c.now);
        openDialog();
        submit(c.ampm, c.hour, c.minute, true, false);
        const auto pending = serviceView_->pending();
        // The second case starts at the same time as the first, so 31 also shows that confirming
        // replaces the earlier schedule and does not add to it.
        ASSERT_EQ(pending.size(), 31u);
        for (std::size_t i = 0; i < c.first.size(); ++i) EXPECT_EQ(pending[i].fireTime, c.first[i]) << i;
        for (std::size_t i = 0; i < c.gapsHours.size(); ++i)
            EXPECT_EQ((pending[i + 1].fireEpoch - pending[i].fireEpoch) / 3600, c.gapsHours[i]) << i;
        // Comparing with the hour index works because all cases are in the morning half, where
        // index and hour are equal.
        EXPECT_EQ(pending.back().fireTime.hour, c.hour) << "the last one is back on the chosen hour";
    }
}

// The position is 1 at the top of the list and falls by index / number of options: hour 6 of 12
// gives 1 - 6/12 = 0.5, minute 45 of 60 gives 1 - 45/60 = 0.25. Dividing by the last index instead
// would give about 0.4545 for the hour, well outside the tolerance.
TEST_F(ReminderTest, TappingAnOpenTimeListScrollsItToTheChosenOption) {
    open(kScreen);
    AlarmController& dialog = openDialog();
    dialog.timeHour->setValue(6);
    dialog.timeHour->show();
    // Called after show(), because the list to be scrolled exists only while the dropdown is open.
    dialog.OnDropdownHourPointerClick();
    engine::Node* list = dialog.timeHour->list();
    ASSERT_NE(list, nullptr);
    EXPECT_NEAR(list->getComponent<engine::ui::ScrollRect>()->verticalNormalizedPosition(), 0.5f, 1e-4f);
    dialog.timeHour->hide();

    dialog.timeMinute->setValue(45);
    dialog.timeMinute->show();
    dialog.OnDropdownMinPointerClick();
    EXPECT_NEAR(dialog.timeMinute->list()->getComponent<engine::ui::ScrollRect>()->verticalNormalizedPosition(), 0.25f,
                1e-4f);
    // Without an open list there is nothing to scroll, and nothing fails.
    dialog.timeMinute->hide();
    dialog.OnDropdownMinPointerClick();
}

TEST_F(ReminderTest, TheTimeListsOpenAsTheLanguageListDoesACardWithABorderAndAShadow) {
    open(kScreen);
    // The language dialog's template is registered here, as SetUp() registers only those of the
    // reminder; instantiate() below needs it.
    registerStartTemplates(engine());
    AlarmController& dialog = openDialog();
    engine::Node& language = *engine().instantiate(std::string(kLanguageContentPath), &canvas());
    engine().runFrames(1);
    auto* languageList = language.getComponentInChildren<engine::ui::Dropdown>();
    ASSERT_NE(languageList, nullptr);
    languageList->show();
    // What the card is made of: its shadow, its border and its face.
    auto look = [](const engine::ui::Dropdown& dropdown) {
        std::vector<std::string> parts;
        for (const auto& child : dropdown.list()->children()) {
            const auto* image = child->getComponent<engine::ui::Image>();
            const engine::Color c = image ? image->color() : engine::Color{};
            parts.push_back(child->name() + " " + std::to_string(c.r) + "," + std::to_string(c.g) + "," +
                            std::to_string(c.b) + "," + std::to_string(c.a));
        }
        if (const auto* face = dropdown.list()->getComponent<engine::ui::Image>())
            parts.push_back("face " + std::to_string(face->color().r) + " radius " +
                            std::to_string(face->cornerRadius()));
        return parts;
    };
    const auto expected = look(*languageList);
    // Guards against a comparison with nothing in it: the loop below passes trivially if the
    // language list yields no shadow or border.
    ASSERT_GE(expected.size(), 3u);
    languageList->hide();
    for (engine::ui::Dropdown* time : {&*dialog.timeHour, &*dialog.timeMinute, &*dialog.timeAMPM}) {
        time->show();
        ASSERT_NE(time->list(), nullptr);
        const auto parts = look(*time);
        for (const std::string& part : expected) {
            // A prefix test: rfind(text, 0) is 0 only when the part starts with that text. Other
            // parts, such as the face with its corner radius, may differ between the lists.
            if (part.rfind("Shadow", 0) != 0 && part.rfind("Border", 0) != 0) continue;
            EXPECT_NE(std::find(parts.begin(), parts.end(), part), parts.end()) << time->node().name() << ": " << part;
        }
        EXPECT_EQ(parts.back().substr(0, 4), "face");
        // Open, it leaves both buttons in view and in reach.
        engine().runFrames(1);
        for (const char* button : {"BtnAlarmClear", "BtnAlarmOk"}) {
            engine::Node& node = *dialog.node().find(button);
            const engine::Rect rect = engine::ui::RectTransform::of(node)->worldRect();
            const engine::Rect list = engine::ui::RectTransform::of(*time->list())->worldRect();
            // Two rectangles are apart if one ends before the other begins in at least one
            // direction. With y growing downwards, a list from 100 to 300 and a button from 320 to
            // 380 pass because 300 <= 320; edges that just touch pass too.
            EXPECT_TRUE(list.bottom() <= rect.y || rect.bottom() <= list.y || list.right() <= rect.x ||
                        rect.right() <= list.x)
                << time->node().name() << " covers " << button;
        }
        // Closed before the next list opens, so each one is measured by itself.
        time->hide();
    }
}

TEST_F(ReminderTest, TheDialogsButtonLabelsKeepToOneLineInEveryLanguage) {
    open(kScreen);
    for (LANGCODE lang : {LANGCODE::KOR, LANGCODE::ENG, LANGCODE::RUS, LANGCODE::CHN, LANGCODE::IDN, LANGCODE::VNM}) {
        // Set before the dialog is made, so that its texts come up in this language. Translations
        // differ in length, and a longer one could wrap in a button of fixed width.
        GlobalState::gAuth->langCode = lang;
        AlarmController& dialog = openDialog();
        engine().runFrames(2);
        for (const char* button : {"BtnAlarmClear", "BtnAlarmOk"}) {
            auto* text = dialog.node().find<engine::ui::Text>(std::string(button) + "/Text");
            ASSERT_NE(text, nullptr);
            EXPECT_EQ(text->layout().lineCount, 1)
                << button << " in " << static_cast<int>(lang) << ": " << text->text();
        }
        // Hides this dialog before the next language opens its own, so they do not pile up on the
        // canvas.
        dialog_->modalController->OnHide(*dialog_->modalController->modal);
    }
}

}  // namespace
