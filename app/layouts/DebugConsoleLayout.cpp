/*
 * Builds the developer console scene: one column of sections from which a developer picks a
 * category and chapter, jumps into a study step, works with the sticker records and reaches the
 * study reminder. The section builders share a running position y; each places its nodes there and
 * moves y on for the next, so the order of the calls is the order on screen. DebugController holds
 * the state: the builders store handles in it, and the buttons call back into it through a handle
 * that is tested on each press. Its content must be loaded before the jumps are built, because
 * their captions come from its Locations table.
 */
#include "app/layouts/DebugConsoleLayout.h"

#include <string>
#include <vector>

#include "app/layouts/ExitQuestionLayout.h"
#include "app/layouts/LayoutKit.h"
#include "app/layouts/ReminderServiceLayout.h"
#include "app/layouts/Theme.h"
#include "app/navigation/NodeNames.h"
#include "app/navigation/ToggleController.h"
#include "app/settings/AlarmController.h"
#include "app/settings/DebugController.h"
#include "app/settings/ReminderRowController.h"
#include "app/settings/UtilNotification.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/SceneTree.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiNode.h"

namespace ui = engine::ui;
using namespace kit;

namespace {

constexpr float kWidth = 1080;
constexpr float kMargin = theme::screenMargin;
constexpr float kInner = kWidth - 2 * kMargin;

// Sets the fallback text first and then binds the key to the same widget. The widget is returned
// so that callers can go on to set the best fit.
ui::Text& guiLabel(engine::Node& node, const char* key, std::string fallback, float size, engine::Color color,
                   bool bold = false, engine::text::HorizontalAlign align = engine::text::HorizontalAlign::Left,
                   engine::text::VerticalAlign vertical = engine::text::VerticalAlign::Middle) {
    auto& text = label(node, std::move(fallback), size, color, bold, align, vertical);
    translate(node, text, key);
    return text;
}

engine::Node& sectionCaption(engine::Node& canvas, const char* name, float top, const char* key, const char* fallback) {
    engine::Node& node = box(canvas, name, {kMargin, top, kInner, 60});
    guiLabel(node, key, fallback, theme::fontCaption, theme::inkSecondary, true);
    return node;
}

engine::Node& grid(engine::Node& canvas, const char* name, float top, float height, engine::Vector2 cell) {
    engine::Node& node = box(canvas, name, {kMargin, top, kInner, height});
    auto& layout = node.addComponent<ui::GridLayoutGroup>();
    layout.setCellSize(cell);
    layout.setSpacing({theme::spaceS, theme::spaceS});
    layout.setConstraint(ui::GridConstraint::FixedColumnCount);
    // n cells need n widths and n - 1 gaps, so one gap is added to the width before dividing, and
    // the cast drops the remainder. As an illustration, a width of 1000 with gaps of 20 and cells
    // of 312 gives 1020 / 332 = 3.07, so 3 columns.
    layout.setConstraintCount(static_cast<int>((kInner + theme::spaceS) / (cell.x + theme::spaceS)));
    return node;
}

// Takes any callable without arguments and moves it into the click listener, so whatever it
// captures must stay valid as long as the button does. Callers therefore capture handles and
// copies, not references.
template <class Action>
ui::Button& actionButton(engine::Node& parent, const std::string& name, engine::Rect rect, std::string caption,
                         const char* key, bool filled, Action action) {
    engine::Node& node = box(parent, name, rect);
    auto& button = faceButton(node, filled ? theme::primaryStrong : theme::primarySoft, theme::radiusM);
    engine::Node& text = fill(node, "Text");
    const engine::Color ink = filled ? theme::onPrimary : theme::primaryStrong;
    // A null key means that the caption is shown as given and not bound to a translation, as for
    // the jumps, whose names come from a table. In both cases long captions shrink, down to size
    // 22.
    if (key) {
        guiLabel(text, key, std::move(caption), theme::fontCaption, ink, true, engine::text::HorizontalAlign::Center)
            .setBestFit(true, 22, theme::fontCaption);
    } else {
        label(text, std::move(caption), theme::fontCaption, ink, true, engine::text::HorizontalAlign::Center)
            .setBestFit(true, 22, theme::fontCaption);
    }
    button.onClick().addListener(std::move(action));
    return button;
}

// The Korean menu name of a scene from the Locations table, or the scene's number.
std::string sceneCaption(const Table<LocationsData>& locations, int scene) {
    // The table may hold no rows at all, so this is tested before the loop dereferences it. The
    // first row with a matching id wins; without one, scene 3 is captioned "3".
    if (locations.dataArray)
        for (const LocationsData& row : *locations.dataArray)
            if (row.sceneid == scene) return row.menukor;
    return std::to_string(scene);
}

// The study reminder as the settings screen shows it: its switch, its time and the button that
// opens its dialog, so that developers reach the reminder from here too.
void buildReminderRow(engine::Node& canvas, float top) {
    // The row is laid out from the left in fixed steps after spaceM: the label takes 300, the time
    // 190, and the switch starts at 500, which leaves 10 between time and switch. The button at
    // the end gets what remains.
    constexpr float kRow = 100;
    engine::Node& row = box(canvas, "AlarmRow", {kMargin, top, kInner, kRow});
    panel(row, theme::surface, theme::radiusM);
    engine::Node& caption = box(row, "Label", {theme::spaceM, 0, 300, kRow});
    guiLabel(caption, "n_alarm", "학습 알림", theme::fontCaption, theme::ink, true);

    engine::Node& time = box(row, "AlarmTime", {theme::spaceM + 300, 0, 190, kRow});
    // The time shown here is a placeholder; the widget goes to ReminderRowController below as a
    // handle.
    auto& timeText = label(time, "(AM 9:00)", theme::fontCaption, theme::inkSecondary);

    constexpr float kTrackW = 168, kTrackH = 96, kKnob = 84;
    engine::Node& toggle = box(row, "AlarmToggle", {theme::spaceM + 500, (kRow - kTrackH) / 2, kTrackW, kTrackH});
    // Both tracks fill the switch and lie on top of each other, and the knob is added after them
    // so that it is drawn above both.
    engine::Node& off = fill(toggle, "Off");
    picture(off, "Images/Common/toggle_track_off").setPreserveAspect(false);
    engine::Node& on = fill(toggle, "On");
    picture(on, "Images/Common/toggle_track_on").setPreserveAspect(false);
    engine::Node& knob = ui::createUiNode(toggle, "Knob");
    auto& knobRect = ui::RectTransform::required(knob);
    // Anchor and pivot are both at the middle of the left edge, so the x position is the gap to
    // the left of the knob: (96 - 84) / 2 = 6, the same as above and below it.
    knobRect.setAnchors({0, 0.5f}, {0, 0.5f});
    knobRect.setPivot({0, 0.5f});
    knobRect.setSizeDelta({kKnob, kKnob});
    knobRect.setAnchoredPosition({(kTrackH - kKnob) / 2, 0});
    picture(knob, "Images/Common/toggle_knob");
    // A fully transparent face over the whole switch, so that a press anywhere on the track counts
    // and not only one on the knob.
    auto& button = faceButton(toggle, theme::hex(0xFFFFFF, 0), theme::radiusPill);
    auto& controller = toggle.addComponent<ToggleController>();
    controller.type = ToggleType::ALARM;
    controller.toggleIndicator = knobRect.handle<ui::RectTransform>();
    // The order is off, then on; the list carries no names, so swapping the two would swap the
    // looks.
    controller.backgrounds = {off.handle(), on.handle()};
    controller.alarmHandler = [](bool isOn) { UtilNotification::AlarmToggle(isOn); };
    const auto switchHandle = controller.handle<ToggleController>();
    button.onClick().addListener([switchHandle] {
        // One test covers both calls below, so a press does nothing at all once the switch is
        // gone.
        if (!switchHandle) return;
        switchHandle->OnToggle();
        switchHandle->AlarmToggle();
    });

    // Added to the canvas and not to the row, and linked to the row only by the two handles set
    // here.
    auto& opener = canvas.addComponent<ReminderRowController>();
    opener.alarmToggle = toggle.handle();
    opener.alarmTime = timeText.handle<ui::Text>();
    const auto openerHandle = opener.handle<ReminderRowController>();
    // What is left of the row after the switch, less one gap on each side of the button. Widening
    // the label, the time or the track means changing the 500 here as well as in the switch's
    // position.
    constexpr float kOpen = kInner - (theme::spaceM + 500 + kTrackW) - 2 * theme::spaceS;
    actionButton(row, "BtnAlarm", {kInner - kOpen - theme::spaceS, (kRow - 80) / 2, kOpen, 80}, "알림 시간",
                 "n_alarm_time", true, [openerHandle] {
                     if (openerHandle) openerHandle->Open();
                 });
}

constexpr float kCaption = 50;
constexpr float kSectionRow = 100;

// The title, with the category and chapter chosen so far beside it.
void buildConsoleTitle(engine::Node& canvas, float& y, DebugController& console) {
    // The title gives up 260 on the right, exactly the width of the choice box beside it; both
    // share one line, so y moves on only once, at the end.
    engine::Node& title = box(canvas, nodes::Title, {kMargin, y, kInner - 260, 80});
    guiLabel(title, "n_debug_title", "개발자 콘솔", theme::fontHeading, theme::ink, true);
    engine::Node& choice = box(canvas, "Choice", {kMargin + kInner - 260, y, 260, 80});
    auto& choiceText =
        label(choice, "0 - 0", theme::fontBody, theme::primaryStrong, true, engine::text::HorizontalAlign::Right);
    // The text starts as "0 - 0", before anything has been picked; the console keeps the handle so
    // that it can write the choice.
    console.choiceText = choiceText.handle<ui::Text>();
    y += 80 + theme::spaceXs;
}

// Said on the screen: the record buttons are meant to replace the learner's progress.
void buildConsoleNotice(engine::Node& canvas, float& y) {
    constexpr float kNotice = 168;
    engine::Node& notice = box(canvas, "Notice", {kMargin, y, kInner, kNotice});
    panel(notice, theme::warningSoft, theme::radiusL);
    engine::Node& noticeText = box(
        notice, nodes::Text, {theme::spaceM, theme::spaceXs, kInner - 2 * theme::spaceM, kNotice - 2 * theme::spaceXs});
    // The box has a fixed height, so a longer translation shrinks, down to size 22, instead of
    // pushing the sections below it down.
    guiLabel(noticeText, "n_debug_warning",
             "개발 도구입니다. 카테고리를 고르면 현재 진도가 새 진도로 바뀌고, 스티커 저장은 현재 진도를 오프라인 진도 "
             "파일에 덮어씁니다.",
             theme::fontCaption, theme::ink, false, engine::text::HorizontalAlign::Left,
             engine::text::VerticalAlign::Middle)
        .setBestFit(true, 22, theme::fontCaption);
    y += kNotice + theme::spaceS;
}

// The category and chapter pickers; the controller fills their grids.
void buildPickers(engine::Node& canvas, float& y, DebugController& console) {
    sectionCaption(canvas, "CategoryCaption", y, "n_debug_category", "카테고리");
    y += kCaption + theme::spaceXs;
    // Room for two rows of 100 with one gap between them. The controller adds the cells later, so
    // a third row would run into the chapter section unless this height and the step after it grow
    // too.
    console.CategoryContent =
        grid(canvas, "CategoryContent", y, 2 * kSectionRow + theme::spaceS, {312, kSectionRow}).handle();
    // The first gap belongs to the grid, between its two rows; the second separates it from the
    // next section. The chapter grid below counts in the same way, with three rows of 90 and two
    // inner gaps.
    y += 2 * kSectionRow + theme::spaceS + theme::spaceS;

    sectionCaption(canvas, "ChapterCaption", y, "n_debug_chapter", "챕터");
    y += kCaption + theme::spaceXs;
    console.ChapterContent = grid(canvas, "ChapterContent", y, 3 * 90 + 2 * theme::spaceS, {228, 90}).handle();
    y += 3 * 90 + 2 * theme::spaceS + theme::spaceS;
}

// The jumps straight into a study step, captioned with the step's menu name.
void buildJumps(engine::Node& canvas, float& y, DebugController& console) {
    sectionCaption(canvas, "MoveCaption", y, "n_debug_move", "바로 가기");
    y += kCaption + theme::spaceXs;
    const auto self = console.handle<DebugController>();
    // The scene number only looks up the caption, while the argument is what MoveScene receives.
    // Each argument starts with its scene's number, so the two must be changed together or a
    // button would be named after a different step.
    struct Jump {
        const char* name;
        int scene;
        const char* argument;
    };
    // The order of the list is the order on screen, three to a row: scenes 3, 4 and 6 above, 5, 7
    // and 8 below.
    const std::vector<Jump> jumps = {{"BtnMoveWord", 3, "3-word"},         {"BtnMoveGrammar", 4, "4-word"},
                                     {"BtnMoveScenario", 6, "6-scenario"}, {"BtnMovePriorLearn", 5, "5-exercise"},
                                     {"BtnMoveOX", 7, "7-exercise"},       {"BtnMoveSynthesis", 8, "8-exercise"}};
    constexpr float kJumpWidth = (kInner - 2 * theme::spaceS) / 3;
    for (std::size_t i = 0; i < jumps.size(); ++i) {
        const Jump& jump = jumps[i];
        // Column i % 3 and row i / 3: entry 4 lands in the middle of the second row.
        const float x = static_cast<float>(i % 3) * (kJumpWidth + theme::spaceS);
        const float top = y + static_cast<float>(i / 3) * (kSectionRow + theme::spaceS);
        // A copy that the listener captures by value, since the list itself is gone when this
        // function returns.
        std::string argument = jump.argument;
        actionButton(canvas, jump.name, {kMargin + x, top, kJumpWidth, kSectionRow},
                     sceneCaption(console.locationData, jump.scene), nullptr, true, [self, argument] {
                         if (self) self->MoveScene(argument);
                     });
    }
    // Counts two rows regardless of the list's length, so a seventh jump would need a third row
    // added here.
    y += 2 * kSectionRow + theme::spaceS + theme::spaceS;
}

// The record buttons: save, read and count the stickers, and sign in.
void buildRecordButtons(engine::Node& canvas, float& y, DebugController& console) {
    const auto self = console.handle<DebugController>();
    sectionCaption(canvas, "RecordsCaption", y, "n_debug_records", "기록");
    y += kCaption + theme::spaceXs;
    constexpr float kRecordWidth = (kInner - 3 * theme::spaceS) / 4;
    // Captures y by reference, so all four buttons must be placed before y moves on at the end of
    // the function.
    const auto at = [&](int i) {
        return engine::Rect{kMargin + static_cast<float>(i) * (kRecordWidth + theme::spaceS), y, kRecordWidth,
                            kSectionRow};
    };
    actionButton(canvas, "BtnSetSticker", at(0), "스티커 저장", "n_debug_save_sticker", false, [self] {
        if (self) self->SetSticker();
    });
    actionButton(canvas, "BtnGetSticker", at(1), "스티커 읽기", "n_debug_load_sticker", false, [self] {
        if (self) self->GetSticker();
    });
    actionButton(canvas, "BtnStickerCount", at(2), "스티커 수", "n_debug_count_sticker", false, [self] {
        if (self) self->GetStickerTotalCnt();
    });
    actionButton(canvas, "BtnSignIn", at(3), "로그인", "n_login", false, [self] {
        if (self) self->CallSignIn();
    });
    y += kSectionRow + theme::spaceS;
}

}  // namespace

