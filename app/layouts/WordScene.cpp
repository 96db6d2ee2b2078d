// The vocabulary and grammar step (scenes 3 and 4): under the header, the entry list on the left
// and the selected entry's card on the right (heading, explanation and examples, with or without
// translations), and a control bar at the bottom: previous, play, repeat mode, translations,
// next. The completion panel and the notice for a chapter without entries lie on top.
#include "app/layouts/Scenes.h"

#include <string>

#include "app/content/TableProblem.h"
#include "app/content/TableReader.h"
#include "app/layouts/ExitQuestionLayout.h"
#include "app/layouts/LayoutKit.h"
#include "app/layouts/StudyKit.h"
#include "app/layouts/Theme.h"
#include "app/layouts/WordItemLayout.h"
#include "app/state/GlobalState.h"
#include "app/study/WordController.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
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
constexpr float kDetailX = theme::screenMargin + kListWidth + kGap;
constexpr float kDetailWidth = kWidth - kDetailX - theme::screenMargin;

template <class Row>
Rows<Row> readRows(const std::filesystem::path& folder) {
    try {
        TableReader reader;
        return readTable<Row>(reader, folder).dataArray;
    } catch (const TableError& e) {
        engine::Log::error(std::string("콘텐츠 테이블을 읽을 수 없어요: ") + e.what());
        return {};
    }
}

// A vertical scroll view filling `node` whose content is a column sized to its children.
engine::Node& scrollColumn(engine::Node& node, float spacing, float padding) {
    auto& scroll = node.addComponent<ui::ScrollRect>();
    scroll.setHorizontal(false);
    node.addComponent<ui::RectMask2D>();
    node.addComponent<ui::Image>().setColor(theme::hex(0xFFFFFF, 0));
    engine::Node& content = ui::createUiNode(node, "Content");
    auto& rect = ui::RectTransform::required(content);
    rect.setAnchors({0, 1}, {1, 1});
    rect.setPivot({0.5f, 1});
    rect.setSizeDelta({0, 0});
    auto& column = content.addComponent<ui::VerticalLayoutGroup>();
    column.setPadding({padding, padding, padding, padding});
    column.setSpacing(spacing);
    column.setChildControlWidth(true);
    column.setChildControlHeight(false);
    column.setChildForceExpandHeight(false);
    content.addComponent<ui::ContentSizeFitter>().setVerticalFit(ui::FitMode::PreferredSize);
    scroll.setContent(&rect);
    return content;
}

// A view below the card's heading (at `top`), down to the card's bottom margin.
engine::Node& detailBand(engine::Node& card, const char* name, float top) {
    engine::Node& node = fill(card, name);
    auto& rect = ui::RectTransform::required(node);
    rect.setOffsetMin({theme::spaceL, theme::spaceL});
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

} // namespace

