// The walk through one chapter's dialogue tree, apart from anything on screen: where the learner
// stands, what Next, Previous and an answer lead to, and the lines shown so far.
//
// The tree is a map of groups by branch key ("-" the trunk, then "0", "01", "011", ...), each the
// rows of that branch in table order, wherever the table lists them; the place in it is a group and
// a row index. Nothing of it is stored: each opening starts at the first trunk row.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/content/ScenarioData.h"
#include "app/content/Table.h"
#include "app/study/ScenarioInfo.h"

class DialogueCursor {
public:
    // What Next leads to.
    struct Step {
        enum class Kind {
            Nowhere,  // the cursor is on no row (no dialogue, or none on the trunk): nothing moves
            Line,     // the group's next line, `row`, is now current and shown
            Choice,   // a branch point: its answers, and the prompt after it (then current and shown)
            End,      // past the group's last line: nothing moves
        };
        Kind kind = Kind::Nowhere;
        // The group the step was taken in. At an End it names the story for the sticker book
        // (`Sticker::AddScenarioSticker`); a key that is no ending key is a prompt's group, whose
        // choice is still on screen.
        std::string key;
        std::optional<ScenarioInfo> row;                     // Line: the line; Choice: the prompt
        std::array<std::optional<ScenarioInfo>, 2> answers;  // Choice: first rows of key + "0" / "1"
    };

    // What Previous leads to.
    struct Back {
        enum class Kind {
            Moved,     // one line back: `row` is the line to study again
            AtFirst,   // on the first line shown (or none): nothing moves
            NoParent,  // on an answer whose branch point's group has no rows: nothing moves
        };
        Kind kind = Kind::AtFirst;
        // The lines that leave the chat: the one stepped back from and, from an answer that
        // followed a prompt, the prompt too.
        int removedLines = 0;
        std::optional<ScenarioInfo> row;
    };

    // What an answer leads to.
    struct Answer {
        enum class Kind {
            Chosen,       // the answer, `row`, is now current and shown
            NoGroup,      // the key has no rows: nothing moves
            NotAnAnswer,  // the group's first row, `row`, is no answer: nothing moves
        };
        Kind kind = Kind::NoGroup;
        std::optional<ScenarioInfo> row;
    };

    DialogueCursor() = default;
    // The dialogue of one chapter among `rows`, on its first trunk row (shown) if there is one.
    DialogueCursor(const Rows<ScenarioData>& rows, int category, int chapter);

    // The key of the group a branch starts from: the key without its last choice ("-" for the trunk).
    static std::string ParentKey(const std::string& key);
    // The key of the branch that answer `choice` (0 or 1) of a branch point in group `key` leads to.
    static std::string BranchKey(const std::string& key, int choice);

    bool empty() const { return groups_.empty(); }
    const std::string& key() const { return key_; }
    int index() const { return index_; }
    // The row the cursor is on; null when there is none.
    const ScenarioInfo* current() const;
    // The lines shown, oldest first, as the chat lists them.
    const std::vector<ScenarioInfo>& shown() const { return shown_; }

    Step next();
    Back previous();
    // Goes on along the branch `key`, whose first row must be an answer.
    Answer choose(const std::string& key);

private:
    const std::vector<ScenarioInfo>* group(const std::string& key) const;

    std::map<std::string, std::vector<ScenarioInfo>> groups_;
    std::string key_ = "-";
    int index_ = 0;
    std::vector<ScenarioInfo> shown_;
};
