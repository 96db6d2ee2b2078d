// The developer console: a scene of its own, reached only when the program is started with
// --debug-console. It builds one button per category and per chapter from the content tables,
// keeps the choice in the current progress record and jumps straight into a study screen; its
// record buttons write and read the offline progress file. A developer tool: choosing a category
// replaces the current progress with a new one, as intended.
#pragma once

#include <filesystem>
#include <string>

#include "app/content/CatalogData.h"
#include "app/content/CategoriesData.h"
#include "app/content/ChaptersData.h"
#include "app/content/Enums.h"
#include "app/content/GUITextData.h"
#include "app/content/LocationsData.h"
#include "app/content/StudySceneData.h"
#include "app/content/Table.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"

namespace engine::ui {
class Text;
}
class ModalController;

class DebugController : public engine::ComponentOf<DebugController> {
public:
    static constexpr const char* kButtonPicture = "Images/Common/btnSelect_n";
    static constexpr const char* kSignInTitle = "Login";

    // ---- Inputs set by the layout.
    engine::Handle<engine::Node> HeaderArea;
    LANGCODE langcode = LANGCODE::ENG;
    engine::Handle<engine::Node> CategoryContent;
    engine::Handle<engine::Node> ChapterContent;
    Table<CategoriesData> categoryData;
    Table<ChaptersData> chapterData;
    Table<LocationsData> locationData;
    Table<MenusData> menuData;
    // The header and the screens it leads to also need these two.
    Table<StudySceneData> studySceneData;
    Table<GUITextData> guiTextData;
    engine::Handle<engine::Node> ModalContent;
    // Shows the current choice; may be empty.
    engine::Handle<engine::ui::Text> choiceText;

    engine::Handle<ModalController> _modalController;

    // Reads the start-up and menu tables from the content folder; tables that cannot be read are
    // logged and left empty.
    void LoadContent(const std::filesystem::path& dataFolder);
    void InitGlobalState();
    void SetSticker();
    void GetSticker();
    void GetStickerTotalCnt();
    void SetCategory(int categoryId);
    void SetChapter(int chapterId);
    // "SCENE-location", e.g. "6-scenario".
    void MoveScene(const std::string& sceneIDAndLocationName);
    void SetLevel(int level);
    void CallSignIn();

    // The location word of MoveScene, compared in lower case; anything unknown is Home.
    static LOCATION LocationOfWord(const std::string& word);

protected:
    void start() override;

private:
    engine::Node& makeButton(engine::Node& parent, const std::string& name, const std::string& caption);
    void showChoice();
};
