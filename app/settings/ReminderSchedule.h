// The arithmetic of the study reminder, on local wall times: when the next reminder is due and
// which days a daily schedule covers. Kept apart from the service so that it can be checked and
// measured on any clock. "Plus one day" is the next calendar day at the same wall-clock time (a
// day with a clock change has 23 or 25 hours); weekends are judged on the local date. Whether a
// wall time exists on its day is settled where it is handed to the system (UtilNotification).
#pragma once

#include <vector>

#include "engine/core/LocalClock.h"

struct ReminderStatus {
    engine::LocalDateTime dtNow;
    engine::LocalDateTime dtDiffNow;     // now, cut to the whole minute
    engine::LocalDateTime dtDiffSubmit;  // when the next reminder is due
    bool isNowDtIsAfterSetDt = false;    // today's reminder time has come or passed
    bool isSetDtIsWeekend = false;       // today is a Saturday or Sunday
    bool isNextDayIsWeekend = false;     // tomorrow is
    bool dtIsWeekend = false;            // the day of dtDiffSubmit is
};

bool isWeekend(const engine::LocalDateTime& t);

// The next reminder at hour `timeHour` + 12 x `timeAMPM`, minute `timeMinute`, seen at `now`.
ReminderStatus reminderStatus(const engine::LocalDateTime& now, int timeAMPM, int timeHour, int timeMinute);

// `first`, then each of the `days` calendar days after it (only the weekdays among them when
// `skipWeekend`), at the same wall time.
std::vector<engine::LocalDateTime> reminderDays(const engine::LocalDateTime& first, bool skipWeekend, int days);
