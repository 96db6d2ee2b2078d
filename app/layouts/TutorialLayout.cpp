#include "app/layouts/TutorialLayout.h"

#include <array>
#include <string>
#include <vector>

#include "app/layouts/LayoutKit.h"
#include "app/layouts/Theme.h"
#include "app/navigation/CursorPointerController.h"
#include "app/navigation/NodeNames.h"
#include "app/state/UtilGUILang.h"
#include "app/study/TutorialController.h"
#include "app/study/TutorialFramePictures.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiNode.h"

namespace {

using engine::ui::RectTransform;

constexpr float kCardWidth = 960;
constexpr float kCardHeight = 1320;
constexpr float kFrameSize = 620;
constexpr float kDot = 28;
// Used twice: to place the panel from the card's bottom edge, and to work out where each page's
// CaptionPlace must lie to cover the same area.
constexpr float kPanelCentre = 330;  // the caption panel's centre, above the card's bottom edge
constexpr float kPanelHeight = 220;
constexpr float kFrameSeconds = 2.5f;
constexpr float kPointerSize = 110;
constexpr float kPointerFrameSeconds = 0.12f;  // the touch ripple grows over three pictures

const std::array<const char*, 3> kPointerPictures{"Images/Tutorial/pointer_0", "Images/Tutorial/pointer_1",
                                                  "Images/Tutorial/pointer_2"};

// One page of the tutorial. Its position in kPages also picks its key in kTutorialCaptionKeys, so
// a page added here needs a key at the same index there.
struct PageContent {
    const char* caption;              // shown until the interface text has the page's key
    std::vector<const char*> frames;  // the names of its pictures in Images/Tutorial/<lang>/
};

// What the learner meets first: the categories, the steps of a chapter, the header's buttons. The
// frames are the app's own screens with the element the caption explains ringed, made by the build
// (scripts/tutorial/make_frames.py, which names the same frames).
const std::array<PageContent, 3> kPages{{
    {"여섯 분야 중 하나를 골라 학습을 시작해요.\nChoose one of the six fields to start learning.",
     {"frame_1_1", "frame_1_2", "frame_1_3"}},
    {"챕터마다 예습 퀴즈부터 종합 평가까지 차례로 공부해요.\nEach chapter takes you from the Warm-up Quiz to the Final "
     "Quiz, step by step.",
     {"frame_2_1", "frame_2_2", "frame_2_3", "frame_2_4"}},
    {"화면 위쪽의 버튼으로 설정과 사용법을 열 수 있어요.\nThe buttons at the top of the screen open Settings and How "
     "to Use.",
     {"frame_3_1", "frame_3_2", "frame_3_3"}},
}};

}  // namespace

// The hint node is returned active, and its pictures are cycled by the CursorPointerController. A
// caller that wants it hidden at first has to switch it off itself, as placeTutorialLayout does.
engine::Node& placePointerHint(engine::Node& parent, engine::Vector2 at, float size) {
    engine::Node& hint = engine::ui::createUiNode(parent, "Pointer");
    kit::place(hint, at, {size, size});
    auto& image = hint.addComponent<engine::ui::Image>();
    image.setPreserveAspect(true);
    // The hint lies over the thing to be touched, so it must not take the touch itself.
    image.setRaycastTarget(false);
    auto& controller = hint.addComponent<CursorPointerController>();
    for (const char* path : kPointerPictures) {
        // A picture that fails to load is left out, so the controller may get fewer than three
        // steps, still in order.
        if (auto picture = kit::loadPicture(hint, path)) controller.pointerSprites.push_back({picture, {}});
    }
    controller.speed = kPointerFrameSeconds;
    return hint;
}

