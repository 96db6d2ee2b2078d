/*
 * Reads a row's place in the dialogue tree out of its selection text: the branch key from all
 * segments, the kind of line from the last one alone.
 */
#include "app/study/ScenarioInfo.h"

namespace {

constexpr std::string_view kChoiceOne = "선택1";
constexpr std::string_view kChoiceTwo = "선택2";
constexpr std::string_view kNormal = "일반";
constexpr std::string_view kCondition = "분기";

}  // namespace

std::string ScenarioInfo::GetKey(std::string_view selection) {
    std::string key;
    bool branched = false;
    std::size_t start = 0;
    // A start equal to the size is still a valid, empty segment, so an empty text or a trailing
    // '-' is harmless. The last segment sets end to the size, start then passes it and the loop
    // ends.
    while (start <= selection.size()) {
        const std::size_t end = std::min(selection.find('-', start), selection.size());
        const std::string_view segment = selection.substr(start, end - start);
        if (segment == kChoiceOne || segment == kChoiceTwo) {
            key += segment == kChoiceOne ? '0' : '1';
            branched = true;
        }
        start = end + 1;
    }
    return branched ? key : "-";
}

std::string ScenarioInfo::GetLastNode(std::string_view selection) {
    const std::size_t dash = selection.rfind('-');
    return std::string(dash == std::string_view::npos ? selection : selection.substr(dash + 1));
}

ScenarioInfo::Type ScenarioInfo::GetNodeType(std::string_view selection) {
    const std::string last = GetLastNode(selection);
    if (last == kNormal) return Type::NORMAL;
    if (last == kCondition) return Type::CONDITION;
    return Type::SELECTED;
}
