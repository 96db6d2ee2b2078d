#include "app/layouts/HeaderLayout.h"

#include <string>

#include "app/layouts/AchievementLayout.h"
#include "app/layouts/LayoutKit.h"
#include "app/layouts/SettingsDialogLayout.h"
#include "app/layouts/Theme.h"
#include "app/navigation/MenuController.h"
#include "app/navigation/NodeNames.h"
#include "app/navigation/SceneController.h"
#include "app/navigation/SceneNumbers.h"
#include "app/navigation/UtilHeaderController.h"
#include "app/search/SearchController.h"
#include "app/search/SearchShortcut.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiNode.h"

namespace {

using engine::ui::RectTransform;
using kit::iconButton;
using kit::rectOf;

constexpr float kButton = theme::minTouchTarget;
constexpr float kLogoWidth = kButton;
constexpr float kProfileDisc = 96;  // the picture's round frame inside its touch target
// Two rows: the buttons along the top, the breadcrumbs below them across the whole width. Three
// names (category, chapter, step) in Russian, Vietnamese or English need far more room than is
// left between the buttons, and squeezed there they shrink until they cannot be read.
constexpr float kButtonRow = theme::headerButtonRow;
constexpr float kCrumbRow = theme::headerHeight - theme::headerButtonRow;
constexpr float kCrumbHeight = 64;
constexpr float kDividerWidth = 36;
constexpr float kCrumbPadding = 15;
// Below this a breadcrumb is no longer comfortable to read on a phone.
constexpr float kCrumbMinFont = 24;
// The settings dialog's content box until its settings arrive.
constexpr float kSettingsWidth = 900;
constexpr float kSettingsHeight = 360;

// A square touch target `x` units from the left (positive) or right (negative) edge, centred in
// the button row.
RectTransform& sideButton(engine::Node& node, float x, float width = kButton) {
    auto& rect = rectOf(node);
    const float side = x < 0 ? 1.0f : 0.0f;
    rect.setAnchors({side, 1}, {side, 1});
    rect.setPivot({side, 0.5f});
    rect.setAnchoredPosition({x, -kButtonRow / 2});
    rect.setSizeDelta({width, kButton});
    return rect;
}

engine::ui::Text& crumbText(engine::Node& root, engine::Color color, bool bold) {
    engine::Node& label = engine::ui::createUiNode(root, "Text");
    auto& rect = rectOf(label);
    rect.stretchToParent();
    // The breadcrumb asks for its text's width and 30 more: half of that on each side.
    rect.setOffsetMin({kCrumbPadding, 0});
    rect.setOffsetMax({-kCrumbPadding, 0});
    auto& text = label.addComponent<engine::ui::Text>();
    text.setFontSize(theme::fontCaption);
    // One line: when three names do not fit the bar, the row narrows them and the text shrinks.
    text.setBestFit(true, kCrumbMinFont, theme::fontCaption);
    text.setBold(bold);
    text.setColor(color);
    text.setAlignment(engine::text::HorizontalAlign::Center, engine::text::VerticalAlign::Middle);
    text.setHorizontalOverflow(engine::text::Overflow::Overflow);
    text.setRaycastTarget(false);
    return text;
}

// What both breadcrumb templates share: a pill with a label, a layout element for its width and
// the breadcrumb component.
MenuController& crumb(engine::Node& root, engine::Color face, engine::Color ink, bool bold) {
    auto& rect = rectOf(root);
    rect.setSizeDelta({200, kCrumbHeight});
    auto& pill = root.addComponent<engine::ui::Image>();
    pill.setColor(face);
    pill.setCornerRadius(theme::radiusPill);
    auto& element = root.addComponent<engine::ui::LayoutElement>();
    element.setPreferredHeight(kCrumbHeight);
    auto& menu = root.addComponent<MenuController>();
    menu.textComp = crumbText(root, ink, bold).handle<engine::ui::Text>();
    return menu;
}

// The category screen's scene number (fixed, like the start screen's and the study list's).

// Touching a breadcrumb runs its scene controller's change to the breadcrumb's destination.
void bindCrumbTouch(engine::Node& root) {
    auto scene = root.addComponent<SceneController>().handle<SceneController>();
    root.getComponent<engine::ui::Button>()->onClick().addListener([scene] {
        if (scene) scene->CallSceneWithoutEffect();
    });
}

void bindBackButton(engine::ui::Button& button) {
    auto scene = button.node().addComponent<SceneController>().handle<SceneController>();
    button.onClick().addListener([scene] {
        if (scene) scene->BackToSceneWithoutEffect();
    });
}

void bindHomeButton(engine::ui::Button& button) {
    auto scene = button.node().addComponent<SceneController>().handle<SceneController>();
    button.onClick().addListener([scene] {
        if (scene) scene->CallSceneWithoutEffect(scene::Category);
    });
}

}  // namespace

