// What the reminder agent does with a schedule at a moment, kept apart from D-Bus and the event
// loop so that it can be checked on any clock: which reminders to post now, which to drop
// because their time passed more than an hour ago (the machine was off or asleep), whether to
// withdraw the shown ones, and when to wake next.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/ScheduleFile.h"

namespace reminder {

inline constexpr std::int64_t kLateLimitSeconds = 3600;

// The agent's own memory, kept in the state file beside the schedule. What it has posted is also
// marked in the schedule itself, so a damaged, emptied or deleted memory repeats nothing.
struct AgentState {
    // Largest memory file read: a few lines, or the ids of a few thousand shown reminders.
    static constexpr std::size_t kMaxBytes = 64 * 1024;

    std::int64_t handledUpTo = 0;         // fire times up to this one are posted or dropped
    std::int64_t dismissGeneration = -1;  // the last withdrawal carried out; -1 before the first look
    std::vector<std::uint32_t> shownIds;  // the notification server's ids of what is on the screen

    std::string encode() const;
    static AgentState decode(const std::string& text);
    // A fresh state for a file that is missing, not a regular file or longer than kMaxBytes.
    static AgentState read(const std::filesystem::path& file);
    bool write(const std::filesystem::path& file) const;
};

struct Plan {
    bool withdrawShown = false;
    std::vector<engine::ScheduledNotification> post;
    std::vector<engine::ScheduledNotification> drop;
    std::optional<std::int64_t> nextWake;  // epoch seconds of the next reminder still to come
    std::int64_t handledUpTo = 0;
    // The schedule holds a reminder up to handledUpTo that its own mark does not cover yet: mark
    // it (before posting, so that a kill in between loses a reminder rather than repeats one).
    bool markSchedule = false;
};

// `state` is not changed; apply the plan, then take plan.handledUpTo.
Plan planAt(const engine::ScheduleFile& schedule, const AgentState& state, std::int64_t now);

}  // namespace reminder
