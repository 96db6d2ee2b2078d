#include "engine/platform/DesktopNotifications.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/platform/ReminderAgentLink.h"

namespace engine {

DesktopNotifications::DesktopNotifications(DesktopNotificationsConfig config) : config_(std::move(config)) {
    std::string error;
    if (!ScheduleFile::read(scheduleFile(), state_, error)) {
        Log::warning("notifications: the schedule file is replaced: " + error);
        state_ = ScheduleFile{};
    }
    if (!config_.icon.empty()) state_.icon = config_.icon.string();
}

void DesktopNotifications::registerChannel(const NotificationChannel& channel) {
    auto it = std::find_if(state_.channels.begin(), state_.channels.end(),
                           [&](const NotificationChannel& c) { return c.id == channel.id; });
    if (it != state_.channels.end()) {
        // Registered at every start: the same channel again changes nothing on disk.
        if (*it == channel) return;
        *it = channel;
    } else {
        state_.channels.push_back(channel);
    }
    commit();
}

void DesktopNotifications::schedule(std::vector<ScheduledNotification> notifications) {
    for (auto& n : notifications) state_.entries.push_back(std::move(n));
    std::stable_sort(state_.entries.begin(), state_.entries.end(),
                     [](const auto& a, const auto& b) { return a.fireEpoch < b.fireEpoch; });
    commit();
}

void DesktopNotifications::cancelAllScheduled() {
    state_.entries.clear();
    commit();
}

// The agent posted what is on the screen, so only the agent can take it back: the grown
// generation tells it to.
void DesktopNotifications::removeAllShown() {
    ++state_.dismissGeneration;
    commit();
}

void DesktopNotifications::commit() {
    std::string error;
    if (!state_.write(scheduleFile(), error)) {
        Log::error("notifications: the schedule was not saved: " + error);
        return;
    }
    // Nothing to post, nothing to start: a learner without reminders gets no agent. A running
    // agent reads every change (it watches the file), the withdrawals included.
    if (config_.agent.empty() || state_.entries.empty()) return;
    if (!autostartWritten_ && !config_.autostartFolder.empty()) {
        autostartWritten_ = true;
        if (!ReminderAgentLink::ensureAutostartEntry(config_.autostartFolder, config_.agent, config_.storageFolder,
                                                     error))
            Log::warning("notifications: no autostart entry for the reminder agent: " + error);
    }
    // Once per run is enough to ask: an agent that will not start will not start a second time.
    if (agentStarted_ || ReminderAgentLink::agentRunning(config_.storageFolder)) return;
    agentStarted_ = true;
    agentPid_ = ReminderAgentLink::startAgent(config_.agent, config_.storageFolder, error);
    if (agentPid_ == 0) Log::error("notifications: the reminder agent did not start: " + error);
}

}  // namespace engine
