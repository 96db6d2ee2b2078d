// The screen's keys beyond moving the focus (which the engine's event system does): 1 to 4
// choose that answer, Space plays or pauses the screen's sound when no widget has the focus ring,
// Left and Right go to the previous and next entry (or page of a page swiper), and F1 or ?
// opens the dialog that lists the keys of this screen (the rows that do nothing here are left
// out). Nothing happens while a field is being typed into. It sits next to the screen's back-key
// handler, which places it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Input.h"
#include "engine/core/Node.h"

class ModalController;

class KeyShortcuts : public engine::ComponentOf<KeyShortcuts> {
public:
    static constexpr const char* kHelpTitle = "Keyboard shortcuts";

    // Input set by the screen layout: the content of the keys dialog.
    engine::Handle<engine::Node> helpContent;
    engine::Handle<ModalController> helpModal;

    // What one press does; true when it did something. update() calls it for the frame's keys.
    bool OnKey(engine::Key key, std::uint8_t modifiers);

    // The keys dialog's rows that apply to this screen now (their node names).
    std::vector<std::string> ApplicableRows() const;

protected:
    void start() override;
    void update() override;

private:
    bool chooseAnswer(int index) const;
    bool toggleSound() const;
    bool step(int direction) const;
    void toggleHelp();
};
