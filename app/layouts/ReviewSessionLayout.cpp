/*
 * Builds the review session's screen and the buttons that lead to it. The controller is put on the
 * canvas first, so that entry buttons can refer to it before its panel exists; building the panel
 * then fills the controller's handles with the card's texts, the answer field, the buttons and the
 * two dialogs. Callbacks hold handles rather than references and test them, since they stay in the
 * buttons after these functions return. The result screen's button goes another way and looks the
 * controller up on the canvas when pressed.
 */
#include "app/layouts/ReviewSessionLayout.h"

#include <string>

#include "app/layouts/LayoutKit.h"
#include "app/layouts/ReviewLayoutParts.h"
#include "app/layouts/Theme.h"
#include "app/navigation/NodeNames.h"
#include "app/review/ReviewDueLabel.h"
#include "app/review/ReviewProgressController.h"
#include "app/review/ReviewSessionController.h"
#include "engine/core/Node.h"
#include "engine/media/AudioPlayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiNode.h"

namespace ui = engine::ui;
using namespace kit;
using review::ReviewSessionController;

namespace {

constexpr float kCardTop = 300;
constexpr float kCardHeight = 980;
// The card is already one margin in from each screen edge, and its lines keep another margin
// inside it, which makes four in all.
constexpr float kInner = theme::canvasWidth - 4 * theme::screenMargin;
constexpr float kControlsTop = kCardTop + kCardHeight + theme::spaceL;

// The card: instruction, prompt, answer, the typed answer's difference and the note.
void sessionCard(engine::Node& root, ReviewSessionController& c) {
    engine::Node& card =
        box(root, "Card", {theme::screenMargin, kCardTop, theme::canvasWidth - 2 * theme::screenMargin, kCardHeight});
    panel(card, theme::surface, theme::radiusL);
    float top = theme::spaceL;
    // Each call places one line at `top` and moves `top` past it, so the order of the calls is the
    // order on the card. The five lines take 110 + 260 + 130 + 150 + 180 = 830 of the card's 980
    // units, leaving 150 for the spaceL above and the four gaps between them.
    const auto line = [&](const char* name, float height, float size, engine::Color color, bool bold) -> ui::Text& {
        engine::Node& node = box(card, name, {theme::screenMargin, top, kInner, height});
        top += height + theme::spaceS;
        auto& text = label(node, "", size, color, bold, engine::text::HorizontalAlign::Center);
        text.setLineSpacing(theme::lineHeightFactor);
        return text;
    };
    c.hint = line("Hint", 110, theme::fontCaption, theme::inkSecondary, false).handle<ui::Text>();
    // A quiz item's picture explanation takes the prompt's place (those items have no text).
    engine::Node& shown = box(card, "Picture", {theme::screenMargin, top, kInner, 260});
    c.picture = picture(shown, "").handle<ui::Image>();
    shown.setActive(false);
    // The picture above used `top` without moving it, so the prompt gets the same place and the
    // same height of 260. A new height for one of them has to be given to the other too.
    c.prompt = line("Prompt", 260, theme::fontHeading, theme::ink, true).handle<ui::Text>();
    c.answer = line("Answer", 130, theme::fontHeading, theme::primaryStrong, true).handle<ui::Text>();
    c.difference = line("Difference", 150, theme::fontBody, theme::ink, false).handle<ui::Text>();
    c.note = line("Note", 180, theme::fontCaption, theme::inkSecondary, false).handle<ui::Text>();

    // The button's right edge lines up with the text lines' right edge, at screenMargin + kInner.
    engine::Node& play = box(
        card, "BtnPlay",
        {kInner + theme::screenMargin - theme::buttonHeight, theme::spaceS, theme::buttonHeight, theme::buttonHeight});
    auto self = c.handle<ReviewSessionController>();
    iconButton(play, "Images/Icons/sound", theme::iconSize, theme::primarySoft, theme::radiusPill)
        .onClick()
        .addListener([self] {
            if (self) self->OnPlay();
        });
    c.playButton = play.handle();
    // The player sits on the button's own node, so the two exist for the same time.
    c.player = play.addComponent<engine::AudioPlayer>().handle<engine::AudioPlayer>();
}

// The answer field, the reveal button and the four ratings.
void sessionControls(engine::Node& root, ReviewSessionController& c) {
    auto self = c.handle<ReviewSessionController>();
    const float width = theme::canvasWidth - 2 * theme::screenMargin;
    engine::Node& input = box(root, "Typed", {theme::screenMargin, kControlsTop, width, theme::buttonHeight});
    panel(input, theme::surface, theme::radiusM);
    auto& field = input.addComponent<ui::InputField>();
    engine::Node& typed = fill(input, "Text");
    ui::RectTransform::of(typed)->setOffsetMin({theme::spaceL, 0});
    ui::RectTransform::of(typed)->setOffsetMax({-theme::spaceL, 0});
    auto& typedText = label(typed, "", theme::fontBody, theme::ink);
    // What the learner types is shown as it is, so characters that look like markup stay visible
    // instead of changing the text's style.
    typedText.setRichText(false);
    field.setTextComponent(&typedText);
    engine::Node& placeholder = fill(input, "Placeholder");
    ui::RectTransform::of(placeholder)->setOffsetMin({theme::spaceL, 0});
    auto& hintText = label(placeholder, "답을 입력해 보세요 (선택)", theme::fontCaption, theme::inkDisabled);
    translate(placeholder, hintText, "n_review_type_answer");
    field.setPlaceholder(&placeholder);
    c.typed = field.handle<ui::InputField>();
    // The node of the whole box, kept beside the field component so that background, text and
    // placeholder can be switched together.
    c.typedBox = input.handle();

    // The reveal button, the next button and the row of ratings all start here with the same width
    // and height, so they cover one another when active together. None is hidden in this function;
    // the controller gets a handle to each for that.
    const float buttonsTop = kControlsTop + theme::buttonHeight + theme::spaceM;
    c.revealButton = reviewButton(root, "BtnReveal", {theme::screenMargin, buttonsTop, width, theme::buttonHeight},
                                  "정답 보기", "n_review_show_answer", true,
                                  [self] {
                                      if (self) self->OnReveal();
                                  })
                         .handle();
    c.nextButton = reviewButton(root, "BtnNext", {theme::screenMargin, buttonsTop, width, theme::buttonHeight},
                                "계속하기", "n_proceed", true,
                                [self] {
                                    if (self) self->OnNext();
                                })
                       .handle();
    engine::Node& ratings = box(root, "Ratings", {theme::screenMargin, buttonsTop, width, theme::buttonHeight});
    // The order matters: the index plus one is the rating sent, so "BtnAgain" sends 1 and
    // "BtnEasy" sends 4, matching the digits in the captions. The last two, from index 2 on, are
    // the filled ones.
    const struct {
        const char* name;
        const char* kor;
        const char* key;
    } kinds[] = {{"BtnAgain", "1 다시", "n_review_again"},
                 {"BtnHard", "2 어려움", "n_review_hard"},
                 {"BtnGood", "3 좋음", "n_review_good"},
                 {"BtnEasy", "4 쉬움", "n_review_easy"}};
    // Four buttons and the three gaps between them fill the row; positions count from the row's
    // own left edge.
    const float each = (width - 3 * theme::spaceS) / 4;
    for (int i = 0; i < 4; ++i) {
        reviewButton(ratings, kinds[i].name, {i * (each + theme::spaceS), 0, each, theme::buttonHeight}, kinds[i].kor,
                     kinds[i].key, i >= 2, [self, i] {
                         if (self) self->OnRate(i + 1);
                     });
    }
    c.ratings = ratings.handle();
}

}  // namespace

