// The dialogue (scene 6): the header; the chat list filling the upper part of the screen; the study
// panel below it with the sound and step buttons and the current line (or the choice); and, only
// online, the dictionary strip along the bottom with the line's words.
#include "app/layouts/Scenes.h"

#include <string>

#include "app/layouts/ExitQuestionLayout.h"
#include "app/layouts/LayoutKit.h"
#include "app/layouts/ScenarioLayout.h"
#include "app/layouts/ShadowingPanelLayout.h"
#include "app/layouts/StudyKit.h"
#include "app/navigation/NodeNames.h"
#include "app/study/ScenarioController.h"
#include "app/study/ScenarioListLayout.h"
#include "app/study/ScenarioTable.h"
#include "app/study/StudySelectItem.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiNode.h"

namespace ui = engine::ui;
using namespace kit;
using namespace scenariolayout;

namespace {

// The study panel reaches up to this share of the screen; the chat list fills the rest.
constexpr float kStudyPanelTop = 0.42f;
// The divider's position and the top inset of the study area are both worked out from this height,
// so a change here moves them along with the toolbar.
constexpr float kToolbarHeight = 156;

// A node stretched between two anchor heights (shares of the parent, from the bottom).
engine::Node& band(engine::Node& parent, std::string name, float bottom, float top) {
    engine::Node& node = ui::createUiNode(parent, std::move(name));
    auto& rect = ui::RectTransform::required(node);
    // The edges come from the anchors alone, since both offsets are zero. On a parent 2000 units
    // tall, a band from 0 to 0.42 is 840 units high, and the band from 0.42 to 1 starts exactly
    // where it ends.
    rect.setAnchors({0, bottom}, {1, top});
    rect.setOffsetMin({0, 0});
    rect.setOffsetMax({0, 0});
    return node;
}

// A round button of the study panel's toolbar bound to one of the screen's operations; without
// an icon the button's own children show its state (the sound mode's pictures).
engine::Node& toolButton(engine::Node& parent, std::string name, float x, const char* icon, ScenarioController& screen,
                         void (ScenarioController::*action)()) {
    constexpr float size = theme::minTouchTarget;
    // The button keeps the callback after this function has returned, so it captures a handle, not
    // the reference, and tests it on each press; with an empty handle the press does nothing.
    const engine::Handle<ScenarioController> target = screen.handle<ScenarioController>();
    return studykit::toolButton(parent, std::move(name), {x, theme::spaceXs, size, size}, icon, theme::primarySoft,
                                [target, action] {
                                    if (target) (target.get()->*action)();
                                })
        .node();
}

// ChatArea is the fixed window that clips and takes drags, and ChatContent is the taller sheet
// that moves inside it. Rows belong under the content, whose handle goes to the controller at the
// end.
void buildChat(engine::Node& canvas, ScenarioController& screen) {
    engine::Node& area = band(canvas, "ChatArea", kStudyPanelTop, 1);
    // The band reaches the top of the screen, so its upper edge is pulled down by the header's
    // height; without this the first rows would scroll behind the header.
    ui::RectTransform::required(area).setOffsetMax({0, -theme::headerHeight});
    area.addComponent<ui::Image>().setColor(theme::hex(0xFFFFFF, 0));  // takes the drags
    area.addComponent<ui::RectMask2D>();
    auto& scroll = area.addComponent<ui::ScrollRect>();
    scroll.setHorizontal(false);

    engine::Node& content = ui::createUiNode(area, "ChatContent");
    auto& rect = ui::RectTransform::required(content);
    rect.setAnchors({0, 0}, {1, 1});
    // With the pivot on the top edge, a change of height moves the bottom edge, so the first row
    // stays in place as the list grows.
    rect.setPivot({0.5f, 1});
    rect.setOffsetMin({0, 0});
    rect.setOffsetMax({0, 0});
    auto& list = content.addComponent<ScenarioListLayout>();
    // The side paddings are the same margin that kChatRowWidth takes off 1080 twice, so a bubble
    // row fits exactly between them on a canvas 1080 wide. Change the margin in ScenarioLayout.h,
    // not here.
    list.setPadding({kChatMargin, kChatMargin, theme::spaceL, theme::spaceL});
    list.parentObject = area.handle();
    list.cellSize = {0, kChatMinHeight};
    list.spacing = {0, kChatSpacing};
    scroll.setContent(&rect);
    screen._chatContent = content.handle();
}

// The toolbar's six round places, spread evenly: the sound mode and speed, the three steps,
// translations.
constexpr float kToolSize = theme::minTouchTarget;
// Slots in use: 0 sound mode, 1 slow speed, 2 previous, 3 play and stop together, 4 next, 5
// translations.
engine::Rect toolSlot(int i) { return studykit::toolbarSlot(i, kToolSize, theme::spaceXs); }
// toolButton makes its own rect from the same size and top offset, so it needs only the slot's x.
// If either value changes in one place, the buttons no longer line up with the parts placed by
// toolSlot.
float toolX(int i) { return toolSlot(i).x; }
// Half of what the icon leaves free goes on each side; a 72-unit icon in a 120-unit button, for
// example, would start at 24.
constexpr engine::Rect kToolIconRect{(kToolSize - theme::iconSize) / 2, (kToolSize - theme::iconSize) / 2,
                                     theme::iconSize, theme::iconSize};

// The sound mode: one picture per mode.
void buildRepeatButton(engine::Node& bar, ScenarioController& screen) {
    engine::Node& repeat = toolButton(bar, "BtnRepeat", toolX(0), nullptr, screen, &ScenarioController::OnToggleRepeat);
    const std::pair<const char*, const char*> modes[] = {{nodes::ImgNone, "Images/Icons/repeat_none"},
                                                         {nodes::ImgRepeatEntire, "Images/Icons/repeat_all"},
                                                         {nodes::ImgRepeatOne, "Images/Icons/repeat_one"}};
    // The three pictures share one rect and none is switched off here, so they lie on top of each
    // other until a mode is applied.
    for (const auto& [name, icon] : modes) picture(box(repeat, name, kToolIconRect), icon);
    screen._btnRepeat = repeat.handle();
}

// Previous: child "On" when there is a line to go back to, else the dimmed "Off".
void buildPrevButton(engine::Node& bar, ScenarioController& screen) {
    // This box takes the slot, and the two states are laid out inside it, so either one can be
    // shown without moving anything in the toolbar.
    engine::Node& prev = box(bar, "BtnPrev", toolSlot(2));
    engine::Node& prevOn =
        toolButton(prev, nodes::On, 0, "Images/Icons/chevron_left", screen, &ScenarioController::OnTouchBtnPrev);
    // toolButton puts its button theme::spaceXs below its parent's top. That suits the toolbar,
    // but this parent is a slot that already has the offset, so it is cleared; otherwise "On"
    // would sit lower than "Off".
    ui::RectTransform::required(prevOn).setAnchoredPosition({0, 0});
    // "Off" is just a panel with a picture and has no listener of its own, so the dimmed state
    // never calls OnTouchBtnPrev.
    engine::Node& prevOff = fill(prev, "Off");
    panel(prevOff, theme::background, theme::radiusPill);
    picture(box(prevOff, "Icon", kToolIconRect), "Images/Icons/chevron_left").setColor(theme::hex(0xFFFFFF, 0.35f));
    screen._btnPrevOn = prevOn.handle();
    screen._btnPrevOff = prevOff.handle();
}

// The translations switch: the blue ring shows while translations are on.
void buildPeepToggle(engine::Node& bar, ScenarioController& screen) {
    const engine::Handle<ScenarioController> target = screen.handle<ScenarioController>();
    // Unlike the speed switch, this callback gets no state: OnTogglePeep is only told that the
    // switch was pressed.
    screen._togglePeep = studykit::translationToggle(bar, toolSlot(5), kToolIconRect, false, false, [target] {
                             if (target) target->OnTogglePeep();
                         }).toggle.handle<ui::Toggle>();
}

void buildToolbar(engine::Node& panelNode, ScenarioController& screen) {
    engine::Node& bar = ui::createUiNode(panelNode, "Toolbar");
    auto& rect = ui::RectTransform::required(bar);
    // The bar has a fixed width of 1080 and hangs from the middle of the panel's top edge, so on a
    // wider canvas the buttons stay together in the centre while the panel stretches.
    rect.setAnchors({0.5f, 1}, {0.5f, 1});
    rect.setPivot({0.5f, 1});
    rect.setSizeDelta({1080, kToolbarHeight});
    rect.setAnchoredPosition({0, 0});

    buildRepeatButton(bar, screen);
    const engine::Handle<ScenarioController> target = screen.handle<ScenarioController>();
    screen._toggleSlow = studykit::slowToggle(bar, "ToggleSlow", toolSlot(1), theme::background, [target](bool slow) {
                             if (target) target->OnToggleSlow(slow);
                         }).handle<ui::Toggle>();
    buildPrevButton(bar, screen);
    engine::Node& play =
        toolButton(bar, "BtnPlay", toolX(3), "Images/Icons/play", screen, &ScenarioController::OnTouchBtnPlay);
    engine::Node& stop =
        toolButton(bar, "BtnStop", toolX(3), "Images/Icons/stop", screen, &ScenarioController::StopAudio);
    // Play and stop lie in the same slot, so only one may be active at a time; the screen starts
    // with play showing.
    stop.setActive(false);
    screen._btnPlay = play.handle();
    screen._btnStop = stop.handle();
    toolButton(bar, "BtnNext", toolX(4), "Images/Icons/chevron_right", screen, &ScenarioController::OnTouchBtnNext);
    buildPeepToggle(bar, screen);
}

void buildStudyPanel(engine::Node& canvas, ScenarioController& screen) {
    engine::Node& study = band(canvas, "StudyPanel", 0, kStudyPanelTop);
    panel(study, theme::surface, theme::radiusL);
    buildToolbar(study, screen);
    engine::Node& divider = box(study, "Divider", {0, kToolbarHeight, 1080, 3});
    ui::RectTransform::required(divider).setAnchors({0, 1}, {1, 1});
    ui::RectTransform::required(divider).setSizeDelta({0, 3});
    panel(divider, theme::line);

    engine::Node& area = fill(study, "StudyArea");
    ui::RectTransform::required(area).setOffsetMin({theme::screenMargin, theme::spaceS});
    ui::RectTransform::required(area).setOffsetMax({-theme::screenMargin, -(kToolbarHeight + theme::spaceS)});
    area.addComponent<ui::RectMask2D>();
    engine::Node& content = ui::createUiNode(area, "StudyContent");
    auto& rect = ui::RectTransform::required(content);
    // The content starts with no height and hangs from the area's top edge. It has no layout
    // group: the top padding and the gap between lines are handed to the controller below.
    rect.setAnchors({0, 1}, {1, 1});
    rect.setPivot({0.5f, 1});
    rect.setSizeDelta({0, 0});
    screen._studyPanel = study.handle();
    screen._studyContent = content.handle();
    screen._studyPaddingTop = kStudyPaddingTop;
    screen._studySpacing = kStudySpacing;
}

void buildDictStrip(engine::Node& canvas, ScenarioController& screen) {
    // The strip covers the lowest 6% of the canvas, which the study panel also covers. It is built
    // after that panel and so lies over it: on a canvas 2000 units tall it hides the panel's
    // bottom 120 units.
    engine::Node& strip = band(canvas, "DictPanel", 0, 0.06f);
    panel(strip, theme::primarySoft);
    strip.setActive(false);  // until the connectivity check says the learner is online
    // The dictionary's home page.
    constexpr float size = 96;
    engine::Node& home = ui::createUiNode(strip, "BtnDictHome");
    auto& homeRect = ui::RectTransform::required(home);
    // Anchor and pivot are both at half height, so the button stays vertically centred however
    // tall the strip is.
    homeRect.setAnchors({0, 0.5f}, {0, 0.5f});
    homeRect.setPivot({0, 0.5f});
    homeRect.setAnchoredPosition({theme::spaceS, 0});
    homeRect.setSizeDelta({size, size});
    auto& press = faceButton(home, theme::surface, theme::radiusPill);
    engine::Node& glyph = box(home, "Icon", {12, 12, 72, 72});
    picture(glyph, "Images/Icons/dictionary");
    const engine::Handle<ScenarioController> target = screen.handle<ScenarioController>();
    press.onClick().addListener([target] {
        if (target) target->OnTouchOpenDictUrl();
    });

    engine::Node& content = fill(strip, "DictContent");
    // The words start after the gap before the home button, the button itself and one more gap,
    // which is why the row's own left padding is 0.
    ui::RectTransform::required(content).setOffsetMin({theme::spaceS * 2 + size, 0});
    auto& row = content.addComponent<ui::HorizontalLayoutGroup>();
    row.setPadding({0, theme::spaceS, 14, 14});
    row.setSpacing(theme::spaceS);
    row.setChildControlWidth(true);
    row.setChildControlHeight(true);
    // Links keep their own widths and gather at the left; spare width is not shared out among
    // them, while their height fills the row.
    row.setChildForceExpandWidth(false);
    row.setChildForceExpandHeight(true);
    row.setChildAlignment(ui::TextAnchor::MiddleLeft);
    screen._dictPanel = strip.handle();
    screen._dictContent = content.handle();
}

engine::Handle<engine::Node> templateHandle(engine::Engine& engine, const char* path) {
    // The lookup happens while the scene is built, so the templates must be registered before
    // that. An unknown path gives an empty handle, which whoever uses it has to test.
    const engine::Node* found = engine.resources().findTemplate(path);
    return found ? found->handle() : engine::Handle<engine::Node>();
}

}  // namespace

