// The study list (scene 2): a sky over hills with two clouds, the category's character and icon, the
// chapter's number and names with the arrows to browse chapters and the progress through the
// category, and below it the chapter's step buttons in a two-column grid.
#include "app/layouts/LayoutKit.h"
#include "app/layouts/Scenes.h"

#include "app/layouts/ReminderServiceLayout.h"

#include <array>
#include <string>
#include <utility>

#include "app/layouts/ExitQuestionLayout.h"
#include "app/layouts/MusicServiceLayout.h"
#include "app/layouts/StudyButtonLayout.h"
#include "app/layouts/StudyKit.h"
#include "app/layouts/Theme.h"
#include "app/navigation/NodeNames.h"
#include "app/study/StudyListController.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiNode.h"

namespace ui = engine::ui;
using namespace kit;

namespace {

constexpr float kWidth = theme::canvasWidth;
constexpr float kHeight = theme::canvasHeight;
// The background's sky and hills end here; the step list stands on the ground below.
constexpr float kGroundTop = 950;
constexpr float kMargin = theme::screenMargin;
// The chapter card, just below the category icon.
constexpr float kTopY = theme::headerHeight + 192;

// In category order 1..6.
constexpr std::array<const char*, 6> kCategoryNames{"travel",     "entertainment", "cosmetics",
                                                    "electronic", "trade",         "hospital"};

// Returns the holder node rather than the picture component, because buildSky keeps node handles
// in `arrClouds`.
engine::Node& cloud(engine::Node& canvas, std::string name, engine::Rect rect, const char* image) {
    engine::Node& node = box(canvas, std::move(name), rect);
    picture(node, image);
    return node;
}

// A round arrow button bound to `action`.
engine::Node& arrow(engine::Node& parent, std::string name, engine::Rect rect, const char* icon,
                    void (StudyListController::*action)(), StudyListController& screen) {
    engine::Node& node = box(parent, std::move(name), rect);
    auto& press = faceButton(node, theme::surface, theme::radiusPill);
    // Centres the icon whatever the button's size: for a 132-unit button and a 72-unit icon the
    // offset is (132 - 72) / 2 = 30 on each side.
    engine::Node& glyph = box(
        node, "Icon",
        {(rect.width - theme::iconSize) / 2, (rect.height - theme::iconSize) / 2, theme::iconSize, theme::iconSize});
    picture(glyph, icon);
    // The listener outlives this call, so it captures a handle by value instead of the `screen`
    // reference and tests it at each tap. If the handle no longer resolves, the tap does nothing.
    engine::Handle<StudyListController> target = screen.handle<StudyListController>();
    press.onClick().addListener([target, action] {
        if (target) (target.get()->*action)();
    });
    return node;
}

// The progress bar: a track, a fill growing with the completed chapters, no handle to drag.
ui::Slider& progressBar(engine::Node& parent, engine::Rect rect) {
    engine::Node& node = box(parent, "Slider", rect);
    panel(node, theme::primarySoft, theme::radiusPill);
    auto& slider = node.addComponent<ui::Slider>();
    // The bar only displays progress: the learner must not be able to change the value, which
    // stands for completed chapters.
    slider.setInteractable(false);
    engine::Node& area = fill(node, "Fill Area");
    engine::Node& fillNode = fill(area, "Fill");
    panel(fillNode, theme::primary, theme::radiusPill).setRaycastTarget(false);
    // The slider sizes this rect within "Fill Area", which spans the whole track, so 0 leaves the
    // track empty and `kChaptersPerCategory` fills it from end to end.
    slider.setFillRect(&ui::RectTransform::required(fillNode));
    slider.setMinValue(0);
    slider.setMaxValue(StudyListController::kChaptersPerCategory);
    slider.setWholeNumbers(true);
    return slider;
}

// Fills the controller's cloud, character and icon handles. Category n sits at index n - 1 in both
// arrays, so the order of `kCategoryNames` decides which pictures a category gets: category 3 is
// index 2, with the nodes "Character3" and "Icon3" and the pictures ending in "cosmetics".
void buildSky(engine::Node& canvas, StudyListController& screen) {
    screen.arrClouds[0] = cloud(canvas, "Cloud1", {230, 262, 300, 150}, "Images/StudyList/cloud_1").handle();
    screen.arrClouds[1] = cloud(canvas, "Cloud2", {700, 340, 260, 130}, "Images/StudyList/cloud_2").handle();

    // The character stands on the hill at the right; the category icon floats at the left.
    engine::Node& mask = box(canvas, "CharacterMask", {kWidth - kMargin - 330, 540, 330, 330});
    // The box spans x 702 to 1032 and y 540 to 870, so it clears the chapter card, which ends at x
    // 648, and stays above `kGroundTop`.
    screen.characterMask = mask.handle();
    // All six are built up front and left inactive, so none shows until it is activated through
    // its handle. The bound must not exceed the length of `kCategoryNames`; the same holds for the
    // icon loop below.
    for (int i = 0; i < 6; ++i) {
        engine::Node& character = fill(mask, "Character" + std::to_string(i + 1));
        picture(character, std::string("Images/Scenarios/Player/player_") + kCategoryNames[i]);
        character.setActive(false);
        screen.arrCharacters[i] = character.handle();
    }
    // Ends at y 228 + 36 + 132 = 396, which leaves 24 units above the chapter card at 420. Moving
    // or enlarging it means changing `kTopY` too.
    engine::Node& icons = box(canvas, "Icons", {kMargin, theme::headerHeight + theme::spaceM, 132, 132});
    for (int i = 0; i < 6; ++i) {
        engine::Node& icon = fill(icons, "Icon" + std::to_string(i + 1));
        panel(icon, theme::surface, theme::radiusL).setRaycastTarget(false);
        // 10 + 112 + 10 fills the 132-unit tile, so an even rim of the tile shows around the art.
        engine::Node& art = box(icon, "Image", {10, 10, 112, 112});
        picture(art, std::string("Images/Category/category_") + kCategoryNames[i]);
        icon.setActive(false);
        screen.arrIcons[i] = icon.handle();
    }
}

// Builds the chapter card and gives the controller its texts, slider, arrows and badge. The labels
// start empty. Positions are relative to the card, with y counted down from its top edge: the
// number takes 24 to 120, the name 120 to 220 and the arrows 236 to 368 of the 400 units, so a
// taller row pushes into the next.
void buildTop(engine::Node& canvas, StudyListController& screen) {
    constexpr float width = 600, inner = width - 2 * theme::spaceM;
    // A light card keeps the chapter readable over the sky.
    engine::Node& top = box(canvas, "Top", {kMargin, kTopY, width, 400});
    panel(top, theme::hex(0xFFFFFF, 0.9f), theme::radiusL);
    engine::Node& number = box(top, "ChapterText", {theme::spaceM, theme::spaceS, inner, 96});
    auto& numberText = label(number, "", theme::fontHeading, theme::ink, true);
    numberText.setBestFit(true, 36, theme::fontHeading);
    screen.top.chapterText[0] = numberText.handle<ui::Text>();
    // The longest names (about forty letters in English or Indonesian) take two lines here.
    engine::Node& name = box(top, "ChapterNameMyLang", {theme::spaceM, theme::spaceS + 96, inner, 100});
    auto& nameText = label(name, "", theme::fontCaption, theme::inkSecondary, false,
                           engine::text::HorizontalAlign::Left, engine::text::VerticalAlign::Top);
    nameText.setBestFit(true, 26, theme::fontCaption);
    // At size 34 with this spacing two lines take about 82 of the box's 100 units. A name that
    // still does not fit shrinks, down to size 26.
    nameText.setLineSpacing(theme::lineHeightTight);
    screen.top.chapterText[1] = nameText.handle<ui::Text>();

    constexpr float arrowSize = theme::minTouchTarget, row = 236;
    screen.prevChapterBtn = arrow(top, "BtnPrevChapter", {theme::spaceS, row, arrowSize, arrowSize},
                                  "Images/Icons/chevron_left", &StudyListController::PrevChapter, screen)
                                .handle();
    screen.nextChapterBtn = arrow(top, "BtnNextChapter", {width - theme::spaceS - arrowSize, row, arrowSize, arrowSize},
                                  "Images/Icons/chevron_right", &StudyListController::NextChapter, screen)
                                .handle();
    // The space between the arrows, less a 24-unit gap on each side: `left` is 48 + 132 = 180 and
    // `middle` is 600 - 360 = 240. The count and the bar share it, so both stay centred on the
    // card.
    constexpr float left = theme::spaceS * 2 + arrowSize, middle = width - 2 * left;
    engine::Node& progress = box(top, "ProgressNum", {left, row + 10, middle, 60});
    auto& progressText =
        label(progress, "", theme::fontCaption, theme::ink, true, engine::text::HorizontalAlign::Center);
    progressText.setBestFit(true, 22, theme::fontCaption);
    screen.top.prograessNum = progressText.handle<ui::Text>();
    screen.top.slider = progressBar(top, {left, row + 86, middle, 24}).handle<ui::Slider>();

    // A tag on the card's upper edge for a chapter whose content is not there yet.
    constexpr float badgeW = 280, badgeH = 72;
    // Half of the tag's height lies above the card, from y 384 to 456 on the canvas. It starts at
    // canvas x 344, well clear of the category icon, which ends at x 180.
    engine::Node& badge = box(top, "ComingSoon", {width - theme::spaceS - badgeW, -badgeH / 2, badgeW, badgeH});
    panel(badge, theme::warningSoft, theme::radiusPill).setRaycastTarget(false);
    engine::Node& badgeText = fill(badge, "Text");
    // Insets the label by 24 units at each end, leaving 232 of the 280 for text. The right offset
    // below is negative because it is measured from the parent's right edge.
    rectOf(badgeText).setOffsetMin({theme::spaceS, 0});
    rectOf(badgeText).setOffsetMax({-theme::spaceS, 0});
    studykit::textKey(badgeText, "n_coming_soon", "준비 중", theme::fontCaption, theme::ink, true)
        .setBestFit(true, 22, theme::fontCaption);
    badge.setActive(false);
    screen.comingSoonBadge = badge.handle();
}

}  // namespace

