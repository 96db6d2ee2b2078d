// The start screen (scene 0): where the app's own logic begins. When it starts it puts the
// shipped tables into GlobalState, creates the sign-in and language dialogs, reads the learner's
// records and moves on to the scene of the stored location; on a first start it stops at the
// language dialog, and the language and profile dialogs complete the start. The layout sets its
// inputs, including a few developer switches.
#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <string>

#include "app/content/CategoriesData.h"
#include "app/content/ChaptersData.h"
#include "app/content/Enums.h"
#include "app/content/GUITextData.h"
#include "app/content/LocationsData.h"
#include "app/content/StudySceneData.h"
#include "app/content/Table.h"
#include "app/state/AppMeta.h"
#include "app/state/Auth.h"
#include "app/state/Progress.h"
#include "app/state/StartupTables.h"
#include "app/state/Sticker.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/ui/Text.h"

namespace engine::ui {
class Button;
}
class ModalController;
class SceneController;

class HomeController : public engine::ComponentOf<HomeController> {
public:
    // The developer mirror of the loaded records, shown and edited in the layout.
    struct DebugLocalStorage {
        std::shared_ptr<::Auth> Auth;
        int ProgressCategory = 0;
        int ProgressChapter = 0;
        LOCATION ProgressLocation = LOCATION::Home;
        Sticker::Content ProgressStickerContent;
        std::array<std::string, 6> ProgressOverview{};
        std::shared_ptr<::AppMeta> appMeta;
    };

    // The screen shown when the content set is broken.
    struct ContentErrorView {
        engine::Handle<engine::Node> panel;
        engine::Handle<engine::ui::Text> message;  // the plain words, translated when possible
        engine::Handle<engine::ui::Text> detail;   // the content check's message
        engine::Handle<engine::ui::Text> closeCaption;
        engine::ui::Button* close = nullptr;  // for the layout's wiring only
    };
    // The exit code after the learner closes the content error screen.
    static constexpr int kContentErrorExitCode = 3;

    // ---- Inputs set by the layout.
    // The language of a new identity until the learner picks one: English, the language every
    // learner can be expected to read a little of, and the fallback of the per-language tables.
    LANGCODE langcode = LANGCODE::ENG;
    Table<CategoriesData> categoryData;
    Table<ChaptersData> chapterData;
    Table<LocationsData> locationData;
    Table<StudySceneData> studySceneData;
    Table<GUITextData> guiTextData;
    engine::Handle<engine::Node> SignInModalContent;
    engine::Handle<engine::Node> DropdownModalContent;
    engine::Handle<engine::Node> moveSceneBtn;
    engine::Handle<engine::Node> moveMainBtn;
    // The tables could not be loaded: the loader's message (file, row, column).
    std::string contentProblem;
    ContentErrorView contentError;
    bool debugMode = false;
    bool applyDebugAuth = false;
    bool applyDebugProgress = false;
    DebugLocalStorage debugLS;

    // Reads the start-up tables from the content folder; when they cannot be read, the problem
    // goes into contentProblem and the screen shows it instead of starting on broken tables.
    void LoadContent(const std::filesystem::path& dataFolder);

    // ---- Made when it starts.
    engine::Handle<SceneController> sc;
    engine::Handle<ModalController> _loginModal;
    engine::Handle<ModalController> _dropdownModal;

    void InitGlobalState();
    void DefineModal();
    void CallIntro();
    void CallSignIn();
    // Developer jump to the scene of a location.
    void MoveScene(int locIdx);
    // Ends the app after the content error screen.
    void CloseAfterContentError();
    void SetLocalStorageValueToInspector(const std::shared_ptr<Auth>& lsAuth, std::shared_ptr<Progress> lsProgress,
                                         const std::shared_ptr<AppMeta>& lsAppMeta);

protected:
    void start() override;

private:
    // The start-up after the content and the dialogs; false when it stopped at a first start.
    bool ReadRecords();
    // The five inputs as the start-up tables.
    StartupTables Tables() const;
    // What keeps the installed tables, or any other table of the content folder, from carrying a
    // start: empty when nothing does.
    std::string StartProblem() const;
    void ShowContentError(const std::string& problem);
    void StartFirstUse(std::unique_ptr<Auth> readableOffline);
    void OpenStoredLocation();
};
