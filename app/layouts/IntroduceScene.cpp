// The introduction screen: the header, three tabs and their pages of texts from the Introduce
// table; the second page shows the map of where the course is taught.
#include "app/layouts/Scenes.h"

#include "app/layouts/ReminderServiceLayout.h"

#include <array>
#include <string>
#include <vector>

#include "app/layouts/ExitQuestionLayout.h"
#include "app/layouts/LayoutKit.h"
#include "app/layouts/MusicServiceLayout.h"
#include "app/layouts/Theme.h"
#include "app/layouts/TutorialLayout.h"
#include "app/navigation/IntroduceController.h"
#include "app/navigation/UtilHeaderController.h"
#include "engine/core/Engine.h"
#include "engine/media/MediaLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiNode.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace {

using engine::ui::RectTransform;

constexpr float kTabHeight = 120;
// Distances from the top of the screen, each built on the one before: header, a gap, the tabs, a
// gap, then the pages. A change to the header or tab height moves everything below it.
constexpr float kTabTop = theme::headerHeight + theme::spaceS;
constexpr float kPageTop = kTabTop + kTabHeight + theme::spaceS;
constexpr float kMapHeight = 640;
constexpr float kTabLabelInset = theme::spaceS;
constexpr float kTabLabelMinSize = 28;

// One text of a page: its key and how it is set.
struct PageText {
    const char* key;
    // Chooses heading size, full ink, bold and tight lines over body style; on the second page the
    // map also follows the title.
    bool title;
};

// A link button at the end of a page: its caption's key and its address.
struct PageLink {
    const char* key;
    // Called once while the page is built; the button then keeps the resulting address.
    std::string (*url)();
    bool pointer;  // a pointer hint shows the learner to touch it
};
// Indexed by page like kPageTexts, so a page without links still needs its empty entry.
const std::array<std::vector<PageLink>, 3> kPageLinks{{
    {{"intro_link_platform", &UtilHeaderController::PlatformUrl, false}},
    {},
    {{"intro_link_faq", &UtilHeaderController::FaqUrl, true}},
}};

// Its size sets how many tabs and pages are built, and the same index reads kPageTexts and
// kPageLinks, so all three arrays must grow together.
const std::array<const char*, 3> kTabKeys{"intro_tab_1", "intro_tab_2", "intro_tab_3"};
const std::array<std::vector<PageText>, 3> kPageTexts{{
    {{"intro_p1_title", true}, {"intro_p1_body", false}},
    {{"intro_p2_title", true}, {"intro_p2_body", false}},
    {{"intro_p3_title", true},
     {"intro_p3_step1", false},
     {"intro_p3_step2", false},
     {"intro_p3_step3", false},
     {"intro_p3_step4", false}},
}};

// In category order 1..6.
const std::array<const char*, 6> kCategoryPictures{
    "Images/Category/category_travel",    "Images/Category/category_entertainment",
    "Images/Category/category_cosmetics", "Images/Category/category_electronic",
    "Images/Category/category_trade",     "Images/Category/category_hospital"};

// A band across the screen `top` units below the top edge, `height` high (0: to the bottom).
RectTransform& band(engine::Node& node, float top, float height) {
    auto& rect = *RectTransform::of(node);
    // With a height, the band hangs from the top edge, and `top` is negated because y grows
    // upwards. With 0, it fills the parent and only its upper edge is pulled down by `top`, as the
    // pages need.
    if (height > 0) {
        rect.setAnchors({0, 1}, {1, 1});
        rect.setPivot({0.5f, 1});
        rect.setAnchoredPosition({0, -top});
        rect.setSizeDelta({0, height});
    } else {
        rect.stretchToParent();
        rect.setOffsetMax({0, -top});
    }
    return rect;
}

