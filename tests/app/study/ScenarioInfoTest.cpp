// Branch keys and node kinds of dialogue rows, from their `selection` texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/study/ScenarioInfo.h"

namespace {

using Type = ScenarioInfo::Type;

TEST(ScenarioInfoTest, SelectionTextsGiveBranchKeysAndNodeKinds) {
    struct Case {
        std::string selection;
        std::string key;
        Type type;
        std::string last;
    };
    const std::vector<Case> cases{
        {"일반", "-", Type::NORMAL, "일반"},
        {"분기", "-", Type::CONDITION, "분기"},
        {"선택1", "0", Type::SELECTED, "선택1"},
        {"선택2-일반", "1", Type::NORMAL, "일반"},
        {"선택1-선택2-분기", "01", Type::CONDITION, "분기"},
        {"선택2-선택2-선택1-일반", "110", Type::NORMAL, "일반"},
        {"선택2-선택1-선택2", "101", Type::SELECTED, "선택2"},
        // Segments other than the two choices add nothing to the key; an unknown last one is an answer.
        {"일반-분기-일반", "-", Type::NORMAL, "일반"},
        {"선택3", "-", Type::SELECTED, "선택3"},
        {"", "-", Type::SELECTED, ""},
        {"선택1-", "0", Type::SELECTED, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ScenarioInfo::GetKey(c.selection), c.key) << c.selection;
        EXPECT_EQ(ScenarioInfo::GetNodeType(c.selection), c.type) << c.selection;
        EXPECT_EQ(ScenarioInfo::GetLastNode(c.selection), c.last) << c.selection;
    }
}

}  // namespace
