/*
 * Builds the sheet on which a learner repeats an example sentence aloud, and the microphone
 * buttons that open it from the word and dialogue screens. buildShadowingPanel makes the sheet
 * hidden and fills the panel's `view` with handles to its parts. addWordShadowing and
 * addDialogueShadowing then add a button whose callbacks read the sentences and the speed from
 * their screen at the moment of the tap. The same sentence readers decide whether the button is
 * shown, so it is offered when there is something to repeat. addDeleteTakesRow stands apart and
 * serves the settings dialog.
 */
#include "app/layouts/ShadowingPanelLayout.h"

#include <algorithm>
#include <string>

#include "app/layouts/LayoutKit.h"
#include "app/layouts/StudyKit.h"
#include "app/layouts/Theme.h"
#include "app/navigation/NodeNames.h"
#include "app/speaking/ContourView.h"
#include "app/speaking/DeleteTakesButton.h"
#include "app/speaking/ShadowingPanel.h"
#include "app/speaking/ShownWhen.h"
#include "app/state/PlaybackSpeedSetting.h"
#include "app/study/ScenarioController.h"
#include "app/study/ScenarioItem.h"
#include "app/study/WordController.h"
#include "app/study/WordItem.h"
#include "engine/core/Engine.h"
#include "engine/media/AudioPlayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiNode.h"

namespace ui = engine::ui;
using namespace kit;
using namespace studykit;

