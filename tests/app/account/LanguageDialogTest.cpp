// The language dialog: which learner is still at the very start, what confirming stores, and
// where it leads from the start screen and from a hosting dialog.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "app/account/DropdownController.h"
#include "app/account/ProfileController.h"
#include "app/layouts/LanguageDialogLayout.h"
#include "app/start/HomeController.h"
#include "tests/app/start/HomeScreenFixture.h"

namespace {

// Only the location differs from a default record, so a test case built from this varies in
// nothing else. The cast is needed because the record keeps its location as a number, not as the
// enum.
Progress at(LOCATION location) {
    Progress progress;
    progress.Location = static_cast<std::int32_t>(location);
    return progress;
}

TEST(LanguageDialogAtHome, StillAtTheStartUnlessBothRecordsHaveMovedOn) {
    struct Case {
        const char* name;
        std::optional<Progress> stored;
        std::optional<Progress> current;
        bool atHome;
    };
    // A single record that is absent or at Home is enough for true; false needs both to be
    // elsewhere. A default Progress{} does not count as Home, so the last case gives false with
    // the current record at Category.
    const std::vector<Case> cases = {
        {"nothing stored, nothing current", std::nullopt, std::nullopt, true},
        {"nothing stored", std::nullopt, at(LOCATION::Category), true},
        {"no current progress", at(LOCATION::Category), std::nullopt, true},
        {"stored at home", at(LOCATION::Home), at(LOCATION::Category), true},
        {"stored moved on, current at home", at(LOCATION::Category), at(LOCATION::Home), true},
        {"both moved on", at(LOCATION::Category), at(LOCATION::StudyList), false},
        {"stored without a location", Progress{}, at(LOCATION::Category), false},
    };
    for (const auto& c : cases) {
        // AtHome takes pointers, and null stands for an absent record. The addresses point into
        // the case itself, which outlives the call.
        EXPECT_EQ(DropdownController::AtHome(c.stored ? &*c.stored : nullptr, c.current ? &*c.current : nullptr),
                  c.atHome)
            << c.name;
    }
}

using LanguageDialogTest = HomeScreenFixture;

TEST_F(LanguageDialogTest, ListsTheSixLanguagesAndPreselectsTheLearnersOwn) {
    startApp([](engine::Engine& e) {
        e.scenes().findComponent<HomeController>(engine::IncludeInactive::Yes)->langcode = LANGCODE::IDN;
    });
    auto* language = find<DropdownController>();
    ASSERT_NE(language, nullptr);
    const auto& options = language->dropdown->options();
    ASSERT_EQ(options.size(), 6u);
    for (std::size_t i = 0; i < options.size(); ++i) EXPECT_EQ(options[i].text, kLanguageNames[i]);
    // The dropdown's value is the enum's number used as an option index, so LANGCODE and
    // kLanguageNames must keep the same order. Reordering just one of them would show one language
    // and store another.
    EXPECT_EQ(language->dropdown->value(), static_cast<int>(LANGCODE::IDN));
}

TEST_F(LanguageDialogTest, FirstUseTakesTheLanguageSavesNothingAndOpensTheProfile) {
    startApp();
    auto* language = find<DropdownController>();
    ASSERT_NE(language, nullptr);
    language->dropdown->setValue(static_cast<int>(LANGCODE::CHN));
    language->OnSubmit();
    engine().runFrames(2);

    EXPECT_EQ(GlobalState::gAuth->langCode, LANGCODE::CHN);
    // The choice lives only in GlobalState at this point: on first use no record exists until a
    // later step writes one.
    EXPECT_FALSE(anyRecord());
    EXPECT_EQ(scene(), 0);
    EXPECT_FALSE(language->node().activeInHierarchy());
    auto* profile = find<ProfileController>();
    ASSERT_NE(profile, nullptr);
    EXPECT_TRUE(profile->node().activeInHierarchy());
}

TEST_F(LanguageDialogTest, FromAHostingDialogSavesTheLearnerAndRebuildsFromTheCategoryScreen) {
    Auth offline;
    offline.nickname = "Mina";
    UtilLocalStorage::SaveStorage(Auth{}, "Auth");
    // Two records are stored on purpose: a default one under "Auth" and Mina's under
    // "Auth.offline". The checks at the end read the second, so a save under the wrong key would
    // show.
    UtilLocalStorage::SaveStorage(offline, "Auth.offline");
    UtilLocalStorage::SaveStorage(at(LOCATION::StudyList), "Progress.offline");
    HomeController* home = nullptr;
    startApp([&](engine::Engine& e) {
        home = e.scenes().findComponent<HomeController>(engine::IncludeInactive::Yes);
        home->debugMode = true;  // stay here, as a settings screen would
    });
    ASSERT_NE(home, nullptr);
    auto* language = find<DropdownController>();
    ASSERT_NE(language, nullptr);
    // Setting the hosting modal is the one thing that separates this path from first use, where
    // OnSubmit goes on to the profile dialog instead.
    language->modalController = home->_dropdownModal;
    language->dropdown->setValue(static_cast<int>(LANGCODE::VNM));
    language->OnSubmit();
    // The scene change is awaited by condition, not by a fixed number of frames.
    ASSERT_TRUE(runUntil([&] { return scene() == 1; }));

    auto stored = UtilLocalStorage::LoadStorage<Auth>("Auth.offline");
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->langCode, LANGCODE::VNM);
    // The nickname surviving shows that the language was put into the learner's existing data, not
    // saved with a fresh Auth.
    EXPECT_EQ(stored->nickname, "Mina");
}

}  // namespace
