// The quiz screen (scenes 5 warm-up, 7 true/false, 8 final quiz): under the header, the question
// card (number badge, question text, picture, text box or sound player, scrolling) and the answer
// card (numbered choices or big O and X, Confirm with its greyed look, Continue after a final
// wrong answer). A red veil shows behind while a wrong answer shakes; the finish sticker, the
// result dialogs' contents, the completion panel and the notice for a chapter without questions
// lie on top.
#include "app/layouts/Scenes.h"

#include <string>
#include <tuple>

#include "app/layouts/ExerciseItemLayout.h"
#include "app/layouts/ExitQuestionLayout.h"
#include "app/layouts/LayoutKit.h"
#include "app/layouts/ReviewSessionLayout.h"
#include "app/layouts/StudyKit.h"
#include "app/layouts/Theme.h"
#include "app/navigation/NodeNames.h"
#include "app/study/ExerciseController.h"
#include "app/study/SynthesisFailed.h"
#include "engine/core/Engine.h"
#include "engine/media/AudioPlayer.h"
#include "engine/media/MediaLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiNode.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace ui = engine::ui;
using namespace kit;
using namespace studykit;

namespace {

// All cards are laid out from these. The top card starts spaceS under the header and the bottom
// card spaceS under the top one, so a change of kTopHeight moves the answers too. kInner is the
// room inside a card's padding and equals the row width in buildExerciseItem; change the two
// together.
constexpr float kWidth = theme::canvasWidth;
constexpr float kCardX = theme::screenMargin;
constexpr float kCardWidth = kWidth - 2 * theme::screenMargin;
constexpr float kInner = kCardWidth - 2 * theme::spaceM;
constexpr float kTopY = theme::headerHeight + theme::spaceS;
constexpr float kTopHeight = 760;
constexpr float kBottomY = kTopY + kTopHeight + theme::spaceS;
constexpr float kAnswersHeight = 560;

// A scroll view filling `node` (less `top`) whose content column is sized to its children.
engine::Node& scrollColumn(engine::Node& node, float spacing) {
    auto& scroll = node.addComponent<ui::ScrollRect>();
    scroll.setHorizontal(false);
    node.addComponent<ui::RectMask2D>();
    // Fully transparent, but it gives the view a face that touches can hit, also between the
    // children.
    panel(node, theme::hex(0xFFFFFF, 0));
    engine::Node& content = ui::createUiNode(node, "Content");
    auto& rect = rectOf(content);
    // Stretched across the view and pinned by its top edge, so the column grows downwards and its
    // first child stays at the top.
    rect.setAnchors({0, 1}, {1, 1});
    rect.setPivot({0.5f, 1});
    rect.setSizeDelta({0, 0});
    auto& column = content.addComponent<ui::VerticalLayoutGroup>();
    column.setSpacing(spacing);
    column.setChildControlWidth(true);
    // The column takes each child's preferred height and does not stretch it. This is why the
    // picture, the example box and the sound box below carry a LayoutElement. The fitter then
    // makes the content as high as their sum, which is the length to scroll.
    column.setChildControlHeight(true);
    column.setChildForceExpandHeight(false);
    content.addComponent<ui::ContentSizeFitter>().setVerticalFit(ui::FitMode::PreferredSize);
    scroll.setContent(&rect);
    return content;
}

// The question's number on a blue pill and, beside it, the verdict mark once answered.
void buildQuestionNumber(engine::Node& top, ExerciseController& screen) {
    engine::Node& symbol = box(top, "Symbol", {theme::spaceM, theme::spaceM, 150, 84});
    panel(symbol, theme::primaryStrong, theme::radiusPill);
    engine::Node& number = fill(symbol, nodes::Text);
    screen.topObjects._txtSymbol =
        centredLabel(number, "Q1", theme::fontCaption, theme::onPrimary, true).handle<ui::Text>();
    engine::Node& mark = box(top, "SymbolMark", {theme::spaceM + 150 + theme::spaceS, theme::spaceM - 6, 96, 96});
    picture(mark, "Images/Quiz/verdict_right");
    mark.setActive(false);
    screen.bottomObjects._symbolMark = mark.handle();
}

// The question in the column: its text, its picture, and the example on a soft card.
void buildQuestionTexts(engine::Node& content, ExerciseController& screen) {
    auto& t = screen.topObjects;
    engine::Node& question = ui::createUiNode(content, "TxtDescription");
    auto& questionText = label(question, "", theme::fontBody, theme::ink, false, engine::text::HorizontalAlign::Left,
                               engine::text::VerticalAlign::Top);
    questionText.setRichText(true);
    questionText.setLineSpacing(theme::lineHeightFactor);
    t._txtDescription = questionText.handle<ui::Text>();

    engine::Node& image = ui::createUiNode(content, "ImgDescription");
    image.addComponent<ui::LayoutElement>().setPreferredHeight(400);
    auto& picture = image.addComponent<ui::Image>();
    picture.setPreserveAspect(true);
    picture.setRaycastTarget(false);
    t._imgDescription = picture.handle<ui::Image>();
    image.setActive(false);

    engine::Node& example = ui::createUiNode(content, "TxtExample");
    auto& exampleFace = panel(example, theme::primarySoft, theme::radiusM);
    exampleFace.setRaycastTarget(false);
    example.addComponent<ui::LayoutElement>().setPreferredHeight(200);
    engine::Node& exampleText = fill(example, nodes::Text);
    rectOf(exampleText).setOffsetMin({theme::spaceM, theme::spaceS});
    rectOf(exampleText).setOffsetMax({-theme::spaceM, -theme::spaceS});
    auto& exampleLabel = label(exampleText, "", theme::fontBody * 0.85f, theme::ink, false,
                               engine::text::HorizontalAlign::Left, engine::text::VerticalAlign::Middle);
    exampleLabel.setRichText(true);
    exampleLabel.setLineSpacing(theme::lineHeightFactor);
    t._txtExample = exampleFace.handle<ui::Image>();
    example.setActive(false);
}

// The sound player: play, a progress bar filling with the position, stop.
void buildSoundPlayer(engine::Node& content, ExerciseController& screen) {
    auto& t = screen.topObjects;
    engine::Node& sound = ui::createUiNode(content, "SoundBox");
    sound.addComponent<ui::LayoutElement>().setPreferredHeight(180);
    panel(sound, theme::primarySoft, theme::radiusL).setRaycastTarget(false);
    sound.addComponent<engine::AudioPlayer>();
    t.soundBox = sound.handle();
    engine::Handle<ExerciseController> target = screen.handle<ExerciseController>();
    constexpr float size = theme::minTouchTarget;
    auto& play = roundButton(sound, "BtnPlay", {theme::spaceM, (180 - size) / 2, size, size}, "Images/Icons/play",
                             theme::surface, theme::iconSize);
    play.onClick().addListener([target] {
        if (target) target->OnTouchPlaySound();
    });
    constexpr float barX = theme::spaceM * 2 + size, barW = kInner - 2 * barX;
    engine::Node& track = box(sound, "Track", {barX, 180 / 2 - 10, barW, 20});
    panel(track, theme::surface, theme::radiusPill).setRaycastTarget(false);
    engine::Node& progress = fill(track, "SoundProgress");
    auto& bar = panel(progress, theme::primary, theme::radiusPill);
    bar.setRaycastTarget(false);
    bar.setType(ui::ImageType::Filled);
    bar.setFillAmount(0);
    t.soundProgress = progress.handle();
    auto& stop = roundButton(sound, "BtnStop", {kInner - theme::spaceM - size, (180 - size) / 2, size, size},
                             "Images/Icons/stop", theme::surface, theme::iconSize);
    stop.onClick().addListener([target] {
        if (target) target->OnStropWordSound();
    });
    sound.setActive(false);
}

// After a wrong answer: the right one and the explanation, closing the column; as tall as its
// text at the column's width.
void buildFeedback(engine::Node& content, ExerciseController& screen) {
    engine::Node& note = ui::createUiNode(content, "Feedback");
    panel(note, theme::errorSoft, theme::radiusM).setRaycastTarget(false);
    auto& noteColumn = note.addComponent<ui::VerticalLayoutGroup>();
    noteColumn.setPadding({theme::spaceM, theme::spaceM, theme::spaceS, theme::spaceS});
    noteColumn.setChildControlWidth(true);
    noteColumn.setChildControlHeight(true);
    noteColumn.setChildForceExpandHeight(false);
    engine::Node& noteText = ui::createUiNode(note, nodes::Text);
    auto& noteLabel = label(noteText, "", theme::fontBody * 0.8f, theme::ink, false,
                            engine::text::HorizontalAlign::Left, engine::text::VerticalAlign::Top);
    noteLabel.setRichText(true);
    noteLabel.setLineSpacing(theme::lineHeightFactor);
    note.setActive(false);
    screen.feedback.box = note.handle();
    screen.feedback.text = noteLabel.handle<ui::Text>();
}

// The question card: its number, then a scrolling column of the question, its sound and the
// feedback after a wrong answer.
void buildTop(engine::Node& canvas, ExerciseController& screen) {
    engine::Node& top = box(canvas, "Top", {kCardX, kTopY, kCardWidth, kTopHeight});
    panel(top, theme::surface, theme::radiusL);
    screen.topObjects._object = top.handle();
    buildQuestionNumber(top, screen);

    engine::Node& view =
        box(top, "ScrollView", {theme::spaceM, theme::spaceM + 108, kInner, kTopHeight - 108 - 2 * theme::spaceM});
    engine::Node& content = scrollColumn(view, theme::spaceM);
    screen.topObjects.content = content.handle();
    buildQuestionTexts(content, screen);
    buildSoundPlayer(content, screen);
    buildFeedback(content, screen);
}

// Choices: rows in a scrolling list.
void buildChoiceList(engine::Node& bottom, ExerciseController& screen) {
    auto& b = screen.bottomObjects;
    engine::Node& choices = box(bottom, "MultipleChoice", {theme::spaceM, theme::spaceM, kInner, kAnswersHeight});
    b.multipleChoice = choices.handle();
    engine::Node& view = fill(choices, "ScrollView");
    auto& scroll = view.addComponent<ui::ScrollRect>();
    scroll.setHorizontal(false);
    view.addComponent<ui::RectMask2D>();
    panel(view, theme::hex(0xFFFFFF, 0));
    engine::Node& list = ui::createUiNode(view, nodes::BtnAnswerList);
    auto& listRect = rectOf(list);
    listRect.setAnchors({0, 1}, {1, 1});
    listRect.setPivot({0.5f, 1});
    listRect.setSizeDelta({0, 0});
    scroll.setContent(&listRect);
    engine::Node& container = ui::createUiNode(list, nodes::MultipleContent);
    auto& containerRect = rectOf(container);
    containerRect.setAnchors({0, 1}, {0, 1});
    containerRect.setPivot({0, 1});
    containerRect.setSizeDelta({kInner, 0});
    b.MultipleContent = container.handle();
}

// A look over a true/false button, hidden until shown: a ring of `edge` round a `face` inside.
void ringedLook(engine::Node& button, const char* name, engine::Color edge, engine::Color face) {
    engine::Node& look = fill(button, name);
    panel(look, edge, theme::radiusL).setRaycastTarget(false);
    engine::Node& inner = fillInset(look, "Inner", 8);
    panel(inner, face, theme::radiusL - 6).setRaycastTarget(false);
    look.setActive(false);
}

// O and X: each chosen in blue ("On"), and after a wrong answer the right button in green, the
// chosen wrong one in red.
void buildOXButtons(engine::Node& bottom, ExerciseController& screen) {
    engine::Handle<ExerciseController> target = screen.handle<ExerciseController>();
    engine::Node& ox = box(bottom, "OXContent", {theme::spaceM, theme::spaceM, kInner, kAnswersHeight});
    screen.bottomObjects.OXContent = ox.handle();
    constexpr float side = 380, gap = (kInner - 2 * side) / 3;
    const char* icons[] = {"Images/Quiz/answer_o", "Images/Quiz/answer_x"};
    const char* values[] = {"O", "X"};
    for (int i = 0; i < 2; ++i) {
        const std::string value = values[i];
        engine::Node& button =
            box(ox, nodes::OXButtonPrefix + value,
                {gap + static_cast<float>(i) * (side + gap), (kAnswersHeight - side) / 2, side, side});
        auto& press = faceButton(button, theme::background, theme::radiusL);
        ringedLook(button, nodes::On, theme::primary, theme::primarySoft);
        ringedLook(button, nodes::Right, theme::success, theme::successSoft);
        ringedLook(button, nodes::Wrong, theme::error, theme::errorSoft);
        engine::Node& icon = box(button, nodes::Icon, {(side - 240) / 2, (side - 240) / 2, 240, 240});
        picture(icon, icons[i]);
        press.onClick().addListener([target, value] {
            if (target) target->OnTouchBtnOX(value);
        });
    }
    ox.setActive(false);
}

// Confirm, its greyed look over it while nothing is marked, and Continue in its place once the
// answer stands.
void buildAnswerButtons(engine::Node& bottom, ExerciseController& screen) {
    auto& b = screen.bottomObjects;
    engine::Handle<ExerciseController> target = screen.handle<ExerciseController>();
    constexpr float buttonW = 600, buttonY = theme::spaceM + kAnswersHeight + theme::spaceL;
    const engine::Rect buttonRect{(kCardWidth - buttonW) / 2, buttonY, buttonW, theme::buttonHeight};
    auto& confirm = pillButton(bottom, "BtnConfirm", buttonRect, "n_confirm", "확인");
    confirm.onClick().addListener([target] {
        if (target) target->OnTouchBtnConfirm();
    });
    b._btnConfirm = confirm.node().handle();
    // The greyed look lies over Confirm and takes its touches while nothing is marked.
    engine::Node& disabled = box(bottom, "BtnConfirmDisabled", buttonRect);
    panel(disabled, theme::line, theme::radiusPill);
    engine::Node& disabledText = fill(disabled, nodes::Text);
    textKey(disabledText, "n_confirm", "확인", theme::fontButton, theme::inkDisabled, true);
    b._btnConfirmDisabled = disabled.handle();
    auto& next = pillButton(bottom, "BtnContinue", buttonRect, "n_next", "다음");
    next.onClick().addListener([target] {
        if (target) target->OnTouchBtnContinue();
    });
    next.node().setActive(false);
    b._btnContinue = next.node().handle();
}

// The answer card: the choices or O and X, the statement, the cover over a standing answer, and
// the answer buttons.
void buildBottom(engine::Node& canvas, ExerciseController& screen) {
    auto& b = screen.bottomObjects;
    engine::Node& bottom = box(canvas, "Bottom", {kCardX, kBottomY, kCardWidth, 0});
    {
        auto& rect = rectOf(bottom);
        rect.setAnchors({0, 0}, {0, 1});
        rect.setOffsetMin({kCardX, theme::spaceS});
        rect.setOffsetMax({kCardX + kCardWidth, -kBottomY});
    }
    panel(bottom, theme::surface, theme::radiusL);
    b._object = bottom.handle();

    buildChoiceList(bottom, screen);
    buildOXButtons(bottom, screen);

    engine::Node& statement = box(bottom, "TxtStatement", {theme::spaceM, theme::spaceM, kInner, 60});
    label(statement, "", theme::fontCaption, theme::inkSecondary);
    b.txtStatement = statement.handle();

    // Over the answers once Continue is offered: the answer stands.
    engine::Node& protect = box(bottom, "ProtectWell", {theme::spaceM, theme::spaceM, kInner, kAnswersHeight});
    panel(protect, theme::hex(0xFFFFFF, 0.35f), theme::radiusM);
    protect.setActive(false);
    b.ProtectWell = protect.handle();

    buildAnswerButtons(bottom, screen);
}

// A result dialog's content: the verdict mark, the score, a note and (failure) replay and exit.
engine::Node& resultContent(engine::Node& canvas, bool passed) {
    constexpr float width = 900;
    const float height = passed ? 470 : 640;
    engine::Node& content = box(canvas, passed ? "SynthesisSuccess" : "SynthesisFailed", {0, 0, width, height});
    engine::Node& mark = box(content, "Mark", {(width - 180) / 2, 0, 180, 180});
    picture(mark, passed ? "Images/Quiz/verdict_right" : "Images/Quiz/verdict_wrong");
    engine::Node& score = box(content, "ScoreBox", {(width - 420) / 2, 196, 420, 140});
    panel(score, passed ? theme::successSoft : theme::errorSoft, theme::radiusL);
    engine::Node& caption = box(score, "Label", {theme::spaceM, 0, 160, 140});
    textKey(caption, "n_score", "점수", theme::fontCaption, theme::inkSecondary, true,
            engine::text::HorizontalAlign::Left);
    engine::Node& number = box(score, passed ? "SuccessScore" : "FailScore", {180, 0, 420 - 180 - theme::spaceM, 140});
    label(number, "0", theme::fontTitle, passed ? theme::success : theme::error, true,
          engine::text::HorizontalAlign::Right);
    engine::Node& note = box(content, "Note", {0, 356, width, 100});
    textKey(note, passed ? "n_quiz_success_note" : "n_quiz_fail_note",
            passed ? "최고 점수는 학습 목록에 표시돼요." : "70점 이상이면 통과예요. 다시 도전해 보세요!",
            theme::fontCaption, theme::ink)
        .setBestFit(true, 22, theme::fontCaption);
    if (!passed) {
        auto& failed = content.addComponent<SynthesisFailed>();
        engine::Handle<SynthesisFailed> target = failed.handle<SynthesisFailed>();
        constexpr float buttonW = (width - theme::spaceM) / 2;
        auto& exit = pillButton(content, "BtnExit", {0, 476, buttonW, theme::buttonHeight}, "n_studylist", "학습 목록",
                                PillStyle::Outlined);
        exit.onClick().addListener([target] {
            if (target) target->OnExit();
        });
        auto& replay = pillButton(content, "BtnReplay", {buttonW + theme::spaceM, 476, buttonW, theme::buttonHeight},
                                  "n_retry", "다시 풀기");
        replay.onClick().addListener([target] {
            if (target) target->OnReplay();
        });
    }
    // The quiz's mistakes again, with their answers and explanations, then a retry of those. The
    // row is shown, and the dialog grows by it, only after a quiz with mistakes.
    engine::Node& mistakes =
        box(content, "MistakesRow", {0, height, width, theme::spaceS + theme::buttonHeight + theme::spaceS});
    placeReviewMistakesButton(canvas, mistakes, {0, theme::spaceS, width, theme::buttonHeight},
                              [screen = canvas.handle()] {
                                  auto* quiz = screen ? screen->getComponent<ExerciseController>() : nullptr;
                                  return quiz ? quiz->mistakeCards : std::vector<std::string>();
                              });
    mistakes.setActive(false);
    content.setActive(false);
    return content;
}

}  // namespace

