#include "app/search/CourseSearch.h"

#include <optional>

#include "app/state/GlobalState.h"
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
        // A table that cannot be read is logged by the loader and leaves its chapters out.
        const auto& folder = engine.resources().dataFolder();
        service->index = SearchIndex(LoadWordTables(folder, lang), LoadGrammarTables(folder, lang), lang);
        service->language = lang;
    }
    return service->index;
}
