// The window and offscreen runs of a build without SDL: there are none.
#include "app/main/RunBackend.h"

namespace {

constexpr const char* kNoWindowBackend = "this build has no window backend (built without SDL); run with --headless";

}  // namespace

std::string renderedRunProblem(const ProgramOptions&) { return kNoWindowBackend; }

RunBackend renderedRun(const ProgramOptions&, engine::text::FontLibrary&, bool, std::string& error) {
    error = kNoWindowBackend;
    return {};
}
