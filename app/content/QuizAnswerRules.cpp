/*
 * Checks a table's multiple-choice questions and returns each problem as a row, a column and a
 * message, without stopping at the first. Every question has its shape checked, and only those
 * with at least two choices go on to the position counts, per chapter and then over the table. The
 * count of repeated wrong choices runs last, over the full list. The helpers append to one shared
 * vector, so problems come out in that order.
 */
#include "app/content/QuizAnswerRules.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string_view>

namespace {

constexpr std::string_view kFinalMarks[] = {".", "?", "!", "\xE3\x80\x82", "\xEF\xBC\x9F", "\xEF\xBC\x81"};  // 。？！

std::string chapterName(const QuizQuestion& q) { return std::to_string(q.category) + "-" + std::to_string(q.chapter); }

// `whole` must not be zero; spread gets here only with five or more answers. Halves round up: 1 of
// 8 is 12.5 and prints as "13 %".
std::string percent(std::size_t part, std::size_t whole) {
    return std::to_string(
               static_cast<int>(std::lround(100.0 * static_cast<double>(part) / static_cast<double>(whole)))) +
           " %";
}

// The position (0-based) of the right answer, or -1 when it names no choice (reported elsewhere).
int answerPosition(const QuizQuestion& q) {
    // The comparison is exact, without trimming, so an answer with a stray space matches nothing.
    // Among equal choices the first one counts.
    for (std::size_t i = 0; i < q.choices.size(); ++i)
        if (q.choices[i] == q.answer) return static_cast<int>(i);
    return -1;
}

std::string trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\n')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\n')) s.remove_suffix(1);
    return std::string(s);
}

// Choices that differ in their final mark only ("가요?" beside "가요.") are different answers.
void shape(const QuizQuestion& q, std::vector<QuizAnswerProblem>& out) {
    if (q.choices.size() < 2) {
        out.push_back({q.row, "answers", "a multiple-choice question needs at least two choices"});
        return;
    }
    for (std::size_t i = 0; i < q.choices.size(); ++i) {
        const std::string choice = trimmed(q.choices[i]);
        if (choice.empty()) out.push_back({q.row, "answers", "choice " + std::to_string(i + 1) + " is empty"});
        // Each choice is compared only with those before it, so a pair is reported once; three
        // equal choices make three pairs and three problems.
        for (std::size_t j = 0; j < i; ++j)
            if (!choice.empty() && choice == trimmed(q.choices[j]))
                out.push_back({q.row, "answers",
                               "choices " + std::to_string(j + 1) + " and " + std::to_string(i + 1) + " are both \"" +
                                   q.choices[i] + "\": a question has exactly one right answer"});
    }
}

// Where the right answers of `questions` stand; `what` names them in a message.
void spread(const std::vector<const QuizQuestion*>& questions, bool whole, const std::string& what,
            std::vector<QuizAnswerProblem>& out) {
    // Only positions that every question has are counted: questions with 4 and 3 choices give 3
    // places. Zero stands for "none seen yet", which works because the caller passes only
    // questions with at least two choices.
    std::size_t places = 0;
    for (const QuizQuestion* q : questions)
        places = places == 0 ? q->choices.size() : std::min(places, q->choices.size());
    std::vector<std::size_t> count(places, 0);
    std::size_t n = 0;
    for (const QuizQuestion* q : questions) {
        const int at = answerPosition(*q);
        if (at < 0) continue;
        ++n;
        // A right answer beyond the shared positions still counts towards n, but towards no
        // position.
        if (static_cast<std::size_t>(at) < places) ++count[static_cast<std::size_t>(at)];
    }
    const std::size_t row = whole ? 0 : questions.front()->row;
    if (!whole) {
        if (n < 2) return;  // one question has its answer somewhere
        // Doubling keeps the test in whole numbers: with n = 4, two answers in one place pass (4 >
        // 4 is false) and three are reported.
        for (std::size_t p = 0; p < places; ++p)
            if (2 * count[p] > n)
                out.push_back({row, "answer",
                               what + ": the right answer is choice " + std::to_string(p + 1) + " in " +
                                   std::to_string(count[p]) + " of its " + std::to_string(n) +
                                   " multiple-choice questions; no choice may hold more than half"});
        return;
    }
    // Of 21 answers each position must hold 4 (4.2 rounded down) to 9 (9.45 rounded down). With
    // fewer than five answers low is 0 and the check ends below.
    const auto low = static_cast<std::size_t>(std::floor(kMinPositionShare * static_cast<double>(n)));
    const auto high = static_cast<std::size_t>(std::floor(kMaxPositionShare * static_cast<double>(n)));
    if (low == 0) return;  // too few questions for a share to mean anything
    for (std::size_t p = 0; p < places; ++p)
        if (count[p] < low || count[p] > high)
            out.push_back({row, "answer",
                           what + ": the right answer is choice " + std::to_string(p + 1) + " in " +
                               std::to_string(count[p]) + " of " + std::to_string(n) + " questions (" +
                               percent(count[p], n) + "); each choice must hold " + std::to_string(low) + " to " +
                               std::to_string(high) + " (20 % to 45 %)"});
}