void buildMenuButtonLayout(engine::Node& root) {
    crumb(root, theme::primarySoft, theme::primaryStrong, false);
    root.addComponent<engine::ui::Button>();
    bindCrumbTouch(root);
}

void buildNoEvtButtonLayout(engine::Node& root) {
    // The current place: no face, so it does not look touchable.
    crumb(root, theme::hex(0xFFFFFF, 0), theme::ink, true)
        .node()
        .getComponent<engine::ui::Image>()
        ->setRaycastTarget(false);
    // Carries a destination like every breadcrumb, but nothing triggers it.
    root.addComponent<SceneController>();
}

void buildDividerLayout(engine::Node& root) {
    auto& rect = rectOf(root);
    rect.setSizeDelta({kDividerWidth, kCrumbHeight});
    auto& element = root.addComponent<engine::ui::LayoutElement>();
    element.setMinWidth(kDividerWidth);
    element.setPreferredWidth(kDividerWidth);
    element.setPreferredHeight(kCrumbHeight);
    auto& image = root.addComponent<engine::ui::Image>();
    image.setPicture(kit::loadPicture(root, "Images/Icons/chevron_right"));
    image.setPreserveAspect(true);
    image.setColor(theme::inkDisabled);
    image.setRaycastTarget(false);
}

namespace {

// Left: the logo on the category screen, back and home elsewhere.
void buildLeftButtons(engine::Node& root, UtilHeaderController& header) {
    engine::Node& logo = engine::ui::createUiNode(root, "VKBtn");
    sideButton(logo, theme::spaceS, kLogoWidth);
    kit::touchArea(logo);
    engine::Node& logoIcon = engine::ui::createUiNode(logo, "VKBtnIcon");
    auto& logoIconRect = rectOf(logoIcon);
    logoIconRect.stretchToParent();
    logoIconRect.setOffsetMin({0, theme::spaceXs});
    logoIconRect.setOffsetMax({0, -theme::spaceXs});
    auto& logoImage = logoIcon.addComponent<engine::ui::Image>();
    logoImage.setPicture(kit::loadPicture(root, "Images/Common/logo"));
    logoImage.setPreserveAspect(true);
    logoIcon.addComponent<engine::ui::Button>();
    header.VKBtn = logo.handle();
    header.VKBtnIcon = logoIcon.handle();

    engine::Node& back = engine::ui::createUiNode(root, "BackBtn");
    sideButton(back, theme::spaceS);
    bindBackButton(iconButton(back, "Images/Icons/back"));
    header.BackBtn = back.handle();

    engine::Node& home = engine::ui::createUiNode(root, "HomeBtn");
    sideButton(home, theme::spaceS + kButton + theme::spaceXs);
    bindHomeButton(iconButton(home, "Images/Icons/home"));
    header.HomeBtn = home.handle();
}

// Below the buttons: the breadcrumbs in a row from the left margin, as wide as the screen.
void buildCrumbRow(engine::Node& root, UtilHeaderController& header) {
    engine::Node& center = engine::ui::createUiNode(root, "Center");
    kit::bottomBand(center, theme::spaceXs, kCrumbRow - theme::spaceXs, theme::screenMargin, theme::screenMargin);
    auto& row = center.addComponent<engine::ui::HorizontalLayoutGroup>();
    row.setChildAlignment(engine::ui::TextAnchor::MiddleLeft);
    row.setSpacing(4);
    row.setChildControlWidth(true);
    row.setChildControlHeight(true);
    row.setChildForceExpandWidth(false);
    row.setChildForceExpandHeight(false);
    header.Center = center.handle();
}

// Right: tutorial and settings on the category screen, the FAQ elsewhere.
void buildRightButtons(engine::Node& root, UtilHeaderController& header) {
    auto self = header.handle<UtilHeaderController>();
    engine::Node& settings = engine::ui::createUiNode(root, "SettingBtn");
    sideButton(settings, -theme::spaceS);
    iconButton(settings, "Images/Icons/settings").onClick().addListener([self] {
        if (self) self->CallSettings();
    });
    header.SettingBtn = settings.handle();

    engine::Node& tutorial = engine::ui::createUiNode(root, "TutorialBtn");
    sideButton(tutorial, -(theme::spaceS + kButton + theme::spaceXs));
    iconButton(tutorial, "Images/Icons/tutorial").onClick().addListener([self] {
        if (self) self->CallTutorials();
    });
    header.TutorialBtn = tutorial.handle();

    engine::Node& faq = engine::ui::createUiNode(root, "QnABtn");
    sideButton(faq, -theme::spaceS);
    iconButton(faq, "Images/Icons/help").onClick().addListener([self] {
        if (self) self->OpenUrl();
    });
    header.QnABtn = faq.handle();
}

// The course search, among the help buttons; the controller places it beside them. The find key
// opens it too, from any screen with a header.
void buildSearchButton(engine::Node& root, UtilHeaderController& header) {
    engine::Node& search = engine::ui::createUiNode(root, "SearchBtn");
    sideButton(search, -(theme::spaceS + kButton + theme::spaceXs));
    iconButton(search, "Images/Icons/search").onClick().addListener([&engine = root.engine()] {
        SearchController::Open(engine);
    });
    header.SearchBtn = search.handle();
    root.addComponent<SearchShortcut>();
}

// The learner's picture in a round frame; the controller moves it beside the right buttons.
void buildProfileButton(engine::Node& root, UtilHeaderController& header) {
    auto self = header.handle<UtilHeaderController>();
    engine::Node& profile = engine::ui::createUiNode(root, "ProfileBtn");
    sideButton(profile, -(theme::spaceS + 2 * (kButton + theme::spaceXs)));
    kit::touchArea(profile).onClick().addListener([self] {
        if (self) self->CallProfile();
    });
    engine::Node& disc = engine::ui::createUiNode(profile, "Disc");
    rectOf(disc).setSizeDelta({kProfileDisc, kProfileDisc});
    kit::panel(disc, theme::primarySoft, theme::radiusPill).setRaycastTarget(false);
    disc.addComponent<engine::ui::Mask>().setShape(engine::ui::MaskShape::Oval);
    engine::Node& profileIcon = engine::ui::createUiNode(disc, nodes::Icon);
    rectOf(profileIcon).setSizeDelta({theme::iconSize - 12, theme::iconSize - 12});
    kit::picture(profileIcon, "Images/Icons/person");
    engine::Node& profilePicture = kit::fill(disc, "Picture");
    auto& pictureImage = profilePicture.addComponent<engine::ui::RawImage>();
    pictureImage.setRaycastTarget(false);
    profilePicture.setActive(false);
    header.ProfileBtn = profile.handle();
    header.ProfilePicture = pictureImage.handle<engine::ui::RawImage>();
    header.ProfileIcon = profileIcon.handle();
}

// The contents of the settings and achievement dialogs, copied into a dialog when the header
// starts and when the profile picture is touched.
void buildDialogContents(engine::Node& root, UtilHeaderController& header) {
    engine::Node& content = engine::ui::createUiNode(root, "ModalContent");
    rectOf(content).setSizeDelta({kSettingsWidth, kSettingsHeight});
    buildSettingsDialogContent(content);
    content.setActive(false);
    header.ModalContent = content.handle();

    engine::Node& achievements = engine::ui::createUiNode(root, "AchieveContent");
    buildAchievementContent(achievements);
    achievements.setActive(false);
    header.AchieveContent = achievements.handle();
}

}  // namespace

