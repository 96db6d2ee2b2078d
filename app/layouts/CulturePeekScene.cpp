// The culture step (scene 9): under the header, the episode picture, then a card with the
// character's flag and name, the introductory text, four answers and Confirm; after Confirm the
// follow-up text and the audio player (position bar, time, back 10 s, play / pause, stop,
// forward 10 s). The completion panel and the notice for a chapter without a piece lie on top.
#include "app/layouts/Scenes.h"

#include <array>
#include <string>

#include "app/layouts/ExitQuestionLayout.h"
#include "app/layouts/LayoutKit.h"
#include "app/layouts/StudyKit.h"
#include "app/layouts/Theme.h"
#include "app/navigation/NodeNames.h"
#include "app/study/CulturePeekController.h"
#include "engine/core/Engine.h"
#include "engine/media/AudioPlayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiNode.h"

namespace ui = engine::ui;
using namespace kit;
using namespace studykit;

namespace {

// Design width that the measures below are worked out from. kInner is the content width inside the
// lower card, once the screen margins and the card's own padding are taken off both sides.
constexpr float kWidth = 1080;
constexpr float kCardX = theme::screenMargin;
constexpr float kCardWidth = kWidth - 2 * theme::screenMargin;
constexpr float kInner = kCardWidth - 2 * theme::spaceL;
constexpr float kTopHeight = 520;
// Measured from the top of the study area: the lower card starts one small gap below the picture,
// so a change of kTopHeight moves it too.
constexpr float kBottomY = kTopHeight + theme::spaceS;
constexpr float kScrollbarWidth = 10;
// The order matters: buildEpisodes picks an entry by position and puts it into the picture's file
// name, so the entries must stay in category order and match those names.
constexpr std::array<const char*, 6> kCategories{"travel",     "entertainment", "cosmetics",
                                                 "electronic", "trade",         "hospital"};

// A text box that scrolls: `box` is the view, its "Content" (sized to the text by the screen)
// holds "Text". A thin bar at its right edge shows, while the text runs on past the box, that more
// follows and how far down the learner has read.
engine::Node& textScroll(engine::Node& parent, const char* name, engine::Rect rect, engine::Node*& content) {
    engine::Node& view = box(parent, name, rect);
    panel(view, theme::background, theme::radiusM);
    view.addComponent<ui::RectMask2D>();
    auto& scroll = view.addComponent<ui::ScrollRect>();
    scroll.setHorizontal(false);
    engine::Node& inner = ui::createUiNode(view, "Content");
    auto& rectInner = ui::RectTransform::required(inner);
    // Pinned to the view's top edge and stretched to its width. With the pivot at the top, a new
    // height moves only the lower edge, so the first line stays in place when the content is
    // resized to its text.
    rectInner.setAnchors({0, 1}, {1, 1});
    rectInner.setPivot({0.5f, 1});
    // Zero width means exactly as wide as the view; the height starts as the view's own until the
    // content is sized to a text.
    rectInner.setSizeDelta({0, rect.height});
    scroll.setContent(&rectInner);
    engine::Node& text = fill(inner, "Text");
    // The offsets are measured inward from the edges: positive for left and bottom, negative for
    // right and top.
    ui::RectTransform::required(text).setOffsetMin({theme::spaceM, theme::spaceS});
    ui::RectTransform::required(text).setOffsetMax({-theme::spaceM, -theme::spaceS});
    auto& widget = label(text, "", theme::fontBody * 0.85f, theme::ink, false, engine::text::HorizontalAlign::Left,
                         engine::text::VerticalAlign::Top);
    widget.setLineSpacing(theme::lineHeightFactor);
    widget.setRichText(true);
    // Handed out beside the returned view because the caller needs both nodes. It is set on every
    // call, which is why callers may start from a null pointer and use it straight afterwards.
    content = &inner;

    engine::Node& barNode = ui::createUiNode(view, "Scrollbar");
    auto& barRect = ui::RectTransform::required(barNode);
    // Both horizontal anchors sit on the right edge, so the two offsets alone give the width: from
    // -(spaceXs + 10) to -spaceXs leaves a bar 10 wide, as tall as the view less a small gap at
    // each end.
    barRect.setAnchors({1, 0}, {1, 1});
    barRect.setPivot({1, 0.5f});
    barRect.setOffsetMin({-theme::spaceXs - kScrollbarWidth, theme::spaceS});
    barRect.setOffsetMax({-theme::spaceXs, -theme::spaceS});
    panel(barNode, theme::line, theme::radiusPill);
    engine::Node& handle = fill(barNode, "Handle");
    panel(handle, theme::primary, theme::radiusPill).setRaycastTarget(false);
    auto& bar = barNode.addComponent<ui::Scrollbar>();
    bar.setHandleRect(&ui::RectTransform::required(handle));
    scroll.setVerticalScrollbar(&bar);
    scroll.setAutoHideScrollbars(true);
    return view;
}

// The position bar: a track, a fill and a round knob to drag.
ui::Slider& positionBar(engine::Node& parent, engine::Rect rect) {
    engine::Node& node = box(parent, "SoundSlider", rect);
    auto& slider = node.addComponent<ui::Slider>();
    // Centred in the height: in the player's bar, 60 high, the track starts at 60 / 2 - 8 = 22 and
    // ends at 38. The fill area below repeats this rectangle so that the fill covers the track
    // exactly; change both together.
    engine::Node& track = box(node, "Track", {0, rect.height / 2 - 8, rect.width, 16});
    panel(track, theme::surface, theme::radiusPill).setRaycastTarget(false);
    engine::Node& area = box(node, "Fill Area", {0, rect.height / 2 - 8, rect.width, 16});
    engine::Node& fillNode = fill(area, "Fill");
    panel(fillNode, theme::primary, theme::radiusPill).setRaycastTarget(false);
    slider.setFillRect(&ui::RectTransform::required(fillNode));
    engine::Node& handleArea = fill(node, "Handle Slide Area");
    // The knob is larger than the 16 high track, so its slide area fills the whole bar instead of
    // sharing the track's rectangle.
    engine::Node& handle = ui::createUiNode(handleArea, "Handle");
    ui::RectTransform::required(handle).setSizeDelta({48, 48});
    auto& knob = panel(handle, theme::primaryStrong, theme::radiusPill);
    slider.setHandleRect(&ui::RectTransform::required(handle));
    slider.setTargetGraphic(&knob);
    // The whole bar takes touches, not only the knob.
    panel(node, theme::hex(0xFFFFFF, 0));
    // The value is a fraction of the whole bar, not a number of seconds, so the bar needs no new
    // range when a recording of another length is loaded.
    slider.setMinValue(0);
    slider.setMaxValue(1);
    return slider;
}

// The flag and the name start at spaceM and are 72 high, which leaves 24 free above the text.
constexpr float kTextY = theme::spaceM + 96;  // the situation and the follow-up text, below the name
constexpr float kAnswerHeight = 100;

// The episode pictures, two per category (chapters 1-6, 7-12); the screen shows the chapter's.
void buildEpisodes(engine::Node& area, CulturePeekController& screen) {
    engine::Node& top = box(area, "Top", {kCardX, 0, kCardWidth, kTopHeight});
    panel(top, theme::surface, theme::radiusL);
    // Clips the pictures to the card's rectangle, since they are stretched over its full size.
    top.addComponent<ui::RectMask2D>();
    // Pairs share a category: i / 2 picks the name and i % 2 the half. For i = 5 the node is
    // "Episode6" and the picture "Images/CulturePeek/episode_cosmetics_07".
    for (int i = 0; i < 12; ++i) {
        engine::Node& episode = box(top, "Episode" + std::to_string(i + 1), {0, 0, kCardWidth, kTopHeight});
        picture(episode, std::string("Images/CulturePeek/episode_") + kCategories[i / 2] + (i % 2 ? "_07" : "_01"))
            .setPreserveAspect(false);
        // All twelve start hidden and lie on the same spot, so the one to be seen has to be
        // switched on. The handles are stored from 0 while the node names count from 1.
        episode.setActive(false);
        screen.episodes[i] = episode.handle();
    }
}

// The character's flag and name, and the situation.
void buildQuestion(engine::Node& bottom, CulturePeekController& screen) {
    auto& b = screen.bottomObj;
    engine::Node& flag = box(bottom, "Flag", {theme::spaceL, theme::spaceM, 108, 72});
    b.flag = picture(flag, "").handle<ui::Image>();
    // The name starts 132 to the right of the flag's left edge: 108 for the flag and a gap of 24.
    // The same 132 comes off the width, which keeps the right edge in line with the text box
    // below.
    engine::Node& name = box(bottom, "CharName", {theme::spaceL + 132, theme::spaceM, kInner - 132, 72});
    b.charName = label(name, "", theme::fontHeading * 0.8f, theme::ink, true).handle<ui::Text>();

    engine::Node* descContent = nullptr;
    // The height of 260 is counted again in buildAnswers, where the answers start below this box;
    // the two must change together.
    engine::Node& desc = textScroll(bottom, "DescBox", {theme::spaceL, kTextY, kInner, 260}, descContent);
    b.DescBox = desc.handle();
    b.DescContent = descContent->handle();
}

// Answer `i` (0..3): a numbered button whose child "On" marks it chosen.
void answerButton(engine::Node& answers, int i, engine::Handle<CulturePeekController> target) {
    // Rows repeat every kAnswerHeight + spaceXs, so answer 2 (the third) starts at 200 plus two
    // gaps. The height of the container in buildAnswers relies on the same step.
    engine::Node& button = box(answers, "Answer" + std::to_string(i + 1),
                               {0, static_cast<float>(i) * (kAnswerHeight + theme::spaceXs), kInner, kAnswerHeight});
    auto& press = faceButton(button, theme::background, theme::radiusM);
    // The chosen look is two layers: a full panel in the strong colour and, 5 inside it, a soft
    // one, which leaves a frame 5 wide. Neither layer takes touches, so a press still reaches the
    // button beneath.
    engine::Node& on = fill(button, "On");
    panel(on, theme::primary, theme::radiusM).setRaycastTarget(false);
    engine::Node& onInner = fillInset(on, "Inner", 5);
    panel(onInner, theme::primarySoft, theme::radiusM - 4).setRaycastTarget(false);
    on.setActive(false);
    // Added after "On", so the number and the answer text are drawn over the chosen look and stay
    // readable.
    engine::Node& number = box(button, "Number", {theme::spaceS, (kAnswerHeight - 64) / 2, 64, 64});
    panel(number, theme::surface, theme::radiusPill).setRaycastTarget(false);
    // The learner sees 1 to 4, while the listener below passes 0 to 3.
    label(fill(number, "Digit"), std::to_string(i + 1), theme::fontCaption, theme::primaryStrong, true,
          engine::text::HorizontalAlign::Center);
    // The text starts after the 64 wide number and a gap of 24, together the 88 that is also taken
    // off the width; spaceS remains free on the right.
    engine::Node& text = box(button, "Text", {theme::spaceS + 88, 0, kInner - theme::spaceS * 2 - 88, kAnswerHeight});
    label(text, "", theme::fontBody * 0.8f, theme::ink).setBestFit(true, 24, theme::fontBody * 0.8f);
    press.onClick().addListener([target, i] {
        if (target) target->OnTouchAnswerBtn(i);
    });
}

// The four answers and Confirm.
void buildAnswers(engine::Node& bottom, CulturePeekController& screen, engine::Handle<CulturePeekController> target) {
    auto& b = screen.bottomObj;
    // Directly below the situation box, which is 260 high. The answers and Confirm share this part
    // of the card with the follow-up text and the player, so the two groups are meant to be shown
    // in turn.
    constexpr float answersY = kTextY + 260 + theme::spaceM;
    // Four rows but only three gaps, as nothing follows the last row. confirmY below adds up the
    // same sum.
    engine::Node& answers =
        box(bottom, "BtnsAnswers", {theme::spaceL, answersY, kInner, 4 * kAnswerHeight + 3 * theme::spaceXs});
    b.BtnsAnswers = answers.handle();
    for (int i = 0; i < 4; ++i) answerButton(answers, i, target);
    constexpr float confirmY = answersY + 4 * kAnswerHeight + 3 * theme::spaceXs + theme::spaceM;
    auto& confirm = pillButton(bottom, "BtnConfirm", {(kCardWidth - 520) / 2, confirmY, 520, theme::buttonHeight},
                               "n_confirm", "확인");
    // The handler wants the button's node as a reference, so the listener keeps a handle and tests
    // it along with the controller's before it dereferences either.
    engine::Handle<engine::Node> confirmNode = confirm.node().handle();
    confirm.onClick().addListener([target, confirmNode] {
        if (target && confirmNode) target->OnTouchConfirm(*confirmNode);
    });
}

// After Confirm: whether the answer was right, and the follow-up text.
void buildVerdict(engine::Node& bottom, CulturePeekController& screen) {
    auto& b = screen.bottomObj;
    constexpr float verdictH = 96;
    // Takes the place of the situation box, at the same kTextY, so only one of the two should be
    // visible at a time.
    engine::Node& verdict = box(bottom, "Verdict", {theme::spaceL, kTextY, kInner, verdictH});
    // Both looks fill the same box and differ in colour and words. Each starts hidden, as does the
    // box around them, so showing a verdict takes two steps: the box and one look.
    for (const bool right : {true, false}) {
        engine::Node& look = fill(verdict, right ? nodes::Right : nodes::Wrong);
        panel(look, right ? theme::successSoft : theme::errorSoft, theme::radiusM).setRaycastTarget(false);
        engine::Node& text = fill(look, "Text");
        ui::RectTransform::required(text).setOffsetMin({theme::spaceM, 0});
        ui::RectTransform::required(text).setOffsetMax({-theme::spaceM, 0});
        auto& words = label(text, right ? "정답이에요!" : "정답", theme::fontBody * 0.8f,
                            right ? theme::success : theme::error, true);
        words.setBestFit(true, 24, theme::fontBody * 0.8f);
        // The words for a right answer are fixed and can be bound to a translation key here. Those
        // for a wrong one go to the controller as a handle, so that it can write them itself.
        if (right)
            translate(text, words, "n_culture_right");
        else
            screen.verdictWrongText = words.handle<ui::Text>();
        look.setActive(false);
    }
    verdict.setActive(false);
    screen.verdictBox = verdict.handle();
    engine::Node* nextContent = nullptr;
    // Verdict, gap and this box add up to 520: 96 + spaceS + (424 - spaceS). buildPlayer places
    // the player below that same 520, so a taller verdict shortens this text and leaves the player
    // where it is.
    engine::Node& next = textScroll(
        bottom, "NextDescBox",
        {theme::spaceL, kTextY + verdictH + theme::spaceS, kInner, 520 - verdictH - theme::spaceS}, nextContent);
    b.NextDescBox = next.handle();
    b.NextDescContent = nextContent->handle();
    next.setActive(false);
}

// The player: the position bar, the time display and the buttons, slow listening last.
void buildPlayer(engine::Node& bottom, CulturePeekController& screen, engine::Handle<CulturePeekController> target) {
    auto& b = screen.bottomObj;
    engine::Node& sound = box(bottom, "SoundBox", {theme::spaceL, kTextY + 520 + theme::spaceL, kInner, 330});
    panel(sound, theme::primarySoft, theme::radiusL);
    b.soundBox = sound.handle();
    auto& bar = positionBar(sound, {theme::spaceL, theme::spaceM, kInner - 2 * theme::spaceL, 60});
    b.soundSlider = bar.node().handle();
    engine::Handle<ui::Slider> barHandle = bar.handle<ui::Slider>();
    // The new value passed to the listener is ignored; the controller receives the slider itself.
    bar.onValueChanged().addListener([target, barHandle](float) {
        if (target && barHandle) target->OnTouchSoundBar(*barHandle);
    });
    engine::Node& time = box(sound, "CurrentTime", {theme::spaceL, theme::spaceM + 64, kInner - 2 * theme::spaceL, 50});
    b.currentTime =
        label(time, "00:00/00:00", theme::fontCaption, theme::inkSecondary, true, engine::text::HorizontalAlign::Right)
            .handle<ui::Text>();

    constexpr float size = theme::minTouchTarget;
    // 330 is the height of the sound box above, so the row ends spaceM over its lower edge. If the
    // box's height changes, this number must follow.
    constexpr float rowY = 330 - size - theme::spaceM;
    // Five buttons and six equal gaps fill the width exactly: at(0) starts one gap from the left
    // and at(4) ends one gap from the right. A sixth button needs both numbers changed.
    constexpr float gap = (kInner - 5 * size) / 6;
    auto at = [&](int i) { return engine::Rect{gap + static_cast<float>(i) * (size + gap), rowY, size, size}; };
    auto& back = roundButton(sound, "BtnBack", at(0), "Images/Icons/skip_back", theme::surface, theme::iconSize);
    back.onClick().addListener([target] {
        if (target) target->onTouchTimeChange(-10);
    });
    {
        auto& play = roundButton(sound, "BtnPlay", at(1), "Images/Icons/play", theme::surface, theme::iconSize);
        play.onClick().addListener([target] {
            if (target) target->OnPlaySound();
        });
        // While the recording plays the button pauses it.
        engine::Node& stopLook = fill(play.node(), nodes::Stop);
        // This look has a panel and a button of its own and covers the play button completely.
        // While it is active a press lands here and pauses; while it is hidden the same spot
        // plays.
        auto& face = panel(stopLook, theme::surface, theme::radiusPill);
        engine::Node& icon =
            box(stopLook, "Icon",
                {(size - theme::iconSize) / 2, (size - theme::iconSize) / 2, theme::iconSize, theme::iconSize});
        picture(icon, "Images/Icons/pause");
        auto& pause = stopLook.addComponent<ui::Button>();
        pause.setTargetGraphic(&face);
        pause.onClick().addListener([target] {
            if (target) target->OnPauseSound();
        });
        stopLook.setActive(false);
        // Only the outer button is handed over; the pause look is its child and is found under the
        // name nodes::Stop.
        b.btnPlay = play.node().handle();
    }
    auto& stop = roundButton(sound, "BtnStop", at(2), "Images/Icons/stop", theme::surface, theme::iconSize);
    stop.onClick().addListener([target] {
        if (target) target->OnStropSound();
    });
    auto& forward =
        roundButton(sound, "BtnForward", at(3), "Images/Icons/skip_forward", theme::surface, theme::iconSize);
    forward.onClick().addListener([target] {
        if (target) target->onTouchTimeChange(10);
    });
    b.toggleSlow = slowToggle(sound, "ToggleSlow", at(4), theme::surface, [target](bool slow) {
                       if (target) target->OnToggleSlow(slow);
                   }).handle<ui::Toggle>();
    // The player starts hidden along with the verdict and the follow-up text, so the card opens on
    // the question.
    sound.setActive(false);
}

}  // namespace

