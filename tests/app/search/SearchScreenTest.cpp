// The search screen on a live headless app over the shipped course: opened by the find key from
// the category screen, results refreshed as the learner types (with the input method's syllable
// in composition), a result opening its step at the entry with the chapter's study list behind
// it, the back key putting the keyboard away and then closing the screen, and the find key left
// to a text field that has the focus.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/layouts/Scenes.h"
#include "app/navigation/Scene.h"
#include "app/search/SearchController.h"
#include "app/state/GlobalState.h"
#include "app/study/WordController.h"
#include "engine/core/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiNode.h"
#include "tests/app/support/LiveApp.h"
#include "tests/support/AppStateReset.h"

namespace {

class SearchScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        app_.expectReady();
        apptest::resetAppState();
        apptest::installShippedTables();
        apptest::setOfflineLearner();
        GlobalState::gAppMeta->isNovice = false;
        GlobalState::gAuth->langCode = LANGCODE::ENG;
        GlobalState::gProgress->Location = static_cast<int>(LOCATION::Category);
        registerScenes(engine());
        openCategoryScreen();
    }
    // The category screen as a returning learner finds it: the tutorial closed, the header shown.
    void openCategoryScreen() {
        app_.open(static_cast<int>(LOCATION::Category), 3);
        if (engine::Node* tutorial = engine().scenes().findWithTag("Tutorial")) tutorial->setActive(false);
        engine().runFrames(2);
    }
    void TearDown() override {
        app_.close();
        apptest::resetAppState();
    }

    engine::Engine& engine() { return app_.engine(); }
    SearchController* search() { return SearchController::Current(engine()); }

    void press(engine::Key key) {
        engine().input().injectKey(key);
        engine().runFrames(2);
    }
    void type(const std::string& text) {
        engine().input().injectText(text);
        engine().runFrames(2);
    }
    void compose(const std::string& syllable) {
        engine().input().setComposition(syllable);
        engine().runFrames(2);
    }
    std::vector<std::string> shownWords() {
        std::vector<std::string> out;
        for (const SearchHit& hit : search()->hits()) out.push_back(hit.entry->word);
        return out;
    }
    bool noticeShown() { return search()->notice && search()->notice->node().activeInHierarchy(); }

    apptest::LiveApp app_{"vk_search"};
};

}  // namespace

TEST_F(SearchScreenTest, TheFindKeyOpensItAndResultsFollowTypingAndComposition) {
    ASSERT_EQ(search(), nullptr);
    press(engine::Key::Find);
    ASSERT_NE(search(), nullptr);
    EXPECT_TRUE(search()->field->isFocused());
    // Nothing typed: the hint, no rows.
    EXPECT_TRUE(noticeShown());
    EXPECT_TRUE(shownWords().empty());
    EXPECT_EQ(search()->results->childCount(), 0u);

    type("출");
    compose("그");  // ㅊㅜㄹㄱㅡ: 그 is still being composed
    ASSERT_FALSE(shownWords().empty());
    EXPECT_EQ(shownWords().front(), "출근");
    EXPECT_FALSE(noticeShown());
    // One row per hit, filled.
    ASSERT_EQ(search()->results->childCount(), search()->hits().size());
    engine::Node& first = search()->results->child(0);
    EXPECT_EQ(first.find("Word")->getComponent<engine::ui::Text>()->text(), "출근");
    EXPECT_EQ(first.find("Meaning")->getComponent<engine::ui::Text>()->text(), "going to work");

    // The find key again, with the field focused, opens no second screen.
    press(engine::Key::Find);
    EXPECT_EQ(engine().scenes().findComponents<SearchController>().size(), 1u);

    compose("");
    press(engine::Key::Backspace);
    type("xyzzy");
    EXPECT_TRUE(shownWords().empty());
    EXPECT_TRUE(noticeShown());
}

TEST_F(SearchScreenTest, AResultOpensItsStepAtTheEntryWithTheStudyListBehind) {
    const struct {
        const char* query;
        LOCATION step;
        const char* shown;
    } cases[] = {
        {"team member", LOCATION::Word, "팀원"},  // far down its chapter's list
        {"-게 되다", LOCATION::Grammar, "-게 되다"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.query);
        openCategoryScreen();
        ASSERT_TRUE(SearchController::Open(engine()));
        engine().runFrames(2);
        type(c.query);
        ASSERT_FALSE(search()->hits().empty());
        const SearchEntry entry = *search()->hits().front().entry;
        EXPECT_EQ(entry.word, c.shown);
        ASSERT_GT(entry.index, 0);
        search()->results->child(0).getComponent<engine::ui::Button>()->press();
        ASSERT_TRUE(app_.runUntil([&] { return app_.activeScene() == static_cast<int>(c.step); }, 30));
        engine().runFrames(3);
        auto* screen = engine().scenes().findComponent<WordController>();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->_currentIndex, entry.index);
        EXPECT_EQ(screen->_txtWord->text(), c.shown);
        // The list shows the entry.
        const auto* list = screen->_wordContent->getComponentInParent<engine::ui::ScrollRect>();
        EXPECT_FLOAT_EQ(list->verticalNormalizedPosition(),
                        WordController::ListPosition(entry.index, screen->_totalWords));
        EXPECT_EQ(GlobalState::gProgress->Category, entry.category);
        EXPECT_EQ(GlobalState::gProgress->Chapter, entry.chapter);
        ASSERT_EQ(Scene::HISTORY.size(), 2u);
        EXPECT_EQ(Scene::HISTORY[0].Location, static_cast<int>(LOCATION::Category));
        EXPECT_EQ(Scene::HISTORY[1].Location, static_cast<int>(LOCATION::StudyList));
        EXPECT_EQ(Scene::HISTORY[1].Category, entry.category);
        EXPECT_EQ(Scene::HISTORY[1].Chapter, entry.chapter);
    }
}

TEST_F(SearchScreenTest, BackPutsTheKeyboardAwayThenClosesTheScreen) {
    ASSERT_TRUE(SearchController::Open(engine()));
    engine().runFrames(2);
    type("출근");
    press(engine::Key::Back);
    ASSERT_NE(search(), nullptr);
    EXPECT_FALSE(search()->field->isFocused());
    EXPECT_EQ(search()->field->text(), "출근");
    press(engine::Key::Back);
    EXPECT_EQ(search(), nullptr);
    EXPECT_EQ(app_.activeScene(), static_cast<int>(LOCATION::Category));
    // Opened again, it starts empty.
    ASSERT_TRUE(SearchController::Open(engine()));
    engine().runFrames(2);
    EXPECT_EQ(search()->field->text(), "");
}

TEST_F(SearchScreenTest, WhileAnotherFieldTakesTypingTheFindKeyIsOnlyACharacter) {
    engine::Node& canvas = app_.canvas();
    engine::Node& node = engine::ui::createUiNode(canvas, "OtherField");
    auto& other = node.addComponent<engine::ui::InputField>();
    engine().runFrames(2);
    other.activateInputField();
    ASSERT_TRUE(other.isFocused());
    press(engine::Key::Find);
    EXPECT_EQ(search(), nullptr);
    other.deactivateInputField();
    press(engine::Key::Find);
    EXPECT_NE(search(), nullptr);
}
