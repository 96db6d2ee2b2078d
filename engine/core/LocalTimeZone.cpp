#include "engine/core/LocalTimeZone.h"

#include <ctime>

namespace engine::LocalTimeZone {
namespace {

// The zone's offset from UTC at a moment, in seconds east.
std::int64_t offsetAt(std::int64_t epoch) {
    std::time_t raw = static_cast<std::time_t>(epoch);
    std::tm local{};
    localtime_r(&raw, &local);
    return local.tm_gmtoff;
}

// Offsets never differ by more than a day, so the offsets a day either side bracket every
// transition that can touch this wall time.
constexpr std::int64_t kDay = 86400;

}  // namespace

LocalDateTime wallTimeAt(std::int64_t epoch) { return LocalDateTime::fromCivilSeconds(epoch + offsetAt(epoch)); }

ResolvedWallTime resolve(const LocalDateTime& wall) {
    const std::int64_t civil = wall.civilSeconds();
    const std::int64_t before = offsetAt(civil - kDay);
    const std::int64_t after = offsetAt(civil + kDay);
    // Earliest candidate first: a repeated wall time takes its first occurrence.
    const std::int64_t candidates[2] = {civil - (before > after ? before : after),
                                        civil - (before > after ? after : before)};
    for (std::int64_t at : candidates) {
        if (at + offsetAt(at) == civil) return {LocalDateTime::fromCivilSeconds(civil), at, false};
    }
    // Skipped: the clock jumped over this wall time. The jump lies between the two candidates;
    // the first moment after it reads as the first valid wall time after the asked one.
    std::int64_t lo = candidates[0];  // still reads earlier than the asked wall time
    std::int64_t hi = candidates[1];  // already reads later
    while (hi - lo > 1) {
        const std::int64_t mid = lo + (hi - lo) / 2;
        if (mid + offsetAt(mid) < civil) {
            lo = mid;
        } else {
            hi = mid;
        }
    }
    // Transitions fall on whole minutes, so this is also the first valid whole minute.
    return {wallTimeAt(hi), hi, true};
}

LocalDateTime addCalendarDays(const LocalDateTime& wall, int days) {
    return LocalDateTime::fromCivilSeconds(wall.civilSeconds() + static_cast<std::int64_t>(days) * kDay);
}

void reload() { tzset(); }

}  // namespace engine::LocalTimeZone
