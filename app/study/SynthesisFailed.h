// The buttons of the final quiz's failure dialog: take the quiz again from its first question, or
// leave to the study list.
#pragma once

#include <functional>

#include "app/navigation/SceneController.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class SynthesisFailed : public engine::ComponentOf<SynthesisFailed> {
public:
    using Action = std::function<void()>;

    // Kept for the dialog's owner; the buttons do not call them.
    void SetFuntion(Action hide, Action replay, Action exit);

    // Bound to the dialog's buttons.
    void OnReplay();
    void OnExit();

    Action hide, replay, exit;

protected:
    void start() override;

private:
    SceneController& sceneController();
    void go(LOCATION location, const char* failure);

    engine::Handle<SceneController> _sceneController;
};
