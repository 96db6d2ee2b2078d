// One step button of the study list: the step's symbol and name, and the marks it can carry (the
// scenario's story marks, the final quiz's best score, the lock of a step not reached yet). The
// study list fills it; the press itself belongs to the button's scene changer.
#pragma once

#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class StudyButtonController : public engine::ComponentOf<StudyButtonController> {
public:
    // Resource folder of the step symbols, named by the Locations table's menuimg column.
    static constexpr const char* kSymbolFolder = "Images/StudyList/";

    engine::Handle<engine::ui::Image> Symbol;
    engine::Handle<engine::ui::Text> ButtonText;
    int StudyOrder = 0;
    engine::Handle<engine::Node> panelDoneCheck;
    // The story marks, one per dialogue ending.
    std::array<engine::Handle<engine::Node>, 8> onIcons;
    engine::Handle<engine::Node> panelScore;
    engine::Handle<engine::ui::Text> txtScore;
    // The lock look and the widget it switches off: a step not reached yet must not open.
    engine::Handle<engine::Node> panelLock;
    engine::Handle<engine::ui::Button> button;

    // Shows "Images/StudyList/" + imgName; a missing picture leaves the symbol empty.
    void SetSymbol(const std::string& imgName);
    void SetText(const std::string& text);
    void ActivatePanelDoneCheck();
    void ActivateOnIcon(int idx);
    void DisabledOnIcon(int idx);
    // Shows the score panel with score + "/100".
    void ActivatePanelScore(int score);
    void DisabledPanelScore();
    // Locked: the lock mark shows and the button takes no presses.
    void SetLock(bool locked);
    bool IsLocked() const { return _locked; }

private:
    bool _locked = false;
};
