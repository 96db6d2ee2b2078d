/*
 * Fills the global state that a study screen works from, then jumps to a chosen scene. The tables
 * must be in place before start runs, since it builds the buttons from them, installs them and
 * then loads the sign-in, progress and settings records. The buttons write category and chapter
 * into GlobalState::gProgress; MoveScene refuses to go on until both are set, then adds the
 * location and calls the scene. Table and storage errors caught here are logged, so the console
 * can go on with parts missing.
 */
#include "app/settings/DebugController.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <memory>
#include <stdexcept>

#include "app/content/TableReader.h"
#include "app/navigation/ModalController.h"
#include "app/navigation/NodeNames.h"
#include "app/navigation/SceneController.h"
#include "app/navigation/UtilHeaderController.h"
#include "app/state/AppMeta.h"
#include "app/state/Auth.h"
#include "app/state/GlobalState.h"
#include "app/state/Progress.h"
#include "app/state/StartupTables.h"
#include "app/state/StorageError.h"
#include "app/state/UtilLocalStorage.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneTree.h"
#include "engine/media/MediaLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiNode.h"

namespace {

// SetSticker and GetSticker share this name, so one reads back what the other wrote.
constexpr const char* kOfflineProgress = "Progress.offline";

std::string lower(std::string text) {
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which
    // bytes outside ASCII can have as plain char.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

}  // namespace

// Both reads come before the first move out of `tables`, so a TableError from either leaves all
// the members as they were, not a mix of old and new.
void DebugController::LoadContent(const std::filesystem::path& dataFolder) {
    try {
        StartupTables tables = LoadStartupTables(dataFolder);
        TableReader reader;
        menuData = readTable<MenusData>(reader, dataFolder);
        categoryData = std::move(tables.categoryData);
        chapterData = std::move(tables.chapterData);
        locationData = std::move(tables.locationData);
        studySceneData = std::move(tables.studySceneData);
        guiTextData = std::move(tables.guiTextData);
    } catch (const TableError& e) {
        engine::Log::error(std::string("The shipped tables cannot be loaded: ") + e.what());
    }
}

void DebugController::start() {
    if (CategoryContent && categoryData.dataArray) {
        for (const CategoriesData& row : *categoryData.dataArray) {
            const int id = row.id;
            engine::Node& button = makeButton(*CategoryContent, "Category" + std::to_string(id), row.categoryname);
            // The listener holds a handle instead of `this`, so a click after the controller is
            // gone does nothing. The id is copied, as `row` lives only for this pass of the loop.
            auto self = handle<DebugController>();
            button.getComponent<engine::ui::Button>()->onClick().addListener([self, id] {
                if (self) self->SetCategory(id);
            });
        }
    }
    if (ChapterContent && chapterData.dataArray) {
        // Only the first twelve rows in table order get a button; a shorter table gives fewer. The
        // button passes on the row's chapterid, not its position.
        const std::size_t count = std::min<std::size_t>(12, chapterData.dataArray->size());
        for (std::size_t i = 0; i < count; ++i) {
            const ChaptersData& row = (*chapterData.dataArray)[i];
            const int id = row.chapterid;
            engine::Node& button = makeButton(*ChapterContent, "Chapter" + std::to_string(id), row.chapterkor);
            auto self = handle<DebugController>();
            button.getComponent<engine::ui::Button>()->onClick().addListener([self, id] {
                if (self) self->SetChapter(id);
            });
        }
    }

    // Runs before the records are read: it supplies an offline Auth when there is none, and a
    // stored marker then replaces it below.
    InitGlobalState();

    try {
        std::shared_ptr<Auth> marker = UtilLocalStorage::LoadStorage<Auth>(memberName(UtilLocalStorage::Type::Auth));
        if (marker) {
            GlobalState::gAuth = std::move(marker);
        } else {
            engine::Log::warning("원래는 로그아웃 되어있는 상태를 세팅 해 두어야 함");
        }
        std::shared_ptr<Progress> progress =
            UtilLocalStorage::LoadStorage<Progress>(memberName(UtilLocalStorage::Type::Progress));
        // With no stored progress the console begins with a new record placed at Home. Category
        // and chapter are still to be chosen before MoveScene accepts a jump.
        if (!progress) {
            engine::Log::info("isProgress is null");
            progress = std::make_shared<Progress>();
            progress->Location = static_cast<std::int32_t>(LOCATION::Home);
        }
        GlobalState::gProgress = std::move(progress);
        // The settings too, which the start screen would have read: the reminder row and the
        // reminder service work from them.
        if (!GlobalState::gAppMeta) {
            std::shared_ptr<AppMeta> settings = UtilLocalStorage::LoadStorage<AppMeta>("AppMeta");
            GlobalState::gAppMeta = settings ? std::move(settings) : std::make_shared<AppMeta>();
        }
    } catch (const StorageError& e) {
        engine::Log::error(std::string("DebugController: the records cannot be read: ") + e.what());
        // The exception may have come before gProgress was set, so a new record at Home stands in;
        // SetChapter and MoveScene need one. A record that is already there is kept.
        if (!GlobalState::gProgress) {
            GlobalState::gProgress = std::make_shared<Progress>();
            GlobalState::gProgress->Location = static_cast<std::int32_t>(LOCATION::Home);
        }
    }

    if (HeaderArea) UtilHeaderController::Show(*HeaderArea);

    engine::Node* canvas = engine().scenes().findByName(nodes::Canvas);
    if (canvas && ModalContent) {
        // The dialog is made once and its handle kept; CallSignIn only shows it, and does nothing
        // if it was not made.
        _modalController = ModalController::CreateModal(*canvas, *ModalContent, kSignInTitle, false, false);
    } else {
        engine::Log::warning("DebugController: no Canvas or sign-in content for the sign-in dialog");
    }
    showChoice();
}

// Builds a clickable picture with a centred caption and returns its node, to which the caller adds
// the listener. Callers use the node's Button without a null check, so it has to stay on this node
// and not on a child.
engine::Node& DebugController::makeButton(engine::Node& parent, const std::string& name, const std::string& caption) {
    engine::Node& node = engine::ui::createUiNode(parent, name);
    auto& face = node.addComponent<engine::ui::Image>();
    face.setPicture(engine::MediaLibrary::of(engine()).loadPicture(kButtonPicture));
    face.setPreserveAspect(false);
    auto& button = node.addComponent<engine::ui::Button>();
    button.setTargetGraphic(&face);
    engine::Node& label = engine::ui::createUiNode(node, "Text");
    engine::ui::RectTransform::required(label).stretchToParent();
    auto& text = label.addComponent<engine::ui::Text>();
    text.setText(caption);
    text.setFontSize(34);
    // Lets a long caption shrink from 34 down to 20 to fit the button.
    text.setBestFit(true, 20, 34);
    text.setColor({0, 0, 0, 1});
    text.setAlignment(engine::text::HorizontalAlign::Center, engine::text::VerticalAlign::Middle);
    // The label covers the whole button, so it must not take the pointer itself; clicks are meant
    // for the picture beneath.
    text.setRaycastTarget(false);
    return node;
}

// Gathers the tables into one StartupTables by copying, so the members keep their rows. Rows that
// the installation rejects are logged, and the sign-in part below still runs.
void DebugController::InitGlobalState() {
    StartupTables tables;
    tables.categoryData = categoryData;
    tables.chapterData = chapterData;
    tables.locationData = locationData;
    tables.studySceneData = studySceneData;
    tables.guiTextData = guiTextData;
    try {
        InstallStartupTables(tables);
    } catch (const std::invalid_argument& e) {  // rows that break the maps' invariants
        engine::Log::error(std::string("DebugController: the tables cannot be installed: ") + e.what());
    }
    // An existing Auth is kept; only a missing one is replaced by an offline one in the layout's
    // language.
    if (!GlobalState::gAuth) {
        auto auth = std::make_shared<Auth>();
        auth->type = NetworkStatus::offline;
        auth->langCode = langcode;
        GlobalState::gAuth = std::move(auth);
    }
}

void DebugController::SetSticker() {
    if (!GlobalState::gProgress) return;
    try {
        UtilLocalStorage::SaveStorage(*GlobalState::gProgress, kOfflineProgress);
    } catch (const StorageError& e) {
        engine::Log::error(std::string("DebugController: the progress was not saved: ") + e.what());
    }
}

// Only logs the number of stickers in the stored record; the current progress is not replaced by
// it. A missing record ends quietly, and one without stickers counts as 0.
void DebugController::GetSticker() {
    try {
        std::shared_ptr<Progress> stored = UtilLocalStorage::LoadStorage<Progress>(kOfflineProgress);
        if (!stored) return;
        stored->Check();
        engine::Log::info("GetSticker: " + std::to_string(stored->Stickers ? stored->Stickers->Count() : 0) +
                          " stickers in " + kOfflineProgress);
    } catch (const StorageError& e) {
        engine::Log::error(std::string("DebugController: the progress cannot be read: ") + e.what());
    }
}

void DebugController::GetStickerTotalCnt() {
    const int count = GlobalState::gProgress && GlobalState::gProgress->Stickers
                          ? GlobalState::gProgress->Stickers->GetTotalCount()
                          : 0;
    engine::Log::info("count is > " + std::to_string(count));
}

void DebugController::SetCategory(int categoryId) {
    engine::Log::info("SetCategory categoryId: " + std::to_string(categoryId));
    // A fresh record means that nothing of the old one carries over, its chapter and stickers
    // included, so the category is chosen before the chapter.
    auto progress = std::make_shared<Progress>();
    progress->Category = categoryId;
    GlobalState::gProgress = std::move(progress);
    showChoice();
}

void DebugController::SetChapter(int chapterId) {
    engine::Log::info("SetChapter chapterId: " + std::to_string(chapterId));
    if (!GlobalState::gProgress) {
        engine::Log::warning("카테고리 먼저 선택");
        return;
    }
    GlobalState::gProgress->Chapter = chapterId;
    showChoice();
}

// Case does not matter: "Scenario" and "SCENARIO" both give Scenario. A mistyped word is not
// reported but leads to Home.
LOCATION DebugController::LocationOfWord(const std::string& word) {
    const std::string w = lower(word);
    if (w == "scenario") return LOCATION::Scenario;
    if (w == "word") return LOCATION::Word;
    if (w == "exercise") return LOCATION::Exercise;
    if (w == "handleimage") return LOCATION::TempHandleImage;
    return LOCATION::Home;
}

// Splits at the first dash: "6-scenario" has it at index 1, so scene 6 is read from the part
// before it and Scenario from the part after. An unset category or chapter counts as 0 and stops
// the jump.
void DebugController::MoveScene(const std::string& sceneIDAndLocationName) {
    const auto& progress = GlobalState::gProgress;
    if (!progress || progress->Category.value_or(0) == 0 || progress->Chapter.value_or(0) == 0) {
        engine::Log::warning("카테고리 | 챕터 둘 다 선택");
        return;
    }
    const std::size_t dash = sceneIDAndLocationName.find('-');
    if (sceneIDAndLocationName.empty() || dash == std::string::npos) {
        engine::Log::warning("파라미터 입력 필요");
        return;
    }
    int scene = 0;
    const char* begin = sceneIDAndLocationName.data();
    auto [ptr, ec] = std::from_chars(begin, begin + dash, scene);
    // The number must fill all the text before the dash: in "6x-word" parsing stops at the x, and
    // in "-word" there is nothing to read, so both are refused.
    if (ec != std::errc() || ptr != begin + dash || !engine().scenes().hasScene(scene)) {
        // A developer's typo; the scene table would refuse it anyway.
        engine::Log::warning("DebugController: no scene " + sceneIDAndLocationName.substr(0, dash));
        return;
    }
    // Set before the scene call, so that the location is already in the record when the scene
    // changes.
    progress->Location = static_cast<std::int32_t>(LocationOfWord(sceneIDAndLocationName.substr(dash + 1)));
    SceneController* changer = node().getComponent<SceneController>();
    // Added on the first jump and found again on later ones, so the node does not collect several.
    if (!changer) changer = &node().addComponent<SceneController>();
    changer->CallSceneWithoutEffect(scene);
}

void DebugController::SetLevel(int /*level*/) {}

void DebugController::CallSignIn() {
    if (_modalController) _modalController->OnShow();
}

// Unset values show as 0, so category 2 without a chapter reads "2 - 0".
void DebugController::showChoice() {
    if (!choiceText) return;
    const auto& progress = GlobalState::gProgress;
    const int category = progress ? progress->Category.value_or(0) : 0;
    const int chapter = progress ? progress->Chapter.value_or(0) : 0;
    choiceText->setText(std::to_string(category) + " - " + std::to_string(chapter));
}
