// A fixture for tests of the global state: starts from a state that has not started up, keeps
// record files in a temporary storage folder, and offers small table builders.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "app/state/GlobalState.h"
#include "app/state/RecordStore.h"
#include "app/state/UtilLocalStorage.h"
#include "tests/app/content/ContentTestSupport.h"
#include "tests/support/AppStateReset.h"

// Each test gets a fresh fixture, so the app state starts reset and the record folder belongs to
// that test alone. SetUp resets the shared state before it opens the store on the temporary
// folder; TearDown resets it again, so that nothing set on GlobalState reaches the next test, and
// then drops the store. A derived fixture that overrides either method has to call this one too.
class GlobalStateTest : public testing::Test {
protected:
    void SetUp() override {
        apptest::resetAppState();
        store_ = std::make_unique<RecordStore>(storage_.path());
    }
    void TearDown() override {
        apptest::resetAppState();
        store_.reset();
    }

    static void setLanguage(LANGCODE lang) {
        // An Auth that already exists is kept and only its language changes, so a test may switch
        // languages halfway through.
        if (!GlobalState::gAuth) GlobalState::gAuth = std::make_shared<Auth>();
        GlobalState::gAuth->langCode = lang;
    }

    static LocationsData location(int sceneid, std::string name, std::string type = "menu", int studyorder = 0,
                                  std::string kor = "", std::string eng = "") {
        LocationsData row;
        row.sceneid = sceneid;
        row.scenename = std::move(name);
        row.type = std::move(type);
        row.studyorder = studyorder;
        row.menukor = std::move(kor);
        row.menueng = std::move(eng);
        return row;
    }

    static ChaptersData chapter(int category, int chapterId, std::string categoryText, std::string npc = "",
                                std::string player = "") {
        ChaptersData row;
        row.categoryid = category;
        row.chapterid = chapterId;
        row.category = std::move(categoryText);
        row.npc = std::move(npc);
        row.player = std::move(player);
        return row;
    }

    // Declared before store_ so that it is destroyed after it: the folder is removed only once the
    // store is gone.
    TempFolder storage_;
    std::unique_ptr<RecordStore> store_;
};