// Builds the canvas from back to front, as later children are drawn over earlier ones. The
// controller is added before the sections because each of them stores handles in it and the
// listeners capture a handle to it.
void buildCulturePeekScene(engine::Engine& engine) {
    engine::Node& canvas = ui::createCanvas(engine, nodes::Canvas);
    placeBackKeyHandler(canvas);
    panel(fill(canvas, "GameLayout"), theme::background);

    auto& screen = canvas.addComponent<CulturePeekController>();
    const engine::Handle<CulturePeekController> target = screen.handle<CulturePeekController>();
    screen.LoadContent(engine);
    // The audio player sits on the canvas itself, not in the sound box, so hiding that box does
    // not deactivate the player's node.
    screen.soundObj = canvas.addComponent<engine::AudioPlayer>().handle<engine::AudioPlayer>();

    engine::Node& area = bandBox(canvas, "StudyArea", theme::headerHeight + theme::spaceS, theme::spaceS);
    screen.studyArea = area.handle();
    buildEpisodes(area, screen);

    // The height of 0 is only provisional. The anchors then tie the card to the area's full height
    // and the offsets cut kBottomY off the top, so the card grows with taller screens while its
    // width stays kCardWidth.
    engine::Node& bottom = box(area, "Bottom", {kCardX, kBottomY, kCardWidth, 0});
    auto& rect = ui::RectTransform::required(bottom);
    rect.setAnchors({0, 0}, {0, 1});
    rect.setOffsetMin({kCardX, 0});
    rect.setOffsetMax({kCardX + kCardWidth, -kBottomY});
    panel(bottom, theme::surface, theme::radiusL);
    buildQuestion(bottom, screen);
    buildAnswers(bottom, screen, target);
    buildVerdict(bottom, screen);
    buildPlayer(bottom, screen, target);

    // These three come after the study area so that they lie over it, with the container of the
    // completion panel last and therefore on top of everything else.
    screen.emptyNotice = contentNotice(canvas, false).handle();
    headBox(canvas);
    fill(canvas, nodes::CompleteStudyBox);
}
