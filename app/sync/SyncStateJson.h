// The sync state as JSON, the form both the app and the member service send:
//
//   {"flags": {"3_7/word": "..."}, "bestScores": {"3_7": 80}, "stickers": {"3_7/5": "..."},
//    "furthest": {"3": {"chapter": 7, "step": 4}}, "reviewLog": [{"card": "...", "time": 0, "grade": 0}]}
//
// Every member may be missing (read as empty). What comes in is bounded and checked whole before
// any of it is used: a state read from the network is either fully good or refused.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/sync/SyncState.h"

namespace progress_sync {

inline constexpr std::size_t kMaxEntries = 20000;  // per member
inline constexpr std::size_t kMaxTextBytes = 256;  // a key or a text value
inline constexpr std::int32_t kMaxCategory = 6;
inline constexpr std::int32_t kMaxChapter = 12;
inline constexpr std::int32_t kMaxStep = 99;
inline constexpr std::int32_t kMaxScore = 100;

nlohmann::json ToJson(const SyncState& state);
// The state, or none with `error` saying what is wrong (for the answer and the log; it never
// repeats the input's values).
std::optional<SyncState> FromJson(const nlohmann::json& json, std::string& error);

}  // namespace progress_sync
