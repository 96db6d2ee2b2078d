// The schedule file: the pending notifications of the desktop form, kept in the app's storage
// folder so that the reminder agent (tools/reminder) can post them while the app is closed. The
// app writes it whole through a temporary file and a rename, so the agent never reads half of
// one; the agent only reads it.
//
// Text, UTF-8, one item per line, fields separated by tabs (tab, line feed and backslash inside a
// field are written \t, \n and \\):
//   vkbusiness-reminders 1
//   dismiss <generation>            grows by one each time the shown notifications are removed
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
    // Replaces the file whole: temporary file beside it, flushed to disk, renamed over it.
    bool write(const std::filesystem::path& file, std::string& error) const;
};

} // namespace engine
