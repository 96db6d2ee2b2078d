// The learner's identity record, saved whole as one file per identity. The same record also
// serves as the identity marker ("Auth"), in which only `type` and `userId` are meaningful.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/content/Enums.h"

// Fields in stored order: the record file carries them by these names in this order.
struct Auth {
    NetworkStatus type = NetworkStatus::offline;
    std::optional<std::string> cred;      // not used by the app
    std::optional<std::string> socialId;  // not used by the app
    // Account id of an online identity; "offline" or null for the offline identity.
    std::optional<std::string> userId;
    std::optional<std::string> nickname;
    // Picture file relative to the private storage directory; null when there is none.
    std::optional<std::string> profileImage;
    std::int32_t level = 0;  // not used by the app
    LANGCODE langCode = LANGCODE::KOR;
    CHARACTER character = CHARACTER::tingting;

    bool operator==(const Auth&) const = default;
};