void buildDebugConsoleScene(engine::Engine& engine) {
    placeReminderService(engine);
    engine::Node& canvas = ui::createCanvas(engine, nodes::Canvas);
    placeBackKeyHandler(canvas);
    engine::Node& ground = fill(canvas, "Background");
    panel(ground, theme::background);

    auto& console = canvas.addComponent<DebugController>();
    // Must come before buildJumps, which reads the Locations table while it creates the buttons
    // and does not update their captions afterwards.
    console.LoadContent(engine.config().dataFolder);
    // The template may be missing, in which case ModalContent stays unset and the rest of the
    // console is still built.
    if (const engine::Node* signIn = engine.resources().findTemplate("Prefabs/Contents/SignIn"))
        console.ModalContent = signIn->handle();

    engine::Node& header = box(canvas, "HeaderPanel", {0, 0, kWidth, theme::headerHeight});
    // Replaces the fixed width of the box: anchored to both upper corners with a width difference
    // of 0, the header is as wide as the canvas and keeps its height. It is left empty here and
    // handed to the console.
    ui::RectTransform::required(header).setAnchors({0, 1}, {1, 1});
    ui::RectTransform::required(header).setSizeDelta({0, theme::headerHeight});
    console.HeaderArea = header.handle();

    float y = theme::headerHeight + theme::spaceS;
    buildConsoleTitle(canvas, y, console);
    buildConsoleNotice(canvas, y);
    buildPickers(canvas, y, console);
    buildJumps(canvas, y, console);
    buildRecordButtons(canvas, y, console);
    // Takes y by value, unlike the sections above, because nothing follows it. A section added
    // below would have to move y on first.
    buildReminderRow(canvas, y);
}

// Registers only the builder; no node is created here. The builder works on the engine it is given
// when it runs, so it captures nothing.
void registerDebugConsoleScene(engine::Engine& engine) {
    engine.scenes().registerScene(kDebugConsoleScene, kDebugConsoleSceneName,
                                  [](engine::Engine& e) { buildDebugConsoleScene(e); });
}
