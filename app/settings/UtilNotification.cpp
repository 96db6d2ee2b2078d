/*
 * Keeps the system's pending reminders in line with the settings record. Every rebuild first
 * cancels what is pending, then works out the next due time, widens it to a run of days for a
 * daily reminder, and hands the resolved times to the engine. Rebuilds come from two places, the
 * app regaining focus and the switch being turned on, and both read GlobalState::gAppMeta, so the
 * record must be changed before a rebuild is asked for.
 */
#include "app/settings/UtilNotification.h"

#include <cstdio>
#include <memory>

#include "app/state/AppMeta.h"
#include "app/state/GlobalState.h"
#include "app/state/StorageError.h"
#include "app/state/UtilLocalStorage.h"
#include "engine/core/Engine.h"
#include "engine/core/LocalTimeZone.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/SceneTree.h"
#include "engine/platform/Notifications.h"

namespace {

// Two digits per field, used for the log: 7 March 2025, 09:05 becomes "2503070905", ten characters
// and the terminator.
std::string yyMMddHHmm(const engine::LocalDateTime& t) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d%02d%02d%02d%02d", t.year % 100, t.month, t.day, t.hour, t.minute);
    return buffer;
}

std::string readable(const engine::LocalDateTime& t) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d", t.year, t.month, t.day, t.hour, t.minute);
    return buffer;
}

}  // namespace

UtilNotification* UtilNotification::Instance() { return _instance.get(); }

void UtilNotification::awake() {
    UtilNotification* current = Instance();
    if (current && current != this) {
        // The flag makes start and onApplicationFocus return at once, so a copy that is still
        // called before it is gone cannot disturb the first service's reminders.
        _removed = true;
        node().setActive(false);
        node().destroy();
        return;
    }
    _instance = handle<UtilNotification>();
    engine().scenes().keepAcrossLoads(node());
}

void UtilNotification::start() {
    if (_removed) return;
    // Initialize dismisses what is shown already; a second dismissal would only write the
    // schedule again.
    Initialize();
}

engine::Notifications& UtilNotification::service() const { return engine::Notifications::of(engine()); }

void UtilNotification::Initialize() {
    service().removeAllShown();
    engine::NotificationChannel channel;
    channel.id = channelId;
    channel.name = channelName;
    channel.description = description;
    channel.importance = engine::NotificationChannel::Importance::Default;
    channel.showBadge = true;
    channel.enableLights = false;
    channel.enableVibration = false;
    channel.lockScreenVisibility = engine::NotificationChannel::LockScreen::Private;
    service().registerChannel(channel);
}

void UtilNotification::DismissAllNotifications() { service().removeAllShown(); }

void UtilNotification::CancelAllNotifications() {
    service().cancelAllScheduled();
    service().removeAllShown();
}

UtilNotification::Status UtilNotification::GetStatus(int timeAMPM, int timeHour, int timeMinute) const {
    return reminderStatus(engine().clock().now(), timeAMPM, timeHour, timeMinute);
}

std::vector<engine::LocalDateTime> UtilNotification::GetDeliveryTimes(const engine::LocalDateTime& dtDiffSubmit,
                                                                      bool isSkipWeekend) const {
    // `dtDiffSubmit` comes on top of the loopCnt days, so a daily schedule holds up to 31 times,
    // fewer when weekends are skipped.
    return reminderDays(dtDiffSubmit, isSkipWeekend, loopCnt);
}

void UtilNotification::SendNotification(const std::string& titleText, const std::string& bodyText,
                                        const std::vector<engine::LocalDateTime>& deliveryTimes, int /*badgeNumber*/,
                                        bool /*reschedule*/, const std::string& channel,
                                        const std::string& /*smallIcon*/, const std::string& /*largeIcon*/) {
    std::vector<engine::ScheduledNotification> list;
    list.reserve(deliveryTimes.size());
    for (const engine::LocalDateTime& wall : deliveryTimes) {
        const engine::ResolvedWallTime at = engine::LocalTimeZone::resolve(wall);
        if (at.moved)
            engine::Log::info("[SendNotification] " + readable(wall) + " does not exist on that day; it fires at " +
                              readable(at.wall));
        list.push_back({channel, titleText, bodyText, at.wall, at.epoch});
    }
    service().schedule(std::move(list));
}

void UtilNotification::ResetDailyNotification() {
    // A local shared_ptr keeps this record alive to the end of the method, even if the global is
    // replaced meanwhile.
    const std::shared_ptr<AppMeta> meta = GlobalState::gAppMeta;
    // This returns before the cancel below, so an off switch leaves pending reminders as they are;
    // removing them is the work of AlarmToggle(false).
    if (!meta || !meta->isAlarmOn) return;
    CancelAllNotifications();
    const Status status = GetStatus(meta->timeAMPM, meta->timeHour, meta->timeMinute);
    engine::Log::info("[ResetDailyNotification] dtDiffSubmit: " + yyMMddHHmm(status.dtDiffSubmit) +
                      ", dtIsWeekend: " + (status.dtIsWeekend ? "True" : "False"));
    // The old schedule is already cancelled here, so a single reminder due on a skipped weekend
    // day leaves nothing pending until a later rebuild. For example, one due on Saturday is
    // dropped, not moved to Monday.
    if (!meta->isAlarmDaily && meta->isAlarmWeekendSkip && status.dtIsWeekend) {
        engine::Log::info("오늘 주말이라서 알람 안 울릴 거임.");
        return;
    }
    std::vector<engine::LocalDateTime> times{status.dtDiffSubmit};
    if (meta->isAlarmDaily) {
        times = GetDeliveryTimes(status.dtDiffSubmit, meta->isAlarmWeekendSkip);
        engine::Log::info("Noti Times: " + readable(times.front()));
    }
    SendNotification(title, body, times, 0, false, channelId, "", "");
}

void UtilNotification::onApplicationFocus(bool hasFocus) {
    if (_removed) return;
    engine::Log::info(std::string("[UtilNotification] focus ") + (hasFocus ? "gained" : "lost"));
    if (!hasFocus) return;
    // Needed although the rebuild also clears the tray: with the reminder off,
    // ResetDailyNotification returns early and shown reminders would stay.
    DismissAllNotifications();
    ResetDailyNotification();
}

void UtilNotification::AlarmToggle(bool isOn) {
    if (!GlobalState::gAppMeta) GlobalState::gAppMeta = std::make_shared<AppMeta>();
    // Must be set before the rebuild below, which does nothing while isAlarmOn is false.
    GlobalState::gAppMeta->isAlarmOn = isOn;
    if (UtilNotification* service = Instance()) {
        if (isOn) {
            service->ResetDailyNotification();
        } else {
            service->CancelAllNotifications();
        }
    } else {
        engine::Log::warning("[UtilNotification] AlarmToggle: there is no reminder service");
    }
    // The save also runs without a service, so the choice is kept for later. If it fails, the
    // error is only logged: the record in memory and the schedule keep the new state.
    try {
        UtilLocalStorage::SaveStorage(*GlobalState::gAppMeta, memberName(UtilLocalStorage::Type::AppMeta));
    } catch (const StorageError& e) {
        engine::Log::error(std::string("UtilNotification: the settings record was not saved: ") + e.what());
    }
}
