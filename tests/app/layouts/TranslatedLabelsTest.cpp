// A label whose interface text is missing keeps its own text: every translated label of every
// template and scene comes with one, and a learner whose language has gaps in the table reads the
// Korean text there instead of a blank, on the labels of the layouts and on the texts screens build.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/account/ModalUserAchieveController.h"
#include "app/layouts/Scenes.h"
#include "app/navigation/UtilHeaderController.h"
#include "app/state/GlobalState.h"
#include "app/state/UtilGUILang.h"
#include "app/state/UtilLocalStorage.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneTree.h"
#include "engine/ui/Text.h"
#include "tests/app/support/LiveApp.h"
#include "tests/support/AppStateReset.h"

namespace {

TEST(TranslatedLabels, EveryTemplateGivesItsTranslatedLabelsATextOfTheirOwn) {
    apptest::LiveApp app("vk_labels_templates");
    app.expectReady();
    registerScenes(app.engine());
    const std::vector<std::string> paths = app.engine().resources().templatePaths();
    ASSERT_FALSE(paths.empty());
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        const engine::Node* root = nullptr;
        EXPECT_NO_THROW(root = app.engine().resources().findTemplate(path));
        if (!root) continue;
        for (const UtilGUILang* lang : root->getComponentsInChildren<UtilGUILang>(engine::IncludeInactive::Yes)) {
            if (!lang->textComp) continue;
            EXPECT_NE(lang->textComp->text(), "") << lang->key;
        }
    }
}

// A Vietnamese learner on a table whose Vietnamese column is empty throughout.
class GapsInTheTable : public ::testing::Test {
protected:
    // The shipped content with hospital 12's dialogue taken out, so that one chapter has none
    // however far the course is written: every entry a link to the shipped one but the dialogue
    // table, which is a filtered copy.
    static std::filesystem::path contentWithoutOneDialogue() {
        namespace fs = std::filesystem;
        static const fs::path folder = [] {
            const fs::path shipped = VK_DATA_DIR;
            const fs::path made = fs::temp_directory_path() / "vk_labels_gaps_content";
            fs::remove_all(made);
            fs::create_directories(made / "Tables");
            for (const fs::directory_entry& entry : fs::directory_iterator(shipped))
                if (entry.path().filename() != "Tables")
                    fs::create_directory_symlink(entry.path(), made / entry.path().filename());
            for (const fs::directory_entry& entry : fs::directory_iterator(shipped / "Tables"))
                if (entry.path().filename() != "Scenario.json")
                    fs::create_symlink(entry.path(), made / "Tables" / entry.path().filename());
            std::ifstream in(shipped / "Tables" / "Scenario.json");
            std::ofstream out(made / "Tables" / "Scenario.json");
            std::string line, kept;
            while (std::getline(in, line))
                if (line.find("{\"category\":6,\"chapter\":12,") == std::string::npos) kept += line + "\n";
            // The row before the cut may now end the list with a comma.
            const std::size_t end = kept.rfind("\n  ]");
            const std::size_t comma = kept.rfind(',', end);
            if (end != std::string::npos && comma != std::string::npos &&
                kept.find_first_not_of(" \n", comma + 1) == end + 1)
                kept.erase(comma, 1);
            out << kept;
            return made;
        }();
        return folder;
    }
    static void TearDownTestSuite() {
        std::error_code ignored;
        std::filesystem::remove_all(std::filesystem::temp_directory_path() / "vk_labels_gaps_content", ignored);
    }
    static std::pair<int, int> unwrittenChapter() { return {6, 12}; }
    int chapter_ = 0;
    void SetUp() override {
        app_.expectReady();
        apptest::resetAppState();
        apptest::installShippedTables();
        apptest::setOfflineLearner();
        GlobalState::gAppMeta->isNovice = false;
        // The music service of the first screen reads the settings from storage.
        UtilLocalStorage::SaveStorage(*GlobalState::gAppMeta, "AppMeta");
        GlobalState::gAuth->langCode = LANGCODE::VNM;
        auto rows = std::make_shared<std::vector<GUITextData>>(*GlobalState::gGUITextData);
        for (GUITextData& row : *rows) row.vnm.clear();
        GlobalState::gGUITextData = rows;
        // A chapter the course has not written yet: its dialogue step shows the notice.
        const auto [category, chapter] = unwrittenChapter();
        chapter_ = chapter;
        Progress& progress = *GlobalState::gProgress;
        progress.Category = category;
        progress.HistoryCategory = category;
        progress.Chapter = chapter;
        progress.HistoryChapter = chapter;
        progress.Overview[category] = std::to_string(chapter) + "_6";
        registerScenes(app_.engine());
    }
    void TearDown() override {
        app_.close();
        apptest::resetAppState();
    }

