// The study steps' scenes (3..9) until their own screens exist: the header and the step's name
// as a title, so that opening a step from the study list and coming back can be used and tested.
#include "app/layouts/LayoutKit.h"
#include "app/layouts/Scenes.h"

#include "app/layouts/ExitQuestionLayout.h"
#include "app/layouts/Theme.h"
#include "app/navigation/NodeNames.h"
#include "app/navigation/UtilHeaderController.h"
#include "app/state/GlobalState.h"
#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiNode.h"

namespace ui = engine::ui;
using namespace kit;

// One builder serves several steps: only the title and the symbol depend on `step`. Positions
// inside the card are fixed, so a step without a symbol keeps its title and note in the same
// place.
void buildStudyPlaceholderScene(engine::Engine& engine, LOCATION step) {
    engine::Node& canvas = ui::createCanvas(engine, nodes::Canvas);
    placeBackKeyHandler(canvas);
    engine::Node& background = fill(canvas, "GameLayout");
    panel(background, theme::background);

    // A step without a location name falls back to its enum member's name, so the title always has
    // a source.
    const std::string name = GlobalState::GetLocationName(step).value_or(std::string(memberName(step)));
    engine::Node& card = box(
        canvas, "Card",
        {theme::screenMargin, theme::headerHeight + theme::spaceL, theme::canvasWidth - 2 * theme::screenMargin, 576});
    panel(card, theme::surface, theme::radiusL);
    constexpr float inner = theme::canvasWidth - 2 * theme::screenMargin - 2 * theme::spaceL;
    // The symbol needs a row for the step, a non-null entry in it and a picture name. If one is
    // missing the symbol is left out; the checks run in this order so that nothing absent is
    // dereferenced.
    const auto row = GlobalState::gLocationDictionary.find(step);
    if (row != GlobalState::gLocationDictionary.end() && row->second && !row->second->menuimg.empty()) {
        // Centred in the card: 48 + (888 - 160) / 2 = 412, and 412 + 80 = 492 is half of the
        // card's 984 units.
        engine::Node& symbol = box(card, "Symbol", {theme::spaceL + (inner - 160) / 2, theme::spaceL, 160, 160});
        picture(symbol, "Images/StudyList/" + row->second->menuimg);
    }
    // Starts 24 units below the symbol, which ends at 48 + 160 = 208.
    engine::Node& title = box(card, "Title", {theme::spaceL, theme::spaceL + 184, inner, 120});
    label(title, name, theme::fontTitle, theme::ink, true, engine::text::HorizontalAlign::Center)
        .setBestFit(true, 40, theme::fontTitle);
    // Says why the screen is bare, in the learner's language.
    engine::Node& note = box(card, "Note", {theme::spaceL, theme::spaceL + 320, inner, 150});
    auto& noteText = label(note, "이 학습 화면은 준비 중이에요.", theme::fontBody, theme::inkSecondary, false,
                           engine::text::HorizontalAlign::Center);
    noteText.setBestFit(true, 30, theme::fontBody);
    noteText.setLineSpacing(theme::lineHeightTight);
    translate(note, noteText, "n_preparing");

    // The holder gets its anchors and size before `Show` receives it, so the header goes into a
    // bar that already spans the canvas.
    engine::Node& header = box(canvas, "HeaderPanel", {0, 0, theme::canvasWidth, theme::headerHeight});
    ui::RectTransform::required(header).setAnchors({0, 1}, {1, 1});
    ui::RectTransform::required(header).setSizeDelta({0, theme::headerHeight});
    UtilHeaderController::Show(header);
}
