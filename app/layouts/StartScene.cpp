// Scene 0, the start screen: the brand over the sky-and-city picture while the start screen reads
// the learner's records, with the developer jump buttons hidden below it. Its dialogs (sign-in and
// language) are created by HomeController under the "Canvas".
#include "app/layouts/Scenes.h"

#include "app/layouts/ReminderServiceLayout.h"

#include <string>

#include "app/layouts/LanguageDialogLayout.h"
#include "app/layouts/LayoutKit.h"
#include "app/layouts/Theme.h"
#include "app/navigation/NodeNames.h"
#include "app/navigation/UtilSafeAreaFitter.h"
#include "app/start/HomeController.h"
#include "engine/core/Engine.h"
#include "engine/media/MediaLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiNode.h"

namespace {

constexpr const char* kSignInContentPath = "Prefabs/Contents/SignIn";

// The brand over the sky: the app's initials in brand blue on a white rounded square, the name
// in white below it.
void buildBrand(engine::Node& parent) {
    engine::Node& brand = engine::ui::createUiNode(parent, "Brand");
    kit::place(brand, {0, 380}, {900, 640});

    engine::Node& mark = engine::ui::createUiNode(brand, "Mark");
    kit::place(mark, {0, 150}, {280, 280});
    auto& markFace = mark.addComponent<engine::ui::Image>();
    markFace.setColor(theme::surface);
    markFace.setCornerRadius(theme::radiusL * 2);
    engine::Node& initials = engine::ui::createUiNode(mark, "Text");
    engine::ui::RectTransform::of(initials)->stretchToParent();
    kit::centredLabel(initials, "VK", 120, theme::primaryStrong, true);

    engine::Node& title = engine::ui::createUiNode(brand, "Title");
    kit::place(title, {0, -70}, {900, 110});
    kit::centredLabel(title, "VK Business", theme::fontTitle, theme::onPrimary, true);

    engine::Node& subtitle = engine::ui::createUiNode(brand, "Subtitle");
    kit::place(subtitle, {0, -170}, {900, 80});
    kit::centredLabel(subtitle, "비즈니스 한국어", theme::fontHeading - 8, theme::onPrimary);
}

// A developer jump button, hidden unless the start screen is in developer mode.
engine::Node& buildDebugButton(engine::Node& parent, std::string name, std::string caption, float y) {
    engine::Node& button = engine::ui::createUiNode(parent, std::move(name));
    kit::place(button, {0, y}, {600, theme::buttonHeight}, {0.5f, 0});
    auto& face = button.addComponent<engine::ui::Image>();
    face.setColor(theme::surface);
    face.setCornerRadius(theme::radiusM);
    button.addComponent<engine::ui::Button>();
    engine::Node& text = engine::ui::createUiNode(button, "Text");
    engine::ui::RectTransform::of(text)->stretchToParent();
    kit::centredLabel(text, caption, theme::fontButton, theme::primaryStrong);
    button.setActive(false);
    return button;
}

// The screen a broken content set leaves the learner on: what is wrong in plain words, the
// content check's own message below it, and a button that ends the app. Hidden until needed.
HomeController::ContentErrorView buildContentError(engine::Node& parent) {
    engine::Node& panel = kit::fill(parent, "ContentError");
    kit::panel(panel, theme::background);

    engine::Node& card = engine::ui::createUiNode(panel, "Card");
    kit::place(card, {0, 0}, {theme::canvasWidth - 2 * theme::screenMargin, 1100});
    kit::panel(card, theme::surface, theme::radiusL);

    engine::Node& title = kit::box(
        card, "Title",
        {theme::spaceL, theme::spaceXl, theme::canvasWidth - 2 * theme::screenMargin - 2 * theme::spaceL, 420});
    auto& titleText = kit::label(title, "The app's study content is damaged, so the app cannot start.",
                                 theme::fontHeading, theme::ink, true, engine::text::HorizontalAlign::Center);
    titleText.setLineSpacing(theme::lineHeightTight);
    // Russian and Indonesian run to five lines at the heading size; they shrink to fit the box.
    titleText.setBestFit(true, theme::fontBody - 4, theme::fontHeading);

    engine::Node& detail = kit::box(card, "Detail",
                                    {theme::spaceL, theme::spaceXl + 420 + theme::spaceM,
                                     theme::canvasWidth - 2 * theme::screenMargin - 2 * theme::spaceL, 280});
    auto& detailText = kit::label(detail, "", theme::fontCaption, theme::inkSecondary, false,
                                  engine::text::HorizontalAlign::Center, engine::text::VerticalAlign::Top);
    detailText.setRichText(false);  // a file name or a cell's text, shown as it is
    detailText.setBestFit(true, 22, theme::fontCaption);

    engine::Node& close = engine::ui::createUiNode(card, "BtnContentErrorClose");
    kit::place(close, {0, theme::spaceXl + theme::buttonHeight / 2}, {600, theme::buttonHeight}, {0.5f, 0});
    const kit::CaptionButton closeButton =
        kit::captionButton(close, "Close", nullptr, theme::primaryStrong, theme::onPrimary);
    auto& button = closeButton.button;
    auto& captionText = closeButton.caption;

    panel.setActive(false);
    return {panel.handle(), titleText.handle<engine::ui::Text>(), detailText.handle<engine::ui::Text>(),
            captionText.handle<engine::ui::Text>(), &button};
}

}  // namespace

void buildStartScene(engine::Engine& engine) {
    placeReminderService(engine);
    engine::Node& canvas = engine::ui::createCanvas(engine, nodes::Canvas);

    engine::Node& background = engine::ui::createUiNode(canvas, "Background");
    engine::ui::RectTransform::of(background)->stretchToParent();
    auto& sky = background.addComponent<engine::ui::Image>();
    sky.setColor(theme::background);
    if (auto picture = engine::MediaLibrary::of(engine).loadPicture("Images/Start/background")) {
        sky.setColor(theme::surface);
        sky.setPicture(std::move(picture));
    }

    engine::Node& safeArea = engine::ui::createUiNode(canvas, "SafeArea");
    engine::ui::RectTransform::of(safeArea)->stretchToParent();
    safeArea.addComponent<UtilSafeAreaFitter>();
    buildBrand(safeArea);

    engine::Node& moveMain = buildDebugButton(safeArea, "MoveMainBtn", "Category", 420);
    engine::Node& moveScene = buildDebugButton(safeArea, "MoveSceneBtn", "Study list", 260);

    auto& home = canvas.addComponent<HomeController>();
    home.LoadContent(engine.config().dataFolder);
    HomeController::ContentErrorView errorView = buildContentError(canvas);
    home.contentError = errorView;
    if (const engine::Node* content = engine.resources().findTemplate(kSignInContentPath))
        home.SignInModalContent = content->handle();
    if (const engine::Node* content = engine.resources().findTemplate(kLanguageContentPath))
        home.DropdownModalContent = content->handle();
    home.moveMainBtn = moveMain.handle();
    home.moveSceneBtn = moveScene.handle();

    auto self = home.handle<HomeController>();
    moveMain.getComponent<engine::ui::Button>()->onClick().addListener([self] {
        if (self) self->MoveScene(static_cast<int>(LOCATION::Category));
    });
    moveScene.getComponent<engine::ui::Button>()->onClick().addListener([self] {
        if (self) self->MoveScene(static_cast<int>(LOCATION::StudyList));
    });
    errorView.close->onClick().addListener([self] {
        if (self) self->CloseAfterContentError();
    });
}
