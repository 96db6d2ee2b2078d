// The sticker book kept inside a learner's progress record: per category and chapter, which of
// the eight dialogue endings were reached and which study steps earned a sticker or a result.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>

#include "app/content/Enums.h"

class Sticker {
public:
    // The stickers of one chapter. Fields in stored order.
    struct Content {
        // Slot i holds the sticker path of dialogue ending i; null (empty) until reached.
        std::array<std::optional<std::string>, 8> scenario{};
        std::optional<std::string> word;
        std::optional<std::string> grammar;
        std::optional<std::string> exercise;
        // The assessment result, read by the achievements view as a decimal score.
        std::optional<std::string> assessment;

        bool operator==(const Content&) const = default;
    };

    using ScenarioSlots = std::array<std::optional<std::string>, 8>;
    // A value of the chapter summary: the scenario slots ("SCENARIO") or a text.
    using TotalValue = std::variant<std::string, ScenarioSlots>;

    // Fields in stored order; public because the record is plain data saved whole.
    std::int32_t _count = 0;
    std::map<std::string, TotalValue> totalSticker;
    std::map<CATEGORY, std::map<std::int32_t, Content>> Contents;
    std::map<std::string, std::int32_t> _scenarioIdx = DefaultScenarioIdx();

    // The eight ending keys (the learner's three choices, each "0" or "1") and their slots.
    static std::map<std::string, std::int32_t> DefaultScenarioIdx();

    // The chapter's content, created (with its category's map) when missing.
    Content& GetContent(int _categoryIdx, int chapterIdx);
    // The content of the current progress's category and chapter; null (after a warning) when
    // there is no current progress with both set.
    Content* GetContent();

    // The ending's number counted from 1. Throws std::out_of_range for a key that is not one of
    // the eight ending keys: callers only ask at an ending.
    int GetStoryIdx(const std::string& key) const;
    // Awards ending `key` in the current chapter; true if it was not there yet.
    bool AddScenarioSticker(const std::string& key);
    void DeleteScenarioSticker(const std::string& key);
    // True while the dialogue is before its last choice (the key is no ending key).
    bool CheckChatInDecision(const std::string& key) const;

    // Store / empty the current study step's slot (Word, Grammar, Exercise, Assessment).
    void AddSticker(const std::optional<std::string>& imagePath);
    void DeleteSticker();
    // Copies the non-empty entries of `status` into a chapter's slots; null `status` only
    // creates the chapter's content. `_count` is not changed.
    void SetTotalSticker(int categoryIdx, int chapterIdx, const std::map<LOCATION, std::string>* status);

    // Filled slots in the whole book, recounted from the contents.
    int GetTotalCount() const;
    // The summary of one chapter for the achievements view; refills and returns `totalSticker`.
    const std::map<std::string, TotalValue>& GetTotalSticker(int _categoryIdx, int chapterIdx);

    int Count() const { return _count; }

    bool operator==(const Sticker&) const = default;
};
