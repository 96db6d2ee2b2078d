/*
 * Lays the dialog out as rows at computed heights and connects them to AlarmController. Small
 * helpers build a dropdown, a switch row or a button, and return the component the controller or a
 * listener needs. buildAlarmDialogContent calls them from top to bottom, adds the controller,
 * gives it handles to the inputs and last attaches the click actions, which capture a handle to
 * that controller. registerAlarmTemplates makes the builder available under the content path.
 */
#include "app/layouts/AlarmDialogLayout.h"

#include <cstdio>
#include <string>
#include <vector>

#include "app/layouts/LayoutKit.h"
#include "app/layouts/Theme.h"
#include "app/navigation/ModalController.h"
#include "app/settings/AlarmController.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerClickRelay.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SwitchLook.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiNode.h"

namespace ui = engine::ui;
using namespace kit;

namespace {

constexpr float kWidth = 900;
// The width between the side margins; the rows and the button pair are measured from it.
constexpr float kInner = kWidth - 2 * theme::spaceL;
constexpr float kFieldHeight = theme::buttonHeight;
constexpr float kSwitchWidth = 168;
constexpr float kSwitchHeight = 96;
constexpr float kKnob = 76;
constexpr float kListBorder = 3;
// Each row: top, and the heights below.
constexpr float kTimeCaptionTop = theme::spaceS;
// 60 is the height of the caption box above, which is built with the same number.
constexpr float kTimeRowTop = kTimeCaptionTop + 60;
// Each top is the previous one plus that row's height, so a new row is put in by changing the
// constant after it, and the dialog's height follows.
constexpr float kDailyTop = kTimeRowTop + kFieldHeight + theme::spaceL;
constexpr float kWeekendTop = kDailyTop + kFieldHeight;
constexpr float kButtonsTop = kWeekendTop + kFieldHeight + theme::spaceL;
constexpr float kHeight = kButtonsTop + theme::buttonHeight + theme::spaceM;

ui::Text& guiLabel(engine::Node& node, const char* key, std::string fallback, float size, engine::Color color,
                   bool bold = false, engine::text::HorizontalAlign align = engine::text::HorizontalAlign::Left) {
    // The label first gets the fallback text and is then passed to translate with its key, so it
    // has words of its own from the start.
    auto& text = label(node, std::move(fallback), size, color, bold, align);
    translate(node, text, key);
    return text;
}

// A rounded field with the chosen option's text and an arrow; its list opens below it.
ui::Dropdown& timeDropdown(engine::Node& root, const char* name, float x, float width,
                           const std::vector<std::string>& options, int visibleItems) {
    engine::Node& node = box(root, name, {x, kTimeRowTop, width, kFieldHeight});
    auto& field = panel(node, theme::background, theme::radiusM);
    (void)field;
    auto& dropdown = node.addComponent<ui::Dropdown>();
    // The 0.75 appears again in the list height below and must stay the same there, or the list
    // would cut a row. Three visible rows need 2.25 button heights plus 2 * 3 for the border.
    dropdown.setItemHeight(theme::buttonHeight * 0.75f);
    // The rows and the border around them.
    dropdown.setMaxListHeight(static_cast<float>(visibleItems) * theme::buttonHeight * 0.75f + 2 * kListBorder);
    engine::text::TextSettings items;
    items.fontSize = theme::fontBody;
    items.color = theme::ink;
    items.hAlign = engine::text::HorizontalAlign::Center;
    dropdown.setItemTextSettings(items);
    // The open list lies over the dialog's switches and buttons: a card as the language list is,
    // with a border, a soft shadow and rounded corners, the chosen hour or minute in the
    // selection blue.
    dropdown.setListColor(theme::surface);
    dropdown.setItemColor(theme::surface);
    dropdown.setSelectedItemColor(theme::primarySoft);
    dropdown.setListBorder(theme::line, kListBorder);
    dropdown.setListShadow(theme::hex(0x0B1220, 0.18f), 6);
    dropdown.setListCornerRadius(theme::radiusM);
    dropdown.setListGap(theme::spaceXs);
    dropdown.setListMargin(theme::spaceS);

    engine::Node& caption = fill(node, "Label");
    auto& captionRect = ui::RectTransform::required(caption);
    captionRect.setOffsetMin({theme::spaceS, 0});
    // The right side gives up more room than the left: the caption stops at the arrow's left edge,
    // one spaceL for the arrow and one spaceS for its margin.
    captionRect.setOffsetMax({-theme::spaceL - theme::spaceS, 0});
    auto& captionText = label(caption, "", theme::fontBody, theme::ink, true, engine::text::HorizontalAlign::Center);
    // The caption is created empty because the dropdown is what fills it, with the chosen option's
    // text.
    dropdown.setCaptionText(&captionText);

    engine::Node& arrow = ui::createUiNode(node, "Arrow");
    auto& arrowRect = ui::RectTransform::required(arrow);
    // Both anchors and the pivot sit at the middle of the right edge, so the arrow keeps its place
    // whatever the field's width.
    arrowRect.setAnchors({1, 0.5f}, {1, 0.5f});
    arrowRect.setPivot({1, 0.5f});
    arrowRect.setAnchoredPosition({-theme::spaceS, 0});
    arrowRect.setSizeDelta({theme::spaceL, theme::spaceL});
    label(arrow, "▼", theme::fontCaption, theme::primaryStrong, false, engine::text::HorizontalAlign::Center);

    std::vector<ui::DropdownOption> list;
    // The options keep the order of the given texts, so an option's index is its position in that
    // list.
    for (const std::string& text : options) list.push_back({text, nullptr});
    dropdown.setOptions(std::move(list));
    return dropdown;
}

// A row with an interface-text caption on the left and a switch on the right.
ui::Toggle& switchRow(engine::Node& root, const char* name, float top, const char* key, const char* fallback) {
    engine::Node& row = box(root, name, {theme::spaceL, top, kInner, kFieldHeight});
    // The caption ends one spaceS before the switch, so a long translation has a box of its own
    // and does not start under the track.
    engine::Node& caption = box(row, "Label", {0, 0, kInner - kSwitchWidth - theme::spaceS, kFieldHeight});
    guiLabel(caption, key, fallback, theme::fontBody, theme::ink);

    // Flush with the row's right end and centred in its height.
    engine::Node& switchNode =
        box(row, "Switch", {kInner - kSwitchWidth, (kFieldHeight - kSwitchHeight) / 2, kSwitchWidth, kSwitchHeight});
    auto& track = panel(switchNode, theme::line, theme::radiusPill);
    auto& toggle = switchNode.addComponent<ui::Toggle>();
    // The toggle and its track share a node, so the whole pill takes the press.
    toggle.setTargetGraphic(&track);

    // An empty mark that is active exactly while the switch is on.
    engine::Node& onMark = ui::createUiNode(switchNode, "On");
    // Starts inactive, to agree with a switch that is off; SwitchLook gets the handle below.
    onMark.setActive(false);
    engine::Node& knobNode = ui::createUiNode(switchNode, "Knob");
    auto& knob = ui::RectTransform::required(knobNode);
    knob.setSizeDelta({kKnob, kKnob});
    knob.setAnchoredPosition({0, 0});
    auto& face = panel(knobNode, theme::surface, theme::radiusPill);
    // The knob lies over the track and would otherwise catch presses meant for the toggle.
    face.setRaycastTarget(false);

    auto& look = switchNode.addComponent<ui::SwitchLook>();
    look.toggle = toggle.handle<ui::Toggle>();
    look.track = track.handle<ui::Image>();
    look.knob = knob.handle<ui::RectTransform>();
    look.onMark = onMark.handle();
    look.offColor = theme::line;
    look.onColor = theme::primaryStrong;
    // (96 - 76) / 2 = 10, so the knob keeps the same distance from the track's end as from its top
    // and bottom.
    look.inset = (kSwitchHeight - kKnob) / 2;
    return toggle;
}

ui::Button& pillButton(engine::Node& root, const char* name, float x, float width, bool filled, const char* key,
                       const char* fallback) {
    engine::Node& node = box(root, name, {x, kButtonsTop, width, theme::buttonHeight});
    // filled picks a pair of colours, here the face and below the text; change them together so
    // that the caption stays readable.
    auto& button = faceButton(node, filled ? theme::primaryStrong : theme::primarySoft, theme::radiusPill);
    engine::Node& caption = fill(node, "Text");
    auto& captionRect = ui::RectTransform::required(caption);
    captionRect.setOffsetMin({theme::spaceS, 0});
    captionRect.setOffsetMax({-theme::spaceS, 0});
    // Whole on one line in every language ("알림 지우기", "Удалить напоминания"): smaller before it breaks.
    guiLabel(caption, key, fallback, theme::fontButton, filled ? theme::onPrimary : theme::primaryStrong, true,
             engine::text::HorizontalAlign::Center)
        .setBestFit(true, 26, theme::fontButton);
    // guiLabel has put the text on this very node, so the lookup finds it.
    caption.getComponent<ui::Text>()->setBestFitOneLineFirst(true);
    return button;
}

// Counts from 0, so an option's index equals the number it shows: 12 gives "0" to "11", and 60
// with two digits gives "00" to "59". The hour preset of 9 below relies on this.
std::vector<std::string> numbers(int count, bool twoDigits) {
    std::vector<std::string> texts;
    for (int i = 0; i < count; ++i) {
        // Room for seven characters and the terminator, far more than the two digits used here;
        // snprintf would cut a longer text, not overrun.
        char buffer[8];
        std::snprintf(buffer, sizeof buffer, twoDigits ? "%02d" : "%d", i);
        texts.emplace_back(buffer);
    }
    return texts;
}

}  // namespace