namespace {

constexpr float kWidth = theme::canvasWidth;
constexpr float kSheetHeight = 1420;
constexpr float kInner = kWidth - 2 * theme::screenMargin;
// Positions count down from the sheet's top and are chosen to fit each other: sentence 254 to 404,
// melodies 420 to 750, syllables 756 to 812, legend 826 to 874, hint 886 to 996, meter 1010 to
// 1030, buttons from 1050. Moving the melodies moves the syllables, legend and hint along, but not
// the meter and the buttons.
constexpr float kContourTop = 420, kContourHeight = 330;
constexpr float kButtonTop = 1050, kButtonSize = theme::minTouchTarget + 12;

// Takes the action as a pointer to a ShadowingPanel method, so one helper serves all the plain
// buttons. The listener keeps the handle and skips the call when the panel is gone.
void onTap(ui::Button& button, engine::Handle<ShadowingPanel> panel, void (ShadowingPanel::*action)()) {
    button.onClick().addListener([panel, action] {
        if (panel) (panel.get()->*action)();
    });
}

// A round button with its caption under it; child "Off" dims it while it cannot be used.
engine::Node& captionedButton(engine::Node& sheet, const char* name, float centreX, const char* icon,
                              engine::Color face, const char* key, const char* korean,
                              engine::Handle<ShadowingPanel> target, void (ShadowingPanel::*action)(),
                              ui::Text** caption = nullptr) {
    // A cell 220 wide around centreX, with the round button centred in it. The caption starts 8
    // below the button and is 52 high, so it ends 4 units inside the cell.
    engine::Node& node = box(sheet, name, {centreX - 110, kButtonTop, 220, kButtonSize + 64});
    auto& press =
        roundButton(node, "Press", {(220 - kButtonSize) / 2, 0, kButtonSize, kButtonSize}, icon, face, theme::iconSize);
    onTap(press, target, action);
    engine::Node& label = box(node, "Caption", {0, kButtonSize + 8, 220, 52});
    auto& text = textKey(label, key, korean, theme::fontCaption * 0.8f, theme::inkSecondary, true);
    text.setBestFit(true, 18, theme::fontCaption * 0.8f);
    // Hands the text back to a caller that wants to change the caption later; the others leave the
    // argument null.
    if (caption) *caption = &text;
    // Created after the button so that it lies on top of it, and hidden at first, so the button
    // starts out usable.
    engine::Node& off = box(node, "Off", {(220 - kButtonSize) / 2, 0, kButtonSize, kButtonSize});
    panel(off, theme::hex(0xFFFFFF, 0.6f), theme::radiusPill);  // over the button: takes its touches
    off.setActive(false);
    return node;
}

void buildHeading(engine::Node& sheet, ShadowingPanel& screen, engine::Handle<ShadowingPanel> target) {
    // The title gives up 140 units on the right: 120 for the close button and a gap of 20.
    engine::Node& title = box(sheet, "Title", {theme::screenMargin, 36, kInner - 140, 96});
    textKey(title, "n_speak_title", "따라 말하기", theme::fontHeading, theme::ink, true,
            engine::text::HorizontalAlign::Left)
        .setBestFit(true, 30, theme::fontHeading);
    auto& close = roundButton(sheet, "BtnClose", {kWidth - theme::screenMargin - 120, 24, 120, 120},
                              "Images/Icons/close", theme::background, theme::iconSize * 0.8f);
    onTap(close, target, &ShadowingPanel::Close);
    // Both arrays are indexed up to ShadowingPanel::kMaxSentences; raising that limit needs a key
    // and a caption for each new tab here.
    const char* keys[] = {"n_speak_example1", "n_speak_example2"};
    const char* korean[] = {"예문 1", "예문 2"};
    for (int i = 0; i < ShadowingPanel::kMaxSentences; ++i) {
        std::string name = "Tab";
        // Gives Tab1, Tab2 and so on. Adding to a single character works up to 9 tabs.
        name += static_cast<char>('1' + i);
        engine::Node& tab =
            box(sheet, std::move(name), {theme::screenMargin + static_cast<float>(i) * 250, 150, 230, 84});
        auto& face = panel(tab, theme::background, theme::radiusPill);
        auto& press = tab.addComponent<ui::Button>();
        press.setTargetGraphic(&face);
        // The index is captured by value, so each tab keeps its own number after the loop has
        // moved on.
        press.onClick().addListener([target, i] {
            if (target) target->Select(i);
        });
        // Lies between the tab's face and its text, in order of creation, so it can tint the tab
        // without covering the words.
        engine::Node& on = fill(tab, "On");
        panel(on, theme::primarySoft, theme::radiusPill).setRaycastTarget(false);
        textKey(fill(tab, "Text"), keys[i], korean[i], theme::fontCaption, theme::primaryStrong, true);
        screen.view.tabs[static_cast<std::size_t>(i)] = tab.handle();
    }
    engine::Node& sentence = box(sheet, "Sentence", {theme::screenMargin, 254, kInner, 150});
    auto& text = label(sentence, "", theme::fontBody, theme::ink, true);
    text.setBestFit(true, 28, theme::fontBody);
    text.setLineSpacing(theme::lineHeightTight);
    screen.view.sentence = text.handle<ui::Text>();
    screen.view.sentenceRise = 52;  // half the tabs' row: midway between the title and the melodies
}

void buildContour(engine::Node& sheet, ShadowingPanel& screen) {
    engine::Node& area = box(sheet, "ContourArea", {theme::screenMargin, kContourTop, kInner, kContourHeight});
    panel(area, theme::background, theme::radiusM);
    engine::Node& lines = fill(area, "Contour");
    auto& lineRect = ui::RectTransform::required(lines);
    lineRect.setOffsetMin({theme::spaceM, theme::spaceS});
    lineRect.setOffsetMax({-theme::spaceM, -theme::spaceS});
    auto& view = lines.addComponent<ContourView>();
    // The model and take colours are used again for the legend's dots below; change them in both
    // places or the legend will name the wrong line.
    view.modelColor = theme::inkDisabled;
    view.takeColor = theme::primary;
    view.guideColor = theme::line;
    screen.view.contour = view.handle<ContourView>();

    engine::Node& row =
        box(sheet, "Syllables",
            {theme::screenMargin + theme::spaceM, kContourTop + kContourHeight + 6, kInner - 2 * theme::spaceM, 56});
    // Makes the full number of cells in advance, hidden, so that a sentence can use as many as it
    // needs without creating nodes. The handles are stored in order, so cell k belongs at index k.
    for (int k = 0; k < ShadowingPanel::kMaxSyllables; ++k) {
        std::string name = std::to_string(k);
        name.insert(name.begin(), 'S');
        engine::Node& cell = ui::createUiNode(row, std::move(name));
        auto& rect = ui::RectTransform::required(cell);
        // The cells are tied to the row's left edge at its full height and are 64 wide. They get
        // no horizontal position here, so they all start in the same place.
        rect.setAnchors({0, 0}, {0, 1});
        rect.setSizeDelta({64, 0});
        auto& syllable = centredLabel(cell, "", theme::fontCaption * 0.8f, theme::inkSecondary);
        syllable.setBestFit(true, 14, theme::fontCaption * 0.8f);
        screen.view.syllables.push_back(syllable.handle<ui::Text>());
        cell.setActive(false);
    }

    // The legend: a dot of each line's colour and its name.
    const float top = kContourTop + kContourHeight + 76;
    // Captures by reference, which is fine because it is called only inside this function. In an
    // entry, the dot of 24 is centred in the height of 48 and the text runs from 36 to the full
    // width of 420.
    auto legend = [&](const char* name, float x, engine::Color color, const char* key, const char* korean) {
        engine::Node& item = box(sheet, name, {x, top, 420, 48});
        panel(box(item, "Dot", {0, 12, 24, 24}), color, theme::radiusPill);
        textKey(box(item, "Text", {36, 0, 384, 48}), key, korean, theme::fontCaption * 0.8f, theme::inkSecondary, false,
                engine::text::HorizontalAlign::Left);
        return item.handle();
    };
    legend("LegendModel", theme::screenMargin, theme::inkDisabled, "n_speak_model_line", "모델의 높낮이");
    // Starts 460 to the right of the first entry, which is 420 wide, so 40 units separate them.
    // Its handle is kept, unlike the model's, so that it can be shown later; it starts hidden.
    screen.view.legendTake =
        legend("LegendTake", theme::screenMargin + 460, theme::primary, "n_speak_take_line", "내 목소리의 높낮이");
    screen.view.legendTake->setActive(false);

    engine::Node& hint = box(sheet, "Hint", {theme::screenMargin, top + 60, kInner, 110});
    auto& hintText = label(hint, "", theme::fontCaption * 0.85f, theme::primaryStrong, true);
    hintText.setBestFit(true, 18, theme::fontCaption * 0.85f);
    hintText.setLineSpacing(theme::lineHeightTight);
    screen.view.hint = hintText.handle<ui::Text>();
}

void buildButtons(engine::Node& sheet, ShadowingPanel& screen, engine::Handle<ShadowingPanel> target) {
    // Sits 40 above the buttons and is 20 high, which leaves a gap of 20. It is inset by 120 more
    // than the rest of the sheet at both sides.
    engine::Node& meter = box(sheet, "Meter", {theme::screenMargin + 120, kButtonTop - 40, kInner - 240, 20});
    panel(meter, theme::primarySoft, theme::radiusPill);
    engine::Node& level = fill(meter, "Level");
    auto& bar = panel(level, theme::primary, theme::radiusPill);
    // As a filled image the bar grows by its fill amount, from 0 for empty to 1 for full, while
    // its rect stays the same.
    bar.setType(ui::ImageType::Filled);
    bar.setFillMethod(engine::FillMethod::Horizontal);
    bar.setFillAmount(0);
    screen.view.meter = bar.handle<ui::Image>();
    screen.view.meterBox = meter.handle();
    meter.setActive(false);

    // Divides the width into four equal columns and centres a button in each: at 0.5, 1.5, 2.5 and
    // 3.5 steps, or 1/8, 3/8, 5/8 and 7/8 of the width.
    const float step = kWidth / 4;
    captionedButton(sheet, "BtnModel", step * 0.5f, "Images/Icons/play", theme::background, "n_speak_model", "모델",
                    target, &ShadowingPanel::PlayModel);
    // Filled by captionedButton through its last argument; the record button is the one whose
    // caption the panel keeps.
    ui::Text* caption = nullptr;
    engine::Node& record =
        captionedButton(sheet, "BtnRecord", step * 1.5f, "Images/Icons/microphone", theme::primarySoft,
                        "n_speak_record", "녹음", target, &ShadowingPanel::OnRecord, &caption);
    // While recording: a red ring that says the microphone listens (touches go to the button).
    engine::Node& ring = box(record, "Recording", {(220 - kButtonSize) / 2, 0, kButtonSize, kButtonSize});
    panel(ring, theme::errorSoft, theme::radiusPill).setRaycastTarget(false);
    // Centres the stop icon in the ring: half of the size left over goes to each side.
    picture(box(ring, "Icon",
                {(kButtonSize - theme::iconSize) / 2, (kButtonSize - theme::iconSize) / 2, theme::iconSize,
                 theme::iconSize}),
            "Images/Icons/stop");
    ring.setActive(false);
    screen.view.record = record.handle();
    screen.view.recordCaption = caption ? caption->handle<ui::Text>() : engine::Handle<ui::Text>();
    screen.view.playTake = captionedButton(sheet, "BtnTake", step * 2.5f, "Images/Icons/sound", theme::background,
                                           "n_speak_take", "내 목소리", target, &ShadowingPanel::PlayTake)
                               .handle();
    screen.view.playBoth = captionedButton(sheet, "BtnBoth", step * 3.5f, "Images/Icons/repeat_all", theme::background,
                                           "n_speak_both", "차례로 듣기", target, &ShadowingPanel::PlayBoth)
                               .handle();

    // Starts 20 below the button cells, which end at kButtonTop + kButtonSize + 64.
    engine::Node& status = box(sheet, "Status", {theme::screenMargin, kButtonTop + kButtonSize + 84, kInner, 90});
    auto& statusText = centredLabel(status, "", theme::fontCaption * 0.85f, theme::inkSecondary);
    statusText.setBestFit(true, 18, theme::fontCaption * 0.85f);
    screen.view.status = statusText.handle<ui::Text>();
}

}  // namespace

