/*
 * Walks one chapter's branching dialogue by a group key and a row index. The constructor sorts the
 * chapter's rows into groups; next() moves down the current group, choose() jumps to the first row
 * of a branch, and previous() retraces both. Each move updates shown_ along with the place, which
 * lets previous() take the line to return to from there.
 */
#include "app/study/DialogueCursor.h"

DialogueCursor::DialogueCursor(const Rows<ScenarioData>& rows, int category, int chapter) {
    if (!rows) return;
    for (std::size_t i = 0; i < rows->size(); ++i) {
        const ScenarioData& row = (*rows)[i];
        if (row.category != category || row.chapter != chapter) continue;
        std::string key = ScenarioInfo::GetKey(row.selection);
        groups_[key].emplace_back(key, rowOf(rows, i));
    }
    if (const ScenarioInfo* first = current()) shown_.push_back(*first);
}

// The trunk is its own parent: "011" gives "01", "0" gives "-", and "-" gives "-" again.
std::string DialogueCursor::ParentKey(const std::string& key) {
    return key.size() <= 1 ? std::string("-") : key.substr(0, key.size() - 1);
}

std::string DialogueCursor::BranchKey(const std::string& key, int choice) {
    return (key == "-" ? std::string() : key) + (choice == 0 ? '0' : '1');
}

const std::vector<ScenarioInfo>* DialogueCursor::group(const std::string& key) const {
    const auto found = groups_.find(key);
    return found == groups_.end() ? nullptr : &found->second;
}

const ScenarioInfo* DialogueCursor::current() const {
    const std::vector<ScenarioInfo>* rows = group(key_);
    if (!rows || index_ < 0 || static_cast<std::size_t>(index_) >= rows->size()) return nullptr;
    return &(*rows)[static_cast<std::size_t>(index_)];
}

// The type looked at is that of the row being left, not of the row reached. With trunk rows line,
// CONDITION, prompt, the first call returns Line with the CONDITION row, the second Choice with
// the answers and the prompt, and the third End with key "-".
DialogueCursor::Step DialogueCursor::next() {
    Step step;
    step.key = key_;
    const ScenarioInfo* now = current();
    if (!now) return step;
    const std::vector<ScenarioInfo>& rows = *group(key_);
    const auto after = static_cast<std::size_t>(index_) + 1;
    const bool more = after < rows.size();

    if (now->type() == ScenarioInfo::Type::CONDITION) {
        step.kind = Step::Kind::Choice;
        for (int choice = 0; choice < 2; ++choice) {
            const std::vector<ScenarioInfo>* answer = group(BranchKey(key_, choice));
            if (answer && !answer->empty()) step.answers[static_cast<std::size_t>(choice)] = answer->front();
        }
        // The row after a branch point is the prompt that asks for the choice; the learner stays
        // on it (or on the branch point without one) until an answer is given.
    } else if (!more) {
        step.kind = Step::Kind::End;
        return step;
    } else {
        step.kind = Step::Kind::Line;
    }
    if (more) {
        index_ += 1;
        step.row = rows[after];
        shown_.push_back(rows[after]);
    }
    return step;
}

DialogueCursor::Back DialogueCursor::previous() {
    Back back;
    if (shown_.size() <= 1) return back;
    const std::string parent = ParentKey(key_);
    const std::vector<ScenarioInfo>* parentRows = group(parent);
    // Index 0 with more than one line shown means the group was entered through choose(), so the
    // way back leads into the parent's rows. The check comes before shown_ is changed, so a
    // refused step leaves the place and the list as they were.
    if (index_ == 0 && (!parentRows || parentRows->empty())) {
        // Content without the branch's parent group: stay on the answer rather than point nowhere.
        back.kind = Back::Kind::NoParent;
        return back;
    }
    shown_.pop_back();
    back.removedLines = 1;
    if (index_ >= 1) {
        index_ -= 1;
    } else {
        const std::vector<ScenarioInfo>& rows = *parentRows;
        const std::size_t m = rows.size();
        // With parent rows line, CONDITION, prompt (m = 3), the answer and the prompt are both
        // popped and index_ becomes 1.
        if (m >= 2 && rows[m - 1].type() == ScenarioInfo::Type::NORMAL &&
            rows[m - 2].type() == ScenarioInfo::Type::CONDITION && shown_.size() > 1) {
            // A prompt followed the branch point: it goes too, and the branch point is current.
            index_ = static_cast<int>(m) - 2;
            shown_.pop_back();
            back.removedLines = 2;
        } else {
            index_ = static_cast<int>(m) - 1;
        }
        key_ = parent;
    }
    back.kind = Back::Kind::Moved;
    back.row = shown_.back();
    return back;
}

// The key is not compared with the current one. The place changes only after both checks pass.
DialogueCursor::Answer DialogueCursor::choose(const std::string& key) {
    Answer answer;
    const std::vector<ScenarioInfo>* rows = group(key);
    if (!rows || rows->empty()) return answer;
    answer.row = rows->front();
    if (answer.row->type() != ScenarioInfo::Type::SELECTED) {
        answer.kind = Answer::Kind::NotAnAnswer;
        return answer;
    }
    key_ = key;
    index_ = 0;
    shown_.push_back(*answer.row);
    answer.kind = Answer::Kind::Chosen;
    return answer;
}
