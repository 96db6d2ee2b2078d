/*
 * Writes a SyncState as a JSON object and reads one back under the header's limits. Reading goes
 * through member(), which returns null both for a missing member and for a refused one; only the
 * shared error text tells them apart. FromJson therefore clears that text first, tests it after
 * each member, and hands out the state only when all have passed. Members with other names are
 * ignored.
 */
#include "app/sync/SyncStateJson.h"

#include <charconv>

namespace progress_sync {

namespace {

using nlohmann::json;

// Applies to keys as well as values. The size is counted in bytes, not characters, and an empty
// text is refused. The trial dump matters because a text with broken UTF-8 would otherwise be
// stored and throw only later, when the state is written out.
bool fitText(const std::string& text) {
    if (text.empty() || text.size() > kMaxTextBytes) return false;
    try {
        (void)json(text).dump();  // throws on bytes that are not UTF-8
    } catch (const json::exception&) { return false; }
    return true;
}

std::optional<std::int64_t> integer(const json& value) {
    // Has to come first: is_number_integer() is also true for unsigned numbers, and reading one
    // above INT64_MAX as signed would change its value.
    if (value.is_number_unsigned()) {
        const auto n = value.get<std::uint64_t>();
        if (n > static_cast<std::uint64_t>(INT64_MAX)) return std::nullopt;
        return static_cast<std::int64_t>(n);
    }
    if (value.is_number_integer()) return value.get<std::int64_t>();
    // Floating-point numbers end here too, so 80.0 is refused even though it is whole.
    return std::nullopt;
}

// Both bounds must themselves fit in 32 bits, as the cast at the end relies on the range check
// alone.
std::optional<std::int32_t> inRange(const json& value, std::int64_t low, std::int64_t high) {
    const std::optional<std::int64_t> n = integer(value);
    if (!n || *n < low || *n > high) return std::nullopt;
    return static_cast<std::int32_t>(*n);
}

// The object member `name`, an object or array of at most kMaxEntries; null when missing.
const json* member(const json& object, const char* name, bool array, std::string& error) {
    const auto found = object.find(name);
    // An explicit null counts as missing: the result is null but `error` stays empty, which
    // callers read as "nothing to load".
    if (found == object.end() || found->is_null()) return nullptr;
    if (array ? !found->is_array() : !found->is_object()) {
        error = std::string("\"") + name + "\" is not " + (array ? "an array" : "an object");
        return nullptr;
    }
    if (found->size() > kMaxEntries) {
        error = std::string("\"") + name + "\" has more than " + std::to_string(kMaxEntries) + " entries";
        return nullptr;
    }
    return &*found;
}

bool readTexts(const json& object, const char* name, std::map<std::string, std::string>& out, std::string& error) {
    const json* texts = member(object, name, false, error);
    // Succeeds when the member is merely missing and fails when member() has written an error.
    // This needs `error` to be empty on entry.
    if (!texts) return error.empty();
    for (const auto& [key, value] : texts->items()) {
        // The order matters: get_ref throws when the value is not a string, so is_string() has to
        // be asked before it.
        if (!fitText(key) || !value.is_string() || !fitText(value.get_ref<const std::string&>())) {
            error = std::string("\"") + name + "\" holds a key or value that is not a short text";
            return false;
        }
        out.emplace(key, value.get<std::string>());
    }
    return true;
}

}  // namespace

json ToJson(const SyncState& state) {
    json out = json::object();
    out["flags"] = state.flags;
    out["stickers"] = state.stickers;
    out["bestScores"] = state.bestScores;
    // Starting from an object, and the log below from an array, makes empty ones come out as {}
    // and [] instead of null.
    json furthest = json::object();
    // JSON keys are texts, so category 3 is written as "3"; FromJson parses it back into a number.
    for (const auto& [category, point] : state.furthest)
        furthest[std::to_string(category)] = {{"chapter", point.chapter}, {"step", point.step}};
    out["furthest"] = std::move(furthest);
    json log = json::array();
    for (const ReviewEntry& entry : state.reviewLog)
        log.push_back({{"card", entry.card}, {"time", entry.time}, {"grade", entry.grade}});
    out["reviewLog"] = std::move(log);
    return out;
}

std::optional<SyncState> FromJson(const json& in, std::string& error) {
    error.clear();
    if (!in.is_object()) {
        error = "the progress is not a JSON object";
        return std::nullopt;
    }
    SyncState state;
    if (!readTexts(in, "flags", state.flags, error) || !readTexts(in, "stickers", state.stickers, error))
        return std::nullopt;
    if (const json* scores = member(in, "bestScores", false, error)) {
        for (const auto& [key, value] : scores->items()) {
            // The range includes both ends: 0 and 100 pass, while -1, 101 and 99.5 give none.
            const std::optional<std::int32_t> score = inRange(value, 0, kMaxScore);
            if (!fitText(key) || !score) {
                error =
                    "\"bestScores\" holds a score that is not a whole number from 0 to " + std::to_string(kMaxScore);
                return std::nullopt;
            }
            state.bestScores.emplace(key, *score);
        }
    }
    // Reached with `scores` null as well, so this is what separates a missing member from one of
    // the wrong type or size. The same test follows "furthest" and "reviewLog".
    if (!error.empty()) return std::nullopt;
    if (const json* furthest = member(in, "furthest", false, error)) {
        for (const auto& [key, value] : furthest->items()) {
            std::int32_t category = 0;
            // from_chars stops at the first character that is not a digit, so the key must also be
            // used up: "3" passes, while "3x", "" and "7" are refused, the last by the range.
            const auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), category);
            const bool keyOk =
                ec == std::errc() && end == key.data() + key.size() && category >= 1 && category <= kMaxCategory;
            // contains() guards the lookup, because operator[] on a const object must not be given
            // a key that is absent.
            const std::optional<std::int32_t> chapter = value.is_object() && value.contains("chapter")
                                                            ? inRange(value["chapter"], 1, kMaxChapter)
                                                            : std::nullopt;
            const std::optional<std::int32_t> step =
                value.is_object() && value.contains("step") ? inRange(value["step"], 1, kMaxStep) : std::nullopt;
            if (!keyOk || !chapter || !step) {
                error = "\"furthest\" holds an entry that is not a category with its chapter and step";
                return std::nullopt;
            }
            state.furthest.emplace(category, CoursePoint{*chapter, *step});
        }
    }
    if (!error.empty()) return std::nullopt;
    if (const json* log = member(in, "reviewLog", true, error)) {
        for (const json& entry : *log) {
            // Each test protects the ones after it: the entry's type, then the member's presence,
            // then its content. Once `shaped` holds, the optionals read again below surely have
            // values and can be dereferenced.
            const bool shaped = entry.is_object() && entry.contains("card") && entry["card"].is_string() &&
                                fitText(entry["card"].get_ref<const std::string&>()) && entry.contains("time") &&
                                integer(entry["time"]).has_value() && entry.contains("grade") &&
                                inRange(entry["grade"], INT32_MIN, INT32_MAX).has_value();
            if (!shaped) {
                error = "\"reviewLog\" holds an entry that is not a card with its time and grade";
                return std::nullopt;
            }
            // The log is a set, so an entry sent twice is stored once.
            state.reviewLog.insert(ReviewEntry{entry["card"].get<std::string>(), *integer(entry["time"]),
                                               *inRange(entry["grade"], INT32_MIN, INT32_MAX)});
        }
    }
    if (!error.empty()) return std::nullopt;
    return state;
}

}  // namespace progress_sync
