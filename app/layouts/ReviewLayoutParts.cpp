/*
 * Builds the buttons, top bar and dialogs that the review screens put together. Two private
 * helpers make the dimmed full-screen layer with an empty centred card, and the text on that card;
 * the question and message functions then add their buttons through the shared button function. A
 * dialog comes back inactive, as the node of the dimmed layer, so switching that one node shows or
 * hides everything in it. A button only runs the callback it was given, so closing a dialog is the
 * callback's work.
 */
#include "app/layouts/ReviewLayoutParts.h"

#include <utility>

#include "app/layouts/LayoutKit.h"
#include "app/layouts/Theme.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace ui = engine::ui;
using namespace kit;

namespace {

constexpr float kDialogWidth = 900;
constexpr float kDialogHeight = 560;

// Returns the scrim and hands out the card through `card`, because callers fill the card but
// switch the scrim. The session layout looks up "Dialog/BtnOk/Text" under the scrim, so the name
// "Dialog" can't change on its own.
engine::Node& dialog(engine::Node& root, const char* name, engine::Node*& card) {
    engine::Node& scrim = fill(root, name);
    panel(scrim, theme::scrim);  // takes the taps meant for the screen behind
    card = &box(scrim, "Dialog",
                {(theme::canvasWidth - kDialogWidth) / 2, (theme::canvasHeight - kDialogHeight) / 2, kDialogWidth,
                 kDialogHeight});
    panel(*card, theme::surface, theme::radiusL);
    scrim.setActive(false);
    return scrim;
}

ui::Text& dialogText(engine::Node& card, const char* kor) {
    engine::Node& node = box(card, "Text", {theme::spaceL, theme::spaceL, kDialogWidth - 2 * theme::spaceL, 300});
    auto& text = label(node, kor, theme::fontBody, theme::ink, false, engine::text::HorizontalAlign::Center);
    text.setLineSpacing(theme::lineHeightFactor);
    return text;
}

}  // namespace

// The caption is a child named "Text", and other layouts find it by that name to take over its
// wording. A null `key` leaves `kor` as it stands, which suits signs such as "+" and captions set
// at run time.
engine::Node& reviewButton(engine::Node& parent, const char* name, engine::Rect rect, const char* kor, const char* key,
                           bool filled, std::function<void()> onClick, float captionInset) {
    engine::Node& node = box(parent, name, rect);
    auto& face = panel(node, filled ? theme::primaryStrong : theme::primarySoft, theme::radiusM);
    auto& button = node.addComponent<ui::Button>();
    button.setTargetGraphic(&face);
    button.onClick().addListener(std::move(onClick));
    engine::Node& caption = captionInset > 0 ? fillInset(node, "Text", captionInset) : fill(node, "Text");
    auto& text = centredLabel(caption, kor, theme::fontButton, filled ? theme::onPrimary : theme::primaryStrong, true);
    if (key) translate(caption, text, key);
    return node;
}

// The title is centred on the whole bar inside its margins, not on the space beside the close
// button, so it stays in the middle of the screen. It isn't translated here: the caller gets the
// text to do so.
ui::Text& reviewTopBar(engine::Node& root, const char* kor, std::function<void()> onClose) {
    engine::Node& bar = box(root, "TopBar", {0, 0, theme::canvasWidth, theme::headerHeight - 40});
    panel(bar, theme::surface);
    engine::Node& title = box(
        bar, "Title", {theme::screenMargin, 0, theme::canvasWidth - 2 * theme::screenMargin, theme::headerHeight - 40});
    auto& text = centredLabel(title, kor, theme::fontHeading, theme::ink, true);
    engine::Node& close =
        box(bar, "BtnClose",
            {theme::canvasWidth - theme::screenMargin - theme::minTouchTarget,
             (theme::headerHeight - 40 - theme::minTouchTarget) / 2, theme::minTouchTarget, theme::minTouchTarget});
    iconButton(close, "Images/Icons/close").onClick().addListener(std::move(onClose));
    return text;
}

engine::Node& reviewQuestion(engine::Node& root, const char* name, const char* kor, const char* key, ReviewCaption yes,
                             std::function<void()> onYes, ReviewCaption no, std::function<void()> onNo) {
    engine::Node* card = nullptr;
    engine::Node& scrim = dialog(root, name, card);
    ui::Text& text = dialogText(*card, kor);
    translate(text.node(), text, key);
    // Three gaps of spaceL (left, middle, right) leave two equal widths, so the second button
    // starts at 2 * spaceL + width.
    const float width = (kDialogWidth - 3 * theme::spaceL) / 2;
    const float top = kDialogHeight - theme::buttonHeight - theme::spaceL;
    reviewButton(*card, "BtnYes", {theme::spaceL, top, width, theme::buttonHeight}, yes.kor, yes.key, false,
                 std::move(onYes));
    reviewButton(*card, "BtnNo", {2 * theme::spaceL + width, top, width, theme::buttonHeight}, no.kor, no.key, true,
                 std::move(onNo));
    return scrim;
}

engine::Node& reviewMessage(engine::Node& root, const char* name, ReviewCaption button, std::function<void()> onClick,
                            ui::Text*& text) {
    engine::Node* card = nullptr;
    engine::Node& scrim = dialog(root, name, card);
    text = &dialogText(*card, "");
    const float top = kDialogHeight - theme::buttonHeight - theme::spaceL;
    reviewButton(*card, "BtnOk", {theme::spaceL, top, kDialogWidth - 2 * theme::spaceL, theme::buttonHeight},
                 button.kor, button.key, true, std::move(onClick));
    return scrim;
}
