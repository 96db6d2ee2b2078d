#include "app/layouts/CompleteStudyPanelLayout.h"

#include <array>
#include <string>

#include "app/layouts/LayoutKit.h"
#include "app/layouts/StudyKit.h"
#include "app/layouts/Theme.h"
#include "app/navigation/NodeNames.h"
#include "app/state/GlobalState.h"
#include "app/study/CharacterAct.h"
#include "app/study/CompleteStudyController.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/media/MediaLibrary.h"
#include "engine/tween/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiNode.h"

namespace ui = engine::ui;
using namespace kit;
using namespace studykit;

namespace {

constexpr float kWidth = 1080;
constexpr float kCardHeight = 580;

// The character picture of the learner's current category when it starts.
class CategoryCharacter : public engine::ComponentOf<CategoryCharacter> {
protected:
    void start() override {
        static constexpr std::array<const char*, 6> names{"travel",     "entertainment", "cosmetics",
                                                          "electronic", "trade",         "hospital"};
        int category =
            GlobalState::gProgress
                ? GlobalState::gProgress->HistoryCategory.value_or(GlobalState::gProgress->Category.value_or(1))
                : 1;
        if (category < 1 || category > 6) category = 1;
        if (auto* image = node().getComponent<ui::Image>())
            image->setPicture(engine::MediaLibrary::of(node().engine())
                                  .loadPicture(std::string("Images/Scenarios/Player/player_") + names[category - 1]));
    }
};

}  // namespace

void placeActingCharacter(engine::Node& node) {
    picture(node, "");
    node.addComponent<CategoryCharacter>();
    auto& animator = node.addComponent<engine::Animator>();
    animator.setDecorative(true);
    // Idle: a slow breath; at the end of each breath the character may decide to hop.
    animator.addState(
        {"Idle",
         {{0.0, nullptr, {0, 0}, {1, 1}}, {1.1, nullptr, {0, 4}, {1.0f, 1.035f}}, {2.2, nullptr, {0, 0}, {1, 1}}},
         true,
         {{2.2, CharacterAct::kActEvent}}});
    // Act: a little hop with a squash on landing, once, then back to idle.
    animator.addState({"Act",
                       {{0.0, nullptr, {0, 0}, {1, 1}},
                        {0.12, nullptr, {0, -6}, {1.06f, 0.94f}},
                        {0.35, nullptr, {0, 70}, {0.97f, 1.04f}},
                        {0.6, nullptr, {0, 0}, {1.05f, 0.95f}},
                        {0.75, nullptr, {0, 0}, {1, 1}}},
                       false,
                       {{0.75, CharacterAct::kResetEvent}}});
    animator.addTransition({"Idle", "Act", CharacterAct::kParameter, true, false});
    animator.addTransition({"Act", "Idle", CharacterAct::kParameter, false, true});
    auto& act = node.addComponent<CharacterAct>();
    act._anim = animator.handle<engine::Animator>();
}

