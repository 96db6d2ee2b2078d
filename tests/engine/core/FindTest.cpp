// Finding nodes by child path, name, tag and component type, on a subtree and scene-wide.
#include <gtest/gtest.h>

#include "tests/engine/core/EngineFixture.h"

namespace engine::test {
namespace {

// Builds one small tree per test and looks nodes up in it from a single node and across the scene.
// The tree pairs an active and an inactive node with the same tag and component, so each lookup
// shows whether it skips inactive nodes. A second root holds another node named and tagged like
// one under the first, which exposes search order and scope. Results are compared by address, so
// an equal name on the wrong node fails.
class Marker : public ComponentOf<Marker> {};

class FindTest : public EngineFixture {
protected:
    FindTest() {
        canvas = &engine().createNode("Canvas");
        Node& window = canvas->createChild("Window(Clone)");
        Node& header = window.createChild("Wrap").createChild("Content").createChild("Header");
        close = &header.createChild("BtnClose");
        close->addComponent<Marker>();
        hidden = &canvas->createChild("Hidden");
        hidden->setTag("Tutorial");
        hidden->addComponent<Marker>();
        // Deactivated last, with its tag and component already in place, so lookups that miss it
        // do so only because it is inactive.
        hidden->setActive(false);
        shown = &canvas->createChild("Shown");
        shown->setTag("Tutorial");
        other = &engine().createNode("Other");
        other->createChild("Shown").setTag("Tutorial");
    }
    Node* canvas;
    Node* close;
    Node* hidden;
    Node* shown;
    Node* other;
};

TEST_F(FindTest, ChildPaths) {
    struct Case {
        const char* path;
        Node* expected;
    };
    // The doubled and trailing slashes show that empty path segments are skipped, and an empty
    // path gives the starting node itself.
    const Case cases[] = {
        {"Window(Clone)/Wrap/Content/Header/BtnClose", close},
        {"Window(Clone)//Wrap/Content/Header/BtnClose/", close},
        {"Hidden", hidden},  // inactive nodes are found by path
        {"", canvas},
        {"Window(Clone)/Wrap/Missing", nullptr},
        {"Wrap", nullptr},  // only direct children at each step
    };
    for (const Case& c : cases) EXPECT_EQ(canvas->find(c.path), c.expected) << c.path;
    EXPECT_EQ(canvas->find<Marker>("Window(Clone)/Wrap/Content/Header/BtnClose"), close->getComponent<Marker>());
}

TEST_F(FindTest, ByNameOnSubtreeAndScene) {
    EXPECT_EQ(canvas->findDescendant("BtnClose"), close);
    EXPECT_EQ(canvas->findDescendant("Hidden"), hidden);
    EXPECT_EQ(canvas->findDescendant("Hidden", IncludeInactive::No), nullptr);
    EXPECT_EQ(engine().scenes().findByName("BtnClose"), close);
    // The scene-wide name search leaves out inactive nodes unless asked, while the subtree search
    // above includes them unless told not to.
    EXPECT_EQ(engine().scenes().findByName("Hidden"), nullptr);
    EXPECT_EQ(engine().scenes().findByName("Hidden", IncludeInactive::Yes), hidden);
    EXPECT_EQ(engine().scenes().findByName("Other"), other);
    EXPECT_EQ(engine().scenes().findByPath("Canvas/Window(Clone)/Wrap/Content/Header/BtnClose"), close);
    EXPECT_EQ(engine().scenes().findByPath("Other/Shown"), &other->child(0));
    EXPECT_EQ(engine().scenes().findByPath("Nope/Shown"), nullptr);
    EXPECT_EQ(close->path(), "Canvas/Window(Clone)/Wrap/Content/Header/BtnClose");
}

TEST_F(FindTest, ByTagOnlyActive) {
    EXPECT_EQ(canvas->findWithTag("Tutorial"), shown);
    EXPECT_EQ(canvas->findAllWithTag("Tutorial"), (std::vector<Node*>{shown}));
    // The vectors compare in order: the node under the first root must come before the one under
    // the second.
    EXPECT_EQ(engine().scenes().findAllWithTag("Tutorial"), (std::vector<Node*>{shown, &other->child(0)}));
    shown->setActive(false);
    other->child(0).setTag("");
    EXPECT_EQ(engine().scenes().findWithTag("Tutorial"), nullptr);
    // The tag was set long before, so activation alone must make the node findable again.
    hidden->setActive(true);
    EXPECT_EQ(engine().scenes().findWithTag("Tutorial"), hidden);
    EXPECT_EQ(engine().scenes().findWithTag("Nothing"), nullptr);
}

TEST_F(FindTest, TagIndexForgetsDestroyedNodes) {
    shown->destroy();
    other->destroy();
    // Destruction is deferred, so a frame must pass first. The second root takes its tagged child
    // with it, and the inactive node still bears the tag but stays unfound.
    engine().runFrame();
    EXPECT_EQ(engine().scenes().findWithTag("Tutorial"), nullptr);
    EXPECT_TRUE(engine().scenes().findAllWithTag("Tutorial").empty());
}

TEST_F(FindTest, ByComponentType) {
    EXPECT_EQ(engine().scenes().findComponent<Marker>(), close->getComponent<Marker>());
    EXPECT_EQ(engine().scenes().findComponents<Marker>().size(), 1u);
    EXPECT_EQ(engine().scenes().findComponents<Marker>(IncludeInactive::Yes).size(), 2u);
    // The upward search begins at the node itself, as no ancestor here carries the component.
    EXPECT_EQ(close->getComponentInParent<Marker>(), close->getComponent<Marker>());
    EXPECT_EQ(engine().scenes().findComponent<Plain>(), nullptr);
}

}  // namespace
}  // namespace engine::test
