// The back key, case by case and in order: crop view, a dialog with a close button, the tutorial,
// the history, and the exit question.
#include <gtest/gtest.h>

#include "app/layouts/PlainModalLayout.h"
#include "app/navigation/ModalController.h"
#include "app/navigation/UtilCropView.h"
#include "app/navigation/UtilHistoryHandler.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDriver.h"
#include "tests/app/navigation/NavigationTestFixture.h"

namespace {

constexpr int kCategory = 1, kStudyList = 2, kWord = 3;

class FakeCropper : public engine::ComponentOf<FakeCropper>, public UtilCropView {
public:
    bool open = true;
    int cancels = 0;
    bool IsCropViewOpen() const override { return open; }
    void CancelCrop() override {
        open = false;
        ++cancels;
    }
};

class HistoryBackKeyTest : public NavigationTest {
protected:
    // Category screen -> study list -> vocabulary: one history entry to go back along.
    void standOnTheWordScreen() {
        open(kStudyList);
        move(kWord);
        ASSERT_EQ(Scene::HISTORY.size(), 1u);
    }

    engine::Handle<ModalController> dialog(bool isBtnClose) {
        const engine::Node& content = *engine().resources().findTemplate(kPlainModalTemplate);
        auto made = ModalController::CreateModal(canvas(), content, "Dialog", false, false, isBtnClose);
        made->OnShow();
        return made;
    }

    engine::Node& tutorial() {
        engine::Node& node = engine::ui::createUiNode(canvas(), "Tutorial");
        node.setTag("Tutorial");
        return node;
    }

    ModalController& exitQuestion() { return *canvas().getComponent<UtilHistoryHandler>()->_signinModal; }
};

TEST_F(HistoryBackKeyTest, ADialogWithACloseButtonIsAllThatCloses) {
    standOnTheWordScreen();
    engine::Node& overlay = tutorial();
    auto shown = dialog(true);
    pressBack();
    EXPECT_FALSE(shown->modal->activeSelf());
    EXPECT_TRUE(GlobalState::gModalStack.empty());
    EXPECT_TRUE(overlay.activeSelf());
    EXPECT_EQ(activeScene(), kWord);
    EXPECT_EQ(Scene::HISTORY.size(), 1u);
}

// With two closable dialogs open, the one on top (the last under the canvas) closes first.
TEST_F(HistoryBackKeyTest, TheLastClosableDialogClosesFirst) {
    standOnTheWordScreen();
    auto first = dialog(true);
    auto second = dialog(true);
    // Showing the second hid the first; a screen may show its own window again beside it.
    first->modal->setActive(true);
    ASSERT_TRUE(first->modal->activeSelf());
    ASSERT_TRUE(second->modal->activeSelf());
    pressBack();
    EXPECT_TRUE(first->modal->activeSelf());
    EXPECT_FALSE(second->modal->activeSelf());
    pressBack();
    EXPECT_FALSE(first->modal->activeSelf());
    EXPECT_EQ(activeScene(), kWord);
}

TEST_F(HistoryBackKeyTest, ADialogWithoutCloseButtonIsPassedOver) {
    // Below the dialog lies, in turn, the tutorial, the history and the exit question.
    standOnTheWordScreen();
    engine::Node& overlay = tutorial();
    auto answerMe = dialog(false);
    pressBack();
    EXPECT_TRUE(answerMe->modal->activeSelf());
    EXPECT_FALSE(overlay.activeSelf());
    EXPECT_EQ(activeScene(), kWord);

    auto again = dialog(false);
    pressBack();
    EXPECT_EQ(activeScene(), kStudyList);

    // With no history left the exit question opens over the dialog, which stays on the stack.
    auto last = dialog(false);
    pressBack();
    EXPECT_TRUE(exitQuestion().modal->activeSelf());
    ASSERT_EQ(GlobalState::gModalStack.size(), 2u);
    EXPECT_EQ(GlobalState::gModalStack[0], last->modal);
}

TEST_F(HistoryBackKeyTest, TheTutorialIsHiddenBeforeTheHistoryIsUsed) {
    standOnTheWordScreen();
    engine::Node& overlay = tutorial();
    pressBack();
    EXPECT_FALSE(overlay.activeSelf());
    EXPECT_EQ(activeScene(), kWord);
    pressBack();
    EXPECT_EQ(activeScene(), kStudyList);
}

TEST_F(HistoryBackKeyTest, AnOpenCropViewIsCancelledFirst) {
    standOnTheWordScreen();
    auto shown = dialog(true);
    auto& cropper = canvas().addComponent<FakeCropper>();
    pressBack();
    EXPECT_EQ(cropper.cancels, 1);
    EXPECT_TRUE(shown->modal->activeSelf());
    pressBack();
    EXPECT_EQ(cropper.cancels, 1);
    EXPECT_FALSE(shown->modal->activeSelf());
}

TEST_F(HistoryBackKeyTest, WithNoHistoryTheExitQuestionAsksAndLeavesTheApp) {
    GlobalState::gAuth->langCode = LANGCODE::ENG;
    open(kCategory);
    ModalController& question = exitQuestion();
    EXPECT_FALSE(question.modal->activeSelf()) << "built hidden";
    EXPECT_FALSE(question.modal->find("Wrap/BtnConfirm")->activeSelf());

    pressBack();
    ASSERT_TRUE(question.modal->activeSelf());
    EXPECT_EQ(question.modal->find<engine::ui::Text>("Wrap/Content/Header/Title/Text")->visibleText(), "Are you sure?");
    EXPECT_EQ(GlobalState::gModalStack.size(), 1u);
    EXPECT_EQ(activeScene(), kCategory);

    // The question has a close button, so the back key takes it away again.
    pressBack();
    EXPECT_FALSE(question.modal->activeSelf());
    EXPECT_FALSE(engine().quitRequested());

    pressBack();
    engine::Node* cancel = engine::ui::findNodeByText(*question.modal, "Cancel");
    ASSERT_NE(cancel, nullptr) << "the learner's language is English";
    ASSERT_TRUE(engine::ui::tap(engine(), *cancel));
    EXPECT_FALSE(question.modal->activeSelf());
    EXPECT_TRUE(GlobalState::gModalStack.empty());
    EXPECT_FALSE(engine().quitRequested());

    pressBack();
    engine::Node* leave = engine::ui::findNodeByText(*question.modal, "Exit");
    ASSERT_NE(leave, nullptr);
    ASSERT_TRUE(engine::ui::tap(engine(), *leave));
    EXPECT_TRUE(engine().quitRequested());
}

}  // namespace