// A tab: a filled pill when active, a plain label when not; both labels show the tab's name.
IntroduceController::Components tab(engine::Node& tabs, IntroduceController& controller, int index) {
    engine::Node& button = engine::ui::createUiNode(tabs, "Tab" + std::to_string(index + 1));
    auto& rect = *RectTransform::of(button);
    const float share = 1.0f / static_cast<float>(kTabKeys.size());
    // Equal shares of the row: with three tabs, index 1 spans from 1/3 to 2/3 of the width.
    rect.setAnchors({share * static_cast<float>(index), 0}, {share * static_cast<float>(index + 1), 1});
    // Each tab is spaceXs narrower than its share, which leaves that much space between
    // neighbours.
    rect.setSizeDelta({-theme::spaceXs, 0});
    auto self = controller.handle<IntroduceController>();
    kit::touchArea(button).onClick().addListener([self, index] {
        if (self) self->SetTextLang(index);
    });

    // Both looks fill the same button and neither is hidden here. Their faces take no touches, so
    // these go to the button's own touch area whichever look is on top.
    for (const bool active : {true, false}) {
        engine::Node& look = engine::ui::createUiNode(button, active ? "BtnActive" : "BtnInActive");
        RectTransform::of(look)->stretchToParent();
        auto& face = look.addComponent<engine::ui::Image>();
        face.setColor(active ? theme::primaryStrong : theme::surface);
        face.setCornerRadius(theme::radiusPill);
        face.setRaycastTarget(false);
        engine::Node& caption = engine::ui::createUiNode(look, "Text");
        RectTransform::of(caption)->stretchToParent();
        // Clear of the pill's rounded ends.
        RectTransform::of(caption)->setOffsetMin({kTabLabelInset, 0});
        RectTransform::of(caption)->setOffsetMax({-kTabLabelInset, 0});
        auto& text = kit::label(caption, "", theme::fontCaption, active ? theme::onPrimary : theme::inkSecondary);
        text.setBold(active);
        // One line as long as it stays readable, else two lines at the full size.
        text.setBestFit(true, kTabLabelMinSize, theme::fontCaption);
        text.setBestFitOneLineFirst(true);
        text.setLineSpacing(theme::lineHeightTight);
        text.setAlignment(engine::text::HorizontalAlign::Center, engine::text::VerticalAlign::Middle);
        // The label is created empty and registered with its key so that the controller can fill
        // it in. Each tab registers two labels under one key, which makes six entries for three
        // tabs.
        controller.textsInTabs.push_back({kTabKeys[index], text.handle<engine::ui::Text>()});
    }
    // The page and its content do not exist yet; page() fills in these two handles.
    return {button.handle(), {}, {}};
}

// The six workplaces the first page names, as a strip of their pictures under the text.
void categoryStrip(engine::Node& content) {
    // Three cells and the two gaps between them exactly fill the width left inside the screen
    // margins.
    constexpr float cell = (theme::canvasWidth - 2 * theme::screenMargin - 2 * theme::spaceM) / 3;
    engine::Node& strip = engine::ui::createUiNode(content, "Categories");
    // Six pictures in three columns make two rows, hence two cells and one gap. The column above
    // sizes its children by preferred height, so a change in the number of pictures or columns has
    // to be made here too.
    strip.addComponent<engine::ui::LayoutElement>().setPreferredHeight(2 * cell + theme::spaceM);
    auto& grid = strip.addComponent<engine::ui::GridLayoutGroup>();
    grid.setCellSize({cell, cell});
    grid.setSpacing({theme::spaceM, theme::spaceM});
    grid.setConstraint(engine::ui::GridConstraint::FixedColumnCount);
    grid.setConstraintCount(3);
    for (int i = 0; i < static_cast<int>(kCategoryPictures.size()); ++i) {
        engine::Node& tile = engine::ui::createUiNode(strip, "Category" + std::to_string(i + 1));
        auto& face = tile.addComponent<engine::ui::Image>();
        // Categories count from 1 while the array counts from 0, so the first picture takes the
        // accent of category 1.
        face.setColor(theme::categoryAccent(i + 1));
        face.setCornerRadius(theme::radiusL);
        face.setRaycastTarget(false);
        engine::Node& art = engine::ui::createUiNode(tile, "Image");
        auto& artRect = *RectTransform::of(art);
        artRect.stretchToParent();
        artRect.setOffsetMin({theme::spaceS, theme::spaceS});
        artRect.setOffsetMax({-theme::spaceS, -theme::spaceS});
        auto& image = art.addComponent<engine::ui::Image>();
        image.setPicture(engine::MediaLibrary::of(content.engine()).loadPicture(kCategoryPictures[i]));
        image.setPreserveAspect(true);
        image.setRaycastTarget(false);
    }
}

