// Copying a template subtree: naming, handle remapping (members, containers, captured actions),
// and the copy's lifecycle; templates registered by path are built once and never woken.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/engine/core/EngineFixture.h"

namespace engine::test {
namespace {

using Journal = std::vector<std::string>;

// Holds references of every kind a screen component keeps.
class Holder : public ComponentOf<Holder> {
public:
    Handle<Node> target;
    Handle<Plain> targetComponent;
    std::vector<Handle<Node>> list;
    // The node handle is hidden inside the closure, so a test can observe it only by calling the
    // action.
    std::function<Node*()> action;
    // Points at a node that is not part of the template, so a copy must keep it as it is.
    Handle<Node> outside;
};

class CloneTest : public EngineFixture {
protected:
    // Template: Window / Wrap / Content / BtnClose, with a Holder on the root pointing inside.
    Node& makeTemplate(Node& outsideTarget) {
        // Switched off before anything is added, so no component wakes while the tree is being
        // built.
        auto& tpl = engine().createNode("Window");
        tpl.setActive(false);
        Node& wrap = tpl.createChild("Wrap");
        Node& content = wrap.createChild("Content");
        Node& close = content.createChild("BtnClose");
        close.setTag("CloseTag");
        auto& plain = close.addComponent<Plain>();
        auto& holder = tpl.addComponent<Holder>();
        holder.target = close.handle();
        holder.targetComponent = plain.handle<Plain>();
        holder.list = {wrap.handle(), content.handle()};
        // Captured by value: the lambda outlives this function, and copying the lambda copies the
        // handle with it.
        Handle<Node> captured = close.handle();
        holder.action = [captured] { return captured.get(); };
        holder.outside = outsideTarget.handle();
        return tpl;
    }
};

TEST_F(CloneTest, CopyIsNamedCloneAndKeepsChildNamesTagsAndFlags) {
    Node& outside = engine().createNode("Outside");
    Node& tpl = makeTemplate(outside);
    // A second flag switched off below the root shows that flags are copied for descendants too,
    // not just for the root.
    tpl.find("Wrap/Content")->setActive(false);
    Node& canvas = engine().createNode("Canvas");

    Node& copy = engine().instantiate(tpl, &canvas);
    EXPECT_EQ(copy.name(), "Window(Clone)");
    EXPECT_EQ(copy.parent(), &canvas);
    ASSERT_NE(copy.find("Wrap/Content/BtnClose"), nullptr);
    EXPECT_EQ(copy.find("Wrap/Content/BtnClose")->tag(), "CloseTag");
    EXPECT_FALSE(copy.activeSelf()) << "the template's own flag is copied";
    EXPECT_FALSE(copy.find("Wrap/Content")->activeSelf());
}

TEST_F(CloneTest, HandlesIntoTheTemplatePointIntoTheCopy) {
    Node& outside = engine().createNode("Outside");
    Node& tpl = makeTemplate(outside);
    Node& copy = engine().instantiate(tpl, nullptr);

    Node* copyClose = copy.find("Wrap/Content/BtnClose");
    auto* holder = copy.getComponent<Holder>();
    ASSERT_NE(holder, nullptr);
    // The copy must own a separate Holder; otherwise the checks below would be reading the
    // template's own handles.
    ASSERT_NE(holder, tpl.getComponent<Holder>());

    // Nodes and components are both compared by address as Object pointers, so one table serves
    // both kinds.
    struct Case {
        const char* what;
        const Object* got;
        const Object* expected;
    };
    const Case cases[] = {
        {"member handle to node", holder->target.get(), copyClose},
        {"member handle to component", holder->targetComponent.get(), copyClose->getComponent<Plain>()},
        {"vector element 0", holder->list.at(0).get(), copy.find("Wrap")},
        {"vector element 1", holder->list.at(1).get(), copy.find("Wrap/Content")},
        {"handle captured in std::function", holder->action(), copyClose},
        {"handle outside the template", holder->outside.get(), &outside},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << c.what;

    // The template itself is untouched.
    auto* original = tpl.getComponent<Holder>();
    // Remapping must write to the copy alone. If it changed the source, the template would point
    // into its first copy and later copies would go wrong.
    EXPECT_EQ(original->target.get(), tpl.find("Wrap/Content/BtnClose"));
    EXPECT_EQ(original->action(), tpl.find("Wrap/Content/BtnClose"));
}

TEST_F(CloneTest, CopyIsAwakeParentFirstWhenInstantiateReturnsAndStartsNextFrame) {
    Journal& j = journal;
    auto& tpl = engine().createNode("Tpl");
    tpl.setActive(false);
    // The copy inherits this journal pointer, so template and copy write to the same list and the
    // test has to tell their entries apart.
    tpl.addComponent<Recorder>(&j, "root");
    tpl.createChild("Child").addComponent<Recorder>(&j, "child");
    EXPECT_TRUE(j.empty());
    tpl.setActive(true);  // the template wakes itself; its copy must wake on its own
    j.clear();

    Node& copy = engine().instantiate(tpl, nullptr);
    // Each node finishes awake and enable before its child begins, and all four calls have
    // happened by the time instantiate returns. No start is among them.
    EXPECT_EQ(j, (Journal{"root.awake", "root.enable", "child.awake", "child.enable"}));
    // The copied recorders still carry the names "root" and "child"; new names make it certain
    // that the next entries come from the copy.
    copy.getComponent<Recorder>()->name_ = "copy";
    copy.child(0).getComponent<Recorder>()->name_ = "copychild";
    // Switching the template off keeps its own start and update out of the frame below. The
    // journal is cleared afterwards because switching off is itself recorded.
    tpl.setActive(false);
    j.clear();
    engine().runFrame();
    // Start and update run in the same frame, and the parent completes both before the child
    // starts.
    EXPECT_EQ(j, (Journal{"copy.start", "copy.update", "copychild.start", "copychild.update"}));
}

TEST_F(CloneTest, CopyUnderInactiveParentWaitsForActivation) {
    Journal& j = journal;
    auto& tpl = engine().createNode("Tpl");
    tpl.setActive(false);
    tpl.addComponent<Recorder>(&j, "r");
    // One round of on and off leaves the template already awake but inactive. The copy must still
    // run its own awake instead of inheriting that state.
    tpl.setActive(true);
    tpl.setActive(false);
    Node& hidden = engine().createNode("Hidden");
    hidden.setActive(false);
    j.clear();
    Node& copy = engine().instantiate(tpl, &hidden);
    // Being active itself is not enough while the parent is off, so the journal stays empty until
    // the parent is switched on.
    copy.setActive(true);  // the template's own flag was copied: off
    EXPECT_TRUE(j.empty());
    hidden.setActive(true);
    EXPECT_EQ(j, (Journal{"r.awake", "r.enable"}));
}

TEST_F(CloneTest, RegisteredTemplateIsBuiltOnceDetachedAndCopiedByPath) {
    Journal& j = journal;
    int builds = 0;
    // The builder fills in a root it is given. It captures the counter and the journal by
    // reference, so both must live as long as the builder can run.
    engine().resources().registerTemplate("Prefabs/Modal/Window", [&](Node& root) {
        ++builds;
        root.createChild("Wrap").createChild("Content");
        root.addComponent<Recorder>(&j, "window");
    });
    Node& canvas = engine().createNode("Canvas");
    Node* first = engine().instantiate("Prefabs/Modal/Window", &canvas);
    Node* second = engine().instantiate("Prefabs/Modal/Window", &canvas);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(builds, 1);
    // The name comes from the last part of the path, "Window", with the clone suffix added.
    EXPECT_EQ(first->name(), "Window(Clone)");
    EXPECT_NE(first->find("Wrap/Content"), nullptr);
    // Only the copies woke; the detached template never did.
    EXPECT_EQ(j, (Journal{"window.awake", "window.enable", "window.awake", "window.enable"}));
    const Node* tpl = engine().resources().findTemplate("Prefabs/Modal/Window");
    ASSERT_NE(tpl, nullptr);
    EXPECT_FALSE(tpl->activeInHierarchy());
    // Canvas is the one root: both copies sit beneath it and the template is kept elsewhere.
    EXPECT_EQ(engine().scenes().roots().size(), 1u) << "the template is not in the scene";
}

TEST_F(CloneTest, UnknownTemplateGivesNullAndAWarning) {
    Log::Capture capture;
    EXPECT_EQ(engine().instantiate("Prefabs/Nope", nullptr), nullptr);
    EXPECT_TRUE(capture.contains(LogLevel::Warning, "Prefabs/Nope"));
}

// Handles assigned in a copy constructor's body, kept in nested containers, or pointing at the
// template's root are remapped as well.
class Tricky : public ComponentOf<Tricky> {
public:
    // Declaring a copy constructor removes the implicit default one, which addComponent needs
    // here.
    Tricky() = default;
    Tricky(const Tricky& other) : ComponentOf<Tricky>(other) {
        // The handle is first default-constructed and then assigned, so remapping that worked only
        // in the handle's copy constructor would miss it.
        assigned = other.assigned;
        nested = other.nested;
    }
    Handle<Node> assigned;
    std::vector<std::vector<std::function<Node*()>>> nested;
};

TEST_F(CloneTest, HandlesAssignedInCopyConstructorsAndNestedContainersAreRemapped) {
    Node& tpl = engine().createNode("Tpl");
    tpl.setActive(false);
    Node& child = tpl.createChild("Child");
    auto& t = child.addComponent<Tricky>();
    // Points upwards from the child to the template's root, so the root must be mapped as well as
    // its descendants.
    t.assigned = tpl.handle();
    Handle<Node> c = child.handle();
    // The first inner list is empty and the second holds two actions, so the copy has to keep the
    // empty list for index 1 to stay valid.
    t.nested = {{}, {[c] { return c.get(); }, [c] { return c.get(); }}};
    Node& copy = engine().instantiate(tpl, nullptr);
    auto* copied = copy.child(0).getComponent<Tricky>();
    EXPECT_EQ(copied->assigned.get(), &copy);
    EXPECT_EQ(copied->nested[1][0](), &copy.child(0));
    EXPECT_EQ(copied->nested[1][1](), &copy.child(0));
}

TEST_F(CloneTest, TemplatesMayContainCopiesOfOtherTemplates) {
    engine().resources().registerTemplate("Prefabs/Item", [](Node& root) {
        root.createChild("Label");
        auto& holder = root.addComponent<Holder>();
        // Within the item template this points at its own Label. It is remapped once when the item
        // is copied into the list template and again when the list is copied.
        holder.target = root.find("Label")->handle();
    });
    engine().resources().registerTemplate("Prefabs/List", [this](Node& root) {
        engine().instantiate("Prefabs/Item", &root);
        engine().instantiate("Prefabs/Item", &root);
    });
    Node* list = engine().instantiate("Prefabs/List", nullptr);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->childCount(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        Node& item = list->child(i);
        // The suffix appears once although the item was copied twice: only the root of a copy is
        // renamed, and in the second copy the items are children.
        EXPECT_EQ(item.name(), "Item(Clone)");
        EXPECT_EQ(item.getComponent<Holder>()->target.get(), item.find("Label"));
    }
}

TEST_F(CloneTest, HandlesCopiedOutsideACopyAreNotRemapped) {
    Node& a = engine().createNode("A");
    Node& tpl = engine().createNode("Tpl");
    Handle<Node> h = tpl.handle();
    engine().instantiate(tpl, &a);
    // Remapping must end with the instantiate call. If it stayed in force, this ordinary copy of a
    // handle would lead to the clone instead of the template.
    Handle<Node> copyOfH = h;
    EXPECT_EQ(copyOfH.get(), &tpl);
}

}  // namespace
}  // namespace engine::test
