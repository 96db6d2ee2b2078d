// The settings' "delete my recordings" button: the first tap asks (its caption says a second tap
// deletes, for a few seconds), the second removes every take of every learner on this device at
// once and says so. A failure is logged and said; nothing else changes.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

class DeleteTakesButton : public engine::ComponentOf<DeleteTakesButton> {
public:
    // How long the button waits for the second tap.
    static constexpr double kConfirmSeconds = 4;

    engine::Handle<engine::ui::Text> caption;  // set by the layout

    void OnTap();
    bool armed() const { return armed_; }

private:
    void say(const char* key, const char* korean);

    bool armed_ = false;
};
