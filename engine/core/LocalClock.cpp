/*
 * Converts between calendar fields and a count of seconds by way of whole days, and reads the time
 * from one of two sources. Fields pass through daysFromCivil into seconds and come back through
 * floorDiv and civilFromDays, which is also where the weekday is derived. While fixed_ is set,
 * both readings come from fixedSeconds_; otherwise they ask the system and apply the local zone.
 */
#include "engine/core/LocalClock.h"

#include <cmath>
#include <ctime>

namespace engine {
namespace {

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, so January and February belong to the year before and a leap
    // day comes last.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // The -3 wraps in unsigned arithmetic and still yields a month index from March: March gives
    // 0, January 10. For 1 April the index is 1 and (153 + 2) / 5 = 31 days have passed.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void civilFromDays(std::int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (month <= 2));
}

// Rounds down where plain division rounds toward zero: -1 / 86400 is 0 with a remainder, so the
// result becomes -1 and the last second of 1969 falls on day -1.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

}  // namespace

std::int64_t LocalDateTime::civilSeconds() const {
    return daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) * 86400 + hour * 3600 +
           minute * 60 + second;
}

LocalDateTime LocalDateTime::fromCivilSeconds(std::int64_t seconds) {
    LocalDateTime t;
    const std::int64_t days = floorDiv(seconds, 86400);
    std::int64_t rest = seconds - days * 86400;
    civilFromDays(days, t.year, t.month, t.day);
    t.hour = static_cast<int>(rest / 3600);
    rest %= 3600;
    t.minute = static_cast<int>(rest / 60);
    t.second = static_cast<int>(rest % 60);
    // The remainder lies in -6..6, and 11 is 4 + 7, which keeps the sum positive: day -1 gives 10
    // % 7 = 3, a Wednesday.
    t.weekday = static_cast<int>(((days % 7) + 11) % 7);  // day 0 was a Thursday (4)
    return t;
}

// The trip through seconds also carries an overflowing time: hour 24 on 31 December becomes 00:00
// on 1 January.
LocalDateTime LocalDateTime::make(int year, int month, int day, int hour, int minute, int second) {
    LocalDateTime t{year, month, day, hour, minute, second, 0};
    return fromCivilSeconds(t.civilSeconds());
}

LocalDateTime LocalClock::now() const {
    // The slack keeps sixty steps of 1/60 s from reading as 0.999... s.
    if (fixed_) return LocalDateTime::fromCivilSeconds(static_cast<std::int64_t>(std::floor(fixedSeconds_ + 1e-6)));
    std::time_t raw = std::time(nullptr);
    std::tm local{};
    localtime_r(&raw, &local);
    return LocalDateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                         local.tm_min,         local.tm_sec,     local.tm_wday};
}

std::int64_t LocalClock::nowMicroseconds() const {
    if (fixed_) return static_cast<std::int64_t>(std::floor(fixedSeconds_ * 1e6 + 0.5));
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    std::tm local{};
    localtime_r(&ts.tv_sec, &local);
    // tm_gmtoff turns the UTC instant into the wall clock of the device's time zone.
    return (static_cast<std::int64_t>(ts.tv_sec) + local.tm_gmtoff) * 1000000 + ts.tv_nsec / 1000;
}

void LocalClock::setFixed(const LocalDateTime& at) {
    fixed_ = true;
    fixedSeconds_ = static_cast<double>(at.civilSeconds());
}

void LocalClock::useSystemClock() { fixed_ = false; }

void LocalClock::advance(double seconds) {
    if (fixed_) fixedSeconds_ += seconds;
}

}  // namespace engine
