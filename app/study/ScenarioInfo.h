// One row of a chapter's dialogue with its place in the dialogue tree. A row's `selection` text
// ("선택1-선택2-분기") names the choices taken on the way to it and, by its last segment, what kind
// of line it is; the branch key writes those choices as digits ("01"), or "-" for the trunk.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "app/content/ScenarioData.h"

struct ScenarioInfo {
    enum class Type {
        NORMAL = 0,     // an ordinary line
        CONDITION = 1,  // the line after which a choice is offered
        SELECTED = 2,   // the first line of a branch: the answer the learner chose
    };

    std::string key;                               // the branch key of the row's group
    std::shared_ptr<const ScenarioData> chatData;  // keeps its table alive

    ScenarioInfo() = default;
    ScenarioInfo(std::string key, std::shared_ptr<const ScenarioData> chatData)
        : key(std::move(key)), chatData(std::move(chatData)) {}

    // "0" for each "선택1" and "1" for each "선택2" in order; "-" when the row has neither.
    static std::string GetKey(std::string_view selection);
    // The last "-"-separated segment (the whole text when there is no "-").
    static std::string GetLastNode(std::string_view selection);
    // "일반" -> NORMAL, "분기" -> CONDITION, anything else -> SELECTED.
    static Type GetNodeType(std::string_view selection);

    Type type() const { return chatData ? GetNodeType(chatData->selection) : Type::NORMAL; }
};
