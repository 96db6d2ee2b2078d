// The local clock: calendar arithmetic, and a fixed clock that advances with frame time.
#include <gtest/gtest.h>

#include "tests/engine/core/EngineFixture.h"

namespace engine::test {
namespace {

// Checks date arithmetic on known weekdays, then the engine clock both pinned to a set time and
// running on system time. Weekdays count from Sunday as 0, so 1 January 1970, a Thursday, is 4.
// The cases include a leap day and a date before 1970.
TEST(LocalDateTimeTest, CalendarRoundTripsAndWeekdays) {
    struct Case {
        int y, m, d;
        int weekday;
    };
    const Case cases[] = {{1970, 1, 1, 4}, {2000, 2, 29, 2}, {2024, 12, 31, 2}, {2026, 12, 23, 3}, {1969, 12, 31, 3}};
    for (const Case& c : cases) {
        LocalDateTime t = LocalDateTime::make(c.y, c.m, c.d, 13, 45, 7);
        EXPECT_EQ(t.weekday, c.weekday) << c.y << "-" << c.m << "-" << c.d;
        EXPECT_EQ(LocalDateTime::fromCivilSeconds(t.civilSeconds()), t);
    }
}

class LocalClockTest : public EngineFixture {};

TEST_F(LocalClockTest, FixedClockAdvancesWithFrames) {
    // One second before the new year, so a single second of frame time must carry through every
    // field, and the weekday must follow to Friday, 5.
    engine().clock().setFixed(LocalDateTime::make(2026, 12, 31, 23, 59, 59));
    EXPECT_EQ(engine().clock().now().second, 59);
    engine().runFor(1.0);
    LocalDateTime t = engine().clock().now();
    EXPECT_EQ(t, LocalDateTime::make(2027, 1, 1, 0, 0, 0));
    EXPECT_EQ(t.weekday, 5);
}

TEST_F(LocalClockTest, SystemClockGivesAPlausibleDate) {
    LocalDateTime t = engine().clock().now();
    EXPECT_GE(t.year, 2024);
    EXPECT_GE(t.month, 1);
    EXPECT_LE(t.month, 12);
    EXPECT_EQ(LocalDateTime::make(t.year, t.month, t.day, t.hour, t.minute, t.second).weekday, t.weekday);
}

}  // namespace
}  // namespace engine::test
