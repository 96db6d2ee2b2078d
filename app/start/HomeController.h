// The start screen (scene 0): where the app's own logic begins. When it starts it puts the
// shipped tables into GlobalState, creates the sign-in and language dialogs, reads the learner's
// records and moves on to the scene of the stored location; on a first start it stops at the
// language dialog, and the language and profile dialogs complete the start. The layout sets its
// inputs, including a few developer switches.
#pragma once

#include <array>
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
#include "app/state/Sticker.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"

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
    bool debugMode = false;
    bool applyDebugAuth = false;
    bool applyDebugProgress = false;
    DebugLocalStorage debugLS;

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
    void SetLocalStorageValueToInspector(const std::shared_ptr<Auth>& lsAuth, std::shared_ptr<Progress> lsProgress,
                                         const std::shared_ptr<AppMeta>& lsAppMeta);

protected:
    void start() override;

private:
    // The start-up after the content and the dialogs; false when it stopped at a first start.
    bool ReadRecords();
    void StartFirstUse();
    void OpenStoredLocation();
};
