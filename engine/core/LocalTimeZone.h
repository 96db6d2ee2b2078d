// Wall-clock times of the machine's time zone (the system's, `TZ` respected) and the moments they
// stand for. A wall time can name no moment (the hour skipped when clocks go forward) or two (the
// hour repeated when they go back); schedules of local reminders need both cases answered.
#pragma once

#include <cstdint>

#include "engine/core/LocalClock.h"

namespace engine {

struct ResolvedWallTime {
    LocalDateTime wall;      // the wall time the moment reads as (moved on if the asked one was skipped)
    std::int64_t epoch = 0;  // seconds since 1970-01-01 00:00:00 UTC
    bool moved = false;      // the asked wall time did not exist that day
};

namespace LocalTimeZone {

// The moment of a wall time in the local zone. A skipped wall time moves to the first valid
// minute after it (02:30 on the spring-forward night of Central Europe becomes 03:00); a repeated
// one takes its first occurrence.
ResolvedWallTime resolve(const LocalDateTime& wall);

// The wall time of a moment in the local zone.
LocalDateTime wallTimeAt(std::int64_t epoch);

// The same wall time on the calendar day `days` later (not `days` x 24 hours): weekday recomputed.
LocalDateTime addCalendarDays(const LocalDateTime& wall, int days);

// Re-reads the zone after `TZ` was changed in this process (tests).
void reload();

}  // namespace LocalTimeZone
}  // namespace engine
