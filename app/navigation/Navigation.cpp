/*
 * Turns placeholder kinds into names and into templates found through the LOADER path table.
 */
#include "app/navigation/Navigation.h"

#include <array>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

// The names are indexed by the enum's numeric value, so their order must follow it; a value
// outside the table gives an empty name.
std::string_view memberName(NavigationLoaderKind::LOADERENUM value) {
    static constexpr std::array<std::string_view, 8> kNames = {
        "ScenarioIntroduce", "Item", "LIST_W_BG", "LIST_WO_BG", "TILE_W_BG", "TILE_WO_BG", "EMPTY_W_BG", "EMPTY_WO_BG",
    };
    const auto index = static_cast<std::size_t>(value);
    return index < kNames.size() ? kNames[index] : std::string_view{};
}

const engine::Node* Navigation::LoaderTemplate(engine::Engine& engine, LOADERENUM loader) {
    auto path = LOADER.find(loader);
    if (path == LOADER.end()) return nullptr;
    // Checking first turns an unregistered path into a warning and null, which ReplaceContent
    // answers by adding no placeholder.
    if (!engine.resources().hasTemplate(path->second)) {
        engine::Log::warning("Navigation: no placeholder template " + path->second);
        return nullptr;
    }
    return engine.resources().findTemplate(path->second);
}