namespace {

// The card's top: the title and the close button.
void buildCardTop(engine::Node& card, engine::Handle<TutorialController> self) {
    engine::Node& title = engine::ui::createUiNode(card, nodes::Title);
    kit::place(title, {0, -110}, {kCardWidth - 2 * 160, 120}, {0.5f, 1});
    auto& titleText = kit::centredLabel(title, "사용법", theme::fontHeading, theme::ink);
    titleText.setBold(true);
    kit::translate(title, titleText, "n_tutorial");

    engine::Node& close = engine::ui::createUiNode(card, nodes::CloseButton);
    kit::place(close, {-100, -100}, {theme::minTouchTarget, theme::minTouchTarget}, {1, 1});
    kit::iconButton(close, "Images/Icons/close", theme::iconSize, theme::primarySoft, theme::radiusPill)
        .onClick()
        .addListener([self] {
            if (self) self->Close();
        });
}

// One caption of a page, kept inside its panel by shrinking (Indonesian and Vietnamese captions
// run longest).
engine::ui::Text& caption(engine::Node& node, const char* text, engine::Color ink, std::size_t page) {
    engine::ui::RectTransform::of(node)->setOffsetMin({theme::spaceM, theme::spaceS});
    engine::ui::RectTransform::of(node)->setOffsetMax({-theme::spaceM, -theme::spaceS});
    auto& label = kit::centredLabel(node, text, theme::fontCaption, ink);
    label.setLineSpacing(theme::lineHeightFactor);
    label.setBestFit(true, 26, theme::fontCaption);
    kit::translate(node, label, kTutorialCaptionKeys[page]);
    return label;
}

// The frames of page `p`, each with its pointer hint, and the place its caption keeps.
void buildPageFrames(engine::Node& pagesNode, std::size_t p, TutorialFramePictures& framePictures,
                     TutorialController& controller) {
    const PageContent& content = kPages[p];
    engine::Node& page = engine::ui::createUiNode(pagesNode, "Page" + std::to_string(p + 1));
    RectTransform::of(page)->stretchToParent();
    TutorialController::Pages entry;
    entry.page = page.handle();
    for (std::size_t f = 0; f < content.frames.size(); ++f) {
        engine::Node& frame = engine::ui::createUiNode(page, "Frame" + std::to_string(f + 1));
        RectTransform::of(frame)->stretchToParent();
        // The pictures and the hint's place come with the learner's language at each showing.
        auto& picture = kit::picture(frame, "");
        engine::Node& pointer = placePointerHint(frame, {0, 0}, kPointerSize);
        pointer.setActive(false);
        framePictures.frames.push_back({content.frames[f], picture.handle<engine::ui::Image>(), pointer.handle()});
        entry.content.push_back(frame.handle());
        controller.contents.push_back(frame.handle());
    }
    controller.pages.push_back(std::move(entry));

    // The caption's place stays filled when the caption panel goes after the first frame: the
    // same caption, quieter, where the panel was, so nothing on the card moves or leaves a hole.
    engine::Node& place = engine::ui::createUiNode(page, "CaptionPlace");
    kit::place(place, {0, kFrameSize / 2 + 200 - (kCardHeight - kPanelCentre)},
               {kCardWidth - 2 * theme::spaceL, kPanelHeight});
    kit::panel(place, theme::background, theme::radiusM).setRaycastTarget(false);
    caption(kit::fill(place, nodes::Text), content.caption, theme::inkSecondary, p);
}

// Page `p`'s caption in the panel and its dot among the page indicators (child "On" when shown).
void buildPageCaptionAndDot(engine::Node& panel, engine::Node& dots, std::size_t p, TutorialController& controller) {
    engine::Node& step = kit::fill(panel, "StepText" + std::to_string(p + 1));
    caption(step, kPages[p].caption, theme::ink, p);
    controller.stepText.push_back(step.handle());

    engine::Node& dot = engine::ui::createUiNode(dots, "PageNode" + std::to_string(p + 1));
    kit::place(dot, {kDot + static_cast<float>(p) * 2 * kDot, 0}, {kDot, kDot}, {0, 0.5f});
    kit::panel(dot, theme::line, theme::radiusPill).setRaycastTarget(false);
    engine::Node& on = kit::fill(dot, nodes::On);
    kit::panel(on, theme::primary, theme::radiusPill).setRaycastTarget(false);
    on.setActive(false);
    controller.pageNode.push_back(dot.handle());
}

// Previous and next along the bottom of the card, and on the last page the way to begin, where
// the next button was.
void buildStepButtons(engine::Node& card, TutorialController& controller) {
    auto self = controller.handle<TutorialController>();
    engine::Node& prev = engine::ui::createUiNode(card, "BtnPrev");
    kit::place(prev, {120, 130}, {theme::minTouchTarget, theme::minTouchTarget}, {0, 0});
    kit::iconButton(prev, "Images/Icons/chevron_left", theme::iconSize, theme::primarySoft, theme::radiusPill)
        .onClick()
        .addListener([self] {
            if (self) self->OnPrevtBtnClick();
        });
    controller.prevBtn = prev.handle();

    engine::Node& next = engine::ui::createUiNode(card, "BtnNext");
    kit::place(next, {-120, 130}, {theme::minTouchTarget, theme::minTouchTarget}, {1, 0});
    kit::iconButton(next, "Images/Icons/chevron_right", theme::iconSize, theme::primarySoft, theme::radiusPill)
        .onClick()
        .addListener([self] {
            if (self) self->OnNextBtnClick();
        });
    controller.nextBtn = next.handle();

    constexpr float startWidth = 300;
    engine::Node& start = engine::ui::createUiNode(card, "BtnStart");
    kit::place(start, {-(120 - theme::minTouchTarget / 2) - startWidth / 2, 130}, {startWidth, theme::minTouchTarget},
               {1, 0});
    auto& startButton = kit::faceButton(start, theme::primaryStrong, theme::radiusPill);
    engine::Node& startText = kit::fill(start, nodes::Text);
    auto& startLabel = kit::centredLabel(startText, "시작하기", theme::fontButton, theme::onPrimary, true);
    startLabel.setBestFit(true, 28, theme::fontButton);
    kit::translate(startText, startLabel, "n_start");
    startButton.onClick().addListener([self] {
        if (self) self->Close();
    });
    start.setActive(false);
    controller.startBtn = start.handle();
}

}  // namespace