void buildHeaderLayout(engine::Node& root) {
    root.setTag(nodes::HeaderTag);
    auto& rootRect = rectOf(root);
    rootRect.stretchToParent();
    auto& bar = root.addComponent<engine::ui::Image>();
    bar.setColor(theme::surface);
    // The header's own canvas, so that its touches can be switched off while a dialog is open.
    auto& touch = root.addComponent<engine::ui::Canvas>();
    auto& header = root.addComponent<UtilHeaderController>();
    header.raycaster = touch.handle<engine::ui::Canvas>();

    // A hairline under the bar, as phone app bars have.
    engine::Node& line = engine::ui::createUiNode(root, "Line");
    auto& lineRect = rectOf(line);
    lineRect.setAnchors({0, 0}, {1, 0});
    lineRect.setPivot({0.5f, 0});
    lineRect.setSizeDelta({0, 3});
    auto& lineImage = line.addComponent<engine::ui::Image>();
    lineImage.setColor(theme::line);
    lineImage.setRaycastTarget(false);

    buildLeftButtons(root, header);
    buildCrumbRow(root, header);
    buildRightButtons(root, header);
    buildSearchButton(root, header);
    buildProfileButton(root, header);
    buildDialogContents(root, header);

    auto& resources = root.engine().resources();
    if (const engine::Node* menu = resources.findTemplate(kMenuButtonTemplate)) header.MenuButton = menu->handle();
    if (const engine::Node* plain = resources.findTemplate(kNoEvtButtonTemplate)) header.NoEvtButton = plain->handle();
    if (const engine::Node* divider = resources.findTemplate(kDividerTemplate)) header.Divider = divider->handle();
}
