#include "app/layouts/Scenes.h"

#include <string>

#include "engine/core/Engine.h"

void registerTemplates(engine::Engine& engine) {
    registerNavigationTemplates(engine);
    registerHeaderTemplates(engine);
    registerStartTemplates(engine);
    registerStudyTemplates(engine);
    registerScenarioTemplates(engine);
}

void registerScenes(engine::Engine& engine) {
    registerTemplates(engine);
    auto& scenes = engine.scenes();
    auto name = [](LOCATION location) { return std::string(memberName(location)); };
    scenes.registerScene(0, name(LOCATION::Home), [](engine::Engine& e) { buildStartScene(e); });
    scenes.registerScene(1, name(LOCATION::Category), [](engine::Engine& e) { buildCategoryScene(e); });
    scenes.registerScene(2, name(LOCATION::StudyList), [](engine::Engine& e) { buildStudyListScene(e); });
    for (LOCATION step : {LOCATION::Word, LOCATION::Grammar, LOCATION::PriorLearn,
                          LOCATION::OX, LOCATION::Synthesis, LOCATION::Culture}) {
        scenes.registerScene(static_cast<int>(step), name(step),
                             [step](engine::Engine& e) { buildStudyPlaceholderScene(e, step); });
    }
    scenes.registerScene(static_cast<int>(LOCATION::Scenario), name(LOCATION::Scenario),
                         [](engine::Engine& e) { buildScenarioScene(e); });
    scenes.registerScene(10, name(LOCATION::Introduce), [](engine::Engine& e) { buildIntroduceScene(e); });
}
