// The notification service of a desktop session. The desktop's own notification service shows
// notifications but keeps no schedule, and the app may be closed when a reminder is due, so the
// pending ones are written to the schedule file (ScheduleFile.h) in the storage folder and the
// reminder agent (tools/reminder) posts them when due. After every change the agent is started
// if none runs for this folder, and the XDG autostart entry is written if missing, so the agent
// comes back with the next desktop session.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/Notifications.h"
#include "engine/platform/ScheduleFile.h"

namespace engine {

struct DesktopNotificationsConfig {
    std::filesystem::path storageFolder;
    std::filesystem::path agent;            // the vkbusiness-reminder program; empty: none is started
    std::filesystem::path icon;             // the app's icon, shown with each reminder
    std::filesystem::path autostartFolder;  // empty: no autostart entry is written
};

class DesktopNotifications final : public Notifications {
public:
    explicit DesktopNotifications(DesktopNotificationsConfig config);

    void registerChannel(const NotificationChannel& channel) override;
    void schedule(std::vector<ScheduledNotification> notifications) override;
    void cancelAllScheduled() override;
    void removeAllShown() override;
    std::vector<ScheduledNotification> pending() const override { return state_.entries; }
    const NotificationChannel* channel(const std::string& id) const override { return state_.channel(id); }

    // The agent this service started, 0 when it started none (one ran already, or none is set).
    int agentPid() const { return agentPid_; }
    std::filesystem::path scheduleFile() const { return config_.storageFolder / ScheduleFile::kFileName; }

private:
    // Writes the schedule and makes sure an agent will read it.
    void commit();

    DesktopNotificationsConfig config_;
    ScheduleFile state_;
    bool agentStarted_ = false;
    int agentPid_ = 0;
    bool autostartWritten_ = false;
};

}  // namespace engine