// The root stays active and only the window under it is hidden, so the panel component and its
// players exist while the sheet is closed. Returns the panel for shadowingButton to open.
ShadowingPanel& buildShadowingPanel(engine::Node& canvas) {
    engine::Node& root = fill(canvas, kShadowingPanelName);
    auto& screen = root.addComponent<ShadowingPanel>();
    const engine::Handle<ShadowingPanel> target = screen.handle<ShadowingPanel>();
    engine::Node& window = fill(root, "Window");
    panel(window, theme::scrim);  // takes the touches meant for the screen below
    engine::Node& sheet = bottomBox(window, "Sheet", kSheetHeight);
    panel(sheet, theme::surface, theme::radiusL);
    buildHeading(sheet, screen, target);
    buildContour(sheet, screen);
    buildButtons(sheet, screen, target);
    // The model's voice and the learner's take get a player each. The name also decides which
    // field of the view receives the handle, so it must match the comparison below.
    for (const char* name : {"ModelPlayer", "TakePlayer"}) {
        // The players hang from the root and not from the window, so hiding the window does not
        // switch them off with it.
        engine::Node& holder = ui::createUiNode(root, name);
        auto& player = holder.addComponent<engine::AudioPlayer>();
        (std::string_view(name) == "ModelPlayer" ? screen.view.modelPlayer : screen.view.takePlayer) =
            player.handle<engine::AudioPlayer>();
    }
    screen.view.window = window.handle();
    window.setActive(false);
    return screen;
}

