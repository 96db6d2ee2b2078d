/*
 * Builds the dialog's node tree with hidden stickers and placeholder texts, then hands the
 * controllers handles to the nodes they work on. Each region has a helper that places its nodes at
 * offsets from the constants below and returns what buildAchievementContent wires up at the end.
 * The page and the pagination dot are built once, as patterns for the swiper. Sticker slots and
 * chapter cells are not handed over singly, only inside their containers, so their node names are
 * what tells them apart.
 */
#include "app/layouts/AchievementLayout.h"

#include <string>

#include "app/account/ModalUserAchieveController.h"
#include "app/account/TotalStickerController.h"
#include "app/layouts/LayoutKit.h"
#include "app/layouts/MyPageLayout.h"
#include "app/layouts/Theme.h"
#include "app/navigation/NodeNames.h"
#include "app/navigation/UtilScrollSwiper.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiNode.h"

namespace {

constexpr float kInset = 40;
constexpr float kDisc = 180;
// 940 less an inset of 40 on both sides: 860.
constexpr float kViewWidth = kAchievementWidth - 2 * kInset;
constexpr float kViewTop = 230;
// Holds the 80 title and four rows of cells: 80 + 4 * 150 + 3 * 12 = 716. Change it together with
// the cell height, the spacing or the number of chapters.
constexpr float kViewHeight = 716;
constexpr float kPageTitle = 80;
// Three columns with two gaps of 12 fill the view: (860 - 24) / 3 is about 278.7. The 12 must
// match the spacing set in pageTemplate.
constexpr engine::Vector2 kCell{(kViewWidth - 2 * 12) / 3, 150};
constexpr float kDotsTop = kViewTop + kViewHeight + 16;
constexpr float kDot = 22;
// Works out at 230 + 716 + 16 + 56 = 1018. The board's title and two slot rows then end at 1018 +
// 64 + 200 = 1282, inside the dialog height of 1310.
constexpr float kBoardTop = kDotsTop + 56;
constexpr float kSlot = 92;

// A chapter cell: its number and the story stickers reached ("3/8"), a button.
void chapterCell(engine::Node& grid, int chapter) {
    engine::Node& cell = engine::ui::createUiNode(grid, "Chapter" + std::to_string(chapter));
    kit::panel(cell, theme::background, theme::radiusM);
    cell.addComponent<engine::ui::Button>();
    engine::Node& number = kit::box(cell, "Number", {0, 10, kCell.x, 70});
    kit::centredLabel(number, std::to_string(chapter), theme::fontHeading, theme::ink, true);
    // The mark and the count form one group around the cell's middle: the mark ends 34 left of it
    // and the count begins 24 left of it. Both are centred at height 110.
    engine::Node& mark = kit::box(cell, "Mark", {kCell.x / 2 - 78, 88, 44, 44});
    kit::picture(mark, "Images/Common/story_mark");
    engine::Node& count = kit::box(cell, nodes::Count, {kCell.x / 2 - 24, 80, 110, 60});
    kit::label(count, "0/8", theme::fontCaption, theme::inkSecondary);
}

// One page: the category's name and its chapters in three columns.
engine::Node& pageTemplate(engine::Node& root) {
    engine::Node& page = engine::ui::createUiNode(root, "Page");
    // The same size as the viewport, so one page fills it exactly.
    kit::rectOf(page).setSizeDelta({kViewWidth, kViewHeight});
    engine::Node& title = kit::box(page, nodes::Title, {0, 0, kViewWidth, kPageTitle});
    kit::label(title, "", theme::fontHeading, theme::ink, true);
    engine::Node& grid = kit::box(page, "Grid", {0, kPageTitle, kViewWidth, kViewHeight - kPageTitle});
    auto& layout = grid.addComponent<engine::ui::GridLayoutGroup>();
    layout.setCellSize(kCell);
    layout.setSpacing({12, 12});
    layout.setConstraint(engine::ui::GridConstraint::FixedColumnCount);
    layout.setConstraintCount(3);
    for (int chapter = 1; chapter <= ModalUserAchieveController::kChapters; ++chapter) chapterCell(grid, chapter);
    // The pattern itself stays hidden; the swiper and the controller each get a handle to it.
    page.setActive(false);
    return page;
}

// A sticker slot: a soft disc, and the earned sticker ("On") over it.
engine::Node& slot(engine::Node& parent, const std::string& name, float x, float y, const char* onPicture) {
    // onPicture is null where the caller has no picture to name, as for the story slots and the
    // final quiz.
    engine::Node& node = kit::box(parent, name, {x, y, kSlot, kSlot});
    kit::panel(node, theme::background, theme::radiusPill).setRaycastTarget(false);
    engine::Node& on = kit::fill(node, nodes::On);
    auto& image = kit::picture(on, onPicture ? onPicture : "");
    image.setPreserveAspect(true);
    // A slot starts as not earned: the disc shows and the sticker over it is hidden.
    on.setActive(false);
    return node;
}

// The learner: picture (a button to the my page workbench), nickname, level and rank, sticker count.
struct LearnerRegion {
    // These references are for use during the build only; what the controller keeps are handles
    // made from them.
    engine::ui::Button& picture;
    engine::ui::RawImage& raw;
    engine::Node& icon;
    engine::ui::Text& nickname;
    engine::ui::Text& level;
    engine::ui::Text& count;
};

LearnerRegion buildLearner(engine::Node& root) {
    engine::Node& disc = kit::box(root, "Avatar", {kInset, 20, kDisc, kDisc});
    kit::panel(disc, theme::primarySoft, theme::radiusPill);
    // Clips the square profile picture to the round disc.
    disc.addComponent<engine::ui::Mask>().setShape(engine::ui::MaskShape::Oval);
    auto& discButton = disc.addComponent<engine::ui::Button>();
    // (180 - 96) / 2 = 42 on each side centres the icon in the disc.
    engine::Node& icon = kit::box(disc, nodes::Icon, {(kDisc - 96) / 2, (kDisc - 96) / 2, 96, 96});
    kit::picture(icon, "Images/Icons/person");
    engine::Node& picture = kit::fill(disc, "Picture");
    auto& raw = picture.addComponent<engine::ui::RawImage>();
    // The picture covers the whole disc, so it must let presses through to the disc's button.
    raw.setRaycastTarget(false);
    // Hidden at first, which leaves the person icon showing while there is no picture.
    picture.setActive(false);
    // The texts begin at 40 + 180 + 36 = 256 and are 940 - 256 - 40 = 644 wide.
    const float textX = kInset + kDisc + 36;
    const float textWidth = kAchievementWidth - textX - kInset;
    engine::Node& nickname = kit::box(root, "Nickname", {textX, 24, textWidth, 70});
    auto& nicknameText = kit::label(nickname, "", theme::fontHeading, theme::ink, true);
    // The nickname is shown as typed: a "<b>" in it must not be read as markup.
    nicknameText.setRichText(false);
    engine::Node& level = kit::box(root, "Level", {textX, 100, textWidth, 56});
    auto& levelText = kit::label(level, "", theme::fontBody, theme::primaryStrong, true);
    engine::Node& count = kit::box(root, "StickerCount", {textX, 156, textWidth, 48});
    auto& countText = kit::label(count, "", theme::fontCaption, theme::inkSecondary);
    return {discButton, raw, icon, nicknameText, levelText, countText};
}

// The swiper: a clipped viewport, the strip of pages, the dots below. Returns the strip.
engine::Node& buildSwiper(engine::Node& root, engine::Node*& pageOut) {
    engine::Node& viewport = kit::box(root, "Viewport", {kInset, kViewTop, kViewWidth, kViewHeight});
    // Cuts off the parts of the strip that lie outside the viewport, so neighbouring pages do not
    // show beside the current one.
    viewport.addComponent<engine::ui::RectMask2D>();
    engine::Node& strip = kit::box(viewport, "Swiper", {0, 0, kViewWidth, kViewHeight});
    // Transparent, so that drags between the cells reach the swiper.
    kit::panel(strip, theme::hex(0xFFFFFF, 0));
    auto& swiper = strip.addComponent<UtilScrollSwiper>();
    // On a grey pill, so that the white dots of the other pages show on the white card.
    constexpr float dotsWidth = 6 * kDot + 5 * 18 + 2 * 24;
    // The pill has room for six dots, five gaps of 18 and 24 at both ends: 132 + 90 + 48 = 270,
    // which puts its left edge at 335. A seventh page, or another spacing in the row below, needs
    // a new width.
    engine::Node& dots = kit::box(root, "Pagination", {(kAchievementWidth - dotsWidth) / 2, kDotsTop, dotsWidth, 40});
    kit::panel(dots, theme::hex(0x1B2430, 0.22f), theme::radiusPill).setRaycastTarget(false);
    auto& row = dots.addComponent<engine::ui::HorizontalLayoutGroup>();
    row.setChildAlignment(engine::ui::TextAnchor::MiddleCenter);
    row.setSpacing(18);
    // Width and height control and expansion are all off, so that the row only places the dots and
    // they keep their 22 by 22 size.
    row.setChildControlWidth(false);
    row.setChildControlHeight(false);
    row.setChildForceExpandWidth(false);
    row.setChildForceExpandHeight(false);
    engine::Node& dot = engine::ui::createUiNode(root, "Dot");
    kit::rectOf(dot).setSizeDelta({kDot, kDot});
    kit::panel(dot, UtilScrollSwiper::kOtherDot, theme::radiusPill).setRaycastTarget(false);
    engine::Node& page = pageTemplate(root);
    // The swiper finds its viewport, page pattern, dot row and dot pattern through these handles
    // alone, so all four nodes have to exist by now.
    swiper.ParentRT = viewport.handle();
    swiper.ChildContentT = page.handle();
    swiper.PaginationPanel = dots.handle();
    swiper.PaginationNodeItem = dot.handle();
    swiper.ManualPageTitleHeight = static_cast<int>(kPageTitle);
    // The page goes out through the parameter because the return value is the strip; the caller
    // needs both for the controller.
    pageOut = &page;
    return strip;
}

// The final quiz's slot: its score badge per band and the score beside it, hidden until scored.
void buildFinalSlot(engine::Node& steps, float x, float gap) {
    engine::Node& lock4 = slot(steps, "Lock4", x, 0, nullptr);
    engine::Node& scorePanel = kit::box(lock4, "ScorePanel", {0, 0, kSlot * 2 + gap, kSlot});
    // The four badges lie on the same spot, so no more than one should be active at a time. The
    // band is both the node name and the end of the picture's name: "80" uses score_80.
    for (const char* band : {"70", "80", "90", "100"}) {
        engine::Node& badge = kit::box(scorePanel, band, {0, 0, kSlot, kSlot});
        kit::picture(badge, std::string("Images/Common/score_") + band);
        badge.setActive(false);
    }
    engine::Node& score = kit::box(scorePanel, nodes::Score, {kSlot + 12, 0, kSlot + gap, kSlot});
    kit::label(score, "", theme::fontHeading, theme::warning, true);
    score.setActive(false);
    // The panel is hidden as well as its children, so a score shows only once the panel, its badge
    // and the score text are all active.
    scorePanel.setActive(false);
}

// The sticker board of one chapter under its title: eight story stickers in one row (the two
// groups side by side), then word, grammar, exercise and the final quiz's score.
TotalStickerController& buildStickerBoard(engine::Node& root, engine::ui::Text*& titleOut) {
    engine::Node& boardTitle = kit::box(root, "BoardTitle", {kInset, kBoardTop, kViewWidth, 56});
    titleOut = &kit::label(boardTitle, "", theme::fontBody, theme::ink, true);
    engine::Node& board = kit::box(root, "StickerBoard", {kInset, kBoardTop + 64, kViewWidth, 2 * kSlot + 16});
    auto& totals = board.addComponent<TotalStickerController>();
    // Eight slots and seven gaps fill the row: (860 - 736) / 7 is about 17.7.
    const float gap = (kViewWidth - 8 * kSlot) / 7;
    engine::Node& first = kit::box(board, "Scenario1", {0, 0, 5 * (kSlot + gap), kSlot});
    // Starts where the sixth slot of a single row would, at 5 * (92 + 17.7), about 548.6, so the
    // two groups read as one evenly spaced row.
    engine::Node& second = kit::box(board, "Scenario2", {5 * (kSlot + gap), 0, 3 * (kSlot + gap), kSlot});
    for (int i = 0; i < 5; ++i)
        slot(first, nodes::StoryPrefix + std::to_string(i), static_cast<float>(i) * (kSlot + gap), 0, nullptr);
    // The names run on from the first group while the positions start again at 0, since they are
    // relative to this container: slot 5 is at x 0.
    for (int i = 5; i < 8; ++i)
        slot(second, nodes::StoryPrefix + std::to_string(i), static_cast<float>(i - 5) * (kSlot + gap), 0, nullptr);
    // The second row lies 92 + 16 = 108 down and uses the same column step, so its slots line up
    // with the story stickers above.
    engine::Node& steps = kit::box(board, "Stickers", {0, kSlot + 16, kViewWidth, kSlot});
    slot(steps, nodes::StickerLocks[0], 0, 0, "Images/Common/sticker_word");
    slot(steps, nodes::StickerLocks[1], kSlot + gap, 0, "Images/Common/sticker_grammar");
    slot(steps, nodes::StickerLocks[2], 2 * (kSlot + gap), 0, "Images/Common/sticker_exercise");
    buildFinalSlot(steps, 3 * (kSlot + gap), gap);
    totals._scenario1 = first.handle();
    totals._scenario2 = second.handle();
    totals._stickers = steps.handle();
    return totals;
}

}  // namespace

