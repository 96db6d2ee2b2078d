// Dialogs: the window built from the one template, its box sized to the content, the flags of
// the creating forms, the dialog stack, the header's touch switch and the confirm actions.
#include <gtest/gtest.h>

#include <vector>

#include "app/layouts/ModalWindowLayout.h"
#include "app/layouts/PlainModalLayout.h"
#include "app/navigation/ModalController.h"
#include "app/navigation/NodeNames.h"
#include "app/navigation/PlainModalController.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDriver.h"
#include "tests/app/navigation/NavigationTestFixture.h"

namespace {

namespace ui = engine::ui;
constexpr int kCategory = 1, kStudyList = 2;

// Each test starts on the study list with an empty dialog stack. Dialogs are built under that
// screen's canvas unless a test passes a parent of its own.
class ModalStackTest : public NavigationTest {
protected:
    void SetUp() override {
        NavigationTest::SetUp();
        open(kStudyList);
    }

    // A screen object of the given height to put into dialogs.
    engine::Node& contentOfHeight(float height) {
        // The height becomes part of the name, for example "Content200.000000", as std::to_string
        // prints six decimals.
        engine::Node& node = ui::createUiNode(canvas(), "Content" + std::to_string(height));
        ui::RectTransform::required(node).setSizeDelta({400, height});
        // Hidden, so that anything visible is the dialog's own copy and not this source object.
        node.setActive(false);
        return node;
    }

    // Only the height matters here, as it is what limits the box of a dialog created under this
    // node.
    engine::Node& parentOfHeight(float height) {
        engine::Node& node = ui::createUiNode(canvas(), "Parent");
        ui::RectTransform::required(node).setSizeDelta({1080, height});
        return node;
    }

    // Dereferences the lookup directly, so the plain content template must already be registered
    // with the engine.
    const engine::Node& plain() { return *engine().resources().findTemplate(kPlainModalTemplate); }

