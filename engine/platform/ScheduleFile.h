// The schedule file: the pending notifications of the desktop form, kept in the app's storage
// folder so that the reminder agent (tools/reminder) can post them while the app is closed. The
// app writes it whole through a temporary file and a rename, so the agent never reads half of
// one. The agent only appends a "handled" line once it has posted (or dropped) a reminder: the
// file itself then tells that a reminder was shown, whatever happens to the agent's own memory,
// and the app carries the mark over when it rewrites the file.
//
// Text, UTF-8, one item per line, fields separated by tabs (tab, line feed and backslash inside a
// field are written \t, \n and \\):
//   vkbusiness-reminders 1
//   dismiss <generation>            grows by one each time the shown notifications are removed
//   handled <epoch>                 reminders due up to this moment were posted or dropped; the
//                                   largest of these lines counts (may be absent)
//   icon <path>                     the app's icon (may be absent)
//   channel <id> <name> <description> <importance>
//   at <epoch> <YYYY-MM-DD HH:MM> <channel id> <title> <body>
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/Notifications.h"

namespace engine {

struct ScheduleFile {
    static constexpr const char* kFileName = "reminders.schedule";
    // Largest schedule read: a month of daily reminders takes a few kilobytes.
    static constexpr std::size_t kMaxBytes = 1u << 20;

    std::int64_t dismissGeneration = 0;
    std::int64_t handledUpTo = 0;  // 0: the agent has handled nothing of this file yet
    std::string icon;
    std::vector<NotificationChannel> channels;
    std::vector<ScheduledNotification> entries;  // in order of fire time

    const NotificationChannel* channel(const std::string& id) const;

    std::string encode() const;
    // False with a reason on a file that is not a schedule; unknown lines are skipped so that a
    // newer app's file still reads.
    static bool decode(const std::string& text, ScheduleFile& out, std::string& error);

    // A missing file reads as an empty schedule; anything but a regular file of at most kMaxBytes
    // is refused unread.
    static bool read(const std::filesystem::path& file, ScheduleFile& out, std::string& error);
    // Replaces the file whole: temporary file beside it ("<file>.tmp-<process id>"), flushed to
    // disk, renamed over it. The handled mark of the file it replaces is kept when it is later
    // than this one's, so a rewrite of what the app read earlier does not forget what the agent
    // posted since. Temporary files that writers killed in the middle left behind, a minute old
    // or more (no write takes that long), are removed first.
    bool write(const std::filesystem::path& file, std::string& error) const;

    // The age from which a temporary file beside the schedule is taken as left behind.
    static constexpr int kStaleTemporarySeconds = 60;
    // Removes the stale temporary files of `file`; returns how many.
    static int removeStaleTemporaries(const std::filesystem::path& file);

    // The agent's mark: appends "handled <upTo>" to the file as it is now (never creating one,
    // never through a link), so that it holds even while the app replaces the file.
    static bool markHandled(const std::filesystem::path& file, std::int64_t upTo, std::string& error);
};

}  // namespace engine
