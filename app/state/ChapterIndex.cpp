/*
 * Reads the current category and chapter from the shared progress record, both or nothing.
 */
#include "app/state/ChapterIndex.h"

#include "app/state/GlobalState.h"

std::optional<std::pair<int, int>> CurrentChapter() {
    const auto& progress = GlobalState::gProgress;
    if (!progress || !progress->Category || !progress->Chapter) return std::nullopt;
    return std::pair{int(*progress->Category), int(*progress->Chapter)};
}
