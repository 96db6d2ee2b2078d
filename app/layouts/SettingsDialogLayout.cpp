/*
 * Lays out the settings dialog from top to bottom and ties its parts to one SettingsController. A
 * running offset, `top`, passes through the section builders: each places its rows there and moves
 * it past them, so the order of the calls is the order on screen and the last value becomes the
 * dialog's height. Buttons call the controller through a checked handle, while the controller
 * receives handles to the texts, pictures and switches it updates. The contents of the nested
 * dialogs come from the engine's templates, which must already be registered to be found.
 */
#include "app/layouts/SettingsDialogLayout.h"

#include <string>

#include "app/layouts/DisplayRowsLayout.h"
#include "app/layouts/LanguageDialogLayout.h"
#include "app/layouts/LayoutKit.h"
#include "app/layouts/PlainModalLayout.h"
#include "app/layouts/ShadowingPanelLayout.h"
#include "app/layouts/SignInDialogLayout.h"
#include "app/layouts/Theme.h"
#include "app/navigation/NodeNames.h"
#include "app/navigation/ToggleController.h"
#include "app/navigation/UtilHeaderController.h"
#include "app/settings/SettingsController.h"
#include "app/settings/UtilBGSound.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiNode.h"

namespace {

namespace ui = engine::ui;

constexpr float kWidth = 900;
// Leaves a margin of spaceL at both sides of the rows.
constexpr float kInnerWidth = kWidth - 2 * theme::spaceL;
constexpr float kAvatar = 200;
constexpr float kRowHeight = 150;
constexpr float kTrackWidth = 180;
constexpr float kTrackHeight = 90;
// As tall as the track, so the knob fills it from top to bottom and has 180 - 90 = 90 units to
// travel.
constexpr float kKnob = 90;

// A switch: a track with an off and an on face and a knob that slides over them.
ToggleController& toggleSwitch(engine::Node& parent, const char* name, ToggleType type) {
    engine::Node& track = ui::createUiNode(parent, name);
    // Anchored to the middle of the parent's right edge. The centre lies half a track inside it,
    // at -90, so the track ends exactly at that edge.
    kit::place(track, {-kTrackWidth / 2, 0}, {kTrackWidth, kTrackHeight}, {1, 0.5f});
    auto& hit = track.addComponent<ui::Image>();
    // This invisible image takes touches for the whole track; the faces and the disc above it
    // refuse them, so a tap anywhere on the switch reaches the button below.
    hit.setColor(theme::hex(0xFFFFFF, 0));
    engine::Node& off = kit::fill(track, "BgOff");
    kit::panel(off, theme::line, theme::radiusPill).setRaycastTarget(false);
    engine::Node& on = kit::fill(track, "BgOn");
    kit::panel(on, theme::primary, theme::radiusPill).setRaycastTarget(false);
    engine::Node& knob = ui::createUiNode(track, "Knob");
    auto& knobRect = kit::rectOf(knob);
    // Anchor and pivot are both at the left edge, so x = 0 is the left end of the track and x = 90
    // the right end.
    knobRect.setAnchors({0, 0.5f}, {0, 0.5f});
    knobRect.setPivot({0, 0.5f});
    knobRect.setAnchoredPosition({0, 0});
    knobRect.setSizeDelta({kKnob, kKnob});
    // The visible part is 12 smaller than the knob, which leaves a rim of 6 units of the track's
    // colour around it.
    engine::Node& disc = ui::createUiNode(knob, "Disc");
    kit::place(disc, {0, 0}, {kKnob - 12, kKnob - 12});
    kit::panel(disc, theme::surface, theme::radiusPill).setRaycastTarget(false);
    auto& controller = track.addComponent<ToggleController>();
    controller.type = type;
    controller.toggleIndicator = knobRect.handle<ui::RectTransform>();
    // The off face goes first and the on face second.
    controller.backgrounds = {off.handle(), on.handle()};
    auto self = controller.handle<ToggleController>();
    // OnToggle runs before the call for the kind of switch, so that call sees whatever OnToggle
    // has changed. Any type other than BGM takes the alarm branch; a new kind of switch needs a
    // branch of its own.
    track.addComponent<ui::Button>().onClick().addListener([self, type] {
        if (!self) return;
        self->OnToggle();
        if (type == ToggleType::BGM)
            self->BGMToggle();
        else
            self->AlarmToggle();
    });
    return controller;
}

// Fixes the height, width and control width that the reminder, music and language rows share, so
// that their captions and controls line up.
engine::Node& settingRow(engine::Node& root, const char* name, float top, const char* caption, const char* key) {
    return kit::settingsRow(root, name, top, kRowHeight, kInnerWidth, kTrackWidth, caption, key).node;
}

// The centre is 160 from the parent's left edge and the width 320, so the button starts exactly at
// that edge. The caption may shrink to 24 for long translations.
ui::Button& pillButton(engine::Node& parent, const char* name, const char* caption, const char* key, bool filled) {
    engine::Node& node = ui::createUiNode(parent, name);
    kit::place(node, {160, 0}, {320, 110}, {0, 0.5f});
    const kit::CaptionButton made =
        kit::captionButton(node, caption, nullptr, filled ? theme::primaryStrong : theme::primarySoft,
                           filled ? theme::onPrimary : theme::primaryStrong, theme::radiusPill, theme::fontCaption);
    made.caption.setBestFit(true, 24, theme::fontCaption);
    kit::translate(made.caption.node(), made.caption, key);
    return made.button;
}

// The account card: the learner's picture (or the person icon) on the left; right of it the name
// across the whole width on top (a name of several words, Vietnamese or Russian, keeps to one
// line) and the sign-in or sign-out button under it.
void buildAccountCard(engine::Node& root, float& top, SettingsController& controller) {
    auto self = controller.handle<SettingsController>();
    engine::Node& account = ui::createUiNode(root, "Account");
    // The avatar is centred in this height, which leaves spaceM above and below it.
    kit::row(account, top, kAvatar + 2 * theme::spaceM, kInnerWidth);
    kit::panel(account, theme::background, theme::radiusL).setRaycastTarget(false);
    engine::Node& avatar = ui::createUiNode(account, "Avatar");
    kit::place(avatar, {theme::spaceM + kAvatar / 2, 0}, {kAvatar, kAvatar}, {0, 0.5f});
    // The avatar is a stack in order of creation: the empty face, the border disc, then the masked
    // picture. The mask is 200 - 12 = 188 wide, so it covers the border disc except for a ring of
    // 6 units.
    engine::Node& empty = kit::fill(avatar, "EmptyImage");
    kit::panel(empty, theme::primarySoft, theme::radiusPill).setRaycastTarget(false);
    engine::Node& glyph = ui::createUiNode(empty, nodes::Icon);
    kit::place(glyph, {0, 0}, {theme::iconSize + 24, theme::iconSize + 24});
    kit::picture(glyph, "Images/Icons/person");
    engine::Node& border = kit::fill(avatar, "ImgBorder");
    kit::panel(border, theme::primary, theme::radiusPill).setRaycastTarget(false);
    engine::Node& mask = ui::createUiNode(avatar, "ImgMask");
    kit::place(mask, {0, 0}, {kAvatar - 12, kAvatar - 12});
    kit::panel(mask, theme::surface, theme::radiusPill).setRaycastTarget(false);
    // Clips the square picture to the round panel on this node, so the panel's shape decides what
    // is seen.
    mask.addComponent<ui::Mask>();
    engine::Node& pictureNode = kit::fill(mask, "Picture");
    auto& picture = pictureNode.addComponent<ui::RawImage>();
    picture.setRaycastTarget(false);

    // The avatar ends at spaceM + 200; a second spaceM separates it from the name and the buttons.
    constexpr float nameLeft = theme::spaceM * 2 + kAvatar;
    constexpr float nameHeight = 96;
    engine::Node& name = ui::createUiNode(account, "Username");
    kit::topBand(name, theme::spaceS, nameHeight, nameLeft, theme::spaceM);
    auto& nameText = kit::label(name, "Hello!", theme::fontBody, theme::ink, true);
    nameText.setBestFit(true, 28, theme::fontBody);
    nameText.setBestFitOneLineFirst(true);
    // A name is shown as it is written, even when it contains characters that look like markup.
    nameText.setRichText(false);

    engine::Node& buttons = ui::createUiNode(account, "Buttons");
    kit::bottomBand(buttons, theme::spaceS + 6, 110, nameLeft, theme::spaceM);
    // Both buttons take the same place in this band, so they would cover each other if shown
    // together. The controller gets a handle to each node.
    ui::Button& login = pillButton(buttons, "BtnLogin", "Sign In", "n_login", true);
    login.onClick().addListener([self] {
        if (self) self->CallLogin();
    });
    ui::Button& logout = pillButton(buttons, "BtnLogout", "Sign Out", "n_logout", false);
    logout.onClick().addListener([self] {
        if (self) self->OnLogout();
    });
    // The first three terms repeat the card's height from above and the last is the gap below it.
    // Change them together, or the progress text will overlap the card.
    top += kAvatar + 2 * theme::spaceM + theme::spaceM;

    controller.username = nameText.handle<ui::Text>();
    controller.emptyImage = empty.handle();
    controller.loginUserImgBorder = border.handle();
    controller.loginUserImgMask = mask.handle();
    controller.loginUserImgContent = picture.handle<ui::RawImage>();
    controller.loginBtn = login.node().handle();
    controller.logoutBtn = logout.node().handle();
}

// The progress overview: how many chapters are done, and a bar of them.
void buildProgress(engine::Node& root, float& top, SettingsController& controller) {
    engine::Node& progress = ui::createUiNode(root, "Progress");
    kit::row(progress, top, 60, kInnerWidth);
    auto& progressText = kit::label(progress, "", theme::fontCaption, theme::inkSecondary);
    top += 60 + theme::spaceXs;
    engine::Node& bar = ui::createUiNode(root, "ProgressBar");
    kit::row(bar, top, 28, kInnerWidth);
    kit::panel(bar, theme::primarySoft, theme::radiusPill).setRaycastTarget(false);
    engine::Node& fillArea = kit::fill(bar, "Fill Area");
    engine::Node& fill = kit::fill(fillArea, "Fill");
    kit::panel(fill, theme::primary, theme::radiusPill).setRaycastTarget(false);
    auto& slider = bar.addComponent<ui::Slider>();
    slider.setFillRect(ui::RectTransform::of(fill));
    slider.setMinValue(0);
    // Values are whole numbers and the bar is full at 72; a value of 18 fills a quarter of it.
    slider.setMaxValue(72);
    slider.setWholeNumbers(true);
    // The bar is a display: a touch must not drag the progress.
    slider.setInteractable(false);
    top += 28 + theme::spaceM;

    controller.progressSlider = slider.handle<ui::Slider>();
    controller.progressText = progressText.handle<ui::Text>();
}

// The switches and the language: the reminder row (with its time), the music row, the language row.
void buildSettingRows(engine::Node& root, float& top, SettingsController& controller) {
    auto self = controller.handle<SettingsController>();
    engine::Node& alarmRow = settingRow(root, "AlarmRow", top, "Study Reminder", "n_alarm");
    // The time is a line of its own under the caption: beside it, a long caption ("Напоминание о
    // занятиях") ran into the time, and more so at a larger text size.
    engine::Node& caption = *alarmRow.findDescendant("Label");
    auto& captionRect = kit::rectOf(caption);
    // Splits the row at 45 percent of its height: of 150 units the caption gets the upper 82.5 and
    // the time the lower 67.5. The caption is aligned to the bottom of its part and the time to
    // the top, so they meet at the split.
    captionRect.setAnchors({0, 0.45f}, {1, 1});
    caption.getComponent<ui::Text>()->setAlignment(engine::text::HorizontalAlign::Left,
                                                   engine::text::VerticalAlign::Bottom);
    engine::Node& alarmTime = ui::createUiNode(alarmRow, "AlarmTime");
    auto& timeRect = kit::rectOf(alarmTime);
    // Resets the rect to the whole row first. The next two lines narrow it to the lower part and
    // hold it clear of the switch, so they must come after.
    timeRect.stretchToParent();
    timeRect.setAnchors({0, 0}, {1, 0.45f});
    timeRect.setOffsetMax({-kTrackWidth - theme::spaceS, 0});
    auto& timeText = kit::label(alarmTime, "", theme::fontCaption, theme::primaryStrong, false,
                                engine::text::HorizontalAlign::Left, engine::text::VerticalAlign::Top);
    // The whole row, caption and time, is the way into the reminder dialog, as the language row
    // is into its own; the switch on it only turns the reminder on and off.
    kit::touchArea(alarmRow).onClick().addListener([self] {
        if (self) self->CallAlarmModal();
    });
    // The switch is a child with its own touch image, so a tap on it toggles the reminder and does
    // not open the dialog.
    ToggleController& alarm = toggleSwitch(alarmRow, "AlarmToggle", ToggleType::ALARM);
    top += kRowHeight;

    engine::Node& musicRow = settingRow(root, "MusicRow", top, "Background Music", "n_bgm");
    ToggleController& music = toggleSwitch(musicRow, "BGMToggle", ToggleType::BGM);
    // The music switch acts on the sound through this handler; the reminder switch is given none.
    music.bgmHandler = [](bool isOn) { UtilBGSound::BGMToggle(isOn); };
    top += kRowHeight;

    engine::Node& languageRow = settingRow(root, "LanguageRow", top, "Language", "n_language");
    engine::Node& chevron = ui::createUiNode(languageRow, "BtnLanguage");
    kit::place(chevron, {-kTrackWidth / 2, 0}, {kTrackWidth, kRowHeight}, {1, 0.5f});
    // This button covers the right end of the row and takes the taps there, so it carries the same
    // action as the row itself.
    kit::iconButton(chevron, "Images/Icons/chevron_right").onClick().addListener([self] {
        if (self) self->CallLanguageSelect();
    });
    // The whole row opens the language dialog.
    kit::touchArea(languageRow).onClick().addListener([self] {
        if (self) self->CallLanguageSelect();
    });
    top += kRowHeight;
    // Unlike the section builders here, buildDisplayRows returns the new offset, which has to be
    // assigned or the next row would land on top of its rows.
    top = buildDisplayRows(root, top, kInnerWidth) + theme::spaceS;

    controller.alarmToggle = alarm.node().handle();
    controller.alarmTime = timeText.handle<ui::Text>();
}

// The help pages, in the system browser.
void buildFaqLink(engine::Node& root, float& top, SettingsController& controller) {
    auto self = controller.handle<SettingsController>();
    engine::Node& faq = ui::createUiNode(root, "BtnFaq");
    kit::row(faq, top, 80, kInnerWidth);
    engine::Node& faqText = kit::fill(faq, nodes::Text);
    kit::translate(faqText,
                   kit::label(faqText, "FAQ", theme::fontCaption, theme::primaryStrong, false,
                              engine::text::HorizontalAlign::Center),
                   "n_faq");
    kit::touchArea(faq).onClick().addListener([self] {
        // The address is asked for at the tap and not while building, so it is the one that
        // applies at that moment.
        if (self) self->OpenUrl(UtilHeaderController::FaqUrl());
    });
    top += 80 + theme::spaceS;
}

}  // namespace

