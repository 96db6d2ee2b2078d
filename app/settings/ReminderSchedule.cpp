/*
 * Works out when a reminder is next due and on which days a repeating one falls, purely from the
 * times passed in and without reading a clock.
 */
#include "app/settings/ReminderSchedule.h"

#include "engine/core/LocalTimeZone.h"

bool isWeekend(const engine::LocalDateTime& t) { return t.weekday == 0 || t.weekday == 6; }

ReminderStatus reminderStatus(const engine::LocalDateTime& now, int timeAMPM, int timeHour, int timeMinute) {
    ReminderStatus s;
    s.dtNow = now;
    s.dtDiffNow = engine::LocalDateTime::make(now.year, now.month, now.day, now.hour, now.minute, 0);
    const engine::LocalDateTime set =
        engine::LocalDateTime::make(now.year, now.month, now.day, timeHour + 12 * timeAMPM, timeMinute, 0);
    const engine::LocalDateTime nextDay = engine::LocalTimeZone::addCalendarDays(set, 1);
    // The exact minute counts as passed: at 15:05:40 a 3:05 PM reminder compares 15:05:00 with
    // 15:05:00, so the next one is tomorrow's.
    s.isNowDtIsAfterSetDt = !(s.dtDiffNow.civilSeconds() < set.civilSeconds());
    s.dtDiffSubmit = s.isNowDtIsAfterSetDt ? nextDay : set;
    s.isSetDtIsWeekend = isWeekend(set);
    s.isNextDayIsWeekend = isWeekend(nextDay);
    s.dtIsWeekend = s.isNowDtIsAfterSetDt ? s.isNextDayIsWeekend : s.isSetDtIsWeekend;
    return s;
}

std::vector<engine::LocalDateTime> reminderDays(const engine::LocalDateTime& first, bool skipWeekend, int days) {
    std::vector<engine::LocalDateTime> list;
    list.reserve(static_cast<std::size_t>(days) + 1);
    list.push_back(first);
    for (int i = 1; i <= days; ++i) {
        const engine::LocalDateTime day = engine::LocalTimeZone::addCalendarDays(first, i);
        // `first` is kept whatever its day. From a Friday with `days` 3 and `skipWeekend`, the
        // list is that Friday and the Monday.
        if (!skipWeekend || !isWeekend(day)) list.push_back(day);
    }
    return list;
}
