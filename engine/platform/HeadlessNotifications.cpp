/*
 * Keeps a notification schedule in memory and moves entries to the shown list when someone asks,
 * not by a timer. Reading either list, or removing the shown ones, first compares the clock with
 * the sorted entries, so the lists are current at that moment. Changes to the schedule are written
 * to the schedule file if a path was given.
 */
#include "engine/platform/HeadlessNotifications.h"

#include <algorithm>

#include "engine/core/LocalClock.h"
#include "engine/core/LocalTimeZone.h"
#include "engine/core/Log.h"

namespace engine {

HeadlessNotifications::HeadlessNotifications(const LocalClock& clock, std::filesystem::path scheduleFile)
    : clock_(clock), file_(std::move(scheduleFile)) {
    if (file_.empty()) return;
    std::string error;
    if (!ScheduleFile::read(file_, state_, error)) {
        Log::warning("notifications: the schedule file is ignored: " + error);
        // Starts empty, whatever the failed read left in state_.
        state_ = ScheduleFile{};
    }
}

void HeadlessNotifications::registerChannel(const NotificationChannel& channel) {
    auto it = std::find_if(state_.channels.begin(), state_.channels.end(),
                           [&](const NotificationChannel& c) { return c.id == channel.id; });
    if (it != state_.channels.end()) {
        // Registered at every start: the same channel again changes nothing on disk.
        if (*it == channel) return;
        *it = channel;
    } else {
        state_.channels.push_back(channel);
    }
    persist();
}

void HeadlessNotifications::schedule(std::vector<ScheduledNotification> notifications) {
    for (auto& n : notifications) state_.entries.push_back(std::move(n));
    // deliverDue() needs ascending times; the stable sort also keeps entries due at the same time
    // in the order they were added.
    std::stable_sort(state_.entries.begin(), state_.entries.end(),
                     [](const auto& a, const auto& b) { return a.fireEpoch < b.fireEpoch; });
    persist();
}

void HeadlessNotifications::cancelAllScheduled() {
    state_.entries.clear();
    persist();
}

void HeadlessNotifications::removeAllShown() {
    // Entries already due count as shown, so they are moved first and cleared with the rest
    // instead of appearing at the next read.
    deliverDue();
    shown_.clear();
    ++removals_;
    ++state_.dismissGeneration;
    persist();
}

std::vector<ScheduledNotification> HeadlessNotifications::pending() const {
    deliverDue();
    return state_.entries;
}

std::vector<ScheduledNotification> HeadlessNotifications::shown() const {
    deliverDue();
    return shown_;
}

const NotificationChannel* HeadlessNotifications::channel(const std::string& id) const { return state_.channel(id); }

void HeadlessNotifications::deliverDue() const {
    const std::int64_t now = LocalTimeZone::resolve(clock_.now()).epoch;
    // The due ones form the front of the list: with times 100, 200 and 300 and now 200, the first
    // two move and 300 stays, since an entry due exactly now counts.
    auto firstLater = std::find_if(state_.entries.begin(), state_.entries.end(),
                                   [now](const ScheduledNotification& n) { return n.fireEpoch > now; });
    shown_.insert(shown_.end(), state_.entries.begin(), firstLater);
    state_.entries.erase(state_.entries.begin(), firstLater);
}

void HeadlessNotifications::persist() {
    if (file_.empty()) return;
    std::string error;
    if (!state_.write(file_, error)) Log::error("notifications: the schedule was not saved: " + error);
}

}  // namespace engine