void buildExerciseScene(engine::Engine& engine) {
    engine::Node& canvas = ui::createCanvas(engine, nodes::Canvas);
    // Before the back-key handler: Esc in the mistakes review is the review's.
    auto& review = placeReviewSessionController(canvas);
    placeBackKeyHandler(canvas);
    panel(fill(canvas, "GameLayout"), theme::background);
    engine::Node& wrong = fill(canvas, "BgWrongAnswer");
    panel(wrong, theme::errorSoft).setRaycastTarget(false);
    wrong.setActive(false);

    auto& screen = canvas.addComponent<ExerciseController>();
    screen.bgWrongAnswer = wrong.handle();
    screen.LoadContent(engine);
    for (int i = 0; i < 2; ++i) {
        engine::Node& holder = ui::createUiNode(canvas, i == 0 ? "SoundRight" : "SoundWrong");
        auto& player = holder.addComponent<engine::AudioPlayer>();
        // Made at build time; a missing clip leaves the verdict silent.
        player.setClip(engine::MediaLibrary::of(engine).loadSound(i == 0 ? "Sounds/Effects/answer_right"
                                                                         : "Sounds/Effects/answer_wrong"));
        screen.OXSound[i] = player.handle<engine::AudioPlayer>();
    }

    buildTop(canvas, screen);
    buildBottom(canvas, screen);
    screen._quizType = {{"SELECTION", screen.bottomObjects.multipleChoice}, {"OX", screen.bottomObjects.OXContent}};
    if (const engine::Node* item = engine.resources().findTemplate(kExerciseItemTemplate))
        screen.bottomObjects.btnAnswer2 = item->handle();

    engine::Node& sticker = box(canvas, "FinishSticker", {(kWidth - 480) / 2, kTopY + 140, 480, 480});
    picture(sticker, "Images/Quiz/finish_sticker");
    sticker.setActive(false);
    screen.finishSticker = sticker.handle();
    // The warm-up and true/false steps end without a dialog: their mistakes are offered here.
    engine::Node& mistakes = placeReviewMistakesButton(
        canvas, canvas, {(kWidth - 640) / 2, kBottomY + theme::spaceXl, 640, theme::buttonHeight},
        [quiz = screen.handle<ExerciseController>()] {
            return quiz ? quiz->mistakeCards : std::vector<std::string>();
        });
    mistakes.setActive(false);
    screen.finishMistakes = mistakes.handle();
    screen.synthesisFailed = resultContent(canvas, false).handle();
    screen.synthesisSuccess = resultContent(canvas, true).handle();
    screen.emptyNotice = contentNotice(canvas, false).handle();

    headBox(canvas);
    fill(canvas, nodes::CompleteStudyBox);
    buildReviewSession(canvas, review);
}
