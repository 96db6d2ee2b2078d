// The paths controllers look up must exist in what the builders make: a renamed node in a builder
// shows here instead of as a dialog that silently lacks its title or close button.
#include "app/navigation/NodeNames.h"

#include <gtest/gtest.h>

#include "app/layouts/Scenes.h"
#include "app/navigation/ModalController.h"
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

}  // namespace
