// The back key of a screen. It closes what lies on top first (the crop view, then the topmost
// dialog that shows a close button, then the tutorial), otherwise goes back one history entry,
// and on a screen with no history left asks before leaving the app.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"

class ModalController;
class SceneController;

class UtilHistoryHandler : public engine::ComponentOf<UtilHistoryHandler> {
public:
    static constexpr const char* kExitTitle = "Are you sure?";

    // Input set by the screen layout: the content of the exit question.
    engine::Handle<engine::Node> modalContent;

    engine::Handle<ModalController> _signinModal;  // the exit question dialog
    engine::Handle<SceneController> sceneController;

    // What one press of the back key does; update() calls it on the frames the key was pressed.
    void OnBackKey();

protected:
    void start() override;
    void update() override;
};
