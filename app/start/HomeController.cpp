#include "app/start/HomeController.h"

#include <exception>
#include <string>

#include "app/navigation/ModalController.h"
#include "app/navigation/NodeNames.h"
#include "app/navigation/SceneController.h"
#include "app/state/GlobalState.h"
#include "app/state/StartupTables.h"
#include "app/state/UtilLocalStorage.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneTree.h"

namespace {

constexpr const char* kSignInTitle = "Tovi ･ Velkor Login";
constexpr const char* kLanguageTitle = "Select Language";

std::string offlineIdentityFile() { return "Auth." + std::string(memberName(NetworkStatus::offline)); }

} // namespace

void HomeController::start() {
    if (!debugMode) {
        if (moveMainBtn) moveMainBtn->setActive(false);
        if (moveSceneBtn) moveSceneBtn->setActive(false);
    }

    try {
        InitGlobalState();
    } catch (const std::exception& e) {
        engine::Log::error(std::string("Start-up stopped: the content tables cannot be used: ") + e.what());
        return;
    }
    DefineModal();

    try {
        if (!ReadRecords()) return;
    } catch (const std::exception& e) {
        // A record that is unreadable (not merely damaged, which storage sets aside) leaves the
        // learner here rather than on a screen built from half-read records.
        engine::Log::error(std::string("Start-up stopped: the learner's records cannot be read: ") + e.what());
        return;
    }

    sc = node().addComponent<SceneController>().handle<SceneController>();
    if (debugMode) {
        if (moveMainBtn) moveMainBtn->setActive(true);
        if (moveSceneBtn) moveSceneBtn->setActive(true);
        return;
    }
    OpenStoredLocation();
}

void HomeController::InitGlobalState() {
    StartupTables tables;
    tables.categoryData = categoryData;
    tables.chapterData = chapterData;
    tables.locationData = locationData;
    tables.studySceneData = studySceneData;
    tables.guiTextData = guiTextData;
    InstallStartupTables(tables);
}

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
        _dropdownModal = ModalController::CreateModal(*canvas, *DropdownModalContent, kLanguageTitle, false, false, false);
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
    std::unique_ptr<Auth> marker;
    if (applyDebugAuth) {
        if (debugLS.Auth) marker = std::make_unique<Auth>(*debugLS.Auth);
    } else {
        marker = UtilLocalStorage::LoadStorage<Auth>(memberName(UtilLocalStorage::Type::Auth));
    }
    if (!marker || marker->type == NetworkStatus::logout) {
        StartFirstUse();
        return false;
    }

    std::unique_ptr<Auth> identity;
    if (marker->type == NetworkStatus::online && marker->userId) {
        identity = UtilLocalStorage::LoadStorage<Auth>("Auth." + *marker->userId);
    }
    if (!identity) identity = UtilLocalStorage::LoadStorage<Auth>(offlineIdentityFile());
    if (!identity) {
        // Every first start writes the offline identity with the marker, so the marker alone
        // means that file was lost: the learner starts over rather than being stuck here.
        engine::Log::warning("The identity marker exists but " + offlineIdentityFile() +
                             " does not; starting as on a first start");
        StartFirstUse();
        return false;
    }
    GlobalState::gAuth = std::move(identity);

    std::shared_ptr<Progress> progress = UtilLocalStorage::LoadStorage<Progress>(memberName(UtilLocalStorage::Type::Progress));
    if (!progress) {
        engine::Log::info("isProgress is null");
        progress = std::make_shared<Progress>(Progress::NewLearner());
        UtilLocalStorage::SaveStorage(*progress);
    }
    GlobalState::gProgress = progress;

    const std::string_view settingsName = memberName(UtilLocalStorage::Type::AppMeta);
    std::shared_ptr<AppMeta> loadedSettings = UtilLocalStorage::LoadStorage<AppMeta>(settingsName);
    GlobalState::gAppMeta = loadedSettings ? std::make_shared<AppMeta>(*loadedSettings) : std::make_shared<AppMeta>();
    UtilLocalStorage::SaveStorage(*GlobalState::gAppMeta, settingsName);

    SetLocalStorageValueToInspector(GlobalState::gAuth, GlobalState::gProgress, loadedSettings);
    return true;
}

void HomeController::StartFirstUse() {
    auto fresh = std::make_shared<Auth>();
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
        UtilLocalStorage::SaveStorage(progress);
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
