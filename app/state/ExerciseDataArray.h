// The quiz questions of the current chapter for the current quiz kind (warm-up "PriorLearn",
// true/false "OX" or final "Synthesis"), taken from one per-language quiz table; filled from the
// learner's table and, when that gave nothing, from the Korean one.
#pragma once

#include <string>
#include <vector>

#include "app/content/ChapterRows.h"
#include "app/content/ExerciseTableData.h"
#include "app/content/LanguageTables.h"

struct ExerciseData {
    int category = 0;
    int chapter = 0;
    std::string filename;
    std::string description;
    std::string quiztype;
    std::string explain;
    std::string image;  // never filled from the tables
    std::string explaintype;
    std::string answertype;
    std::string statement;
    std::string question;
    std::string answers;
    std::string answer;
};

class ExerciseDataArray {
public:
    std::vector<ExerciseData> dataArray;
    // The quiz kind collected; set from the progress location by SetDataArray.
    std::string location;

    // Appends the rows of the current category and chapter whose `quiztype` equals the quiz kind
    // of the current location exactly; never clears. Without a current progress the final quiz of
    // category 1, chapter 1 is assumed. A location that is not a quiz collects nothing.
    template <TableLanguage L>
    void SetDataArray(const Rows<ExerciseTableRow<L>>& rows) {
        if (!rows || rows->empty()) return;
        int category = 0, chapter = 0;
        if (!currentQuiz(category, chapter)) return;
        if (location.empty()) return;
        for (const ExerciseTableRow<L>& r : *rows) {
            if (r.quiztype != location || r.category != category || r.chapter != chapter) continue;
            dataArray.push_back(ExerciseData{r.category,
                                             r.chapter,
                                             r.filename,
                                             r.description,
                                             r.quiztype,
                                             r.explain,
                                             {},
                                             r.explaintype,
                                             r.answertype,
                                             r.statement,
                                             r.question,
                                             r.answers,
                                             r.answer});
        }
    }

private:
    // Reads the current (or assumed) progress and sets `location`; false (logged) when the
    // progress lacks a location, category or chapter.
    bool currentQuiz(int& category, int& chapter);
};

// The list of the current chapter in the learner's language, from the fallback table when the
// learner's own has nothing for it.
ExerciseDataArray MakeExerciseDataArray(const ExerciseTables& tables, LANGCODE lang);
