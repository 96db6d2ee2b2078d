// The sliding navigator's process-wide tables: which placeholder each screen slides in with,
// where each placeholder's template lives, and the navigator's own breadcrumb history.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "app/navigation/NavigationLoaderKind.h"
#include "app/navigation/Scene.h"

namespace engine {
class Engine;
class Node;
}  // namespace engine

class Navigation : public NavigationLoaderKind {
public:
    Navigation() = delete;

    // Screen -> the placeholder shown while it slides in.
    static inline const std::map<Scene::SCENES, LOADERENUM> LOADERKEY = {
        {Scene::SCENES::HOME, LOADERENUM::TILE_W_BG},
        {Scene::SCENES::WORD, LOADERENUM::TILE_WO_BG},
        {Scene::SCENES::SCENARIO, LOADERENUM::EMPTY_WO_BG},
        {Scene::SCENES::IMAGEHANDLE, LOADERENUM::EMPTY_W_BG},
    };

    // Placeholder -> the resource path of its template. The templates themselves belong to the
    // engine that registered them, so the table keeps the path and LoaderTemplate resolves it.
    static inline const std::map<LOADERENUM, std::string> LOADER = {
        {LOADERENUM::ScenarioIntroduce, "Prefabs/ScenarioIntroduce"},
        {LOADERENUM::Item, "Prefabs/Item"},
        {LOADERENUM::LIST_W_BG, "Prefabs/Loader/LIST_W_BG"},
        {LOADERENUM::LIST_WO_BG, "Prefabs/Loader/LIST_WO_BG"},
        {LOADERENUM::TILE_W_BG, "Prefabs/Loader/TILE_W_BG"},
        {LOADERENUM::TILE_WO_BG, "Prefabs/Loader/TILE_WO_BG"},
        {LOADERENUM::EMPTY_W_BG, "Prefabs/Loader/EMPTY_W_BG"},
        {LOADERENUM::EMPTY_WO_BG, "Prefabs/Loader/EMPTY_WO_BG"},
    };

    // The navigator's breadcrumb history, topmost last; it lives for the whole run.
    static inline std::vector<Scene> _NAVHISTORY;
    static std::vector<Scene>& NAVHISTORY() { return _NAVHISTORY; }

    // The template of a placeholder in `engine`'s resources; null (absent) when it is not
    // registered.
    static const engine::Node* LoaderTemplate(engine::Engine& engine, LOADERENUM loader);
};
