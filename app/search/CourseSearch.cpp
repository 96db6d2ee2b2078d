#include "app/search/CourseSearch.h"

#include <optional>

#include "app/state/GlobalState.h"
#include "app/state/StudyTables.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"

namespace {

class CourseSearchService : public engine::Service {
public:
    std::optional<LANGCODE> language;
    SearchIndex index;
};

}  // namespace

const SearchIndex& CourseSearchIndex(engine::Engine& engine) {
    auto* service = engine.findService<CourseSearchService>();
    if (!service) service = &engine.addService<CourseSearchService>();
    const LANGCODE lang = GlobalState::LearnerLanguage();
    if (service->language != lang) {
        // The study screens' tables, read once a run; one that cannot be read is logged by the
        // loader and leaves its chapters out.
        service->index = SearchIndex(CourseWordTables(engine, lang), CourseGrammarTables(engine, lang), lang);
        service->language = lang;
    }
    return service->index;
}
