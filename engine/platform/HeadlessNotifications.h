// The notification service of a machine without a notification tray (tests, the automation
// driver): pending notifications become "shown" once the engine's local clock reaches them, and
// both lists can be read back. Given a schedule file, the pending ones are also kept there, as a
// system keeps them across runs of the app, so a restarted app finds its schedule again.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/platform/Notifications.h"
#include "engine/platform/ScheduleFile.h"

namespace engine {

class LocalClock;

class HeadlessNotifications final : public Notifications {
public:
    explicit HeadlessNotifications(const LocalClock& clock, std::filesystem::path scheduleFile = {});

    void registerChannel(const NotificationChannel& channel) override;
    void schedule(std::vector<ScheduledNotification> notifications) override;
    void cancelAllScheduled() override;
    void removeAllShown() override;
    std::vector<ScheduledNotification> pending() const override;
    const NotificationChannel* channel(const std::string& id) const override;

    // The notifications on the (imagined) screen, oldest first.
    std::vector<ScheduledNotification> shown() const;
    // How many times the shown ones were removed.
    int removals() const { return removals_; }

private:
    // Moves the notifications whose time has come from pending to shown.
    void deliverDue() const;
    void persist();

    const LocalClock& clock_;
    std::filesystem::path file_;
    mutable ScheduleFile state_;
    mutable std::vector<ScheduledNotification> shown_;
    int removals_ = 0;
};

}  // namespace engine
