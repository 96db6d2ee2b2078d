/*
 * Fills the engine's template and scene registries: registerScenes registers the templates first,
 * then ties each scene number to a builder and to the name of its LOCATION member.
 */
#include "app/layouts/Scenes.h"

#include <string>

#include "app/navigation/SceneNumbers.h"
#include "engine/core/Engine.h"

void registerTemplates(engine::Engine& engine) {
    registerNavigationTemplates(engine);
    registerHeaderTemplates(engine);
    registerStartTemplates(engine);
    registerStudyTemplates(engine);
}

void registerScenes(engine::Engine& engine) {
    registerTemplates(engine);
    auto& scenes = engine.scenes();
    auto name = [](LOCATION location) { return std::string(memberName(location)); };
    scenes.registerScene(scene::Start, name(LOCATION::Home), buildStartScene);
    scenes.registerScene(scene::Category, name(LOCATION::Category), buildCategoryScene);
    scenes.registerScene(scene::StudyList, name(LOCATION::StudyList), buildStudyListScene);
    // These steps share one placeholder builder. Each stored function captures its step by value,
    // because it runs after the loop variable is gone.
    for (LOCATION step : {LOCATION::Word, LOCATION::Grammar, LOCATION::PriorLearn, LOCATION::Scenario,
                          LOCATION::OX, LOCATION::Synthesis, LOCATION::Culture}) {
        scenes.registerScene(scene::number(step), name(step),
                             [step](engine::Engine& e) { buildStudyPlaceholderScene(e, step); });
    }
    scenes.registerScene(scene::Introduce, name(LOCATION::Introduce), buildIntroduceScene);
}
