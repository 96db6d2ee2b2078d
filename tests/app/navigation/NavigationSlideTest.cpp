// The older sliding navigator: breadcrumbs, its own history, placeholders and slides.
#include <gtest/gtest.h>

#include "app/navigation/NavigationController.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/app/navigation/NavigationTestFixture.h"

namespace {

namespace ui = engine::ui;
using SCENES = Scene::SCENES;

// Drives one NavigationController through forward and back steps and checks the breadcrumb, the
// history, the placeholder put in a loader panel and the scene that ends up active. A test opens a
// scene first, because navigator() builds on the canvas of the open scene, and then calls
// CallScene() or BackToScene(). The history is a static list shared with the controller, so tests
// seed it directly. Scene checks come after the engine has run for a while, since the change waits
// for the slide.
class NavigationSlideTest : public NavigationTest {
protected:
    // A navigator screen as its layout would set it up: breadcrumb, two loader panels (each with a
    // host child for the placeholder), the sliding screen panel and the side menu.
    NavigationController& navigator(SCENES current) {
        engine::Node& root = canvas();
        auto& nav = root.addComponent<NavigationController>();
        nav.currScene = current;
        nav.mainCanvas = root.handle();
        engine::Node& crumb = ui::createUiNode(root, "NavText");
        nav.navTxtComp = crumb.addComponent<ui::Text>().handle<ui::Text>();
        for (const char* name : {"PrevLoader", "NextLoader"}) {
            engine::Node& loader = ui::createUiNode(root, name);
            // The placeholder is looked up later as child(0) of this host, so the host has to be
            // the loader's first child.
            ui::createUiNode(loader, "Host");
            (std::string(name) == "PrevLoader" ? nav.prevLoader : nav.nextLoader) = loader.handle();
        }
        // Starts hidden, so the back test can tell that BackToScene() is what turned it on.
        nav.prevLoader->setActive(false);
        nav.screenPanel = ui::createUiNode(root, "ScreenPanel").handle();
        nav.sideMenu = ui::createUiNode(root, "SideMenu").handle();
        // Every reference is filled in before this frame, which lets the controller start. The
        // canvas width and the loader size are read right after it.
        engine().runFrames(1);
        return nav;
    }

    static std::string breadcrumb(const NavigationController& nav) { return nav.navTxtComp->text(); }
    static float x(const engine::Handle<engine::Node>& node) {
        return ui::RectTransform::of(*node)->anchoredPosition().x;
    }
};

TEST_F(NavigationSlideTest, HomeToWordWithAnEmptyStack) {
    open(static_cast<int>(SCENES::HOME));
    NavigationController& nav = navigator(SCENES::HOME);
    EXPECT_FLOAT_EQ(nav._canvasWidth, 1080);
    EXPECT_FLOAT_EQ(ui::RectTransform::of(*nav.nextLoader)->sizeDelta().x, 1080);

    nav.CallScene(static_cast<int>(SCENES::WORD));
    EXPECT_EQ(breadcrumb(nav), "홈 > 어휘 및 표현");
    ASSERT_EQ(Navigation::NAVHISTORY().size(), 1u);
    EXPECT_EQ(Navigation::NAVHISTORY()[0].GetScene(), SCENES::HOME);
    // The entry describes the screen being left, HOME with its TILE_W_BG loader. The placeholder
    // checked below belongs to the destination, WORD, and is therefore a different one.
    EXPECT_EQ(Navigation::NAVHISTORY()[0].GetLoader(), Navigation::LOADERENUM::TILE_W_BG);
    EXPECT_EQ(Navigation::NAVHISTORY()[0].GetLoaderName(), "Prefabs/Loader/TILE_W_BG");
    engine::Node& host = nav.nextLoader->child(0);
    ASSERT_EQ(host.childCount(), 1u);
    EXPECT_EQ(host.child(0).name(), "TILE_WO_BG(Clone)");

    engine().runFor(0.2);
    EXPECT_LT(x(nav.nextLoader), -500) << "an out-exponential slide is most of the way there early";
    // The load waits for the slide, so the old scene is still active after 0.2 seconds.
    EXPECT_EQ(activeScene(), static_cast<int>(SCENES::HOME));
    engine().runFor(1.0);
    EXPECT_EQ(activeScene(), static_cast<int>(SCENES::WORD));
}

TEST_F(NavigationSlideTest, AStackedTrailIsPutInFrontOfTheDestination) {
    // Being static, the trail can be filled before the screen exists, and it is still there after
    // open().
    Navigation::_NAVHISTORY.emplace_back("홈", SCENES::HOME, Navigation::LOADERENUM::TILE_W_BG);
    open(static_cast<int>(SCENES::WORD));
    NavigationController& nav = navigator(SCENES::WORD);
    nav.CallScene(SCENES::SCENARIO);
    // Only the entry that was already stacked stands in front of the destination. The word screen
    // being left is pushed as entry 1 but does not show in the breadcrumb.
    EXPECT_EQ(breadcrumb(nav), "홈 > 시나리오 학습");
    ASSERT_EQ(Navigation::NAVHISTORY().size(), 2u);
    EXPECT_EQ(Navigation::NAVHISTORY()[1].GetName(), "어휘 및 표현");
}

TEST_F(NavigationSlideTest, BackSkipsEntriesOfThisScreenAndSlidesTheScreenOut) {
    Navigation::_NAVHISTORY.emplace_back("홈", SCENES::HOME, Navigation::LOADERENUM::TILE_W_BG);
    Navigation::_NAVHISTORY.emplace_back("시나리오 학습", SCENES::SCENARIO, Navigation::LOADERENUM::EMPTY_WO_BG);
    open(static_cast<int>(SCENES::SCENARIO));
    NavigationController& nav = navigator(SCENES::SCENARIO);

    nav.BackToScene();
    // The top entry is SCENARIO, the current screen, so it is dropped. HOME below it becomes the
    // destination and is popped too, which leaves nothing.
    EXPECT_TRUE(Navigation::NAVHISTORY().empty());
    EXPECT_EQ(breadcrumb(nav), "홈");
    EXPECT_TRUE(nav.prevLoader->activeSelf());
    EXPECT_EQ(nav.prevLoader->child(0).child(0).name(), "TILE_W_BG(Clone)");
    EXPECT_FALSE(nav.sideMenu->activeSelf());
    engine().runFor(1.0);
    EXPECT_EQ(activeScene(), static_cast<int>(SCENES::HOME));
}

TEST_F(NavigationSlideTest, PopStackRunsOutWhenEveryEntryIsThisScreen) {
    Navigation::_NAVHISTORY.emplace_back("어휘 및 표현", SCENES::WORD, Navigation::LOADERENUM::TILE_WO_BG);
    open(static_cast<int>(SCENES::WORD));
    NavigationController& nav = navigator(SCENES::WORD);
    // The single entry is WORD, the current screen, so it is skipped and no destination remains.
    EXPECT_FALSE(nav.PopStack().has_value());
    nav.BackToScene();  // an empty stack only logs
    engine().runFor(1.0);
    EXPECT_EQ(activeScene(), static_cast<int>(SCENES::WORD));
}

}  // namespace