TutorialOverlay placeTutorialLayout(engine::Node& parent) {
    engine::Node& tutorial = engine::ui::createUiNode(parent, "Tutorial");
    tutorial.setTag(nodes::TutorialTag);
    RectTransform::of(tutorial)->stretchToParent();
    auto& controller = tutorial.addComponent<TutorialController>();
    controller.canvas = parent.handle();
    controller.explanSpeed = kFrameSeconds;

    // The backdrop takes every touch that misses the card.
    engine::Node& backdrop = kit::fill(tutorial, "TutorialBg");
    backdrop.addComponent<engine::ui::Image>().setColor(theme::scrim);

    engine::Node& card = engine::ui::createUiNode(tutorial, "Card");
    kit::place(card, {0, 0}, {kCardWidth, kCardHeight}, {0.5f, 0.5f});
    kit::panel(card, theme::surface, theme::radiusL);
    buildCardTop(card, controller.handle<TutorialController>());

    engine::Node& pagesNode = engine::ui::createUiNode(card, "Pages");
    kit::place(pagesNode, {0, -200 - kFrameSize / 2}, {kFrameSize, kFrameSize}, {0.5f, 1});
    auto& framePictures = pagesNode.addComponent<TutorialFramePictures>();
    framePictures.frameSize = kFrameSize;

    engine::Node& panel = engine::ui::createUiNode(card, "Panel");
    kit::place(panel, {0, kPanelCentre}, {kCardWidth - 2 * theme::spaceL, kPanelHeight}, {0.5f, 0});
    kit::panel(panel, theme::background, theme::radiusM).setRaycastTarget(false);
    controller.Panel = panel.handle();

    engine::Node& dots = engine::ui::createUiNode(card, "Indicators");
    kit::place(dots, {0, 130}, {kPages.size() * kDot * 2, kDot}, {0.5f, 0});

    for (std::size_t p = 0; p < kPages.size(); ++p) {
        buildPageFrames(pagesNode, p, framePictures, controller);
        buildPageCaptionAndDot(panel, dots, p, controller);
    }
    buildStepButtons(card, controller);

    tutorial.setActive(false);
    return {tutorial, backdrop};
}
