/*
 * Gives the spelled name of an enumeration value by using the value as an index into a fixed array
 * of names. The overloads differ only in their array and share one range check, nameAt. The views
 * point to string literals and so stay valid for the whole run.
 */
#include "app/content/Enums.h"

namespace {

// Values cast from stored numbers may lie outside the enumeration; for six names, -1 and 6 both
// give the empty view.
template <std::size_t N>
std::string_view nameAt(const std::array<std::string_view, N>& names, std::int32_t value) {
    if (value < 0 || static_cast<std::size_t>(value) >= N) return {};
    return names[static_cast<std::size_t>(value)];
}

}  // namespace

std::string_view memberName(LANGCODE value) {
    static constexpr std::array<std::string_view, 6> names = {"KOR", "ENG", "RUS", "CHN", "IDN", "VNM"};
    return nameAt(names, static_cast<std::int32_t>(value));
}

std::string_view memberName(LOCATION value) {
    static constexpr std::array<std::string_view, 14> names = {
        "Home", "Category",  "StudyList", "Word",      "Grammar",    "PriorLearn", "Scenario",
        "OX",   "Synthesis", "Culture",   "Introduce", "Assessment", "Exercise",   "TempHandleImage"};
    return nameAt(names, static_cast<std::int32_t>(value));
}

std::string_view memberName(CATEGORY value) {
    // The empty entry fills index 0, which has no member, so that TRAVEL = 1 finds its name at
    // index 1.
    static constexpr std::array<std::string_view, 7> names = {"",           "TRAVEL", "ENTERTAINMENT", "COSMETICS",
                                                              "ELECTRONIC", "TRADE",  "HOSPITAL"};
    return nameAt(names, static_cast<std::int32_t>(value));
}

std::string_view memberName(CHARACTER value) {
    static constexpr std::array<std::string_view, 6> names = {"tingting", "kujo", "harta", "elena", "john", "huan"};
    return nameAt(names, static_cast<std::int32_t>(value));
}

std::string_view memberName(NetworkStatus value) {
    static constexpr std::array<std::string_view, 3> names = {"offline", "online", "logout"};
    return nameAt(names, static_cast<std::int32_t>(value));
}
