// A live headless engine for the header, tutorial and introduction tests: the UI on the real
// font, the shipped start-up tables in the global state, record files in a temporary folder,
// the header and dialog templates, and small screens under the real scene numbers that place
// the header the way every screen does when it starts.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/layouts/Scenes.h"
#include "app/layouts/Theme.h"
#include "app/navigation/MenuController.h"
#include "app/navigation/UtilHeaderController.h"
#include "app/state/GlobalState.h"
#include "app/state/StartupTables.h"
#include "app/state/UtilLocalStorage.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/text/FontLibrary.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiInstall.h"
#include "engine/ui/UiNode.h"
#include "tests/app/content/ContentTestSupport.h"
#include "tests/app/support/LiveApp.h"
#include "tests/support/AppStateReset.h"

namespace headtest {

// A screen as far as the header cares: it places the header into its holder when it starts.
class HeaderScreen : public engine::ComponentOf<HeaderScreen> {
public:
    engine::Handle<engine::Node> holder;

protected:
    void start() override {
        if (holder) UtilHeaderController::Show(*holder);
    }
};

// Builds a screen: a "Canvas" with a header holder along the top edge.
inline engine::Node& buildHeaderScreen(engine::Engine& engine) {
    engine::Node& canvas = engine::ui::createCanvas(engine);
    engine::Node& holder = engine::ui::createUiNode(canvas, "HeaderPanel");
    auto& rect = *engine::ui::RectTransform::of(holder);
    rect.setAnchors({0, 1}, {1, 1});
    rect.setPivot({0.5f, 1});
    rect.setSizeDelta({0, theme::headerHeight});
    canvas.addComponent<HeaderScreen>().holder = holder.handle();
    return canvas;
}

class HeaderFixture : public testing::Test {
protected:
    void SetUp() override {
        app_.expectReady();
        apptest::resetAppState();
        tables_ = LoadStartupTables(VK_DATA_DIR);
        InstallStartupTables(tables_);
        registerNavigationTemplates(engine());
        registerHeaderTemplates(engine());
        auto& scenes = engine().scenes();
        // The scene names matter: closing the last dialog looks for the one named "Category".
        scenes.registerScene(0, "Home", [](engine::Engine& e) { buildHeaderScreen(e); });
        scenes.registerScene(1, "Category", [](engine::Engine& e) { buildHeaderScreen(e); });
        scenes.registerScene(2, "StudyList", [](engine::Engine& e) { buildHeaderScreen(e); });
        scenes.registerScene(3, "Word", [](engine::Engine& e) { buildHeaderScreen(e); });
        scenes.registerScene(10, "Introduce", [](engine::Engine& e) { buildIntroduceScene(e); });
    }

    void TearDown() override { apptest::resetAppState(); }

    static engine::text::FontLibrary* fonts() { return apptest::sharedFonts(); }

    // The learner: language and where the progress record says they are.
    static void learner(LANGCODE lang, int category, int chapter, LOCATION location) {
        GlobalState::gAuth = std::make_shared<Auth>();
        GlobalState::gAuth->langCode = lang;
        GlobalState::gAppMeta = std::make_shared<AppMeta>();
        auto progress = std::make_shared<Progress>(Progress::NewLearner());
        progress->Category = category;
        progress->Chapter = chapter;
        progress->HistoryCategory = category;
        progress->HistoryChapter = chapter;
        progress->Location = static_cast<int>(location);
        GlobalState::gProgress = progress;
    }

    // Loads a scene and runs until its header has started.
    void open(int scene) { app_.open(scene, 3); }

    void runFrames(int n) { engine().runFrames(n); }

    // Runs frames until `done` holds; fails instead of hanging.
    bool runUntil(const std::function<bool()>& done, int maxFrames = 600) { return app_.runUntil(done, maxFrames); }

    static UtilHeaderController& header() {
        UtilHeaderController* header = UtilHeaderController::Instance();
        if (!header) throw std::logic_error("no header is alive");
        return *header;
    }

    // The breadcrumb row as "Name:text" per child ("Divider" for separators).
    static std::vector<std::string> crumbs() {
        std::vector<std::string> out;
        for (const auto& child : header().Center->children()) {
            if (child->destroyPending()) continue;
            std::string name = child->name();
            if (auto* menu = child->getComponent<MenuController>())
                name += ":" + (menu->textComp ? menu->textComp->text() : std::string("?"));
            out.push_back(name);
        }
        return out;
    }

    engine::Engine& engine() { return app_.engine(); }
    engine::HeadlessBackend& backend() { return app_.backend(); }

    StartupTables tables_;
    apptest::LiveApp app_{"vk_header"};
};

}  // namespace headtest