// A page: a scroll view whose content stacks the page's texts (and on the map page, the map).
void page(engine::Node& pages, IntroduceController& controller, IntroduceController::Components& entry, int index) {
    engine::Node& view = engine::ui::createUiNode(pages, "Page" + std::to_string(index + 1));
    RectTransform::of(view)->stretchToParent();
    auto& scroll = view.addComponent<engine::ui::ScrollRect>();
    scroll.setHorizontal(false);
    // Fully transparent, so it draws nothing, but its raycast target is left on, unlike the
    // pictures', so a drag can also start between the texts.
    view.addComponent<engine::ui::Image>().setColor(theme::hex(0xFFFFFF, 0));

    engine::Node& content = engine::ui::createUiNode(view, "Content");
    auto& contentRect = *RectTransform::of(content);
    // Pinned to the top edge with no height of its own: the fitter below sets the height from what
    // the column prefers, so the content grows downwards and the view can scroll it.
    contentRect.setAnchors({0, 1}, {1, 1});
    contentRect.setPivot({0.5f, 1});
    contentRect.setSizeDelta({0, 0});
    auto& column = content.addComponent<engine::ui::VerticalLayoutGroup>();
    column.setPadding({theme::screenMargin, theme::screenMargin, theme::spaceL, theme::spaceXl});
    column.setSpacing(theme::spaceM);
    column.setChildControlWidth(true);
    // Lets the column apply the preferred heights that the map, the picture strip and the link
    // buttons set on their layout elements.
    column.setChildControlHeight(true);
    column.setChildForceExpandHeight(false);
    auto& fitter = content.addComponent<engine::ui::ContentSizeFitter>();
    fitter.setVerticalFit(engine::ui::FitMode::PreferredSize);
    scroll.setContent(&contentRect);

    // Collects the title, the body texts and the link captions of this page in order, and goes to
    // the controller as one entry at the end. The third page, for example, gives six: a title,
    // four steps and one link.
    IntroduceController::TextsInPage texts;
    int n = 0;
    for (const PageText& item : kPageTexts[index]) {
        engine::Node& node = engine::ui::createUiNode(content, "Text" + std::to_string(++n));
        auto& text = kit::label(node, "", item.title ? theme::fontHeading : theme::fontBody,
                                item.title ? theme::ink : theme::inkSecondary, false,
                                engine::text::HorizontalAlign::Left, engine::text::VerticalAlign::Top);
        text.setBold(item.title);
        text.setLineSpacing(item.title ? theme::lineHeightTight : theme::lineHeightFactor);
        texts.texts.push_back({item.key, text.handle<engine::ui::Text>()});
        // The column stacks children in the order they are created, so adding the map inside the
        // loop puts it between the second page's title and its body.
        if (item.title && index == 1) {
            engine::Node& map = engine::ui::createUiNode(content, "Map");
            map.addComponent<engine::ui::LayoutElement>().setPreferredHeight(kMapHeight);
            auto& image = map.addComponent<engine::ui::Image>();
            image.setPreserveAspect(true);
            image.setRaycastTarget(false);
            // No picture is set here; the controller receives the handle to the empty image.
            controller.imgMap = image.handle<engine::ui::Image>();
        }
    }
    // Placed after the text loop and before the links, so the strip stands between the first
    // page's body and its link button.
    if (index == 0) categoryStrip(content);
    int l = 0;
    for (const PageLink& link : kPageLinks[index]) {
        engine::Node& button = engine::ui::createUiNode(content, "Link" + std::to_string(++l));
        button.addComponent<engine::ui::LayoutElement>().setPreferredHeight(theme::buttonHeight);
        auto& face = button.addComponent<engine::ui::Image>();
        // A soft face, so that the pointer hint's blue ripple stands out on it.
        face.setColor(theme::primarySoft);
        face.setCornerRadius(theme::radiusM);
        auto self = controller.handle<IntroduceController>();
        // Taken by value into the listener, so the button opens the address as it was when the
        // page was built.
        const std::string url = link.url();
        button.addComponent<engine::ui::Button>().onClick().addListener([self, url] {
            if (self) self->GoToLinkPage(url);
        });
        engine::Node& caption = kit::fill(button, "Text");
        auto& text = kit::label(caption, "", theme::fontButton, theme::primaryStrong, true,
                                engine::text::HorizontalAlign::Center);
        text.setBestFit(true, theme::fontCaption, theme::fontButton);
        // Link captions join the page's texts, so the controller fills them in by key in the same
        // way.
        texts.texts.push_back({link.key, text.handle<engine::ui::Text>()});
        if (link.pointer) {
            // On the right end of the button, where a thumb would press it.
            placePointerHint(button, {(theme::canvasWidth - 2 * theme::screenMargin) / 2 - 110, -10}, 110);
        }
    }
    // Appended, not stored by index, so pages must be built in order for entry 0 to belong to the
    // first page.
    controller.textsInPages.push_back(std::move(texts));
    entry.page = view.handle();
    entry.pageContent = content.handle();
}

}  // namespace

