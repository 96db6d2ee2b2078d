#include "app/start/HomeController.h"

#include <stdexcept>
#include <string>

#include "app/account/ProgressSync.h"
#include "app/navigation/ModalController.h"
#include "app/navigation/NodeNames.h"
#include "app/navigation/SceneController.h"
#include "app/state/GlobalState.h"
#include "app/state/RecordStore.h"
#include "app/state/StartupTables.h"
#include "app/state/StorageError.h"
#include "app/state/UtilGUILang.h"
#include "app/state/UtilLocalStorage.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneTree.h"

namespace {

constexpr const char* kSignInTitle = "Tovi ･ Velkor Login";
constexpr const char* kLanguageTitle = "Select Language";

std::string offlineIdentityFile() { return "Auth." + std::string(memberName(NetworkStatus::offline)); }

// The language of the identity the marker names, read without touching any file.
LANGCODE PeekLanguage(const RecordStore& store, LANGCODE fallback) {
    const auto marker = store.peek<Auth>(memberName(UtilLocalStorage::Type::Auth));
    std::unique_ptr<Auth> identity;
    if (marker && marker->type == NetworkStatus::online && marker->userId)
        identity = store.peek<Auth>("Auth." + *marker->userId);
    if (!identity) identity = store.peek<Auth>(offlineIdentityFile());
    return identity ? identity->langCode : fallback;
}

}  // namespace

void HomeController::LoadContent(const std::filesystem::path& dataFolder) {
    try {
        StartupTables tables = LoadStartupTables(dataFolder);
        categoryData = std::move(tables.categoryData);
        chapterData = std::move(tables.chapterData);
        locationData = std::move(tables.locationData);
        studySceneData = std::move(tables.studySceneData);
        guiTextData = std::move(tables.guiTextData);
    } catch (const TableError& e) {
        engine::Log::error(std::string("The shipped tables cannot be loaded: ") + e.what());
        contentProblem = e.what();
    }
}

void HomeController::start() {
    if (!debugMode) {
        if (moveMainBtn) moveMainBtn->setActive(false);
        if (moveSceneBtn) moveSceneBtn->setActive(false);
    }

    // A broken content set stops the start before any record is read or written: a first start
    // would collect the learner's answers and save records for screens that cannot open.
    std::string problem = contentProblem;
    if (problem.empty()) {
        try {
            InitGlobalState();
            problem = StartProblem();
        } catch (const std::invalid_argument& e) {
            // InstallStartupTables' word for rows that break the maps' invariants (a location
            // named twice, ...): a content failure, shown as one.
            problem = e.what();
        }
    }
    if (!problem.empty()) {
        engine::Log::error("Start-up stopped: the content tables cannot be used: " + problem);
        ShowContentError(problem);
        return;
    }
    DefineModal();

    try {
        if (!ReadRecords()) return;
    } catch (const StorageError& e) {
        // A record that is unreadable (not merely damaged, which storage sets aside) leaves the
        // learner here rather than on a screen built from half-read records.
        engine::Log::error(std::string("Start-up stopped: the learner's records cannot be read: ") + e.what());
        return;
    }

    // A signed-in learner's other devices may have studied since: their progress comes in now.
    ProgressSync::RequestFor(engine());
    sc = node().addComponent<SceneController>().handle<SceneController>();
    if (debugMode) {
        if (moveMainBtn) moveMainBtn->setActive(true);
        if (moveSceneBtn) moveSceneBtn->setActive(true);
        return;
    }
    OpenStoredLocation();
}

StartupTables HomeController::Tables() const {
    StartupTables tables;
    tables.categoryData = categoryData;
    tables.chapterData = chapterData;
    tables.locationData = locationData;
    tables.studySceneData = studySceneData;
    tables.guiTextData = guiTextData;
    return tables;
}

void HomeController::InitGlobalState() { InstallStartupTables(Tables()); }

std::string HomeController::StartProblem() const {
    // Every screen a learner can be sent to at start, and the ones the scene changer names.
    for (int value = 0; value < kMatchableLocationCount; ++value) {
        const auto location = static_cast<LOCATION>(value);
        if (!UtilLocalStorage::SceneOfLocation(value))
            return "Tables/Locations.json: no row for the location " + std::string(memberName(location));
    }
    // What the content tool refuses breaks a screen sooner or later (a chapter the study list
    // cannot show, a word step that opens empty, a dialogue that strands the learner): better
    // the error screen now than a learner stuck halfway with records written for it.
    const std::vector<TableProblem> problems = CheckStartupContent(Tables(), engine().config().dataFolder);
    if (problems.empty()) return {};
    for (const TableProblem& problem : problems) engine::Log::error("Content check: " + describe(problem));
    std::string text = describe(problems.front());
    if (problems.size() > 1) text += " (and " + std::to_string(problems.size() - 1) + " more)";
    return text;
}

