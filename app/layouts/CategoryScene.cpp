// The category screen (scene 1): the header, six category cards in a two-column grid with their
// artwork and names, the review deck's entry buttons below them with its session and progress
// page, and the tutorial overlay with its backdrop.
#include "app/layouts/LayoutKit.h"
#include "app/layouts/Scenes.h"

#include "app/layouts/ReminderServiceLayout.h"

#include <array>
#include <string>

#include "app/layouts/ExitQuestionLayout.h"
#include "app/layouts/MusicServiceLayout.h"
#include "app/layouts/ReviewProgressLayout.h"
#include "app/layouts/ReviewSessionLayout.h"
#include "app/layouts/Theme.h"
#include "app/layouts/TutorialLayout.h"
#include "app/navigation/NodeNames.h"
#include "app/state/GlobalState.h"
#include "app/study/CategoryController.h"
#include "app/study/CategoryEvent.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiNode.h"

namespace ui = engine::ui;
using namespace kit;

namespace {

// The buttons' own Korean names and artwork, in category order; the table's rows give the
// buttons their ids when the screen starts.
struct CategoryCard {
    const char* kor;
    const char* image;
};
// The position is the category's number less one, so reordering the rows would put names and
// artwork on the wrong ids.
constexpr std::array<CategoryCard, 6> kCards{{
    {"여행", "category_travel"},
    {"엔터테인먼트", "category_entertainment"},
    {"화장품", "category_cosmetics"},
    {"전자", "category_electronic"},
    {"무역", "category_trade"},
    {"병원", "category_hospital"},
}};

// Three rows of cards leave room below them for the review deck's buttons.
constexpr engine::Vector2 kCardSize{474, 450};
constexpr float kArtHeight = 290;

// One card: artwork on the category's accent, the name (and later the translation) below it.
engine::Node& categoryCard(engine::Node& grid, int category, CategoryController& screen) {
    const CategoryCard& card = kCards[category - 1];
    engine::Node& button = ui::createUiNode(grid, "BtnCategory" + std::to_string(category));
    auto& press = faceButton(button, theme::surface, theme::radiusL);
    auto& event = button.addComponent<CategoryEvent>();
    event.categoryID = category;
    event.categoryKor = card.kor;
    engine::Handle<CategoryEvent> chosen = event.handle<CategoryEvent>();
    press.onClick().addListener([chosen] {
        if (chosen) chosen->MoveToPage();
    });

    engine::Node& art = box(button, "Art", {0, 0, kCardSize.x, kArtHeight});
    panel(art, theme::categoryAccent(category), theme::radiusL).setRaycastTarget(false);
    engine::Node& picture = box(
        art, "Image", {theme::spaceM, theme::spaceM, kCardSize.x - 2 * theme::spaceM, kArtHeight - 2 * theme::spaceM});
    kit::picture(picture, std::string("Images/Category/") + card.image);

    engine::Node& name = box(button, "Text",
                             {theme::spaceM, kArtHeight + theme::spaceS, kCardSize.x - 2 * theme::spaceM,
                              kCardSize.y - kArtHeight - 2 * theme::spaceS});
    auto& text = label(name, std::string("<b>") + card.kor + "</b>", theme::fontBody, theme::ink, false,
                       engine::text::HorizontalAlign::Center);
    text.setLineSpacing(1.1f);
    screen.arrBtnCategory.push_back(button.handle());
    screen.arrCategoryTxt.push_back(text.handle<ui::Text>());
    return button;
}

}  // namespace

void buildCategoryScene(engine::Engine& engine) {
    placeMusicService(engine);
    placeReminderService(engine);
    engine::Node& canvas = ui::createCanvas(engine, nodes::Canvas);
    auto& screen = canvas.addComponent<CategoryController>();
    screen._categoryData = GlobalState::gCategoryData;
    screen.MainCanvas = canvas.handle();
    // Before the back-key handler: Esc in a review session is the session's.
    auto& review = placeReviewSessionController(canvas);
    placeBackKeyHandler(canvas);

    engine::Node& ground = fill(canvas, "Ground");
    panel(ground, theme::background);
    // The picture keeps its own size, hung from the top.
    engine::Node& background = box(canvas, "GameLayout", {0, 0, theme::canvasWidth, theme::canvasHeight});
    picture(background, "Images/Category/background").setPreserveAspect(false);
    ui::RectTransform::required(background).setAnchors({0.5f, 1}, {0.5f, 1});
    ui::RectTransform::required(background).setPivot({0.5f, 1});
    ui::RectTransform::required(background).setAnchoredPosition({0, 0});
    screen.gameLayout = background.handle();

    engine::Node& gridNode = box(canvas, "Categories",
                                 {theme::screenMargin, theme::headerHeight + theme::spaceL,
                                  theme::canvasWidth - 2 * theme::screenMargin, 3 * kCardSize.y + 2 * theme::spaceM});
    auto& grid = gridNode.addComponent<ui::GridLayoutGroup>();
    grid.setCellSize(kCardSize);
    grid.setSpacing({theme::spaceM, theme::spaceM});
    grid.setConstraint(ui::GridConstraint::FixedColumnCount);
    grid.setConstraintCount(2);
    for (int category = 1; category <= 6; ++category) categoryCard(gridNode, category, screen);
    placeReviewEntry(canvas, theme::headerHeight + theme::spaceL + 3 * kCardSize.y + 2 * theme::spaceM + theme::spaceL,
                     review);

    engine::Node& header = box(canvas, "HeaderPanel", {0, 0, theme::canvasWidth, theme::headerHeight});
    ui::RectTransform::required(header).setAnchors({0, 1}, {1, 1});
    ui::RectTransform::required(header).setSizeDelta({0, theme::headerHeight});
    screen.HeaderPanel = header.handle();
    buildReviewProgress(canvas);
    buildReviewSession(canvas, review);

    const TutorialOverlay overlay = placeTutorialLayout(canvas);
    screen.tutorial = overlay.tutorial.handle();
    screen.tutorialBg = overlay.tutorialBg.handle();
}
