// The walk through a dialogue tree, apart from the screen: tables of small trees, each with a script
// of Next, Previous and answers and what every step leads to; the same trees with their rows listed
// out of key order; the endings of the fixture chapter with the stickers they earn.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/state/Sticker.h"
#include "app/study/DialogueCursor.h"
#include "tests/app/support/DialogueContent.h"

namespace {

constexpr int kCategory = 1;
constexpr int kChapter = 1;

// A row given by its place in the tree and a text that names it.
struct TreeRow {
    std::string selection;
    std::string text;
    int chapter = kChapter;
};

DialogueCursor cursorOver(const std::vector<TreeRow>& tree) {
    std::vector<ScenarioData> rows;
    for (const TreeRow& r : tree) {
        ScenarioData row;
        row.category = kCategory;
        row.chapter = r.chapter;
        row.selection = r.selection;
        row.npc = r.text;
        rows.push_back(row);
    }
    return DialogueCursor(makeRows(std::move(rows)), kCategory, kChapter);
}

std::string textOf(const std::optional<ScenarioInfo>& row) { return row && row->chatData ? row->chatData->npc : "-"; }
std::string where(const DialogueCursor& cursor) { return " @" + cursor.key() + "#" + std::to_string(cursor.index()); }

// One operation of a script ("next", "prev", "choose <key>", "shown") and what it led to.
std::string run(DialogueCursor& cursor, const std::string& op) {
    using Step = DialogueCursor::Step;
    using Back = DialogueCursor::Back;
    using Answer = DialogueCursor::Answer;
    if (op == "next") {
        const Step step = cursor.next();
        switch (step.kind) {
            case Step::Kind::Nowhere: return "nowhere";
            case Step::Kind::Line: return "line " + textOf(step.row) + where(cursor);
            case Step::Kind::Choice:
                return "choice " + textOf(step.answers[0]) + "|" + textOf(step.answers[1]) + " prompt " +
                       textOf(step.row) + where(cursor);
            case Step::Kind::End: return "end " + step.key;
        }
    }
    if (op == "prev") {
        const Back back = cursor.previous();
        switch (back.kind) {
            case Back::Kind::Moved:
                return "back " + std::to_string(back.removedLines) + " to " + textOf(back.row) + where(cursor);
            case Back::Kind::AtFirst: return "first" + where(cursor);
            case Back::Kind::NoParent: return "no parent" + where(cursor);
        }
    }
    if (op.rfind("choose ", 0) == 0) {
        const Answer answer = cursor.choose(op.substr(7));
        switch (answer.kind) {
            case Answer::Kind::Chosen: return "chose " + textOf(answer.row) + where(cursor);
            case Answer::Kind::NoGroup: return "no group" + where(cursor);
            case Answer::Kind::NotAnAnswer: return "not an answer " + textOf(answer.row) + where(cursor);
        }
    }
    if (op == "shown") {
        std::string texts;
        for (const ScenarioInfo& row : cursor.shown()) texts += (texts.empty() ? "" : " ") + row.chatData->npc;
        return texts;
    }
    ADD_FAILURE() << "unknown operation " << op;
    return {};
}

struct Walk {
    std::string name;
    std::vector<TreeRow> tree;
    std::vector<std::pair<std::string, std::string>> script;  // operation, what it leads to
};

void expectWalk(const Walk& walk, const std::vector<TreeRow>& tree) {
    DialogueCursor cursor = cursorOver(tree);
    for (std::size_t i = 0; i < walk.script.size(); ++i)
        EXPECT_EQ(run(cursor, walk.script[i].first), walk.script[i].second)
            << walk.name << ", step " << i << " (" << walk.script[i].first << ")";
}

// Every kind of node: ordinary lines (일반), branch points (분기) with and without the prompt
// after them, answers (선택1/선택2), and the missing or malformed pieces of a tree.
const std::vector<Walk>& walks() {
    static const std::vector<Walk> all{
        {"ordinary lines run to the end of their group",
         {{"일반", "t0"}, {"일반", "t1"}},
         {{"shown", "t0"},
          {"next", "line t1 @-#1"},
          {"next", "end -"},
          {"next", "end -"},
          {"shown", "t0 t1"},
          {"prev", "back 1 to t0 @-#0"},
          {"prev", "first @-#0"},
          {"shown", "t0"}}},
        {"a branch point with a prompt offers both answers and stands on the prompt",
         {{"일반", "t0"}, {"분기", "t1"}, {"일반", "t2"}, {"선택1", "a0"}, {"선택2", "a1"}},
         {{"next", "line t1 @-#1"},
          {"next", "choice a0|a1 prompt t2 @-#2"},
          {"next", "end -"},  // the choice is still on screen
          {"shown", "t0 t1 t2"},
          {"choose 1", "chose a1 @1#0"},
          {"shown", "t0 t1 t2 a1"},
          // Previous from the first row of an answer: the answer and the prompt go.
          {"prev", "back 2 to t1 @-#1"},
          {"shown", "t0 t1"},
          {"next", "choice a0|a1 prompt t2 @-#2"},
          // Previous with the choice on screen: the prompt goes.
          {"prev", "back 1 to t1 @-#1"},
          {"choose 0", "chose a0 @0#0"},
          {"next", "end 0"}}},
        {"a branch point without a prompt offers its choice again and again",
         {{"일반", "t0"}, {"분기", "t1"}, {"선택1", "a0"}},
         {{"next", "line t1 @-#1"},
          {"next", "choice a0|- prompt - @-#1"},
          {"next", "choice a0|- prompt - @-#1"},
          {"shown", "t0 t1"},
          {"choose 0", "chose a0 @0#0"},
          // Previous from the first row of an answer without a prompt: back on the branch point.
          {"prev", "back 1 to t1 @-#1"},
          {"shown", "t0 t1"}}},
        {"a second level: previous from its answer returns to the branch point of its parent branch",
         {{"일반", "t0"},
          {"분기", "t1"},
          {"선택1", "a0"},
          {"선택1-분기", "a0b"},
          {"선택1-일반", "a0p"},
          {"선택1-선택1", "a00"},
          {"선택1-선택1-일반", "e00"},
          {"선택1-선택2", "a01"}},
         {{"next", "line t1 @-#1"},
          {"next", "choice a0|- prompt - @-#1"},
          {"choose 0", "chose a0 @0#0"},
          {"next", "line a0b @0#1"},
          {"next", "choice a00|a01 prompt a0p @0#2"},
          {"choose 00", "chose a00 @00#0"},
          {"next", "line e00 @00#1"},
          {"next", "end 00"},
          {"prev", "back 1 to a00 @00#0"},
          {"prev", "back 2 to a0b @0#1"},
          {"prev", "back 1 to a0 @0#0"},
          {"prev", "back 1 to t1 @-#1"},
          {"shown", "t0 t1"}}},
        {"an answer's group must start with an answer; a missing group is no answer at all",
         {{"일반", "t0"}, {"분기", "t1"}, {"선택1-일반", "x"}},
         {{"next", "line t1 @-#1"},
          {"next", "choice x|- prompt - @-#1"},
          {"choose 0", "not an answer x @-#1"},
          {"choose 1", "no group @-#1"},
          {"shown", "t0 t1"}}},
        {"an answer whose branch point has no rows stays where it is on previous",
         {{"일반", "t0"}, {"분기", "t1"}, {"선택1-선택1", "a00"}},
         {{"next", "line t1 @-#1"},
          {"next", "choice -|- prompt - @-#1"},
          {"choose 00", "chose a00 @00#0"},
          {"prev", "no parent @00#0"},
          {"shown", "t0 t1 a00"}}},
        {"a chapter without rows goes nowhere",
         {{"일반", "other chapter", 2}},
         {{"shown", ""}, {"next", "nowhere"}, {"prev", "first @-#0"}, {"choose 0", "no group @-#0"}}},
        {"a dialogue without a trunk opens on nothing",
         {{"선택1", "a0"}},
         {{"shown", ""}, {"next", "nowhere"}, {"prev", "first @-#0"}}},
        {"rows of other chapters are not part of the dialogue",
         {{"일반", "t0"}, {"일반", "elsewhere", 2}, {"일반", "t1"}},
         {{"next", "line t1 @-#1"}, {"next", "end -"}}},
    };
    return all;
}

TEST(DialogueCursorTest, WalksEveryKindOfNode) {
    for (const Walk& walk : walks()) expectWalk(walk, walk.tree);
}

TEST(DialogueCursorTest, TheTablesRowOrderAcrossBranchesChangesNothing) {
    // The rows of one branch keep their order; the branches are dealt out one row at a time,
    // deeper and later branches first, so the trunk comes last and split around the others.
    for (const Walk& walk : walks()) {
        std::map<std::string, std::vector<TreeRow>, std::greater<>> branches;
        for (const TreeRow& row : walk.tree) branches[ScenarioInfo::GetKey(row.selection)].push_back(row);
        std::vector<TreeRow> hidden;
        for (std::size_t i = 0; hidden.size() < walk.tree.size(); ++i)
            for (const auto& [key, rows] : branches)
                if (i < rows.size()) hidden.push_back(rows[i]);
        expectWalk(walk, hidden);
    }
    // One tree written out by hand: the trunk split around its branches.
    const Walk walk{"hidden order",
                    {},
                    {{"next", "line t1 @-#1"},
                     {"next", "choice a0|a1 prompt t2 @-#2"},
                     {"choose 1", "chose a1 @1#0"},
                     {"next", "line a1x @1#1"},
                     {"prev", "back 1 to a1 @1#0"},
                     {"prev", "back 2 to t1 @-#1"},
                     {"prev", "back 1 to t0 @-#0"},
                     {"shown", "t0"}}};
    expectWalk(walk, {{"선택1", "a0"},
                      {"선택2", "a1"},
                      {"일반", "t0"},
                      {"선택2-일반", "a1x"},
                      {"분기", "t1"},
                      {"선택1-일반", "a0x"},
                      {"일반", "t2"}});
}

TEST(DialogueCursorTest, EachOfTheEightStoriesEndsOnItsOwnKeyAndSticker) {
    const Sticker book;
    const std::vector<std::pair<std::string, int>> stories{{"000", 1}, {"001", 2}, {"010", 3}, {"011", 4},
                                                           {"100", 5}, {"101", 6}, {"110", 7}, {"111", 8}};
    for (const auto& [path, story] : stories) {
        DialogueCursor cursor(makeRows(dialoguetest::fixtureDialogue()), dialoguetest::kCategory,
                              dialoguetest::kChapter);
        std::string choices;
        for (int steps = 0; steps < 40; ++steps) {
            const DialogueCursor::Step step = cursor.next();
            if (step.kind == DialogueCursor::Step::Kind::Choice) {
                ASSERT_LT(choices.size(), path.size()) << path;
                choices += path[choices.size()];
                ASSERT_EQ(cursor.choose(choices).kind, DialogueCursor::Answer::Kind::Chosen) << path;
                continue;
            }
            if (step.kind != DialogueCursor::Step::Kind::End) continue;
            // The end of a prompt's group is no story end: the choice is still to be made.
            if (step.key.size() < 3) {
                EXPECT_TRUE(book.CheckChatInDecision(step.key)) << path;
                continue;
            }
            EXPECT_EQ(step.key, path);
            EXPECT_FALSE(book.CheckChatInDecision(step.key)) << path;
            EXPECT_EQ(book.GetStoryIdx(step.key), story) << path;
            break;
        }
        EXPECT_EQ(choices, path);
        EXPECT_EQ(cursor.key(), path);
    }
}

TEST(DialogueCursorTest, NextAtAPromptEndsTheTrunkWhichIsNoStory) {
    DialogueCursor cursor(makeRows(dialoguetest::fixtureDialogue()), dialoguetest::kCategory, dialoguetest::kChapter);
    for (int i = 0; i < 3; ++i) cursor.next();
    const DialogueCursor::Step step = cursor.next();
    EXPECT_EQ(step.kind, DialogueCursor::Step::Kind::End);
    EXPECT_EQ(step.key, "-");
    EXPECT_TRUE(Sticker{}.CheckChatInDecision(step.key));
}

}  // namespace
