/*
 * Passes one pending entry between screens through an engine service, created at the first
 * request; a newer request overwrites the older one.
 */
#include "app/study/StudyEntryRequest.h"

#include "engine/core/Engine.h"

namespace {

class StudyEntryService : public engine::Service {
public:
    std::optional<StudyEntry> waiting;
};

}  // namespace

void RequestStudyEntry(engine::Engine& engine, const StudyEntry& entry) {
    auto* service = engine.findService<StudyEntryService>();
    if (!service) service = &engine.addService<StudyEntryService>();
    service->waiting = entry;
}

std::optional<int> TakeStudyEntry(engine::Engine& engine, LOCATION step, int category, int chapter) {
    auto* service = engine.findService<StudyEntryService>();
    if (!service || !service->waiting) return std::nullopt;
    const StudyEntry entry = *service->waiting;
    // Cleared before the comparison, so a request meant for another step or chapter is dropped
    // here as well and cannot turn up later.
    service->waiting.reset();
    if (entry.step != step || entry.category != category || entry.chapter != chapter) return std::nullopt;
    return entry.index;
}
