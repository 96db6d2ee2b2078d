#include "app/layouts/Scenes.h"

#include "app/layouts/AlarmDialogLayout.h"

#include <string>

#include "app/navigation/SceneNumbers.h"
#include "engine/core/Engine.h"

void registerTemplates(engine::Engine& engine) {
    registerNavigationTemplates(engine);
    registerHeaderTemplates(engine);
    registerStartTemplates(engine);
    registerStudyTemplates(engine);
    registerAlarmTemplates(engine);
    registerScenarioTemplates(engine);
}

void registerScenes(engine::Engine& engine) {
    registerTemplates(engine);
    auto& scenes = engine.scenes();
    auto name = [](LOCATION location) { return std::string(memberName(location)); };
    scenes.registerScene(scene::Start, name(LOCATION::Home), buildStartScene);
    scenes.registerScene(scene::Category, name(LOCATION::Category), buildCategoryScene);
    scenes.registerScene(scene::StudyList, name(LOCATION::StudyList), buildStudyListScene);
    for (LOCATION step : {LOCATION::Word, LOCATION::Grammar})
        scenes.registerScene(scene::number(step), name(step), [step](engine::Engine& e) { buildWordScene(e, step); });
    for (LOCATION step : {LOCATION::PriorLearn, LOCATION::OX, LOCATION::Synthesis})
        scenes.registerScene(scene::number(step), name(step), buildExerciseScene);
    scenes.registerScene(scene::number(LOCATION::Scenario), name(LOCATION::Scenario), buildScenarioScene);
    scenes.registerScene(scene::number(LOCATION::Culture), name(LOCATION::Culture), buildCulturePeekScene);
    scenes.registerScene(scene::Introduce, name(LOCATION::Introduce), buildIntroduceScene);
}
