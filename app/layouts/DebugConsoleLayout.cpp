#include "app/layouts/DebugConsoleLayout.h"

#include <exception>
#include <string>
#include <vector>

#include "app/content/CatalogData.h"
#include "app/state/StartupTables.h"
#include "app/content/TableReader.h"
#include "app/layouts/ExitQuestionLayout.h"
#include "app/layouts/ReminderServiceLayout.h"
#include "app/layouts/LayoutKit.h"
#include "app/layouts/Theme.h"
#include "app/settings/DebugController.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/SceneTree.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiNode.h"

namespace ui = engine::ui;
using namespace kit;

namespace {

constexpr float kWidth = 1080;
constexpr float kMargin = theme::screenMargin;
constexpr float kInner = kWidth - 2 * kMargin;

ui::Text& guiLabel(engine::Node& node, const char* key, std::string fallback, float size, engine::Color color,
                   bool bold = false, engine::text::HorizontalAlign align = engine::text::HorizontalAlign::Left,
                   engine::text::VerticalAlign vertical = engine::text::VerticalAlign::Middle) {
    auto& text = label(node, std::move(fallback), size, color, bold, align, vertical);
    translate(node, text, key);
    return text;
}

engine::Node& sectionCaption(engine::Node& canvas, const char* name, float top, const char* key, const char* fallback) {
    engine::Node& node = box(canvas, name, {kMargin, top, kInner, 60});
    guiLabel(node, key, fallback, theme::fontCaption, theme::inkSecondary, true);
    return node;
}

engine::Node& grid(engine::Node& canvas, const char* name, float top, float height, engine::Vector2 cell) {
    engine::Node& node = box(canvas, name, {kMargin, top, kInner, height});
    auto& layout = node.addComponent<ui::GridLayoutGroup>();
    layout.setCellSize(cell);
    layout.setSpacing({theme::spaceS, theme::spaceS});
    layout.setConstraint(ui::GridConstraint::FixedColumnCount);
    layout.setConstraintCount(static_cast<int>((kInner + theme::spaceS) / (cell.x + theme::spaceS)));
    return node;
}

template <class Action>
ui::Button& actionButton(engine::Node& parent, const std::string& name, engine::Rect rect, std::string caption,
                         const char* key, bool filled, Action action) {
    engine::Node& node = box(parent, name, rect);
    auto& face = panel(node, filled ? theme::primaryStrong : theme::primarySoft, theme::radiusM);
    auto& button = node.addComponent<ui::Button>();
    button.setTargetGraphic(&face);
    engine::Node& text = fill(node, "Text");
    const engine::Color ink = filled ? theme::onPrimary : theme::primaryStrong;
    if (key) {
        guiLabel(text, key, std::move(caption), theme::fontCaption, ink, true, engine::text::HorizontalAlign::Center);
    } else {
        label(text, std::move(caption), theme::fontCaption, ink, true, engine::text::HorizontalAlign::Center)
            .setBestFit(true, 22, theme::fontCaption);
    }
    button.onClick().addListener(std::move(action));
    return button;
}

// The Korean menu name of a scene from the Locations table, or the scene's number.
std::string sceneCaption(const Table<LocationsData>& locations, int scene) {
    if (locations.dataArray)
        for (const LocationsData& row : *locations.dataArray)
            if (row.sceneid == scene) return row.menukor;
    return std::to_string(scene);
}

} // namespace

