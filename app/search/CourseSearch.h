// The course's search index for the learner's language, built from the content tables the first
// time it is asked for in a run and kept by the engine; a change of language builds it anew.
#pragma once

#include "app/search/SearchIndex.h"

namespace engine {
class Engine;
}

const SearchIndex& CourseSearchIndex(engine::Engine& engine);
