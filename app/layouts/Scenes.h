// The app's scenes and templates: one builder per scene, one registration per screen group.
// SceneTable.cpp registers them all with the engine under the scene numbers of the Locations
// table (scene number = LOCATION value).
#pragma once

#include "app/content/Enums.h"

namespace engine {
class Engine;
}

// Scene builders: each makes the scene's root nodes (a "Canvas" with the screen's component).
void buildStartScene(engine::Engine& engine);                            // 0
void buildCategoryScene(engine::Engine& engine);                         // 1
void buildStudyListScene(engine::Engine& engine);                        // 2
void buildStudyPlaceholderScene(engine::Engine& engine, LOCATION step);  // study steps without a screen yet
void buildWordScene(engine::Engine& engine, LOCATION step);              // 3 Word, 4 Grammar
void buildScenarioScene(engine::Engine& engine);                         // 6
void buildExerciseScene(engine::Engine& engine);                         // 5 PriorLearn, 7 OX, 8 Synthesis
void buildCulturePeekScene(engine::Engine& engine);                      // 9
void buildIntroduceScene(engine::Engine& engine);                        // 10

// Template registrations ("Prefabs/..."), one per screen group.
void registerNavigationTemplates(engine::Engine& engine);  // window, exit question, loaders
void registerHeaderTemplates(engine::Engine& engine);      // header, breadcrumbs, tutorial, settings
void registerStartTemplates(engine::Engine& engine);       // language, profile, sign-in contents
void registerStudyTemplates(engine::Engine& engine);       // study button, completion panel, word entry, quiz choice
void registerScenarioTemplates(engine::Engine& engine);    // dialogue bubbles, study line, choice, links

// All of the above, in the order templates may depend on each other.
void registerTemplates(engine::Engine& engine);
void registerScenes(engine::Engine& engine);
