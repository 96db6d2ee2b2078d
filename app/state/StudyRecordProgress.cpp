// The study record lists' reads of the current progress, kept out of their headers so that the
// headers do not pull in the global state, and the lists filled in the learner's language.
#include <stdexcept>

#include "app/state/CulturePeekDataArray.h"
#include "app/state/ExerciseDataArray.h"
#include "app/state/GlobalState.h"
#include "app/state/GrammarDataArray.h"
#include "app/state/WordDataArray.h"
#include "engine/core/Log.h"

namespace {

bool progressChapter(int& category, int& chapter) {
    const auto& progress = GlobalState::gProgress;
    if (!progress || !progress->Category || !progress->Chapter) return false;
    category = *progress->Category;
    chapter = *progress->Chapter;
    return true;
}

}  // namespace

bool WordDataArray::currentChapter(int& category, int& chapter) {
    if (progressChapter(category, chapter)) return true;
    engine::Log::error("WordDataArray.SetDataArray: 현재 카테고리와 챕터가 없어요.");
    return false;
}

void GrammarDataArray::currentChapter(int& category, int& chapter) {
    if (!progressChapter(category, chapter))
        throw std::logic_error("GrammarDataArray.SetDataArray: no current progress with a category and chapter");
}

bool CulturePeekDataArray::currentChapter(int& category, int& chapter) {
    if (progressChapter(category, chapter)) return true;
    engine::Log::error("CulturePeekDataArray.SetDataArray: 현재 카테고리와 챕터가 없어요.");
    return false;
}

bool ExerciseDataArray::currentQuiz(int& category, int& chapter) {
    // Without a current learner the final quiz of the first chapter stands in; it is not stored.
    Progress assumed;
    assumed.Location = static_cast<std::int32_t>(LOCATION::Synthesis);
    assumed.Category = static_cast<std::int32_t>(CATEGORY::TRAVEL);
    assumed.Chapter = 1;
    const Progress& progress = GlobalState::gProgress ? *GlobalState::gProgress : assumed;
    if (!progress.Location || !progress.Category || !progress.Chapter) {
        engine::Log::error("ExerciseDataArray.SetDataArray: 현재 위치, 카테고리 또는 챕터가 없어요.");
        return false;
    }
    switch (static_cast<LOCATION>(*progress.Location)) {
        case LOCATION::PriorLearn: location = "PriorLearn"; break;
        case LOCATION::OX: location = "OX"; break;
        case LOCATION::Synthesis: location = "Synthesis"; break;
        default: break;  // not a quiz: `location` stays as it was
    }
    category = *progress.Category;
    chapter = *progress.Chapter;
    return true;
}

WordDataArray MakeWordDataArray(const WordTables& tables, LANGCODE lang) {
    return fillWithFallback<WordDataArray>(tables, wordTableFor(lang), kWordFallback);
}

GrammarDataArray MakeGrammarDataArray(const GrammarTables& tables, LANGCODE lang) {
    return fillWithFallback<GrammarDataArray>(tables, wordTableFor(lang), kWordFallback);
}

ExerciseDataArray MakeExerciseDataArray(const ExerciseTables& tables, LANGCODE lang) {
    return fillWithFallback<ExerciseDataArray>(tables, exerciseTableFor(lang), kExerciseFallback);
}

CulturePeekDataArray MakeCulturePeekDataArray(const CulturePeekTables& tables, LANGCODE lang) {
    return fillWithFallback<CulturePeekDataArray>(tables, exerciseTableFor(lang), kExerciseFallback);
}
