// The study reminder service: one for the whole run, kept across scene loads (a later copy
// removes itself). It registers the reminder channel, works out when the next reminder is due
// from the settings record, hands the schedule to the engine's notification service, and
// rebuilds it each time the app comes back to the foreground, clearing the tray on the way.
#pragma once

#include <string>
#include <vector>

#include "app/settings/ReminderSchedule.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/LocalClock.h"

namespace engine {
class Notifications;
}

class UtilNotification : public engine::ComponentOf<UtilNotification> {
public:
    static constexpr const char* title = "Velkor Business Korean";
    static constexpr const char* body = "It's time to study!";
    static constexpr const char* channelId = "studyalarm";
    static constexpr const char* channelName = "StudyAlarm";
    static constexpr const char* description = "Study Business Korean";
    static constexpr int loopCnt = 30;

    using Status = ReminderStatus;

    // The single service, or null before a screen has placed one.
    static UtilNotification* Instance();

    // Removes the shown reminders, then registers the channel.
    void Initialize();
    // Removes the shown reminders; pending ones stay.
    void DismissAllNotifications();
    // Cancels the pending reminders and removes the shown ones.
    void CancelAllNotifications();
    // The next reminder at that time of day, seen from the engine's local clock now.
    Status GetStatus(int timeAMPM, int timeHour, int timeMinute) const;
    // `dtDiffSubmit` and the loopCnt calendar days after it (weekdays only when skipping).
    std::vector<engine::LocalDateTime> GetDeliveryTimes(const engine::LocalDateTime& dtDiffSubmit,
                                                        bool isSkipWeekend) const;
    // One notification per delivery time, on `channelId`. A wall time that does not exist on its
    // day (clocks going forward) fires at the first valid minute after it. The badge, reschedule
    // and icon arguments have no effect: the platform shows the app's own icon.
    void SendNotification(const std::string& title, const std::string& body,
                          const std::vector<engine::LocalDateTime>& deliveryTimes, int badgeNumber, bool reschedule,
                          const std::string& channelId, const std::string& smallIcon, const std::string& largeIcon);
    // Rebuilds the whole schedule from the settings record; nothing happens while it is off.
    void ResetDailyNotification();

    // The settings screen's reminder switch (a ToggleController of type ALARM), given its new
    // state: records it in the settings (made new if there are none), schedules from the stored
    // time or cancels everything, and saves the settings.
    static void AlarmToggle(bool isOn);

protected:
    void awake() override;
    void start() override;
    void onApplicationFocus(bool hasFocus) override;

private:
    engine::Notifications& service() const;

    static inline engine::Handle<UtilNotification> _instance;
    bool _removed = false;  // a second copy that removed itself
};
