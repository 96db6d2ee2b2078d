/*
 * Checks the rules for quiz choices: right answers spread over the positions, distractors not used
 * too often, and choices that are present and differ from each other. Most tests start from a
 * generated course that breaks none of these rules. One fault is then planted in it, and the
 * reported problems are searched for the expected row, column and message. Because the base course
 * passes by itself, a problem that is found comes from the planted change.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/content/QuizAnswerRules.h"

namespace {

// A question of chapter 1-`chapter` whose right answer is choice `at` (0-based) of three made-up
// choices, unique to its row unless `choices` are given.
QuizQuestion question(std::size_t row, int chapter, int at, std::vector<std::string> choices = {}) {
    // Row 7 gets the choices 7a, 7b and 7c. No two rows share a choice, so the made-up ones never
    // count as a repeated distractor.
    if (choices.empty())
        for (char c : {'a', 'b', 'c'}) choices.push_back(std::to_string(row) + c);
    // Copied before the choices are moved into the question on the next line.
    const std::string answer = choices[static_cast<std::size_t>(at)];
    return {row, 1, chapter, std::move(choices), answer};
}

// A course of `chapters` chapters of six questions, the right answers at 0,1,2,0,1,2: spread well.
std::vector<QuizQuestion> spreadCourse(int chapters) {
    // Rows count from 1 through all chapters, so index i holds row i + 1 and chapter 2 is indexes
    // 6 to 11, rows 7 to 12. The planted faults rely on this layout.
    std::vector<QuizQuestion> out;
    std::size_t row = 1;
    for (int ch = 1; ch <= chapters; ++ch)
        for (int i = 0; i < 6; ++i) out.push_back(question(row++, ch, i % 3));
    return out;
}

// Puts the problems into one text, a line for each. An empty result means that there are none, and
// a failed comparison shows the whole list.
std::string all(const std::vector<QuizAnswerProblem>& problems) {
    std::string out;
    for (const auto& p : problems) out += "row " + std::to_string(p.row) + " " + p.column + ": " + p.message + "\n";
    return out;
}

TEST(QuizAnswerRules, AWellSpreadCourseWithFreshDistractorsPasses) {
    EXPECT_EQ(all(CheckQuizAnswers(spreadCourse(4))), "");
}

// A fault and where it must be reported. The function changes the course in place. Row 0 stands
// for a problem of the whole table, which belongs to no single row.
struct Planted {
    const char* what;
    std::function<void(std::vector<QuizQuestion>&)> plant;
    std::size_t row;
    std::string column;
    std::string fragment;
};

TEST(QuizAnswerRules, EachPlantedFaultIsFoundAtItsRow) {
    // The numbers in the messages follow from four chapters of six questions. In the second case
    // the rows 6, 12, 18 and 24 get choice 2, which leaves 20 of 24 on choice 1. In the third the
    // rows alternate between choices 1 and 2, so choice 3 has none. A repeated distractor is
    // reported at its third use, row 13, and a choice of two spaces counts as empty.
    const Planted cases[] = {
        {"a chapter with its answers mostly first",
         [](auto& q) {
             for (std::size_t i = 6; i < 12; ++i) q[i] = question(q[i].row, 2, i < 10 ? 0 : 1);
         },
         7, "answer", "chapter 1-2: the right answer is choice 1 in 4 of its 6"},
        {"a course with the answer nearly always first",
         [](auto& q) {
             for (auto& x : q) x = question(x.row, x.chapter, x.row % 6 == 0 ? 1 : 0);
         },
         0, "answer", "over the table: the right answer is choice 1 in 20 of 24"},
        {"a course that never puts the answer last",
         [](auto& q) {
             for (auto& x : q) x = question(x.row, x.chapter, static_cast<int>(x.row % 2));
         },
         0, "answer", "choice 3 in 0 of 24 questions (0 %); each choice must hold 4 to 10"},
        {"one distractor in three questions",
         [](auto& q) {
             for (std::size_t i : {0u, 6u, 12u}) q[i].choices[1] = "네, 잘 먹겠습니다.";
         },
         13, "answers", "\"네, 잘 먹겠습니다.\" is offered a third time (also rows 1, 7)"},
        {"the third use differs only in its full stop",
         [](auto& q) {
             q[0].choices[1] = "안녕히 가세요";
             q[6].choices[1] = "안녕히 가세요.";
             q[12].choices[2] = " 안녕히 가세요. ";
         },
         13, "answers", "offered a third time"},
        {"two choices that are the same", [](auto& q) { q[3].choices[2] = q[3].choices[1]; }, 4, "answers",
         "choices 2 and 3 are both"},
        {"a question with one choice",
         [](auto& q) {
             q[5].choices = {"only"};
             q[5].answer = "only";
         },
         6, "answers", "at least two choices"},
        {"an empty choice", [](auto& q) { q[2].choices[1].assign(2, ' '); }, 3, "answers", "choice 2 is empty"},
    };
    for (const Planted& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh course, so the faults do not add up.
        auto questions = spreadCourse(4);
        c.plant(questions);
        const auto problems = CheckQuizAnswers(questions);
        bool found = false;
        // One matching problem is enough. A fault may cause others as well, and the failure
        // message lists everything that was found.
        for (const auto& p : problems)
            found =
                found || (p.row == c.row && p.column == c.column && p.message.find(c.fragment) != std::string::npos);
        EXPECT_TRUE(found) << "expected row " << c.row << " " << c.column << ": " << c.fragment << "\nfound:\n"
                           << all(problems);
    }
}

TEST(QuizAnswerRules, ChoicesDifferingInTheirFinalMarkAreTwoAnswersButOneDistractor) {
    auto questions = spreadCourse(4);
    // 가요? and 가요. differ only in their last mark and must pass as two choices of one question. The
    // comparable form drops that mark and the spaces around the text, so distractors in different
    // rows still count as the same.
    questions[0].choices = {"가요?", "가요.", "갑니다"};
    questions[0].answer = "가요?";
    EXPECT_EQ(all(CheckQuizAnswers(questions)), "");
    EXPECT_EQ(ComparableChoice(" 안녕히 가세요. "), "안녕히 가세요");
    // The full-width question mark is dropped like the ASCII one, and the next check shows that
    // several marks in a row go together.
    EXPECT_EQ(ComparableChoice("确定吗？"), "确定吗");
    EXPECT_EQ(ComparableChoice("네!?"), "네");
}

TEST(QuizAnswerRules, CulturePiecesAreSpreadOverTheTableOnly) {
    // Six pieces of four answers, one a chapter: a chapter has one piece, so only the table counts.
    std::vector<QuizQuestion> pieces;
    // The four positions are used 1, 2, 2 and 1 times, which is even enough for six pieces.
    const int places[] = {0, 1, 2, 3, 1, 2};
    for (std::size_t i = 0; i < 6; ++i) {
        std::vector<std::string> choices;
        for (char c : {'a', 'b', 'c', 'd'}) choices.push_back(std::to_string(i) + c);
        pieces.push_back({i + 1, static_cast<int>(i) + 1, 1, choices, choices[static_cast<std::size_t>(places[i])]});
    }
    EXPECT_EQ(all(CheckQuizAnswers(pieces, {.perChapter = false})), "");
    // Moves every right answer to choice 2. With the check per chapter switched off, the one over
    // the table must still report 6 of 6.
    for (auto& p : pieces) p.answer = p.choices[1];
    EXPECT_NE(all(CheckQuizAnswers(pieces, {.perChapter = false})).find("choice 2 in 6 of 6"), std::string::npos);
}

// Both answers are choice 1, which would be all of them, yet two questions are too few to judge
// and nothing is reported.
TEST(QuizAnswerRules, TooFewQuestionsForAShareAreNotSpreadOverTheTable) {
    const std::vector<QuizQuestion> two = {question(1, 1, 0), question(2, 2, 0)};
    EXPECT_EQ(all(CheckQuizAnswers(two)), "");
}

}  // namespace