void HomeController::ShowContentError(const std::string& problem) {
    if (!contentError.panel) return;
    // The learner's language if the identity file says so; nothing is set aside or written here.
    const LANGCODE lang = PeekLanguage(RecordStore::bound(), langcode);
    if (contentError.message) {
        const std::string text = FindGUIText(GlobalState::gGUITextData, "n_content_error", lang);
        if (!text.empty()) contentError.message->setText(text);
    }
    if (contentError.closeCaption) {
        const std::string text = FindGUIText(GlobalState::gGUITextData, "n_close", lang);
        if (!text.empty()) contentError.closeCaption->setText(text);
    }
    if (contentError.detail) contentError.detail->setText(problem);
    contentError.panel->setActive(true);
    contentError.panel->setSiblingIndex(contentError.panel->parent()->children().size() - 1);
}

void HomeController::CloseAfterContentError() { engine().quit(kContentErrorExitCode); }

void HomeController::DefineModal() {
    engine::Node* canvas = engine().scenes().findByName(nodes::Canvas);
    if (canvas == nullptr) {
        engine::Log::error("HomeController: no object named Canvas for the start screen's dialogs");
        return;
    }
    if (SignInModalContent) {
        _loginModal = ModalController::CreateModal(*canvas, *SignInModalContent, kSignInTitle, false, false);
    }
    if (DropdownModalContent) {
        _dropdownModal =
            ModalController::CreateModal(*canvas, *DropdownModalContent, kLanguageTitle, false, false, false);
    }
}

void HomeController::CallIntro() {
    if (_dropdownModal) _dropdownModal->OnShow();
}

void HomeController::CallSignIn() {
    if (_loginModal) _loginModal->OnShow();
}

void HomeController::MoveScene(int locIdx) {
    if (!GlobalState::gProgress) {
        engine::Log::error("MoveScene: there is no current progress to move");
        return;
    }
    const auto scene = UtilLocalStorage::SceneOfLocation(locIdx);
    if (!scene) {
        engine::Log::error("MoveScene: location " + std::to_string(locIdx) + " has no scene");
        return;
    }
    GlobalState::gProgress->Location = locIdx;
    engine::Log::info("##### locIdx: " + std::to_string(locIdx) + ", sceneId: " + std::to_string(*scene));
    if (!sc) sc = node().addComponent<SceneController>().handle<SceneController>();
    sc->CallSceneWithoutEffect(*scene);
}

bool HomeController::ReadRecords() {
    RecordStore::bound().removeStaleTemporaries();

    std::unique_ptr<Auth> marker;
    if (applyDebugAuth) {
        if (debugLS.Auth) marker = std::make_unique<Auth>(*debugLS.Auth);
    } else {
        marker = UtilLocalStorage::LoadStorage<Auth>(memberName(UtilLocalStorage::Type::Auth));
    }
    // The offline identity, read once: it decides a lost marker and seeds a first start.
    std::unique_ptr<Auth> offline = UtilLocalStorage::LoadStorage<Auth>(offlineIdentityFile());
    if (!marker && offline && !applyDebugAuth) {
        // The marker is gone or was damaged (and set aside) while the learner's identity is
        // intact: a first start would overwrite it, so the marker is made again instead.
        engine::Log::warning("The identity marker is missing but " + offlineIdentityFile() +
                             " is readable; going on as the offline learner");
        marker = std::make_unique<Auth>();
        marker->type = NetworkStatus::offline;
        UtilLocalStorage::TrySaveStorage(*marker, memberName(UtilLocalStorage::Type::Auth));
    }
    if (!marker || marker->type == NetworkStatus::logout) {
        StartFirstUse(std::move(offline));
        return false;
    }

    std::unique_ptr<Auth> identity;
    if (marker->type == NetworkStatus::online && marker->userId) {
        identity = UtilLocalStorage::LoadStorage<Auth>(
            UtilLocalStorage::IdentityFileName("Auth", NetworkStatus::online, marker->userId));
    }
    if (!identity) identity = std::move(offline);
    if (!identity) {
        // Every first start writes the offline identity with the marker, so the marker alone
        // means that file was lost: the learner starts over rather than being stuck here.
        engine::Log::warning("The identity marker exists but " + offlineIdentityFile() +
                             " does not; starting as on a first start");
        StartFirstUse(nullptr);
        return false;
    }
    GlobalState::gAuth = std::move(identity);

    std::shared_ptr<Progress> progress =
        UtilLocalStorage::LoadStorage<Progress>(memberName(UtilLocalStorage::Type::Progress));
    if (!progress) {
        engine::Log::info("isProgress is null");
        GlobalState::gProgress = std::make_shared<Progress>(Progress::NewLearner());
        UtilLocalStorage::SaveProgress();
    } else {
        GlobalState::gProgress = progress;
    }

    const std::string_view settingsName = memberName(UtilLocalStorage::Type::AppMeta);
    std::shared_ptr<AppMeta> loadedSettings = UtilLocalStorage::LoadStorage<AppMeta>(settingsName);
    GlobalState::gAppMeta = loadedSettings ? std::make_shared<AppMeta>(*loadedSettings) : std::make_shared<AppMeta>();
    // A failed save (a full disk, a read-only folder) must not stop the start: every record was
    // read, and the learner goes on with them in memory.
    UtilLocalStorage::TrySaveStorage(*GlobalState::gAppMeta, settingsName);

    SetLocalStorageValueToInspector(GlobalState::gAuth, GlobalState::gProgress, loadedSettings);
    return true;
}