namespace {

// Beside the character: the title (or the one of a step with nothing to study), and the step that
// comes next.
void buildCardTexts(engine::Node& card, CompleteStudyController& controller) {
    constexpr float textX = theme::spaceL + 260 + theme::spaceM;
    constexpr float textW = kWidth - textX - theme::spaceL - theme::minTouchTarget;
    engine::Node& title = box(card, nodes::Title, {textX, theme::spaceL + 20, textW, 100});
    textKey(title, "n_step_complete", "학습 완료!", theme::fontHeading, theme::ink, true,
            engine::text::HorizontalAlign::Left)
        .setBestFit(true, 36, theme::fontHeading);
    controller.studiedLook.push_back(title.handle());
    engine::Node& nothing = box(card, "TitleNothingStudied", {textX, theme::spaceL + 20, textW, 100});
    textKey(nothing, "n_step_empty", "아직 학습할 내용이 없어요", theme::fontHeading, theme::ink, true,
            engine::text::HorizontalAlign::Left)
        .setBestFit(true, 30, theme::fontHeading);
    nothing.setActive(false);
    controller.nothingStudiedLook.push_back(nothing.handle());
    engine::Node& upNext = box(card, "UpNext", {textX, theme::spaceL + 130, textW, 60});
    textKey(upNext, "n_up_next", "다음 학습", theme::fontCaption, theme::inkSecondary, false,
            engine::text::HorizontalAlign::Left);
    engine::Node& next = box(card, "NextStep", {textX, theme::spaceL + 190, textW, 80});
    auto& nextText = label(next, "", theme::fontBody, theme::primaryStrong, true);
    nextText.setBestFit(true, 30, theme::fontBody);
    controller.nextStepText = nextText.handle<ui::Text>();
}

// Hide in the corner, and along the bottom the way back to the study list and on to the next step.
void buildCardButtons(engine::Node& card, CompleteStudyController& controller) {
    engine::Handle<CompleteStudyController> panel = controller.handle<CompleteStudyController>();
    auto& hide = roundButton(
        card, "BtnHide",
        {kWidth - theme::spaceS - theme::minTouchTarget, theme::spaceS, theme::minTouchTarget, theme::minTouchTarget},
        "Images/Icons/close", theme::background, theme::iconSize * 0.8f);
    controller.hideBtn = hide.node().handle();
    hide.onClick().addListener([panel] {
        if (panel) panel->Toggle();
    });

    constexpr float buttonW = (kWidth - 2 * theme::spaceL - theme::spaceM) / 2;
    constexpr float buttonY = theme::spaceL + 260 + theme::spaceXl;
    auto& exit = pillButton(card, "BtnExit", {theme::spaceL, buttonY, buttonW, theme::buttonHeight}, "n_studylist",
                            "학습 목록", PillStyle::Outlined);
    exit.onClick().addListener([panel] {
        if (panel) panel->ExitStudy();
    });
    auto& go = pillButton(card, "BtnContinue",
                          {theme::spaceL + buttonW + theme::spaceM, buttonY, buttonW, theme::buttonHeight},
                          "n_continue", "다음 학습");
    go.onClick().addListener([panel] {
        if (panel) panel->ContinueStudy();
    });
}

// Collapsed: a pill in the middle of the header's button row, between back and home on the left
// and the picture and help on the right, that opens the card again; there it covers no heading
// and no control of a study screen.
void buildShowPill(engine::Node& root, CompleteStudyController& controller) {
    engine::Handle<CompleteStudyController> panel = controller.handle<CompleteStudyController>();
    constexpr float showW = 360, showH = 104;
    engine::Node& showHolder =
        box(root, "ShowHolder", {(kWidth - showW) / 2, (theme::headerButtonRow - showH) / 2, showW, showH});
    auto& show = pillButton(showHolder, "BtnShow", {0, 0, showW, showH}, "n_step_complete", "학습 완료!");
    show.onClick().addListener([panel] {
        if (panel) panel->Toggle();
    });
    controller.showBtn = show.node().handle();
    if (engine::Node* done = show.node().find(nodes::Text)) controller.studiedLook.push_back(done->handle());
    // A step with nothing to study offers the next one instead.
    engine::Node& nextLabel = fill(show.node(), "TextNothingStudied");
    textKey(nextLabel, "n_continue", "다음 학습", theme::fontButton, theme::onPrimary, true)
        .setBestFit(true, 28, theme::fontButton);
    nextLabel.setActive(false);
    controller.nothingStudiedLook.push_back(nextLabel.handle());
    show.node().setActive(false);
}

}  // namespace

void buildCompleteStudyPanel(engine::Node& root) {
    if (!ui::RectTransform::of(root)) root.addComponent<ui::RectTransform>();
    auto& controller = root.addComponent<CompleteStudyController>();

    // The veil keeps touches off the finished screen while the card is open.
    engine::Node& veil = fill(root, nodes::Background);
    kit::panel(veil, theme::scrim);
    controller.backgroundImg = veil.handle();

    engine::Node& card = bottomBox(root, "Content", kCardHeight);
    kit::panel(card, theme::surface, theme::radiusL);
    controller.content = card.handle();

    engine::Node& character = box(card, "Character", {theme::spaceL, theme::spaceL, 260, 260});
    placeActingCharacter(character);
    buildCardTexts(card, controller);
    buildCardButtons(card, controller);
    buildShowPill(root, controller);
}
