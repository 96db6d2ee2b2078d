// The paths controllers look up must exist in what the builders make: a renamed node in a builder
// shows here instead of as a dialog that silently lacks its title or close button.
#include "app/navigation/NodeNames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/layouts/ExerciseItemLayout.h"
#include "app/layouts/Scenes.h"
#include "app/layouts/WordItemLayout.h"
#include "app/navigation/ModalController.h"
#include "app/navigation/UtilHeaderController.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/ui/Text.h"
#include "tests/app/support/LiveApp.h"

namespace {

TEST(NodeNamesTest, TheDialogWindowHasEveryPathItsControllerLooksUp) {
    apptest::LiveApp app("vk_node_names");
    app.expectReady();
    registerTemplates(app.engine());
    const engine::Node* window = app.engine().resources().findTemplate(ModalController::kTemplatePath);
    ASSERT_NE(window, nullptr);
    for (const char* path : {nodes::Wrap, nodes::WrapContentPath, nodes::WrapHeaderPath, nodes::WrapTitleTextPath,
                             nodes::WrapCloseButtonPath, nodes::WrapConfirmPath, nodes::WrapSetConfirmPath,
                             nodes::ModalControllerHolder}) {
        EXPECT_NE(window->find(path), nullptr) << path;
    }
    EXPECT_NE(window->find<engine::ui::Text>(nodes::WrapTitleTextPath), nullptr);
    EXPECT_NE(window->find<ModalController>(nodes::ModalControllerHolder), nullptr);
    const engine::Node* content = window->find(nodes::WrapContentPath);
    ASSERT_NE(content, nullptr);
    EXPECT_NE(content->find(nodes::ContentItemPath), nullptr);
}

// Where a template lays out a node a controller finds by name: the template, the node the
// controller starts from (empty: the template's root), and the paths it looks up there.
struct LookedUp {
    const char* templatePath;
    const char* from;
    std::vector<std::string> paths;
};

TEST(NodeNamesTest, TheTemplatesHaveEveryNodeTheirControllersLookUp) {
    apptest::LiveApp app("vk_node_names_templates");
    app.expectReady();
    registerTemplates(app.engine());
    const std::string finalPanel = nodes::FinalScorePanelPath;
    const std::vector<LookedUp> cases = {
        {kWordItemTemplate, "", {nodes::Stars, nodes::IconDictionary, nodes::BackgroundOnPath}},
        {kExerciseItemTemplate, "", {nodes::Point, nodes::Right, nodes::Wrong, nodes::Text}},
        // The achievements in the header: the chapter page's title, the sticker board's slots.
        {UtilHeaderController::kTemplatePath,
         "AchieveContent/StickerBoard/Stickers",
         {nodes::FinalOnPath, nodes::FinalScorePanelPath, finalPanel + "/" + nodes::Score,
          std::string(nodes::StickerLocks[0]) + "/" + nodes::On,
          std::string(nodes::StickerLocks[2]) + "/" + nodes::On}},
        {UtilHeaderController::kTemplatePath,
         "AchieveContent/Page",
         {nodes::Title, std::string(nodes::GridChapterPrefix) + "1/" + nodes::Count,
          std::string(nodes::GridChapterPrefix) + "12/" + nodes::Count}},
        {UtilHeaderController::kTemplatePath,
         "AchieveContent/StickerBoard",
         {std::string("Scenario1/") + nodes::StoryPrefix + "0/" + nodes::On,
          std::string("Scenario2/") + nodes::StoryPrefix + "7/" + nodes::On}},
    };
    for (const LookedUp& entry : cases) {
        const engine::Node* root = app.engine().resources().findTemplate(entry.templatePath);
        ASSERT_NE(root, nullptr) << entry.templatePath;
        const engine::Node* from = *entry.from ? root->find(entry.from) : root;
        ASSERT_NE(from, nullptr) << entry.templatePath << ": " << entry.from;
        for (const std::string& path : entry.paths)
            EXPECT_NE(from->find(path), nullptr) << entry.templatePath << ": " << entry.from << "/" << path;
    }
}

}  // namespace