// Takes callbacks and not values, because the entry on screen changes after the button is built.
// The icon is 0.6 of the shorter side, so a button of 112 gets an icon of 67.2.
engine::Node& shadowingButton(engine::Node& parent, engine::Rect rect, ShadowingPanel& panel,
                              std::function<std::vector<ShadowingSentence>()> sentences,
                              std::function<double()> speed) {
    auto& press = roundButton(parent, kShadowingButtonName, rect, "Images/Icons/microphone", theme::primarySoft,
                              std::min(rect.width, rect.height) * 0.6f);
    const engine::Handle<ShadowingPanel> target = panel.handle<ShadowingPanel>();
    press.onClick().addListener([target, sentences = std::move(sentences), speed = std::move(speed)] {
        // Both callbacks run at the tap, and only while the panel exists. C++ does not fix which
        // of the two arguments is evaluated first, so neither callback may depend on the other
        // having run.
        if (target) target->Open(sentences(), speed());
    });
    return press.node();
}

namespace {

// Removes the square brackets but keeps the words between them: "a [b] c" becomes "a b c".
std::string withoutMarks(std::string text) {
    std::erase(text, '[');
    std::erase(text, ']');
    return text;
}

// The shown entry's example sentences that have a clip, with the clip's resource path.
std::vector<ShadowingSentence> entrySentences(const WordController& screen) {
    std::vector<ShadowingSentence> out;
    const int i = screen._currentIndex;
    // An index out of range or an empty slot gives an empty list, which also hides the button. The
    // range has to be tested before the slot is read.
    if (i < 0 || i >= static_cast<int>(screen._listWordItem.size()) || !screen._listWordItem[i]) return out;
    const WordItem& item = *screen._listWordItem[i];
    // Skips an example that lacks its text or its clip, so the result holds zero, one or two
    // sentences. The path is joined without separators: any slash between SoundPath and the file
    // name has to come from the data.
    auto add = [&](const std::string& text, const std::string& sound) {
        if (text.empty() || sound.empty()) return;
        std::string path = "Sounds/";
        path.append(item.SoundPath).append(sound);
        out.push_back({withoutMarks(text), std::move(path)});
    };
    // The pairing differs by screen. For words the examples go with the second and third sound
    // names; for grammar, which is every other location here, with the first and second.
    if (screen.Location == LOCATION::Word) {
        // The table is a separate array from the items, so the index is checked against its size
        // as well.
        if (i >= static_cast<int>(screen.wordDataArray.dataArray.size())) return out;
        const auto& w = screen.wordDataArray.dataArray[static_cast<std::size_t>(i)];
        add(w.ex1, item._soundName2);
        add(w.ex2, item._soundName3);
    } else {
        if (i >= static_cast<int>(screen.grammarDataArray.dataArray.size())) return out;
        const auto& g = screen.grammarDataArray.dataArray[static_cast<std::size_t>(i)];
        add(g.ex1, item._soundName);
        add(g.ex2, item._soundName2);
    }
    return out;
}

}  // namespace