void buildAchievementContent(engine::Node& root) {
    kit::rectOf(root).setSizeDelta({kAchievementWidth, kAchievementHeight});
    auto& controller = root.addComponent<ModalUserAchieveController>();

    const LearnerRegion learner = buildLearner(root);
    engine::Node* page = nullptr;
    engine::Node& strip = buildSwiper(root, page);
    engine::ui::Text* boardText = nullptr;
    auto& totals = buildStickerBoard(root, boardText);

    controller.ProfileImage = learner.raw.handle<engine::ui::RawImage>();
    controller.ProfileIcon = learner.icon.handle();
    controller.SwiperHolder = strip.handle();
    // page is set by this point, as buildSwiper assigns it on its only path.
    controller.Page = page->handle();
    controller.nicknameText = learner.nickname.handle<engine::ui::Text>();
    controller.levelText = learner.level.handle<engine::ui::Text>();
    controller.stickerText = learner.count.handle<engine::ui::Text>();
    controller.stickerBoard = totals.handle<TotalStickerController>();
    controller.boardTitle = boardText->handle<engine::ui::Text>();

    // The picture leads to the my page workbench.
    engine::Node& myPage = engine::ui::createUiNode(root, "MyPageContent");
    buildMyPageContent(myPage);
    // Built along with the dialog but kept hidden; the controller gets the handle and opens it
    // from OpenMyPage.
    myPage.setActive(false);
    controller.MyPageContent = myPage.handle();
    // The listener holds a handle, not a reference, and tests it, so a press after the controller
    // is gone does nothing.
    auto self = controller.handle<ModalUserAchieveController>();
    learner.picture.onClick().addListener([self] {
        if (self) self->OpenMyPage();
    });
}