void buildWordScene(engine::Engine& engine, LOCATION step) {
    engine::Node& canvas = ui::createCanvas(engine, "Canvas");
    placeBackKeyHandler(canvas);
    engine::Node& ground = fill(canvas, "GameLayout");
    panel(ground, theme::background);

    engine::Node& screenNode = ui::createUiNode(canvas, WordController::kName);
    auto& screen = screenNode.addComponent<WordController>();
    engine::Handle<WordController> target = screen.handle<WordController>();

    // Content: the learner's table and its fallback, and the sound tables.
    const auto& folder = engine.config().dataFolder;
    const LANGCODE lang = WordController::language();
    if (step == LOCATION::Word) {
        screen.words = LoadWordTables(folder, lang);
        screen.wordSound = readRows<WordSoundData>(folder);
    } else {
        screen.grammar = LoadGrammarTables(folder, lang);
        screen.grammarSound = readRows<GrammarSoundData>(folder);
    }
    if (const engine::Node* item = engine.resources().findTemplate(kWordItemTemplate)) screen._item = item->handle();

    engine::Node& area = bandBox(canvas, "StudyArea", theme::headerHeight + theme::spaceS, kBarHeight);
    screen.studyArea = area.handle();

    // The entry list.
    engine::Node& listCard = box(area, "WordList", {theme::screenMargin, 0, kListWidth, 0});
    {
        auto& rect = ui::RectTransform::required(listCard);
        rect.setAnchors({0, 0}, {0, 1});
        rect.setOffsetMin({theme::screenMargin, 0});
        rect.setOffsetMax({theme::screenMargin + kListWidth, 0});
    }
    panel(listCard, theme::surface, theme::radiusL);
    engine::Node& listView = fill(listCard, "ScrollView");
    engine::Node& listContent = scrollColumn(listView, theme::spaceXs, theme::spaceS);
    screen._wordContent = listContent.handle();

    // The detail card.
    engine::Node& card = box(area, "Description", {kDetailX, 0, kDetailWidth, 0});
    {
        auto& rect = ui::RectTransform::required(card);
        rect.setAnchors({0, 0}, {0, 1});
        rect.setOffsetMin({kDetailX, 0});
        rect.setOffsetMax({kDetailX + kDetailWidth, 0});
    }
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

    // The control bar.
    engine::Node& bar = bottomBox(canvas, "Controls", kBarHeight);
    panel(bar, theme::surface);
    constexpr float size = theme::minTouchTarget + 12;
    constexpr float y = (kBarHeight - size) / 2;
    constexpr float step6 = (kWidth - 2 * theme::screenMargin - size) / 5;
    auto slot = [&](int i) { return engine::Rect{theme::screenMargin + step6 * static_cast<float>(i), y, size, size}; };

    auto arrowButton = [&](const char* name, engine::Rect rect, const char* icon, void (WordController::*action)()) {
        engine::Node& node = box(bar, name, rect);
        auto& face = panel(node, theme::background, theme::radiusPill);
        auto& press = node.addComponent<ui::Button>();
        press.setTargetGraphic(&face);
        engine::Node& off = box(node, "Off", {(size - theme::iconSize) / 2, (size - theme::iconSize) / 2, theme::iconSize, theme::iconSize});
        picture(off, icon).setColor(theme::hex(0xFFFFFF, 0.35f));
        engine::Node& on = fill(node, "On");
        panel(on, theme::primarySoft, theme::radiusPill).setRaycastTarget(false);
        engine::Node& glyph = box(on, "Icon", {(size - theme::iconSize) / 2, (size - theme::iconSize) / 2, theme::iconSize, theme::iconSize});
        picture(glyph, icon);
        press.onClick().addListener([target, action] {
            if (target) (target.get()->*action)();
        });
        return node.handle();
    };
    screen.btns.BtnPrev = arrowButton("BtnPrev", slot(0), "Images/Icons/chevron_left", &WordController::OnTouchBtnPrev);

    {
        engine::Node& play = box(bar, "BtnPlay", slot(1));
        auto& face = panel(play, theme::hex(0xFFFFFF, 0), theme::radiusPill);
        auto& press = play.addComponent<ui::Button>();
        press.setTargetGraphic(&face);
        engine::Node& icon = fill(play, "Play");
        picture(icon, "Images/Icons/play");
        press.onClick().addListener([target] {
            if (target) target->OnTouchBtnPlay();
        });
        // While sound plays the button shows stop and stops it.
        engine::Node& stop = fill(play, "Stop");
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

    {
        engine::Node& loop = box(bar, "BtnAudioLoop", slot(2));
        auto& face = panel(loop, theme::background, theme::radiusPill);
        auto& press = loop.addComponent<ui::Button>();
        press.setTargetGraphic(&face);
        engine::Node& background = fill(loop, "Background");
        const char* images[] = {"RepeatNone", "RepeatOne", "RepeatAll"};
        const char* icons[] = {"Images/Icons/repeat_none", "Images/Icons/repeat_one", "Images/Icons/repeat_all"};
        for (int i = 0; i < 3; ++i) {
            engine::Node& image = box(background, images[i], {(size - theme::iconSize) / 2, (size - theme::iconSize) / 2,
                                                              theme::iconSize, theme::iconSize});
            picture(image, icons[i]);
            image.setActive(i == 0);
        }
        press.onClick().addListener([target] {
            if (target) target->OnToggleAudioLoop();
        });
        screen._toggleAudioLoop = loop.handle();
    }

    screen._toggleSlow = slowToggle(bar, "ToggleSlow", slot(3), theme::background, [target](bool slow) {
                             if (target) target->OnToggleSlow(slow);
                         }).handle<ui::Toggle>();

    {
        engine::Node& peep = box(bar, "TogglePeep", slot(4));
        auto& face = panel(peep, theme::background, theme::radiusPill);
        auto& toggle = peep.addComponent<ui::Toggle>();
        toggle.setTargetGraphic(&face);
        engine::Node& mark = fill(peep, "Checkmark");
        panel(mark, theme::primarySoft, theme::radiusPill).setRaycastTarget(false);
        engine::Node& icon = box(peep, "Icon", {(size - theme::iconSize) / 2, (size - theme::iconSize) / 2 - 10,
                                                theme::iconSize, theme::iconSize});
        picture(icon, "Images/Icons/translate");
        engine::Node& caption = box(peep, "Label", {0, size - 44, size, 36});
        textKey(caption, "n_translation", "번역", 24, theme::inkSecondary, true).setBestFit(true, 16, 24);
        toggle.setIsOnWithoutNotify(true);
        toggle.onValueChanged().addListener([target](bool) {
            if (target) target->OnTogglePeep();
        });
        screen._togglePeep = toggle.handle<ui::Toggle>();
        screen._togglePeepCheckMark = mark.handle();
    }
    screen.btns.BtnNext = arrowButton("BtnNext", slot(5), "Images/Icons/chevron_right", &WordController::OnTouchBtnNext);

    // Covers over previous and next while a sequence plays, so a walk through the list is not
    // broken by a stray touch; Stop ends it.
    for (int i = 0; i < 2; ++i) {
        engine::Node& cover = box(bar, i == 0 ? "ProtectPrev" : "ProtectNext", slot(i == 0 ? 0 : 5));
        panel(cover, theme::hex(0xFFFFFF, 0.55f), theme::radiusPill);
        cover.setActive(false);
        screen.ProtectWell[i] = cover.handle();
    }

    screen.emptyNotice = contentNotice(canvas, false).handle();

    headBox(canvas);
    engine::Node& complete = fill(canvas, "CompleateSutdyBox");
    (void)complete;
}