// Call this once for a card: each call adds another panel and button, and narrows the heading by a
// further 112 + spaceS.
void addWordShadowing(engine::Node& canvas, engine::Node& detailCard, WordController& screen) {
    ShadowingPanel& panel = buildShadowingPanel(canvas);
    constexpr float size = 112;
    // The heading keeps clear of the button.
    if (engine::Node* heading = detailCard.find("TxtWord"))
        if (auto* rect = ui::RectTransform::of(*heading))
            rect->setSizeDelta({rect->sizeDelta().x - size - theme::spaceS, rect->sizeDelta().y});
    // Reads the size delta as the width, which is right while the card has a fixed size; on a card
    // stretched to its parent it would be a difference and not a width.
    const float cardWidth = ui::RectTransform::required(detailCard).sizeDelta().x;
    const engine::Handle<WordController> target = screen.handle<WordController>();
    // Shown for an entry with an example to say after its clip.
    engine::Node& spot = fill(detailCard, "ShadowingSpot");
    // The button ends at cardWidth - spaceL + 12, so it reaches 12 units into the card's right
    // margin.
    engine::Node& button = shadowingButton(
        spot, {cardWidth - theme::spaceL - size + 12, theme::spaceL - 2, size, size}, panel,
        [target] {
            if (!target) return std::vector<ShadowingSentence>();
            // Stops the entry's own clip first, so it does not play on beneath the opened panel.
            target->OnStopWordSound();
            return entrySentences(*target);
        },
        [target] { return PlaybackSpeedSetting::speedFor(target && target->_isSlow); });
    // The component sits on the spot, which stays active, and switches the button. On the button
    // itself it would go inactive together with it.
    auto& shown = spot.addComponent<ShownWhen>();
    shown.target = button.handle();
    // Builds the sentence list anew at each check, so it follows the entry on screen. It must stay
    // free of side effects: the sound is stopped in the tap callback and not here.
    shown.condition = [target] { return target && !entrySentences(*target).empty(); };
}

