// The vocabulary and grammar step (scenes 3 and 4): under the header, the entry list on the left
// and the selected entry's card on the right (heading, explanation and examples, with or without
// translations), and a control bar at the bottom: previous, play, repeat mode, translations,
// next. The completion panel and the notice for a chapter without entries lie on top.
#include "app/layouts/Scenes.h"

#include <string>

#include "app/layouts/ExitQuestionLayout.h"
#include "app/layouts/LayoutKit.h"
#include "app/layouts/ShadowingPanelLayout.h"
#include "app/layouts/StudyKit.h"
#include "app/layouts/Theme.h"
#include "app/layouts/WordItemLayout.h"
#include "app/navigation/NodeNames.h"
#include "app/state/GlobalState.h"
#include "app/study/WordController.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiNode.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace ui = engine::ui;
using namespace kit;
using namespace studykit;

namespace {

constexpr float kWidth = 1080;
constexpr float kBarHeight = 216;
constexpr float kListWidth = 400;
constexpr float kGap = theme::spaceS;
// The detail card takes what the list leaves: it starts one gap after the list, and its width is
// cut so that the right margin equals the left one.
constexpr float kDetailX = theme::screenMargin + kListWidth + kGap;
constexpr float kDetailWidth = kWidth - kDetailX - theme::screenMargin;

// A vertical scroll view filling `node` whose content is a column sized to its children.
engine::Node& scrollColumn(engine::Node& node, float spacing, float padding) {
    auto& scroll = node.addComponent<ui::ScrollRect>();
    scroll.setHorizontal(false);
    node.addComponent<ui::RectMask2D>();
    // Fully transparent: it draws nothing but gives the whole view a graphic, so a drag can also
    // begin in the gaps between the entries.
    node.addComponent<ui::Image>().setColor(theme::hex(0xFFFFFF, 0));
    engine::Node& content = ui::createUiNode(node, "Content");
    auto& rect = ui::RectTransform::required(content);
    // The content hangs from the view's top edge: anchored across the full width with its pivot at
    // the top, it grows downwards as entries are added and the first entry stays in place.
    rect.setAnchors({0, 1}, {1, 1});
    rect.setPivot({0.5f, 1});
    rect.setSizeDelta({0, 0});
    auto& column = content.addComponent<ui::VerticalLayoutGroup>();
    column.setPadding({padding, padding, padding, padding});
    column.setSpacing(spacing);
    // The column stretches its children to its width but leaves their heights alone, so each child
    // has to bring its own height.
    column.setChildControlWidth(true);
    column.setChildControlHeight(false);
    column.setChildForceExpandHeight(false);
    // Takes the height from the column's children, paddings and spacings; without it the content
    // would stay at height 0 and there would be nothing to scroll.
    content.addComponent<ui::ContentSizeFitter>().setVerticalFit(ui::FitMode::PreferredSize);
    scroll.setContent(&rect);
    return content;
}

// A view below the card's heading (at `top`), down to the card's bottom margin.
engine::Node& detailBand(engine::Node& card, const char* name, float top) {
    engine::Node& node = fill(card, name);
    auto& rect = ui::RectTransform::required(node);
    rect.setOffsetMin({theme::spaceL, theme::spaceL});
    // `top` is counted down from the card's upper edge, while offsets run up, hence the minus
    // sign.
    rect.setOffsetMax({-theme::spaceL, -top});
    return node;
}

// One of the two detail scroll views: a box sized to its text inside a scroll column.
void detailView(engine::Node& card, const char* name, float top, engine::Handle<engine::Node>& view,
                engine::Handle<engine::Node>& box, engine::Handle<ui::Text>& text) {
    engine::Node& node = detailBand(card, name, top);
    view = node.handle();
    engine::Node& content = scrollColumn(node, 0, 0);
    engine::Node& holder = ui::createUiNode(content, "Box");
    // As wide as the column from the start: the screen sizes the box to its text's height at the
    // box's width when an entry is shown, which may come before the column's first layout (and,
    // for the view that is hidden, long before); measured at no width, every character would take
    // a line of its own.
    auto& holderRect = ui::RectTransform::required(holder);
    holderRect.setAnchors({0, 1}, {1, 1});
    holderRect.setPivot({0.5f, 1});
    holderRect.setSizeDelta({0, 100});
    box = holder.handle();
    engine::Node& textNode = fill(holder, "Text");
    auto& widget = label(textNode, "", theme::fontBody * 0.9f, theme::ink, false, engine::text::HorizontalAlign::Left,
                         engine::text::VerticalAlign::Top);
    widget.setRichText(true);
    widget.setLineSpacing(theme::lineHeightFactor);
    text = widget.handle<ui::Text>();
}

// The entry list along the left of the study area.
void buildEntryList(engine::Node& area, WordController& screen) {
    engine::Node& listCard = box(area, "WordList", {theme::screenMargin, 0, kListWidth, 0});
    auto& rect = ui::RectTransform::required(listCard);
    rect.setAnchors({0, 0}, {0, 1});
    rect.setOffsetMin({theme::screenMargin, 0});
    rect.setOffsetMax({theme::screenMargin + kListWidth, 0});
    panel(listCard, theme::surface, theme::radiusL);
    engine::Node& listView = fill(listCard, "ScrollView");
    engine::Node& listContent = scrollColumn(listView, theme::spaceXs, theme::spaceS);
    screen._wordContent = listContent.handle();
}

// The selected entry's card: the heading, a rule, and the two detail views (with and without
// translations) below them.
void buildDetailCard(engine::Node& area, WordController& screen) {
    engine::Node& card = box(area, "Description", {kDetailX, 0, kDetailWidth, 0});
    auto& rect = ui::RectTransform::required(card);
    rect.setAnchors({0, 0}, {0, 1});
    rect.setOffsetMin({kDetailX, 0});
    rect.setOffsetMax({kDetailX + kDetailWidth, 0});
    panel(card, theme::surface, theme::radiusL);
    engine::Node& heading = box(card, "TxtWord", {theme::spaceL, theme::spaceL, kDetailWidth - 2 * theme::spaceL, 110});
    auto& headingText = label(heading, "", theme::fontHeading, theme::ink, true);
    headingText.setBestFit(true, 34, theme::fontHeading);
    screen._txtWord = headingText.handle<ui::Text>();
    engine::Node& rule = box(card, "Line", {theme::spaceL, theme::spaceL + 126, kDetailWidth - 2 * theme::spaceL, 4});
    panel(rule, theme::primarySoft, theme::radiusPill);
    constexpr float textTop = theme::spaceL + 150;
    detailView(card, "ScrollDescription", textTop, screen._scrollDescription, screen._descriptionBox,
               screen._txtDescription);
    detailView(card, "ScrollNoneDescription", textTop, screen._scrollNoneDescription, screen._noneDescriptionBox,
               screen._txtNoneDescription);
    screen._scrollNoneDescription->setActive(false);
}

// The control bar's six round places, left to right.
constexpr float kButtonSize = theme::minTouchTarget + 12;
engine::Rect barSlot(int i) { return toolbarSlot(i, kButtonSize, (kBarHeight - kButtonSize) / 2); }
constexpr engine::Rect kIconRect{(kButtonSize - theme::iconSize) / 2, (kButtonSize - theme::iconSize) / 2,
                                 theme::iconSize, theme::iconSize};

// Previous or next: a dimmed icon, covered by child "On" (the enabled look) when it can go.
engine::Handle<engine::Node> arrowButton(engine::Node& bar, const char* name, int slot, const char* icon,
                                         engine::Handle<WordController> target, void (WordController::*action)()) {
    engine::Node& node = box(bar, name, barSlot(slot));
    auto& press = faceButton(node, theme::background, theme::radiusPill);
    picture(box(node, "Off", kIconRect), icon).setColor(theme::hex(0xFFFFFF, 0.35f));
    engine::Node& on = fill(node, nodes::On);
    panel(on, theme::primarySoft, theme::radiusPill).setRaycastTarget(false);
    picture(box(on, "Icon", kIconRect), icon);
    press.onClick().addListener([target, action] {
        if (target) (target.get()->*action)();
    });
    return node.handle();
}

// Play, with child "Stop" on top of it while sound plays, which stops it.
void buildPlayButton(engine::Node& bar, WordController& screen, engine::Handle<WordController> target) {
    engine::Node& play = box(bar, "BtnPlay", barSlot(1));
    auto& press = faceButton(play, theme::hex(0xFFFFFF, 0), theme::radiusPill);
    picture(fill(play, "Play"), "Images/Icons/play");
    press.onClick().addListener([target] {
        if (target) target->OnTouchBtnPlay();
    });
    engine::Node& stop = fill(play, nodes::Stop);
    auto& stopFace = panel(stop, theme::surface, theme::radiusPill);
    picture(fill(stop, "Icon"), "Images/Icons/stop");
    auto& stopPress = stop.addComponent<ui::Button>();
    stopPress.setTargetGraphic(&stopFace);
    stopPress.onClick().addListener([target] {
        if (target) target->OnStopWordSound();
    });
    stop.setActive(false);
    screen.btns.BtnPlay = play.handle();
}

// The repeat mode: one picture per mode under child "Background".
void buildLoopButton(engine::Node& bar, WordController& screen, engine::Handle<WordController> target) {
    engine::Node& loop = box(bar, "BtnAudioLoop", barSlot(2));
    auto& press = faceButton(loop, theme::background, theme::radiusPill);
    engine::Node& background = fill(loop, nodes::Background);
    const char* images[] = {"RepeatNone", "RepeatOne", "RepeatAll"};
    const char* icons[] = {"Images/Icons/repeat_none", "Images/Icons/repeat_one", "Images/Icons/repeat_all"};
    for (int i = 0; i < 3; ++i) {
        engine::Node& image = box(background, images[i], kIconRect);
        picture(image, icons[i]);
        image.setActive(i == 0);
    }
    press.onClick().addListener([target] {
        if (target) target->OnToggleAudioLoop();
    });
    screen._toggleAudioLoop = loop.handle();
}

// The translations switch, captioned, raised a little to leave room for its caption.
void buildPeepToggle(engine::Node& bar, WordController& screen, engine::Handle<WordController> target) {
    engine::Rect iconRect = kIconRect;
    iconRect.y -= 10;
    const TranslationToggle peep = translationToggle(bar, barSlot(4), iconRect, true, true, [target] {
        if (target) target->OnTogglePeep();
    });
    screen._togglePeep = peep.toggle.handle<ui::Toggle>();
    screen._togglePeepCheckMark = peep.mark.handle();
}

// The control bar: previous, play, repeat mode, slow listening, translations, next.
void buildControlBar(engine::Node& canvas, WordController& screen) {
    const engine::Handle<WordController> target = screen.handle<WordController>();
    engine::Node& bar = bottomBox(canvas, "Controls", kBarHeight);
    panel(bar, theme::surface);
    screen.btns.BtnPrev =
        arrowButton(bar, "BtnPrev", 0, "Images/Icons/chevron_left", target, &WordController::OnTouchBtnPrev);
    buildPlayButton(bar, screen, target);
    buildLoopButton(bar, screen, target);
    screen._toggleSlow = slowToggle(bar, "ToggleSlow", barSlot(3), theme::background, [target](bool slow) {
                             if (target) target->OnToggleSlow(slow);
                         }).handle<ui::Toggle>();
    buildPeepToggle(bar, screen, target);
    screen.btns.BtnNext =
        arrowButton(bar, "BtnNext", 5, "Images/Icons/chevron_right", target, &WordController::OnTouchBtnNext);
    // Covers over previous and next while a sequence plays, so a walk through the list is not
    // broken by a stray touch; Stop ends it.
    for (int i = 0; i < 2; ++i) {
        engine::Node& cover = box(bar, i == 0 ? "ProtectPrev" : "ProtectNext", barSlot(i == 0 ? 0 : 5));
        panel(cover, theme::hex(0xFFFFFF, 0.55f), theme::radiusPill);
        cover.setActive(false);
        screen.ProtectWell[i] = cover.handle();
    }
}

}  // namespace

void buildWordScene(engine::Engine& engine, LOCATION step) {
    engine::Node& canvas = ui::createCanvas(engine, nodes::Canvas);
    placeBackKeyHandler(canvas);
    panel(fill(canvas, "GameLayout"), theme::background);

    engine::Node& screenNode = ui::createUiNode(canvas, WordController::kName);
    auto& screen = screenNode.addComponent<WordController>();
    screen.LoadContent(engine, step);
    if (const engine::Node* item = engine.resources().findTemplate(kWordItemTemplate)) screen._item = item->handle();

    engine::Node& area = bandBox(canvas, "StudyArea", theme::headerHeight + theme::spaceS, kBarHeight);
    screen.studyArea = area.handle();
    buildEntryList(area, screen);
    buildDetailCard(area, screen);
    buildControlBar(canvas, screen);

    screen.emptyNotice = contentNotice(canvas, false).handle();
    headBox(canvas);
    fill(canvas, nodes::CompleteStudyBox);
    if (engine::Node* card = area.find("Description")) addWordShadowing(canvas, *card, screen);
}