// Builds the screen from back to front, since later siblings draw over earlier ones: background,
// pages, tabs, header. The controller is added before the tabs and pages because these append
// their labels and handles to its lists.
void buildIntroduceScene(engine::Engine& engine) {
    placeMusicService(engine);
    placeReminderService(engine);
    engine::Node& canvas = engine::ui::createCanvas(engine);
    engine::Node& background = engine::ui::createUiNode(canvas, "Background");
    RectTransform::of(background)->stretchToParent();
    background.addComponent<engine::ui::Image>().setColor(theme::background);

    auto& controller = canvas.addComponent<IntroduceController>();
    // Needs the exit question's template to be registered already; otherwise it throws and the
    // screen is not built.
    placeBackKeyHandler(canvas);
    controller.LoadContent(engine.config().dataFolder);

    engine::Node& pages = engine::ui::createUiNode(canvas, "Pages");
    // Height 0 runs the pages from below the tabs down to the bottom of the screen.
    band(pages, kPageTop, 0);
    engine::Node& tabs = engine::ui::createUiNode(canvas, "Tabs");
    auto& tabsRect = band(tabs, kTabTop, kTabHeight);
    // Replaces the full width set by band(): with the pivot in the middle, the row loses one
    // screen margin on each side. The height has to be repeated because both sizes are set
    // together.
    tabsRect.setSizeDelta({-2 * theme::screenMargin, kTabHeight});
    for (int i = 0; i < static_cast<int>(kTabKeys.size()); ++i) {
        // Filled in two steps, the button by tab() and the page handles by page(), and added to
        // the list only when complete, because the list keeps its own copy.
        IntroduceController::Components entry = tab(tabs, controller, i);
        page(pages, controller, entry, i);
        controller.components.push_back(entry);
    }

    // Last, so that it draws over the pages as they scroll under it.
    engine::Node& headerPanel = engine::ui::createUiNode(canvas, "HeaderPanel");
    band(headerPanel, 0, theme::headerHeight);
    // The panel is only an empty band as high as the header; the controller gets its handle.
    controller.header = headerPanel.handle();
}