// Only adds the component; its handles stay unset until buildReviewSession runs with it. It
// belongs on the same canvas that is given to placeReviewMistakesButton, which searches that very
// node for it.
review::ReviewSessionController& placeReviewSessionController(engine::Node& canvas) {
    return canvas.addComponent<ReviewSessionController>();
}

void buildReviewSession(engine::Node& canvas, ReviewSessionController& c) {
    auto self = c.handle<ReviewSessionController>();
    engine::Node& root = fill(canvas, nodes::ReviewSession);
    panel(root, theme::background);
    c.panel = root.handle();
    // The close button asks the controller to leave and doesn't hide the panel itself. The title
    // goes to the controller as a handle and gets no translation key here.
    c.title = reviewTopBar(root, "복습", [self] {
                  if (self) self->OnLeave();
              }).handle<ui::Text>();
    engine::Node& count =
        box(root, "Counter", {theme::screenMargin, 210, theme::canvasWidth - 2 * theme::screenMargin, 60});
    c.counter = label(count, "", theme::fontCaption, theme::inkSecondary, false, engine::text::HorizontalAlign::Center)
                    .handle<ui::Text>();
    sessionCard(root, c);
    sessionControls(root, c);

    // Added after the card and the controls, so that it lies over them. The first answer ends the
    // session and the second, filled one goes on with it.
    c.askLeave = reviewQuestion(
                     root, "AskLeave", "복습을 그만할까요? 지금까지 답한 카드는 저장돼요.", "n_review_leave_question",
                     {"그만하기", "n_review_stop"},
                     [self] {
                         if (self) self->OnStopLeave();
                     },
                     {"계속하기", "n_proceed"},
                     [self] {
                         if (self) self->OnStay();
                     })
                     .handle();
    // reviewMessage sets this pointer to the message's text, which starts empty, so it can be used
    // only after that call.
    ui::Text* doneText = nullptr;
    c.done = reviewMessage(
                 root, "Done", {"나가기", nullptr},
                 [self] {
                     if (self) self->OnClose();
                 },
                 doneText)
                 .handle();
    c.doneText = doneText->handle<ui::Text>();
    // Its caption is the session's to set: "Exit" after a session, "OK" under a notice.
    c.doneButton = c.done->find("Dialog/BtnOk/Text")->getComponent<ui::Text>()->handle<ui::Text>();
    // Done last, when the handles are all stored; opening the session has to activate the panel
    // again.
    root.setActive(false);
}

