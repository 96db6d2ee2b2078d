#include "app/state/Progress.h"

#include <string>

#include "engine/core/Log.h"

namespace {

std::string orNull(const std::optional<std::int32_t>& value) {
    return value ? std::to_string(*value) : std::string();
}

} // namespace

std::map<std::int32_t, std::string> Progress::DefaultOverview() {
    return {{1, "1_1"}, {2, "1_1"}, {3, "1_1"}, {4, "1_1"}, {5, "1_1"}, {6, "1_1"}};
}

Progress Progress::NewLearner() {
    Progress progress;
    progress.Location = static_cast<std::int32_t>(LOCATION::Category);
    return progress;
}

void Progress::Check() const {
    engine::Log::info("[Check] Location: " + orNull(Location) + ", Chapter: " + orNull(Chapter));
}
