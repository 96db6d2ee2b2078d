/*
 * Builds the language dialog as three centred rows of equal width: prompt, dropdown field and
 * confirm button. The dropdown is styled first, then given a caption label that it writes the
 * current choice into. Last, a DropdownController on the root receives the dropdown, the language
 * names and the optional profile content, and the button's click is routed to its OnSubmit.
 */
#include "app/layouts/LanguageDialogLayout.h"

#include <string>
#include <vector>

#include "app/account/DropdownController.h"
#include "app/layouts/LayoutKit.h"
#include "app/layouts/Theme.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiNode.h"

namespace {

constexpr float kWidth = 900;
constexpr float kHeight = 620;
constexpr float kInnerWidth = kWidth - 2 * theme::spaceL;
constexpr float kListItemHeight = theme::minTouchTarget;

}  // namespace

void buildLanguageDialogContent(engine::Node& root, const engine::Node* profileContent) {
    // A root that already has a rectangle keeps it, with its anchors and pivot, and only the size
    // is set; a bare one gets a new rectangle.
    auto& rootRect = root.getComponent<engine::ui::RectTransform>() ? *engine::ui::RectTransform::of(root)
                                                                    : root.addComponent<engine::ui::RectTransform>();
    rootRect.setSizeDelta({kWidth, kHeight});

    // The prompt is in English and Korean: the learner has not chosen a language yet.
    engine::Node& prompt = engine::ui::createUiNode(root, "Prompt");
    kit::row(prompt, theme::spaceM, 130, kInnerWidth);
    auto& promptText =
        kit::label(prompt, "Choose your language\n언어를 선택하세요", theme::fontBody, theme::inkSecondary);
    promptText.setAlignment(engine::text::HorizontalAlign::Center, engine::text::VerticalAlign::Middle);

    engine::Node& dropdownNode = engine::ui::createUiNode(root, "Dropdown");
    kit::row(dropdownNode, 200, theme::buttonHeight, kInnerWidth);
    auto& field = dropdownNode.addComponent<engine::ui::Image>();
    field.setColor(theme::background);
    field.setCornerRadius(theme::radiusM);
    auto& dropdown = dropdownNode.addComponent<engine::ui::Dropdown>();
    // Six items of this height fit below the field on the reference screen, so the whole list
    // opens under it without scrolling.
    dropdown.setItemHeight(kListItemHeight);
    // The 6 is written by hand and matches the length of kLanguageNames, so the two have to change
    // together.
    dropdown.setMaxListHeight(6 * kListItemHeight);
    dropdown.setListBorder(theme::line, 3);
    dropdown.setListShadow(theme::hex(0x0B1220, 0.18f), 6);
    dropdown.setListCornerRadius(theme::radiusM);
    dropdown.setListGap(theme::spaceXs);
    dropdown.setListMargin(theme::spaceS);
    engine::text::TextSettings items;
    items.fontSize = theme::fontBody;
    items.color = theme::ink;
    dropdown.setItemTextSettings(items);
    dropdown.setListColor(theme::surface);
    dropdown.setItemColor(theme::surface);
    dropdown.setSelectedItemColor(theme::primarySoft);

    engine::Node& caption = engine::ui::createUiNode(dropdownNode, "Label");
    auto& captionRect = *engine::ui::RectTransform::of(caption);
    captionRect.stretchToParent();
    captionRect.setOffsetMin({theme::spaceL, 0});
    // The right inset is the arrow's width (spaceXl) plus its distance from the edge (spaceL), so
    // a long language name ends where the arrow begins.
    captionRect.setOffsetMax({-theme::spaceXl - theme::spaceL, 0});
    // The empty text is fine here because the label is never passed to translate, which would
    // throw on it.
    auto& captionText = kit::label(caption, "", theme::fontBody, theme::ink);
    captionText.setAlignment(engine::text::HorizontalAlign::Left, engine::text::VerticalAlign::Middle);
    dropdown.setCaptionText(&captionText);

    engine::Node& arrow = engine::ui::createUiNode(dropdownNode, "Arrow");
    auto& arrowRect = *engine::ui::RectTransform::of(arrow);
    arrowRect.setAnchors({1, 0.5f}, {1, 0.5f});
    arrowRect.setPivot({1, 0.5f});
    arrowRect.setAnchoredPosition({-theme::spaceL, 0});
    arrowRect.setSizeDelta({theme::spaceXl, theme::spaceXl});
    kit::label(arrow, "▼", theme::fontCaption, theme::primaryStrong)
        .setAlignment(engine::text::HorizontalAlign::Center, engine::text::VerticalAlign::Middle);

    engine::Node& submit = engine::ui::createUiNode(root, "BtnLanguageOk");
    // Placed from the dropdown's own numbers: its top at 200, its height, then a gap of spaceXl.
    // Moving the dropdown means changing the 200 in both places.
    kit::row(submit, 200 + theme::buttonHeight + theme::spaceXl, theme::buttonHeight, kInnerWidth);
    // The null key leaves "OK" untranslated, as no language has been chosen when this is first
    // shown.
    auto& button = kit::captionButton(submit, "OK", nullptr, theme::primaryStrong, theme::onPrimary).button;

    auto& controller = root.addComponent<DropdownController>();
    controller.dropdown = dropdown.handle<engine::ui::Dropdown>();
    // The order has to stay that of kLanguageNames, which follows LANGCODE.
    controller.languages.assign(kLanguageNames.begin(), kLanguageNames.end());
    if (profileContent != nullptr) controller.ProfileAddModalContent = profileContent->handle();
    auto self = controller.handle<DropdownController>();
    // The listener keeps a handle rather than a reference and tests it on every click, so a click
    // after the controller is gone does nothing.
    button.onClick().addListener([self] {
        if (self) self->OnSubmit();
    });
}