// Creates the controller first, because the sections store handles in it and their listeners call
// it. It sits on a stretched node of its own, behind the sections created after it.
void buildSettingsDialogContent(engine::Node& root) {
    engine::Node& holder = ui::createUiNode(root, "SettingsController");
    kit::rectOf(holder).stretchToParent();
    auto& controller = holder.addComponent<SettingsController>();

    float top = theme::spaceS;
    buildAccountCard(root, top, controller);
    buildProgress(root, top, controller);
    buildSettingRows(root, top, controller);
    buildFaqLink(root, top, controller);
    top = addDeleteTakesRow(root, top, kInnerWidth);
    // By now `top` has passed the last row and its gap, so the dialog is as tall as its content.
    // Add new rows before this line.
    kit::rectOf(root).setSizeDelta({kWidth, top});

    auto& resources = root.engine().resources();
    // A template that is not registered gives null and leaves the controller's field as it was;
    // the same holds for the two lookups below.
    if (const engine::Node* signIn = resources.findTemplate(kSignInContentPath))
        controller.SignInModalContent = signIn->handle();
    if (const engine::Node* language = resources.findTemplate(kLanguageContentPath))
        controller.DropdownModalContent = language->handle();
    if (const engine::Node* alarmContent = resources.findTemplate(kAlarmContentPath))
        controller.AlarmModalContent = alarmContent->handle();
}