void HomeController::StartFirstUse(std::unique_ptr<Auth> readableOffline) {
    auto fresh = std::make_shared<Auth>();
    if (readableOffline) {
        // A signed-out learner starts over, but their offline identity's picture and character
        // stay: the dialogs set the language and the nickname on it.
        *fresh = *readableOffline;
    }
    fresh->type = NetworkStatus::offline;
    fresh->langCode = langcode;
    GlobalState::gAuth = std::move(fresh);
    CallIntro();
}

void HomeController::OpenStoredLocation() {
    Progress& progress = *GlobalState::gProgress;
    const std::int32_t category = static_cast<std::int32_t>(LOCATION::Category);
    std::optional<int> scene = progress.Location ? UtilLocalStorage::SceneOfLocation(*progress.Location) : std::nullopt;
    if (!scene) {
        // A location without a screen (a newer app's, or one a back step wrote) would leave the
        // learner nowhere; the category screen is where every learner can go on from.
        engine::Log::warning("Stored location " + (progress.Location ? std::to_string(*progress.Location) : "(none)") +
                             " has no scene; opening the category screen");
        progress.Location = category;
        UtilLocalStorage::SaveProgress();
        scene = UtilLocalStorage::SceneOfLocation(category);
        if (!scene) {
            engine::Log::error("The category screen has no scene in the Locations table; staying on the start screen");
            return;
        }
    }
    sc->CallSceneWithoutEffect(*scene);
}

void HomeController::SetLocalStorageValueToInspector(const std::shared_ptr<Auth>& lsAuth,
                                                     std::shared_ptr<Progress> lsProgress,
                                                     const std::shared_ptr<AppMeta>& lsAppMeta) {
    debugLS.Auth = lsAuth;

    if (applyDebugProgress) {
        if (!lsProgress) lsProgress = std::make_shared<Progress>();
        lsProgress->Category = debugLS.ProgressCategory;
        lsProgress->Chapter = debugLS.ProgressChapter;
        lsProgress->Location = static_cast<std::int32_t>(debugLS.ProgressLocation);
        lsProgress->Stickers = Sticker();
        lsProgress->Stickers->GetContent(debugLS.ProgressCategory, debugLS.ProgressChapter);
        for (std::size_t i = 0; i < debugLS.ProgressOverview.size(); ++i) {
            const std::string& slot = debugLS.ProgressOverview[i];
            lsProgress->Overview[static_cast<std::int32_t>(i + 1)] = slot.empty() ? "1_1" : slot;
        }
    }
    if (!lsProgress) {
        debugLS.appMeta = lsAppMeta;
        return;
    }

    const int category = lsProgress->Category.value_or(0);
    const int chapter = lsProgress->Chapter.value_or(0);
    debugLS.ProgressCategory = category;
    debugLS.ProgressChapter = chapter;
    debugLS.ProgressLocation = static_cast<LOCATION>(lsProgress->Location.value_or(0));
    debugLS.ProgressStickerContent = lsProgress->Stickers && category != 0 && chapter != 0
                                         ? lsProgress->Stickers->GetContent(category, chapter)
                                         : Sticker::Content{};
    if (lsProgress->Overview.empty()) lsProgress->Overview = Progress::DefaultOverview();
    for (std::size_t i = 0; i < debugLS.ProgressOverview.size(); ++i) {
        const auto found = lsProgress->Overview.find(static_cast<std::int32_t>(i + 1));
        debugLS.ProgressOverview[i] = found != lsProgress->Overview.end() ? found->second : std::string();
    }
    debugLS.appMeta = lsAppMeta;
}
