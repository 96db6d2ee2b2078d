// Lifecycle order on a live tree: awake/enable at once on an active node, start before the first
// update in the next frame, disable on deactivation, deferred destroy with its order.
#include <gtest/gtest.h>

#include "tests/engine/core/EngineFixture.h"

namespace engine::test {
namespace {

using Journal = std::vector<std::string>;

// Drives small trees through activation, reparenting, frames and destruction, and checks which
// callbacks arrive and in what order. Recorder components write "<label>.<event>" into the
// fixture's journal. Most tests clear it after setup and then compare it whole, so a surplus
// callback fails as surely as a missing one. Some effects come at once, such as awake, enable and
// disable, while start, update and destroy need a frame to be run.
class LifecycleTest : public EngineFixture {};

TEST_F(LifecycleTest, AddOnActiveNodeWakesAtOnceAndStartsBeforeFirstUpdateNextFrame) {
    Journal& j = journal;
    Node& n = engine().createNode("A");
    n.addComponent<Recorder>(&j, "a");
    EXPECT_EQ(j, (Journal{"a.awake", "a.enable"}));
    engine().runFrames(2);
    EXPECT_EQ(j, (Journal{"a.awake", "a.enable", "a.start", "a.update", "a.update"}));
}

TEST_F(LifecycleTest, InactiveNodeDefersAwakeUntilFirstActive) {
    Journal& j = journal;
    Node& n = engine().createNode("A");
    // Must precede adding the component: on an active node awake and enable would be sent at once.
    n.setActive(false);
    n.addComponent<Recorder>(&j, "a");
    engine().runFrame();
    EXPECT_TRUE(j.empty());
    n.setActive(true);
    EXPECT_EQ(j, (Journal{"a.awake", "a.enable"}));
}

TEST_F(LifecycleTest, DisabledComponentIsAwakeButNeitherEnabledNorUpdated) {
    Journal& j = journal;
    Node& n = engine().createNode("A");
    auto& r = n.addComponent<Recorder>(&j, "a");
    r.setEnabled(false);
    j.clear();
    engine().runFrames(2);
    EXPECT_TRUE(j.empty());
    // The component was already awake and had not started, as no frame ran while it was enabled.
    // Enabling it therefore sends no second awake, and start comes just before its first update.
    r.setEnabled(true);
    engine().runFrame();
    EXPECT_EQ(j, (Journal{"a.enable", "a.start", "a.update"}));
}

TEST_F(LifecycleTest, DeactivatingDisablesSubtreeParentFirstAndReactivatingEnables) {
    Journal& j = journal;
    Node& root = engine().createNode("Root");
    Node& child = root.createChild("Child");
    Node& grandchild = child.createChild("Grandchild");
    root.addComponent<Recorder>(&j, "root");
    child.addComponent<Recorder>(&j, "child");
    grandchild.addComponent<Recorder>(&j, "grand");
    j.clear();

    root.setActive(false);
    EXPECT_EQ(j, (Journal{"root.disable", "child.disable", "grand.disable"}));
    EXPECT_FALSE(grandchild.activeInHierarchy());
    // Deactivating an ancestor changes only the effective state; the node's own flag stays set,
    // which is what lets it return with the root.
    EXPECT_TRUE(grandchild.activeSelf());
    j.clear();
    engine().runFrame();
    EXPECT_TRUE(j.empty()) << "inactive components are not updated";

    root.setActive(true);
    EXPECT_EQ(j, (Journal{"root.enable", "child.enable", "grand.enable"}));
}

TEST_F(LifecycleTest, ChildOwnFlagKeepsItInactiveWhenParentComesBack) {
    Journal& j = journal;
    Node& root = engine().createNode("Root");
    Node& child = root.createChild("Child");
    child.addComponent<Recorder>(&j, "child");
    // The child is switched off by its own flag before the root is, so bringing the root back must
    // not enable it.
    child.setActive(false);
    root.setActive(false);
    j.clear();
    root.setActive(true);
    EXPECT_TRUE(j.empty());
    EXPECT_FALSE(child.activeInHierarchy());
}

TEST_F(LifecycleTest, SetParentMovesOwnershipAndRecomputesActive) {
    Journal& j = journal;
    Node& a = engine().createNode("A");
    Node& b = engine().createNode("B");
    b.setActive(false);
    Node& item = a.createChild("Item");
    item.addComponent<Recorder>(&j, "item");
    j.clear();

    // Moving from an active parent to an inactive one changes the effective state, so disable is
    // sent during the call.
    item.setParent(&b);
    EXPECT_EQ(item.parent(), &b);
    EXPECT_EQ(a.childCount(), 0u);
    EXPECT_EQ(b.childCount(), 1u);
    EXPECT_FALSE(item.activeInHierarchy());
    EXPECT_EQ(j, (Journal{"item.disable"}));

    item.setParent(nullptr);
    EXPECT_TRUE(item.activeInHierarchy());
    // A node detached from its parent becomes a root of the scene, placed last. It was awake
    // before, so it gets only enable.
    EXPECT_EQ(engine().scenes().roots().back().get(), &item);
    EXPECT_EQ(j, (Journal{"item.disable", "item.enable"}));
}

TEST_F(LifecycleTest, SetParentRefusesCycles) {
    Node& a = engine().createNode("A");
    Node& b = a.createChild("B");
    // The node would become a descendant of its own child; making it its own parent is refused the
    // same way.
    EXPECT_THROW(a.setParent(&b), std::logic_error);
    EXPECT_THROW(a.setParent(&a), std::logic_error);
}

TEST_F(LifecycleTest, SiblingIndexMovesWithinParent) {
    Node& p = engine().createNode("P");
    Node& x = p.createChild("X");
    Node& y = p.createChild("Y");
    Node& z = p.createChild("Z");
    // The order goes from X, Y, Z to Z, X, Y, and moving X last gives Z, Y, X, which leaves Y at
    // index 1.
    z.setSiblingIndex(0);
    EXPECT_EQ(&p.child(0), &z);
    EXPECT_EQ(&p.child(1), &x);
    x.setAsLastSibling();
    EXPECT_EQ(&p.child(2), &x);
    EXPECT_EQ(y.siblingIndex(), 1u);
}

TEST_F(LifecycleTest, DestroyIsDeferredDisablesThenDestroysChildrenFirst) {
    Journal& j = journal;
    Node& root = engine().createNode("Root");
    Node& child = root.createChild("Child");
    root.addComponent<Recorder>(&j, "root");
    child.addComponent<Recorder>(&j, "child");
    // Gets start out of the way, so the journal of the destroying frame holds only update, disable
    // and destroy.
    engine().runFrame();
    j.clear();

    // Handles are taken while the objects live, since only they can tell afterwards that the
    // objects are gone. The plain references must not be used after the frame below.
    Handle<Node> rootHandle = root.handle();
    Handle<Node> childHandle = child.handle();
    Handle<Recorder> recorderHandle = root.getComponent<Recorder>()->handle<Recorder>();
    root.destroy();
    EXPECT_TRUE(rootHandle) << "destroy takes effect at the end of the frame";
    EXPECT_TRUE(root.destroyPending());

    // Both passes of a destroy go children first, disable for the whole subtree and then destroy,
    // unlike deactivation, which goes parent first.
    engine().runFrame();
    // Still updated in the frame of the destroy, then gone in its Destroy stage.
    EXPECT_EQ(
        j, (Journal{"root.update", "child.update", "child.disable", "root.disable", "child.destroy", "root.destroy"}));
    EXPECT_FALSE(rootHandle);
    EXPECT_FALSE(childHandle);
    EXPECT_FALSE(recorderHandle);
    EXPECT_EQ(rootHandle.get(), nullptr);
    EXPECT_TRUE(engine().scenes().roots().empty());
}

TEST_F(LifecycleTest, DestroyOfInactiveNodeSendsOnlyOnDestroyToAwakeComponents) {
    Journal& j = journal;
    Node& root = engine().createNode("Root");
    root.addComponent<Recorder>(&j, "root");
    Node& never = root.createChild("Never");
    never.setActive(false);
    never.addComponent<Recorder>(&j, "never");
    root.setActive(false);
    j.clear();
    root.destroy();
    engine().runFrame();
    // The root was already disabled, so no second disable comes. The child's component was added
    // while inactive and never woke, so it gets no destroy callback.
    EXPECT_EQ(j, (Journal{"root.destroy"}));
}

TEST_F(LifecycleTest, DestroysAskedForDuringDestroyTakeEffectInTheSameFrame) {
    // Passes the destroy on to another node from inside its own destroy callback. The handle is
    // empty on the last node, which ends the chain.
    struct Chain : ComponentOf<Chain> {
        Handle<Node> next;
        void onDestroy() override {
            if (next) next->destroy();
        }
    };
    Node& a = engine().createNode("A");
    Node& b = engine().createNode("B");
    a.addComponent<Chain>().next = b.handle();
    Handle<Node> hb = b.handle();
    a.destroy();
    engine().runFrame();
    EXPECT_FALSE(hb);
    EXPECT_TRUE(engine().scenes().roots().empty());
}

TEST_F(LifecycleTest, AWalkSeesNodesAddedAheadOfIt) {
    Node& root = engine().createNode("Root");
    root.createChild("First");
    std::vector<std::string> seen;
    // The walk must notice children appended to a parent it is still going through. The added node
    // has a different name, so it adds nothing more and the walk ends.
    engine().scenes().walk([&](Node& n) {
        seen.push_back(n.name());
        if (n.name() == "First") root.createChild("Added");
        return WalkResult::Continue;
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"Root", "First", "Added"}));
}

TEST_F(LifecycleTest, NodesAddedDuringUpdateStartNextFrame) {
    Journal& j = journal;
    struct Spawner : ComponentOf<Spawner> {
        Journal* j = nullptr;
        bool spawned = false;
        void update() override {
            // Limits the spawning to the first frame. There the child wakes and is enabled at
            // once, but its start and first update wait for the second frame.
            if (spawned) return;
            spawned = true;
            node().createChild("Spawned").addComponent<Recorder>(j, "spawned");
        }
    };
    Node& n = engine().createNode("N");
    n.addComponent<Spawner>().j = &j;
    engine().runFrame();
    engine().runFrame();
    EXPECT_EQ(j, (Journal{"spawned.awake", "spawned.enable", "spawned.start", "spawned.update"}));
}

TEST_F(LifecycleTest, ComponentsWithoutUpdateLeaveTheUpdateList) {
    Node& n = engine().createNode("N");
    for (int i = 0; i < 10; ++i) n.createChild("C").addComponent<Plain>();
    Journal& j = journal;
    n.addComponent<Recorder>(&j, "r");
    engine().runFrame();
    // Counted after a frame has run: the ten plain components are not in the list, and only the
    // recorder remains.
    EXPECT_EQ(engine().scenes().updatingComponentCount(), 1u);
}

TEST_F(LifecycleTest, FocusReachesActiveEnabledComponents) {
    Journal& j = journal;
    engine().createNode("A").addComponent<Recorder>(&j, "a");
    Node& b = engine().createNode("B");
    b.addComponent<Recorder>(&j, "b");
    b.setActive(false);
    // Also drops the disable entry of the second node, which must then hear neither blur nor
    // focus.
    j.clear();
    engine().setApplicationFocus(false);
    engine().setApplicationFocus(true);
    EXPECT_EQ(j, (Journal{"a.blur", "a.focus"}));
}

TEST_F(LifecycleTest, EngineShutdownDestroysTheScene) {
    Journal& j = journal;
    engine().createNode("A").addComponent<Recorder>(&j, "a");
    j.clear();
    // Resetting tears down the live scene without another frame. The journal belongs to the
    // fixture, not the engine, so it can still be read, but engine() must not be used after this.
    engine_.reset();
    EXPECT_EQ(j, (Journal{"a.disable", "a.destroy"}));
}

}  // namespace
}  // namespace engine::test
