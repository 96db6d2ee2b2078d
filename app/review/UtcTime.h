// ISO 8601 UTC times of the review log ("2027-01-04T09:00:00Z") to and from Unix seconds, without
// the C library's time zone state.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace review {

/// "YYYY-MM-DDTHH:MM:SSZ" (also with fractional seconds, which are dropped); nothing else.
std::optional<std::int64_t> parseUtcTime(std::string_view text);

/// The same form, always with seconds and "Z".
std::string formatUtcTime(std::int64_t seconds);

}  // namespace review
