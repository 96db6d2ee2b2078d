// Rows of the `StudyScene` table: every study step of every chapter in the order a learner goes
// through them; the step after a completed one is the next row.
#pragma once

#include <array>
#include <string>

#include "app/content/Column.h"

struct StudySceneData {
    std::string studyinfo;  // a label for people editing the sheet
    int categoryid = 0;
    int chapterid = 0;
    int studyorder = 0;  // the studyorder of a study row of Locations
};

template <>
struct RowSchema<StudySceneData> {
    static std::string table() { return "StudyScene"; }
    static constexpr std::array<Column<StudySceneData>, 4> columns{{
        {"studyinfo", &StudySceneData::studyinfo},
        {"categoryid", &StudySceneData::categoryid},
        {"chapterid", &StudySceneData::chapterid},
        {"studyorder", &StudySceneData::studyorder},
    }};
};