    // Height of the box itself, not of the full window around it.
    static float wrapHeight(const ModalController& dialog) {
        return ui::RectTransform::of(*dialog.wrap)->sizeDelta().y;
    }
};

// The expected height is header + 50 for the confirm buttons, if there are any, + content. With a
// 200 high content and a tall parent that gives 330, or 280 without buttons. A parent of 400 cuts
// the content to 100, so the box is 230.
TEST_F(ModalStackTest, TheBoxIsSizedToTheContentAndLeavesRoomInTheParent) {
    struct Case {
        float parent;
        bool confirms;
        float expected;
    };
    // A header 80 high, as in a compact window.
    const std::vector<Case> cases = {
        {1000, true, 80 + 50 + 200},
        {400, true, 80 + 50 + 100},
        {1000, false, 80 + 200},
        // A parent not sized yet (a screen still being built) does not cap the content.
        {0, true, 80 + 50 + 200},
    };
    for (const auto& c : cases) {
        // This form takes only a parent and returns the window node. The content follows through
        // SetContents, which leaves time to change the flag and the header first.
        engine::Node* window = ModalController::CreateModal(parentOfHeight(c.parent));
        ASSERT_NE(window, nullptr);
        ModalController& dialog = *ModalController::Of(*window);
        // The flag and the header height must be set before SetContents, because that call works
        // out the box from them.
        dialog.isBtnConfirms = c.confirms;
        ui::RectTransform::of(*dialog.header)->setSizeDelta({0, 80});
        dialog.SetContents(contentOfHeight(200));
        EXPECT_FLOAT_EQ(wrapHeight(dialog), c.expected) << "parent " << c.parent << ", confirms " << c.confirms;
    }
}

TEST_F(ModalStackTest, TheWindowTemplateHasEveryNamedChild) {
    engine::Node* window = ModalController::CreateModal(canvas(), plain(), "Title");
    ASSERT_NE(window, nullptr);
    // The window is a copy of a template, which the "(Clone)" ending shows.
    EXPECT_EQ(window->name(), "Window(Clone)");
    EXPECT_EQ(window->parent(), &canvas());
    for (const char* path : {"Wrap", "Wrap/Content", "Wrap/Content/Header", "Wrap/Content/Header/Title/Text",
                             "Wrap/Content/Header/BtnClose", "Wrap/Content/ContentInner/item", "Wrap/BtnConfirm",
                             "Wrap/BtnSetConfirm", "ModalController"})
        EXPECT_NE(window->find(path), nullptr) << path;
    // The controller sits on a child node and not on the window itself, which is why the tests go
    // through ModalController::Of.
    EXPECT_NE(window->find<ModalController>("ModalController"), nullptr);
    EXPECT_EQ(window->find<ui::Text>("Wrap/Content/Header/Title/Text")->visibleText(), "Title");
    // The default box: the real header, the confirm room and the plain content.
    EXPECT_FLOAT_EQ(wrapHeight(*ModalController::Of(*window)), kModalHeaderHeight + 50 + kPlainModalHeight);
}

// The slot must hold one child at every moment. It is counted right after SetContents, when
// removal of the old content could still be pending, and again after a frame has run.
TEST_F(ModalStackTest, NewContentReplacesTheOldOne) {
    engine::Node* window = ModalController::CreateModal(canvas(), contentOfHeight(200));
    ModalController& dialog = *ModalController::Of(*window);
    engine::Node& slot = *window->find("Wrap/Content/ContentInner/item");
    ASSERT_EQ(slot.childCount(), 1u);
    EXPECT_TRUE(slot.child(0).activeSelf()) << "the copy of a hidden screen object is shown";
    dialog.SetContents(plain());
    ASSERT_EQ(slot.childCount(), 1u);
    // A count of one could also mean that the old content stayed, so the child's type is checked
    // too.
    EXPECT_NE(slot.child(0).getComponent<PlainModalController>(), nullptr);
    engine().runFrames(1);
    EXPECT_EQ(slot.childCount(), 1u);
}

TEST_F(ModalStackTest, AHiddenDialogWithoutButtonsCannotBeClosedByTheBackKey) {
    // The three false flags leave the dialog hidden, without confirm buttons and without a close
    // button.
    auto dialog = ModalController::CreateModal(canvas(), plain(), "Fail", false, false, false);
    ASSERT_TRUE(dialog);
    EXPECT_FALSE(dialog->modal->activeSelf());
    EXPECT_FALSE(dialog->modal->find("Wrap/BtnConfirm")->activeSelf());
    EXPECT_FALSE(dialog->modal->find("Wrap/BtnSetConfirm")->activeSelf());
    EXPECT_FALSE(dialog->modal->find(nodes::WrapCloseButtonPath)->activeSelf());
    EXPECT_FALSE(dialog->isBtnConfirms);
    EXPECT_TRUE(GlobalState::gModalStack.empty()) << "created hidden, not stacked";

    // Showing the dialog is what puts it on the stack. The back key then has an open dialog to
    // consider, and must pass it over because it has no close button.
    dialog->OnShow();
    pressBack();
    // With no history the key went on to the exit question, which now covers the dialog; the
    // dialog itself was not taken off the stack.
    ASSERT_EQ(GlobalState::gModalStack.size(), 2u);
    EXPECT_EQ(GlobalState::gModalStack[0], dialog->modal);
    EXPECT_NE(GlobalState::gModalStack[1], dialog->modal);
}

// The stack lists the oldest dialog first. Showing B hides A but keeps it at index 0, and closing
// B pops it and shows A again.
TEST_F(ModalStackTest, OnlyTheTopDialogIsShownAndClosingItRevealsTheOneBelow) {
    auto a = ModalController::CreateModal(canvas(), plain(), "A", false, false);
    auto b = ModalController::CreateModal(canvas(), plain(), "B", false, false);
    a->OnShow();
    b->OnShow();
    EXPECT_FALSE(a->modal->activeSelf());
    EXPECT_TRUE(b->modal->activeSelf());
    ASSERT_EQ(GlobalState::gModalStack.size(), 2u);
    EXPECT_EQ(GlobalState::gModalStack[0], a->modal);
    EXPECT_EQ(GlobalState::gModalStack[1], b->modal);

    // OnHide with the window as argument hides the dialog and also pops the stack. OnHide without
    // an argument, used further down, only hides.
    b->OnHide(*b->modal);
    EXPECT_FALSE(b->modal->activeSelf());
    EXPECT_TRUE(a->modal->activeSelf());
    ASSERT_EQ(GlobalState::gModalStack.size(), 1u);

    // A plain hide leaves the stack as it is; popping an empty stack does nothing.
    a->OnHide();
    EXPECT_EQ(GlobalState::gModalStack.size(), 1u);
    // The first call removes the one entry left, and the second meets an empty stack.
    a->PopModalFromStack();
    a->PopModalFromStack();
    EXPECT_TRUE(GlobalState::gModalStack.empty());
}

// The same point is tapped before and after the backdrop flag is set, so the flag alone accounts
// for the different result.
TEST_F(ModalStackTest, TheCloseButtonAndTheBackdropCloseAsTheirFlagsSay) {
    auto dialog = ModalController::CreateModal(canvas(), plain(), "Tap", false, false);
    dialog->OnShow();
    // This point lies on the backdrop, outside the box.
    ui::tapAt(engine(), {540, 40});
    EXPECT_TRUE(dialog->modal->activeSelf()) << "the backdrop does not close by default";
    dialog->isBackgoundBtnOnHide(true);
    ui::tapAt(engine(), {540, 40});
    EXPECT_FALSE(dialog->modal->activeSelf());

    // Shown again after a plain hide, the dialog is on the stack once and stays visible.
    dialog->OnShow();
    EXPECT_TRUE(dialog->modal->activeSelf());
    // The backdrop tap hid the dialog but left its entry on the stack, so this OnShow finds the
    // dialog already there. A second entry would make the close button below pop one and reveal
    // the same dialog again.
    ASSERT_EQ(GlobalState::gModalStack.size(), 1u);
    ASSERT_TRUE(ui::tap(engine(), *dialog->modal->find(nodes::WrapCloseButtonPath)));
    EXPECT_FALSE(dialog->modal->activeSelf());
    EXPECT_TRUE(GlobalState::gModalStack.empty()) << "closing does not bring the same dialog back";
}

TEST_F(ModalStackTest, ClosingTheLastDialogGivesTheHeaderItsTouchesBackOnEveryScreen) {
    for (int scene : {kCategory, kStudyList}) {
        // Registered before open(scene), so that the header is there once the scene is built.
        extras[scene] = [](engine::Node& canvas) {
            engine::Node& header = engine::ui::createUiNode(canvas, "Header");
            header.setTag("Header");
            // Touches start switched off. Finding them on at the end therefore shows that they
            // were switched back on while the dialog was used.
            header.addComponent<ui::Canvas>().setTouchEnabled(false);
        };
        open(scene);
        auto dialog = ModalController::CreateModal(canvas(), plain(), "Settings", false, false);
        dialog->OnShow();
        dialog->OnHide(*dialog->modal);
        // The header is found by its tag, so the tag set above is needed as well as the name.
        auto* headerCanvas = engine().scenes().findWithTag("Header")->getComponent<ui::Canvas>();
        EXPECT_TRUE(headerCanvas->touchEnabled()) << "scene " << scene;
    }
}

// SetConfirm adds to the actions already there and does not replace them: after two calls, one tap
// runs both and each counter stands at 1. It also swaps the default confirm button for the
// alternative one.
TEST_F(ModalStackTest, EverySetConfirmAddsAnActionToTheAlternativeConfirmButton) {
    auto dialog = ModalController::CreateModal(canvas(), plain(), "Passed", false, true);
    dialog->OnShow();
    int first = 0, second = 0;
    dialog->SetConfirm([&] { ++first; });
    dialog->SetConfirm([&] { ++second; });
    EXPECT_FALSE(dialog->modal->find("Wrap/BtnConfirm")->activeSelf());
    engine::Node& alternative = *dialog->modal->find("Wrap/BtnSetConfirm");
    // Looks at the ancestors too, since a button that is active under a hidden window could not be
    // tapped.
    ASSERT_TRUE(alternative.activeInHierarchy());
    ASSERT_TRUE(ui::tap(engine(), alternative));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

// No SetConfirm is called here, so the default button stays in place and its tap both hides the
// dialog and takes it off the stack.
TEST_F(ModalStackTest, TheConfirmButtonClosesTheDialog) {
    auto dialog = ModalController::CreateModal(canvas(), plain(), "Passed", false, true);
    dialog->OnShow();
    ASSERT_TRUE(ui::tap(engine(), *dialog->modal->find("Wrap/BtnConfirm")));
    EXPECT_FALSE(dialog->modal->activeSelf());
    EXPECT_TRUE(GlobalState::gModalStack.empty());
}

}  // namespace

namespace {

// A title the system keeps in English: the Korean learner reads it in Korean, an English one as it
// is, others with their language under it; before any learner exists (first start), English with
// the Korean text under it.
TEST_F(ModalStackTest, AFixedTitleIsKoreanForAKoreanLearnerAndCarriesTheLearnersLanguageForOthers) {
    struct Case {
        // False stands for the first start, when gAuth is null. The lang of such a case is then
        // not used.
        bool learner;
        LANGCODE lang;
        const char* title;
        const char* subtitle;  // empty: none shown
    };
    const std::vector<Case> cases = {
        {true, LANGCODE::KOR, "학습 알림", ""},
        {true, LANGCODE::ENG, "Study Alarm Setting", ""},
        {true, LANGCODE::VNM, "Study Alarm Setting", "Nhắc nhở học tập"},
        {false, LANGCODE::KOR, "Study Alarm Setting", "학습 알림"},
        {true, LANGCODE::KOR, "학습 알림", ""},  // back again after the others
    };
    // Keeps the learner's record alive while gAuth is null, and lets later cases put the same
    // object back.
    const auto auth = GlobalState::gAuth;
    for (const Case& c : cases) {
        GlobalState::gAuth = c.learner ? auth : nullptr;
        // The language must be set before the dialog is created, as the title is checked without
        // being set again.
        if (c.learner) auth->langCode = c.lang;
        engine::Handle<ModalController> dialog =
            ModalController::CreateModal(canvas(), contentOfHeight(200), "Study Alarm Setting", true);
        ASSERT_TRUE(dialog);
        engine().runFrames(1);
        engine::Node& header = *dialog->header;
        EXPECT_EQ(header.find<ui::Text>("Title/Text")->text(), c.title) << c.title;
        engine::Node& subtitle = *header.find("Subtitle");
        // A hidden subtitle counts as empty, whatever text its node still holds.
        EXPECT_EQ(subtitle.activeSelf() ? subtitle.getComponent<ui::Text>()->text() : "", c.subtitle) << c.title;
        // Closes the dialog before the next case, so that dialogs do not pile up on the stack.
        dialog->OnHide(*dialog->modal);
    }
    GlobalState::gAuth = auth;
}

}  // namespace