namespace {

// The line the study panel shows, on one row (the table breaks long lines for the bubbles).
std::vector<ShadowingSentence> lineOnScreen(const ScenarioController& screen) {
    const ScenarioInfo* row = screen._cursor.current();
    // No current row, no chat data or no clip gives an empty list, and the button stays hidden.
    if (!row || !row->chatData || row->chatData->sound.empty()) return {};
    std::string text = ScenarioItem::GetChatText(row->chatData->npc, row->chatData->player);
    // Swaps each line break for one space: "A\nB" becomes "A B".
    std::replace(text.begin(), text.end(), '\n', ' ');
    std::string path = screen._soundFilePath;
    path.append(row->chatData->sound);
    // One sentence at most, where the word screen can give two.
    return {{std::move(text), std::move(path)}};
}

}  // namespace

void addDialogueShadowing(engine::Node& canvas, engine::Node& studyPanel, ScenarioController& screen) {
    ShadowingPanel& panel = buildShadowingPanel(canvas);
    constexpr float size = theme::minTouchTarget;
    const engine::Handle<ScenarioController> target = screen.handle<ScenarioController>();
    // Shown while the panel studies a line that has a clip; a choice takes its place.
    engine::Node& spot = fill(studyPanel, "ShadowingSpot");
    // The position 0, 0 is provisional: the anchors, pivot and offset set below decide the final
    // place. The size matters already, because the icon is scaled from it.
    engine::Node& button = shadowingButton(
        spot, {0, 0, size, size}, panel,
        [target] {
            if (!target) return std::vector<ShadowingSentence>();
            target->StopAudio();
            return lineOnScreen(*target);
        },
        [target] { return PlaybackSpeedSetting::speedFor(target && target->_isSlow); });
    // In the panel's bottom right corner, where a line's text seldom reaches.
    auto& rect = ui::RectTransform::required(button);
    // Anchor and pivot are both the bottom right corner, so the offset that follows moves the
    // button inward: left by screenMargin and up by spaceL.
    rect.setAnchors({1, 0}, {1, 0});
    rect.setPivot({1, 0});
    rect.setAnchoredPosition({-theme::screenMargin, theme::spaceL});
    rect.setSizeDelta({size, size});
    auto& shown = spot.addComponent<ShownWhen>();
    shown.target = button.handle();
    shown.condition = [target] {
        // The last entry of _currentStudy is the one examined. With no entry, or one whose node is
        // gone, the button is hidden.
        if (!target || target->_currentStudy.empty() || !target->_currentStudy.back()) return false;
        // A button group inside the entry marks it as a choice, which has no single line to
        // repeat.
        const bool choice = target->_currentStudy.back()->find(nodes::BtnGroup) != nullptr;
        return !choice && !lineOnScreen(*target).empty();
    };
    // Hidden from the start, so the button does not show before the condition has first been
    // checked.
    button.setActive(false);
}

// Places a row at `top` and returns the offset for whatever follows: 80 for the row plus a gap of
// spaceS. The caller has to take the returned value over, since `top` is passed by value.
float addDeleteTakesRow(engine::Node& root, float top, float width) {
    constexpr float height = 80;
    engine::Node& row = ui::createUiNode(root, "BtnDeleteTakes");
    kit::row(row, top, height, width);
    row.addComponent<ui::Image>().setColor(theme::hex(0xFFFFFF, 0));  // takes the taps
    auto& button = row.addComponent<DeleteTakesButton>();
    engine::Node& textNode = fill(row, "Text");
    auto& text = label(textNode, "내 녹음 모두 지우기", theme::fontCaption, theme::error, false,
                       engine::text::HorizontalAlign::Center);
    translate(textNode, text, "n_speak_delete_takes");
    // The component gets the caption's text so that it can change the wording; the tap itself goes
    // to its OnTap.
    button.caption = text.handle<ui::Text>();
    const engine::Handle<DeleteTakesButton> target = button.handle<DeleteTakesButton>();
    row.addComponent<ui::Button>().onClick().addListener([target] {
        if (target) target->OnTap();
    });
    return top + height + theme::spaceS;
}