void buildAlarmDialogContent(engine::Node& content) {
    // The content node may come without a RectTransform, and the size is set on one in the next
    // step.
    if (!ui::RectTransform::of(content)) content.addComponent<ui::RectTransform>();
    ui::RectTransform::required(content).setSizeDelta({kWidth, kHeight});
    // The settings screen finds the controller on the content's child of this name.
    engine::Node& root = fill(content, AlarmController::kControllerNode);

    engine::Node& caption = box(root, "TimeCaption", {theme::spaceL, kTimeCaptionTop, kInner, 60});
    guiLabel(caption, "n_alarm_time", "알림 시간", theme::fontCaption, theme::inkSecondary);

    // AM/PM, hour, ":" and minute across the row.
    constexpr float kColon = 48;
    // All three fields share one width, taken from what the colon and two gaps leave of the row.
    constexpr float kField = (kInner - kColon - 2 * theme::spaceS) / 3;
    float x = theme::spaceL;
    // Index 0 is AM and index 1 is PM. These two texts are fixed and do not go through translate.
    auto& ampm = timeDropdown(root, "DropdownAMPM", x, kField, {"AM", "PM"}, 2);
    x += kField + theme::spaceS;
    // Three rows of the hour and minute lists fit between the field and the buttons: an open list
    // covers neither button.
    auto& hour = timeDropdown(root, "DropdownHour", x, kField, numbers(12, false), 3);
    x += kField;
    engine::Node& colon = box(root, "Colon", {x, kTimeRowTop, kColon, kFieldHeight});
    label(colon, ":", theme::fontHeading, theme::ink, true, engine::text::HorizontalAlign::Center);
    x += kColon;
    auto& minute = timeDropdown(root, "DropdownMinute", x, kField, numbers(60, true), 3);

    auto& daily = switchRow(root, "RowDaily", kDailyTop, "n_alarm_daily", "매일 반복");
    auto& weekend = switchRow(root, "RowWeekend", kWeekendTop, "n_alarm_weekend", "주말 제외");

    // Two buttons and the gap between them fill the inner width exactly.
    constexpr float kButton = (kInner - theme::spaceS) / 2;
    auto& clear = pillButton(root, "BtnAlarmClear", theme::spaceL, kButton, false, "n_alarm_clear", "알림 지우기");
    auto& confirm =
        pillButton(root, "BtnAlarmOk", theme::spaceL + kButton + theme::spaceS, kButton, true, "n_confirm", "확인");

    // Added to the named child, not to content itself, because that child is where the settings
    // screen looks for it.
    auto& controller = root.addComponent<AlarmController>();
    controller.timeAMPM = ampm.handle<ui::Dropdown>();
    controller.timeHour = hour.handle<ui::Dropdown>();
    controller.timeMinute = minute.handle<ui::Dropdown>();
    controller.toggleDaily = daily.handle<ui::Toggle>();
    controller.toggleSkipWeekend = weekend.handle<ui::Toggle>();
    // Preset as a new settings record has it: 9:00 AM.
    hour.setValueWithoutNotify(9);

    // The actions below each copy this handle and test it before use, so a click that arrives
    // after the controller is gone is ignored.
    const auto self = controller.handle<AlarmController>();
    // The relay sits on the dropdown's own node and tells the controller of a click on the field,
    // which is separate from a change of the chosen value.
    hour.node().addComponent<ui::PointerClickRelay>().action = [self] {
        if (self) self->OnDropdownHourPointerClick();
    };
    minute.node().addComponent<ui::PointerClickRelay>().action = [self] {
        if (self) self->OnDropdownMinPointerClick();
    };
    // Confirming only calls SubmitNotification; unlike the clear button, this listener does not
    // close the dialog itself.
    confirm.onClick().addListener([self] {
        if (self) self->SubmitNotification();
    });
    // Clearing also closes the dialog: the learner sees the tray and schedule emptied at once.
    clear.onClick().addListener([self] {
        if (!self) return;
        self->CancelNotification();
        // Both links are tested because the content can exist outside a modal; the reminder is
        // then still cancelled, and there is nothing to hide. The cancelling comes first, so it is
        // done before the dialog starts to close.
        if (self->modalController && self->modalController->modal)
            self->modalController->OnHide(*self->modalController->modal);
    });
}

void registerAlarmTemplates(engine::Engine& engine) {
    // Registers the function, not a finished tree, so this call builds no nodes itself.
    engine.resources().registerTemplate(std::string(kAlarmContentPath), buildAlarmDialogContent);
}
