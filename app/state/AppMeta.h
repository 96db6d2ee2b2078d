// The app settings record, shared by every identity and saved whole as the file "AppMeta".
#pragma once

#include <cstdint>

// Fields in stored order: the record file carries them by these names in this order. The
// defaults are those of a new record: music on, reminder off at 9:00 AM, tutorial pending.
struct AppMeta {
    bool isBgmPlay = true;
    bool isAlarmOn = false;
    bool isAlarmDaily = false;
    bool isAlarmWeekendSkip = false;
    std::int32_t idxTimeAMPM = 0;    // selected position in the reminder's AM/PM list
    std::int32_t idxTimeHour = 9;    // selected position in the reminder's hour list
    std::int32_t idxTimeMinute = 0;  // selected position in the reminder's minute list
    std::int32_t timeAMPM = 0;       // 0 = AM, 1 = PM; hour of day = timeHour + 12 * timeAMPM
    std::int32_t timeHour = 9;
    std::int32_t timeMinute = 0;
    bool isNovice = true;  // the tutorial has not been shown yet

    bool operator==(const AppMeta&) const = default;
};