void placeReviewEntry(engine::Node& canvas, float top, ReviewSessionController& session) {
    const float width = (theme::canvasWidth - 2 * theme::screenMargin - theme::spaceM) / 2;
    auto self = session.handle<ReviewSessionController>();
    // The key is null because this caption is handed to the due label below, and a translation of
    // its own would compete with it.
    engine::Node& open = reviewButton(
        canvas, nodes::ReviewButton, {theme::screenMargin, top, width, theme::buttonHeight}, "복습", nullptr, true,
        [self] {
            if (self) self->Open();
        },
        theme::spaceS);
    auto& due = open.addComponent<review::ReviewDueLabel>();
    due.text = open.find("Text")->getComponent<ui::Text>()->handle<ui::Text>();
    auto dueLabel = due.handle<review::ReviewDueLabel>();
    // This assigns the callback instead of adding one, so a second entry placed for the same
    // session takes over the refresh from the first.
    session.onClosed = [dueLabel] {
        if (dueLabel) dueLabel->Refresh();
    };
    // The page is built after the header, to lie over it; it is found when the button is pressed.
    auto screen = canvas.handle();
    reviewButton(
        canvas, nodes::ReviewProgressButton,
        {theme::screenMargin + width + theme::spaceM, top, width, theme::buttonHeight}, "학습 현황",
        "n_review_progress", false,
        [screen] {
            if (!screen) return;
            // The page is inactive until it is opened, so a search without IncludeInactive would
            // miss it. If the canvas holds no such page, the press does nothing.
            if (auto* page =
                    screen->getComponentInChildren<review::ReviewProgressController>(engine::IncludeInactive::Yes))
                page->Open();
        },
        theme::spaceS);
}

// `parent` only holds the button, while the session is looked up on `canvas`. Both the lookup and
// the call to `mistakes` wait for the press, so the review gets the list as it is then. Without a
// session on the canvas the list isn't even asked for.
engine::Node& placeReviewMistakesButton(engine::Node& canvas, engine::Node& parent, engine::Rect rect,
                                        std::function<std::vector<std::string>()> mistakes) {
    auto screen = canvas.handle();
    return reviewButton(parent, nodes::ReviewMistakesButton, rect, "틀린 문제 복습", "n_review_mistakes", false,
                        [screen, mistakes] {
                            auto* session = screen ? screen->getComponent<ReviewSessionController>() : nullptr;
                            if (!session) return;
                            session->OpenMistakes(mistakes());
                            // Over the result dialog, which stays for when the review is done.
                            if (session->panel) session->panel->setAsLastSibling();
                        });
}
