// Wall times and the moments they stand for, in zones with and without clock changes: the hour
// skipped in spring moves to the first valid minute after it, the hour repeated in autumn takes
// its first occurrence, and calendar days keep the wall time whatever their length.
#include <gtest/gtest.h>

#include "engine/core/LocalTimeZone.h"
#include "tests/engine/support/TimeZoneGuard.h"

namespace {

using engine::LocalDateTime;
namespace tz = engine::LocalTimeZone;

struct ResolveCase {
    const char* zone;
    LocalDateTime asked;
    LocalDateTime wall;  // what the moment reads as
    std::int64_t epoch;  // the moment, UTC seconds
    bool moved;
};

TEST(LocalTimeZone, WallTimesResolveToTheirMomentsAcrossClockChanges) {
    const ResolveCase cases[] = {
        // An ordinary winter morning in Berlin: UTC+1.
        {"Europe/Berlin", LocalDateTime::make(2027, 1, 15, 9, 0), LocalDateTime::make(2027, 1, 15, 9, 0), 1800000000,
         false},
        // 28 March 2027, last Sunday of March: 02:00 jumps to 03:00; 02:30 does not exist.
        {"Europe/Berlin", LocalDateTime::make(2027, 3, 28, 2, 30), LocalDateTime::make(2027, 3, 28, 3, 0), 1806195600,
         true},
        {"Europe/Berlin", LocalDateTime::make(2027, 3, 28, 2, 0), LocalDateTime::make(2027, 3, 28, 3, 0), 1806195600,
         true},
        {"Europe/Berlin", LocalDateTime::make(2027, 3, 28, 3, 0), LocalDateTime::make(2027, 3, 28, 3, 0), 1806195600,
         false},
        {"Europe/Berlin", LocalDateTime::make(2027, 3, 28, 1, 59), LocalDateTime::make(2027, 3, 28, 1, 59), 1806195540,
         false},
        // 31 October 2027: 03:00 falls back to 02:00; 02:30 happens twice, the first (CEST) counts.
        {"Europe/Berlin", LocalDateTime::make(2027, 10, 31, 2, 30), LocalDateTime::make(2027, 10, 31, 2, 30),
         1824942600, false},
        // Seoul keeps one offset all year.
        {"Asia/Seoul", LocalDateTime::make(2027, 3, 28, 2, 30), LocalDateTime::make(2027, 3, 28, 2, 30), 1806168600,
         false},
        {"UTC", LocalDateTime::make(2027, 3, 28, 2, 30), LocalDateTime::make(2027, 3, 28, 2, 30), 1806201000, false},
    };
    for (const ResolveCase& c : cases) {
        engine_test::TimeZoneGuard zone(c.zone);
        const engine::ResolvedWallTime got = tz::resolve(c.asked);
        SCOPED_TRACE(std::string(c.zone) + " " + std::to_string(c.asked.day) + "." + std::to_string(c.asked.month) +
                     " " + std::to_string(c.asked.hour) + ":" + std::to_string(c.asked.minute));
        EXPECT_EQ(got.wall, c.wall);
        EXPECT_EQ(got.epoch, c.epoch);
        EXPECT_EQ(got.moved, c.moved);
        EXPECT_EQ(tz::wallTimeAt(got.epoch), got.wall) << "the moment reads back as the wall time";
    }
}

TEST(LocalTimeZone, ACalendarDayLaterKeepsTheWallTimeOnShortAndLongDays) {
    engine_test::TimeZoneGuard zone("Europe/Berlin");
    struct Case {
        LocalDateTime from;
        int days;
        LocalDateTime to;
        std::int64_t hours;  // real hours between the two moments
    };
    const Case cases[] = {
        {LocalDateTime::make(2027, 3, 27, 9, 0), 1, LocalDateTime::make(2027, 3, 28, 9, 0), 23},
        {LocalDateTime::make(2027, 10, 30, 9, 0), 1, LocalDateTime::make(2027, 10, 31, 9, 0), 25},
        {LocalDateTime::make(2027, 1, 31, 9, 0), 1, LocalDateTime::make(2027, 2, 1, 9, 0), 24},
        {LocalDateTime::make(2028, 2, 28, 21, 15), 2, LocalDateTime::make(2028, 3, 1, 21, 15), 48},
        {LocalDateTime::make(2027, 12, 31, 23, 59), 1, LocalDateTime::make(2028, 1, 1, 23, 59), 24},
    };
    for (const Case& c : cases) {
        const LocalDateTime to = tz::addCalendarDays(c.from, c.days);
        EXPECT_EQ(to, c.to);
        EXPECT_EQ((tz::resolve(to).epoch - tz::resolve(c.from).epoch) / 3600, c.hours);
    }
    EXPECT_EQ(tz::addCalendarDays(LocalDateTime::make(2027, 3, 26, 9, 0), 1).weekday, 6) << "Friday + 1 = Saturday";
}

}  // namespace
