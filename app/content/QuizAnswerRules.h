// The rules a course's multiple-choice questions keep as a whole, beyond each row's own shape: a
// question has exactly one right answer; the right answer does not sit in one place (a learner
// who always taps the first choice must not pass), in no chapter and over the course; and a wrong
// choice is a plausible mistake made for its question, so the same one comes back at most twice.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// One multiple-choice question (or culture piece) of a table.
struct QuizQuestion {
    std::size_t row = 0;  // 1-based, as problems name rows
    int category = 0;
    int chapter = 0;
    std::vector<std::string> choices;
    std::string answer;
};

struct QuizAnswerOptions {
    // Whether each chapter's questions are held to the spread as well as the whole table; a
    // chapter has one culture piece, so there the spread is the table's only.
    bool perChapter = true;
    // The course's writing rules (where right answers sit, how often a wrong choice returns) as
    // well as each question's shape. A start-up only needs the shape: a course that breaks a
    // writing rule is still one a learner can study.
    bool writingRules = true;
};

struct QuizAnswerProblem {
    std::size_t row = 0;  // 0: the table as a whole
    std::string column;
    std::string message;
};

// No choice position may hold more than half of a chapter's right answers, nor outside 20 % to
// 45 % of the table's (each bound rounded down to whole answers).
inline constexpr double kMinPositionShare = 0.20;
inline constexpr double kMaxPositionShare = 0.45;
// How often one wrong choice may be offered in a table.
inline constexpr int kMaxDistractorUses = 2;

std::vector<QuizAnswerProblem> CheckQuizAnswers(const std::vector<QuizQuestion>& questions,
                                                const QuizAnswerOptions& options = {});

// A choice as the rules compare it: without surrounding spaces and a final full stop, question or
// exclamation mark ("안녕히 가세요." and "안녕히 가세요" are one distractor).
std::string ComparableChoice(const std::string& choice);