void distractors(const std::vector<QuizQuestion>& questions, std::vector<QuizAnswerProblem>& out) {
    std::map<std::string, std::vector<std::size_t>> uses;
    for (const QuizQuestion& q : questions) {
        const int at = answerPosition(q);
        for (std::size_t i = 0; i < q.choices.size(); ++i) {
            // When the answer matches no choice, `at` is -1 and every choice of the question
            // counts as a wrong one.
            if (static_cast<int>(i) == at) continue;
            const std::string key = ComparableChoice(q.choices[i]);
            // A choice made of final marks alone compares as empty and would otherwise join
            // unrelated questions under one key.
            if (key.empty()) continue;
            auto& rows = uses[key];
            rows.push_back(q.row);
            // Testing for equality reports a choice once, at its third use; a fourth adds a row
            // but no second message.
            if (rows.size() == kMaxDistractorUses + 1) {
                std::string earlier;
                for (std::size_t k = 0; k < kMaxDistractorUses; ++k)
                    earlier += (k ? ", " : "") + std::to_string(rows[k]);
                out.push_back({q.row, "answers",
                               "the wrong choice \"" + q.choices[i] + "\" is offered a third time (also rows " +
                                   earlier + "); write a mistake a learner would make for this question"});
            }
        }
    }
}

}  // namespace

std::string ComparableChoice(const std::string& choice) {
    std::string s = trimmed(choice);
    // Repeats until a whole pass cuts nothing, because marks can be stacked: "가요?!" loses "!" in
    // the first pass and "?" in the second.
    for (bool cut = true; cut;) {
        cut = false;
        for (std::string_view mark : kFinalMarks)
            if (s.ends_with(mark)) {
                s = trimmed(std::string_view(s).substr(0, s.size() - mark.size()));
                cut = true;
            }
    }
    return s;
}

std::vector<QuizAnswerProblem> CheckQuizAnswers(const std::vector<QuizQuestion>& questions,
                                                const QuizAnswerOptions& options) {
    std::vector<QuizAnswerProblem> out;
    // These lists point into `questions`, which must stay unchanged while they are in use.
    std::vector<const QuizQuestion*> all;
    std::map<std::pair<int, int>, std::vector<const QuizQuestion*>> byChapter;
    for (const QuizQuestion& q : questions) {
        shape(q, out);
        if (q.choices.size() < 2) continue;
        all.push_back(&q);
        byChapter[{q.category, q.chapter}].push_back(&q);
    }
    if (!options.writingRules) return out;
    if (options.perChapter)
        for (const auto& [chapter, list] : byChapter) spread(list, false, "chapter " + chapterName(*list.front()), out);
    if (!all.empty()) spread(all, true, "over the table", out);
    distractors(questions, out);
    return out;
}
