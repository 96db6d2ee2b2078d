// The progress record's synced part (app/sync's SyncState) read out of a record and written back
// into one. What is written back never removes anything of the record: the merged state holds
// the record's own state, so writing it only fills slots, raises scores and moves furthest points on.
#pragma once

#include "app/state/Progress.h"
#include "app/sync/SyncState.h"

// The study steps done (word, grammar, exercise, assessment per chapter), the dialogue endings'
// stickers, the best final-quiz scores and each category's furthest step.
progress_sync::SyncState SyncStateOf(const Progress& progress);

// Writes the merge of `state` and the record's own into `progress`: every slot, score and
// furthest point it holds, keeping the
// record's sticker count in step with the slots it fills. Keys the record has no place for (a
// chapter or step out of range) are left out. True when the record changed.
bool ApplySyncState(const progress_sync::SyncState& state, Progress& progress);

// The learner has studied something: a step done, a sticker, a score, or a furthest point past
// the first step of a category.
bool HasStudied(const progress_sync::SyncState& state);