void buildDebugConsoleScene(engine::Engine& engine) {
    placeReminderService(engine);
    engine::Node& canvas = ui::createCanvas(engine, "Canvas");
    placeBackKeyHandler(canvas);
    engine::Node& ground = fill(canvas, "Background");
    panel(ground, theme::background);

    auto& console = canvas.addComponent<DebugController>();
    try {
        StartupTables tables = LoadStartupTables(engine.config().dataFolder);
        TableReader reader;
        console.menuData = readTable<MenusData>(reader, engine.config().dataFolder);
        console.categoryData = std::move(tables.categoryData);
        console.chapterData = std::move(tables.chapterData);
        console.locationData = std::move(tables.locationData);
        console.studySceneData = std::move(tables.studySceneData);
        console.guiTextData = std::move(tables.guiTextData);
    } catch (const std::exception& e) {
        engine::Log::error(std::string("The shipped tables cannot be loaded: ") + e.what());
    }
    if (const engine::Node* signIn = engine.resources().findTemplate("Prefabs/Contents/SignIn"))
        console.ModalContent = signIn->handle();

    engine::Node& header = box(canvas, "HeaderPanel", {0, 0, kWidth, theme::headerHeight});
    ui::RectTransform::required(header).setAnchors({0, 1}, {1, 1});
    ui::RectTransform::required(header).setSizeDelta({0, theme::headerHeight});
    console.HeaderArea = header.handle();

    float y = theme::headerHeight + theme::spaceM;
    engine::Node& title = box(canvas, "Title", {kMargin, y, kInner, 90});
    guiLabel(title, "n_debug_title", "개발자 콘솔", theme::fontHeading, theme::ink, true);
    y += 90 + theme::spaceS;

    // Said on the screen: the record buttons are meant to replace the learner's progress.
    engine::Node& notice = box(canvas, "Notice", {kMargin, y, kInner, 210});
    panel(notice, theme::warningSoft, theme::radiusL);
    engine::Node& noticeText = box(notice, "Text", {theme::spaceM, theme::spaceS, kInner - 2 * theme::spaceM, 210 - 2 * theme::spaceS});
    guiLabel(noticeText, "n_debug_warning", "", theme::fontCaption, theme::ink, false,
             engine::text::HorizontalAlign::Left, engine::text::VerticalAlign::Middle)
        .setBestFit(true, 24, theme::fontCaption);
    y += 210 + theme::spaceM;

    engine::Node& choice = box(canvas, "Choice", {kMargin, y, kInner, 70});
    auto& choiceText = label(choice, "0 - 0", theme::fontBody, theme::primaryStrong, true);
    console.choiceText = choiceText.handle<ui::Text>();
    y += 70 + theme::spaceS;

    sectionCaption(canvas, "CategoryCaption", y, "n_debug_category", "카테고리");
    y += 60 + theme::spaceXs;
    console.CategoryContent = grid(canvas, "CategoryContent", y, 2 * 110 + theme::spaceS, {312, 110}).handle();
    y += 2 * 110 + theme::spaceS + theme::spaceM;

    sectionCaption(canvas, "ChapterCaption", y, "n_debug_chapter", "챕터");
    y += 60 + theme::spaceXs;
    console.ChapterContent = grid(canvas, "ChapterContent", y, 3 * 100 + 2 * theme::spaceS, {228, 100}).handle();
    y += 3 * 100 + 2 * theme::spaceS + theme::spaceM;

    sectionCaption(canvas, "MoveCaption", y, "n_debug_move", "바로 가기");
    y += 60 + theme::spaceXs;
    const auto self = console.handle<DebugController>();
    struct Jump {
        const char* name;
        int scene;
        const char* argument;
    };
    const std::vector<Jump> jumps = {{"BtnMoveWord", 3, "3-word"},       {"BtnMoveGrammar", 4, "4-word"},
                                     {"BtnMoveScenario", 6, "6-scenario"}, {"BtnMovePriorLearn", 5, "5-exercise"},
                                     {"BtnMoveOX", 7, "7-exercise"},      {"BtnMoveSynthesis", 8, "8-exercise"}};
    constexpr float kJumpWidth = (kInner - 2 * theme::spaceS) / 3;
    for (std::size_t i = 0; i < jumps.size(); ++i) {
        const Jump& jump = jumps[i];
        const float x = static_cast<float>(i % 3) * (kJumpWidth + theme::spaceS);
        const float top = y + static_cast<float>(i / 3) * (110 + theme::spaceS);
        engine::Node& row = canvas;
        std::string argument = jump.argument;
        actionButton(row, jump.name, {kMargin + x, top, kJumpWidth, 110}, sceneCaption(console.locationData, jump.scene),
                     nullptr, true, [self, argument] {
                         if (self) self->MoveScene(argument);
                     });
    }
    y += 2 * 110 + theme::spaceS + theme::spaceM;

    sectionCaption(canvas, "RecordsCaption", y, "n_debug_records", "기록");
    y += 60 + theme::spaceXs;
    constexpr float kRecordWidth = (kInner - 3 * theme::spaceS) / 4;
    actionButton(canvas, "BtnSetSticker", {kMargin, y, kRecordWidth, 110}, "스티커 저장", "n_debug_save_sticker", false,
                 [self] {
                     if (self) self->SetSticker();
                 });
    actionButton(canvas, "BtnGetSticker", {kMargin + (kRecordWidth + theme::spaceS), y, kRecordWidth, 110}, "스티커 읽기",
                 "n_debug_load_sticker", false, [self] {
                     if (self) self->GetSticker();
                 });
    actionButton(canvas, "BtnStickerCount", {kMargin + 2 * (kRecordWidth + theme::spaceS), y, kRecordWidth, 110},
                 "스티커 수", "n_debug_count_sticker", false, [self] {
                     if (self) self->GetStickerTotalCnt();
                 });
    actionButton(canvas, "BtnSignIn", {kMargin + 3 * (kRecordWidth + theme::spaceS), y, kRecordWidth, 110}, "로그인",
                 "n_login", false, [self] {
                     if (self) self->CallSignIn();
                 });
}

void registerDebugConsoleScene(engine::Engine& engine) {
    engine.scenes().registerScene(kDebugConsoleScene, kDebugConsoleSceneName,
                                  [](engine::Engine& e) { buildDebugConsoleScene(e); });
}
