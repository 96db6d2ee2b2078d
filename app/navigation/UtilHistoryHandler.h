// The back key of a screen. It closes what lies on top first (the crop view, then the topmost
// dialog that shows a close button, then the tutorial), otherwise goes back one history entry,
// and on a screen with no history left asks before leaving the app. The keyboard's Escape does the
// same, except that in a quiz or a dialogue still in progress (its completion panel not shown) it
// asks before going back, as leaving there throws the answers away (a phone's back key leaves at
// once, as it always did).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"

class ModalController;
class SceneController;

class UtilHistoryHandler : public engine::ComponentOf<UtilHistoryHandler> {
public:
    static constexpr const char* kExitTitle = "Are you sure?";

    // Input set by the screen layout: the content of the exit question, and of the question
    // before leaving a step in progress (none: such a step is left at once).
    engine::Handle<engine::Node> modalContent;
    engine::Handle<engine::Node> leaveContent;
    // The content of the keys dialog (F1) of the screen's KeyShortcuts, which start() places.
    engine::Handle<engine::Node> keyHelpContent;
    engine::Handle<ModalController> leaveModal;

    engine::Handle<ModalController> _signinModal;  // the exit question dialog
    engine::Handle<SceneController> sceneController;

    // What one press of the back key (or Escape) does; update() calls it on the frames the key was
    // pressed.
    void OnBackKey(bool escape = false);
    // The step on screen holds answers that leaving would lose (a quiz or dialogue in progress).
    bool StepInProgress() const;
    // The learner confirmed leaving the step: back one history entry.
    void LeaveStep();

protected:
    void start() override;
    void update() override;
};
