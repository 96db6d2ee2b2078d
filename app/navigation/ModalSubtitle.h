// The learner's language under a dialog title that stays in English. The system keeps some titles
// as they are ("Profile", "Select Language", "Are you sure?"); where the interface texts hold a
// translation of such a title, it is shown in a smaller line under it, and a Korean learner reads
// the Korean text as the title itself. It sits on the dialog's header and looks the text up again
// each time the dialog shows, so it follows a language change.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/ui/Text.h"

class ModalSubtitle : public engine::ComponentOf<ModalSubtitle> {
public:
    // ---- Inputs set by the window layout.
    engine::Handle<engine::ui::Text> title;     // the title text
    engine::Handle<engine::ui::Text> subtitle;  // the line under it; its node is hidden when unused
    float subtitleHeight = 0;                   // room the title gives up while the line shows

    // The interface-text key that translates one of the system's fixed titles; empty for others.
    static std::string_view KeyForTitle(std::string_view title);

    // Called when the dialog's title is set.
    void SetTitle(const std::string& text);

    // The subtitle shown now (empty: none).
    std::string shownText() const;

protected:
    void onEnable() override;

private:
    void refresh();

    std::string key_;
    std::string fixedTitle_;  // the title as the system keeps it
};