void buildScenarioScene(engine::Engine& engine) {
    engine::Node& canvas = ui::createCanvas(engine, nodes::Canvas);
    canvas.setTag(nodes::ScenarioMainTag);
    // The controller comes before the parts because each builder stores its handles in it and
    // binds its buttons to it.
    auto& screen = canvas.addComponent<ScenarioController>();
    placeBackKeyHandler(canvas);
    engine::Node& background = fill(canvas, "GameLayout");
    panel(background, theme::background);

    screen._scenarioData = ScenarioChapterRows(engine);
    screen._canvas = canvas.handle();
    screen._chatNpcTemplate = templateHandle(engine, kChatNpcTemplate);
    screen._chatPlayerTemplate = templateHandle(engine, kChatPlayerTemplate);
    screen._studyLineTemplate = templateHandle(engine, kStudyLineTemplate);
    screen._studySelectionTemplate = templateHandle(engine, kStudySelectionTemplate);
    screen._dictLinkTemplate = templateHandle(engine, kDictLinkTemplate);
    screen._alertTemplate = templateHandle(engine, kScenarioAlertTemplate);
    // Like the handles above, this refers to a template and not to a node of this scene.
    screen._modalContent = templateHandle(engine, kStoryCompleteTemplate);
    screen._meanings = std::vector<engine::Handle<engine::Node>>{};

    buildChat(canvas, screen);
    buildStudyPanel(canvas, screen);
    buildDictStrip(canvas, screen);

    engine::Node& header = box(canvas, "HeaderPanel", {0, 0, 1080, theme::headerHeight});
    ui::RectTransform::required(header).setAnchors({0, 1}, {1, 1});
    ui::RectTransform::required(header).setSizeDelta({0, theme::headerHeight});
    screen._parentHeader = header.handle();
    // Last, so that the completion panel lies above everything else.
    engine::Node& safeArea = fill(canvas, "SafeArea");
    screen._safeAreaFitter = safeArea.handle();
    // This needs the handle stored by buildStudyPanel, so it cannot move above that call; the
    // handle is tested before it is dereferenced.
    if (screen._studyPanel) addDialogueShadowing(canvas, *screen._studyPanel, screen);
}