    void open(LOCATION location) {
        GlobalState::gProgress->Location = static_cast<int>(location);
        app_.open(static_cast<int>(location), 4);
    }

    // Every text of the scene, shown or not.
    std::set<std::string> texts() const {
        std::set<std::string> found;
        for (const auto* text : app_.engine().scenes().findComponents<engine::ui::Text>(engine::IncludeInactive::Yes))
            found.insert(text->text());
        return found;
    }

    // No label with an interface text is blank.
    void expectNoBlankLabel() const {
        for (const UtilGUILang* lang :
             app_.engine().scenes().findComponents<UtilGUILang>(engine::IncludeInactive::Yes)) {
            if (!lang->textComp) continue;
            EXPECT_NE(lang->textComp->text(), "") << lang->key;
        }
    }

    bool anyContains(const std::string& part) const {
        const auto all = texts();
        return std::any_of(all.begin(), all.end(),
                           [&](const std::string& t) { return t.find(part) != std::string::npos; });
    }

    bool anyStartsWith(const std::string& prefix) const {
        const auto all = texts();
        return std::any_of(all.begin(), all.end(), [&](const std::string& t) { return t.rfind(prefix, 0) == 0; });
    }

    apptest::LiveApp app_{"vk_labels_gaps", contentWithoutOneDialogue()};
};

TEST_F(GapsInTheTable, EveryScreenShowsTheKoreanTextWhereTheLanguageHasNone) {
    struct Case {
        LOCATION location;
        std::vector<std::string> shown;  // texts built in code or by the layouts, each shown in full
    };
    const Case cases[] = {
        {LOCATION::Category, {"소개", "설정"}},
        {LOCATION::StudyList, {"진도 : (" + std::to_string(chapter_) + "/12)"}},
        {LOCATION::Word, {"이 챕터의 내용은 곧 준비돼요."}},
        {LOCATION::Scenario, {"이 단원에는 아직 대화가 없어요."}},
        {LOCATION::Synthesis, {"확인"}},
        {LOCATION::Introduce, {"소개"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(memberName(c.location)));
        open(c.location);
        expectNoBlankLabel();
        const auto all = texts();
        for (const std::string& text : c.shown) EXPECT_TRUE(all.count(text)) << text;
    }
    open(LOCATION::Category);
    ASSERT_NE(UtilHeaderController::Instance(), nullptr);
    UtilHeaderController::Instance()->CallSettings();
    app_.engine().runFrames(2);
    EXPECT_TRUE(anyStartsWith("완료한 챕터 ("));  // the settings dialog's progress line
}

TEST_F(GapsInTheTable, TheAchievementsAndMyPageTitlesAndCountsFallBackToKorean) {
    open(LOCATION::Category);
    auto* header = UtilHeaderController::Instance();
    ASSERT_NE(header, nullptr);
    header->CallProfile();
    app_.engine().runFrames(2);
    EXPECT_TRUE(texts().count("나의 업적"));
    EXPECT_TRUE(anyStartsWith("레벨 1"));
    EXPECT_TRUE(texts().count("스티커 0"));
    EXPECT_TRUE(anyContains(" · 챕터 " + std::to_string(chapter_)));
    auto* achievements = app_.engine().scenes().findComponent<ModalUserAchieveController>();
    ASSERT_NE(achievements, nullptr);
    achievements->OpenMyPage();
    app_.engine().runFrames(2);
    EXPECT_TRUE(texts().count("마이페이지"));
    expectNoBlankLabel();
}

}  // namespace
