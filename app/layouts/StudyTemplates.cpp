// The templates of the category screen and the study list.
#include "app/layouts/Scenes.h"

#include "app/layouts/CompleteStudyPanelLayout.h"
#include "app/layouts/ExerciseItemLayout.h"
#include "app/layouts/StudyButtonLayout.h"
#include "app/layouts/WordItemLayout.h"
#include "app/study/CompleteStudyController.h"
#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"

// Registers one builder per template key. Each callback adds a RectTransform first, so the build
// function finds one on its root, and captures nothing, so it can run after this call returns.
// This must come before `buildStudyListScene`, which looks up `kStudyButtonTemplate` while it
// builds.
void registerStudyTemplates(engine::Engine& engine) {
    engine.resources().registerTemplate(kStudyButtonTemplate, [](engine::Node& root) {
        root.addComponent<engine::ui::RectTransform>();
        buildStudyButton(root);
    });
    engine.resources().registerTemplate(CompleteStudyController::kTemplatePath, [](engine::Node& root) {
        root.addComponent<engine::ui::RectTransform>();
        buildCompleteStudyPanel(root);
    });
    engine.resources().registerTemplate(kWordItemTemplate, [](engine::Node& root) {
        root.addComponent<engine::ui::RectTransform>();
        buildWordItem(root);
    });
    engine.resources().registerTemplate(kExerciseItemTemplate, [](engine::Node& root) {
        root.addComponent<engine::ui::RectTransform>();
        buildExerciseItem(root);
    });
}