// The controller is added to the canvas before the content is built, because the helpers store the
// handles of the nodes they make in its fields.
void buildStudyListScene(engine::Engine& engine) {
    placeMusicService(engine);
    placeReminderService(engine);
    engine::Node& canvas = ui::createCanvas(engine, nodes::Canvas);
    auto& screen = canvas.addComponent<StudyListController>();
    screen.MainCanvas = canvas.handle();
    placeBackKeyHandler(canvas);

    // Created before the picture so that it lies behind it and fills what the picture leaves
    // uncovered.
    engine::Node& ground = fill(canvas, "Ground");
    panel(ground, theme::background);
    // The picture keeps its own size, hung from the top: a longer screen gets more ground.
    engine::Node& background = box(canvas, "GameLayout", {0, 0, kWidth, kHeight});
    picture(background, "Images/StudyList/background").setPreserveAspect(false);
    // Anchors and pivot share the top centre, so the zero position below pins the picture's top
    // edge to the canvas's top. Changing only one of them would move it off that edge.
    ui::RectTransform::required(background).setAnchors({0.5f, 1}, {0.5f, 1});
    ui::RectTransform::required(background).setPivot({0.5f, 1});
    ui::RectTransform::required(background).setAnchoredPosition({0, 0});
    screen.gameLayout = background.handle();

    buildSky(canvas, screen);
    buildTop(canvas, screen);
    // Runs once the sky and card handles are set, but before `rectStudiesPanel`, `studyListPanel`,
    // `studyBtnTemplate` and `headerPanel` are, so it cannot rely on those four.
    screen.LoadContent(engine);

    engine::Node& studies =
        box(canvas, "StudiesPanel", {kMargin, kGroundTop, kWidth - 2 * kMargin, kHeight - kGroundTop - theme::spaceS});
    screen.rectStudiesPanel = studies.handle();
    engine::Node& list = fill(studies, "StudyListPanel");
    auto& grid = list.addComponent<ui::GridLayoutGroup>();
    grid.setCellSize(kStudyButtonSize);
    grid.setSpacing({theme::spaceM, theme::spaceS});
    grid.setConstraint(ui::GridConstraint::FixedColumnCount);
    // The panel is 1080 - 96 = 984 units wide; less the 36-unit gap, two columns leave at most 474
    // units for the width in `kStudyButtonSize`.
    grid.setConstraintCount(2);
    screen.studyListPanel = list.handle();
    // Needs `registerStudyTemplates` to have run before; if the template is not found, the handle
    // keeps its default value.
    if (const engine::Node* button = engine.resources().findTemplate(kStudyButtonTemplate))
        screen.studyBtnTemplate = button->handle();

    engine::Node& header = box(canvas, "HeaderPanel", {0, 0, kWidth, theme::headerHeight});
    // Anchored to both top corners, so the zero width in the size delta means "as wide as the
    // canvas", while the height stays 228.
    ui::RectTransform::required(header).setAnchors({0, 1}, {1, 1});
    ui::RectTransform::required(header).setSizeDelta({0, theme::headerHeight});
    screen.headerPanel = header.handle();
}
