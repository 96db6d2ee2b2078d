// The shared enumerations. Their member names are matched against table texts and used in record
// file names, so they are spelled exactly as the members are named.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

enum class LANGCODE : std::int32_t { KOR = 0, ENG = 1, RUS = 2, CHN = 3, IDN = 4, VNM = 5 };

enum class LOCATION : std::int32_t {
    Home = 0,
    Category = 1,
    StudyList = 2,
    Word = 3,
    Grammar = 4,
    PriorLearn = 5,
    Scenario = 6,
    OX = 7,
    Synthesis = 8,
    Culture = 9,
    Introduce = 10,
    Assessment = 11,
    Exercise = 12,
    TempHandleImage = 13,
};

// There is no member 0: 0 stands for "no category" wherever a category number is stored.
enum class CATEGORY : std::int32_t {
    TRAVEL = 1,
    ENTERTAINMENT = 2,
    COSMETICS = 3,
    ELECTRONIC = 4,
    TRADE = 5,
    HOSPITAL = 6,
};

enum class CHARACTER : std::int32_t { tingting = 0, kujo = 1, harta = 2, elena = 3, john = 4, huan = 5 };

enum class NetworkStatus : std::int32_t { offline = 0, online = 1, logout = 2 };

// Member names exactly as spelled; a value outside the enumeration gives the empty text.
std::string_view memberName(LANGCODE value);
std::string_view memberName(LOCATION value);
std::string_view memberName(CATEGORY value);
std::string_view memberName(CHARACTER value);
std::string_view memberName(NetworkStatus value);

// The members Home..Introduce, the only ones ever matched against table texts.
inline constexpr int kMatchableLocationCount = 11;

// Korean display names of the characters, indexed by the CHARACTER value.
struct Character {
    static constexpr std::array<std::string_view, 6> KOR = {"팅팅", "쿠조", "하르타", "엘레나", "존", "후안"};
};
