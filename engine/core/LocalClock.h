// The local date and time of the device, as a service of the engine: read from the system clock
// by default; tests and the automation driver can fix it, after which it advances with frame
// time so that "one hour later" can be reached by running frames.
#pragma once

#include <cstdint>

namespace engine {

struct LocalDateTime {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;   // 0..23
    int minute = 0;
    int second = 0;
    int weekday = 4;  // 0 = Sunday .. 6 = Saturday (1970-01-01 was a Thursday)

    // Seconds since 1970-01-01 00:00:00 of the same (local, civil) calendar; lets callers add
    // durations and compare moments without time zones.
    std::int64_t civilSeconds() const;
    static LocalDateTime fromCivilSeconds(std::int64_t seconds);
    // The same wall time with the weekday recomputed from the date.
    static LocalDateTime make(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    friend bool operator==(const LocalDateTime&, const LocalDateTime&) = default;
};

class LocalClock {
public:
    LocalDateTime now() const;
    // The same moment with its fraction of a second: microseconds of the local civil calendar
    // since 1970-01-01 00:00:00 (names made from the time need more than whole seconds).
    std::int64_t nowMicroseconds() const;

    // From now on the clock reads `at`, advanced by the frame time that passes.
    void setFixed(const LocalDateTime& at);
    void useSystemClock();
    bool isFixed() const { return fixed_; }

    // Called by the engine once per frame with the frame's time step.
    void advance(double seconds);

private:
    bool fixed_ = false;
    double fixedSeconds_ = 0;  // civil seconds, with the fraction gathered from frame steps
};

}  // namespace engine
