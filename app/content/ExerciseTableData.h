// Rows of the per-language quiz tables `Exercise_KOR`, `Exercise_USA`, `Exercise_CHN`,
// `Exercise_IDN`, `Exercise_RUS`, `Exercise_VNM`: the warm-up, true/false and final quiz
// questions. `answers` joins the choices with U+2605 (★); `explain` marks bold passages with {}.
#pragma once

#include <array>
#include <string>

#include "app/content/Column.h"
#include "app/content/TableLanguage.h"

template <TableLanguage L>
struct ExerciseTableRow {
    static constexpr TableLanguage language = L;
    int category = 0;
    int chapter = 0;
    std::string filename;
    std::string description;
    std::string quiztype;  // "PriorLearn", "OX" or "Synthesis"
    std::string explain;
    std::string explaintype;  // "IMAGE", "TEXT", "SOUND", "NONE"
    std::string answertype;   // "SELECTION", "OX" or empty
    std::string statement;
    std::string question;
    std::string answers;
    std::string answer;
    std::string remark;
};

using Exercise_KORData = ExerciseTableRow<TableLanguage::KOR>;
using Exercise_USAData = ExerciseTableRow<TableLanguage::USA>;
using Exercise_CHNData = ExerciseTableRow<TableLanguage::CHN>;
using Exercise_IDNData = ExerciseTableRow<TableLanguage::IDN>;
using Exercise_RUSData = ExerciseTableRow<TableLanguage::RUS>;
using Exercise_VNMData = ExerciseTableRow<TableLanguage::VNM>;

template <TableLanguage L>
struct RowSchema<ExerciseTableRow<L>> {
    using R = ExerciseTableRow<L>;
    static std::string table() { return "Exercise_" + std::string(suffixOf(L)); }
    static constexpr std::array<Column<R>, 13> columns{{
        {"category", &R::category},
        {"chapter", &R::chapter},
        {"filename", &R::filename},
        {"description", &R::description},
        {"quiztype", &R::quiztype},
        {"explain", &R::explain},
        {"explaintype", &R::explaintype},
        {"answertype", &R::answertype},
        {"statement", &R::statement},
        {"question", &R::question},
        {"answers", &R::answers},
        {"answer", &R::answer},
        {"remark", &R::remark},
    }};
};
