// The introduction screen: tab labels and page texts from the Introduce table in the learner's
// language, the map of the second page, filling each page once, the tab looks, links, and the
// screen without an identity.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/content/TableReader.h"
#include "app/navigation/IntroduceController.h"
#include "engine/media/MediaLibrary.h"
#include "engine/platform/Browser.h"
#include "engine/platform/HeadlessBrowser.h"
#include "engine/ui/UiDriver.h"
#include "tests/app/navigation/HeaderTestFixture.h"

namespace {

using headtest::HeaderFixture;

// Scene 10 is the introduction screen. Every test calls learner() before open(10), because page 0
// and the tab labels already get their texts while the scene starts.
class IntroduceScreenTest : public HeaderFixture {
protected:
    // The shipped rows by key, read independently of the screen.
    std::map<std::string, IntroduceData> rows() {
        // Keyed by row key. emplace keeps the first row if a key occurs twice and ignores later
        // ones.
        std::map<std::string, IntroduceData> out;
        auto table = TableReader().read<IntroduceData>(std::filesystem::path(VK_DATA_DIR) / "Tables/Introduce.json");
        for (const auto& row : *table.dataArray) out.emplace(row.key, row);
        return out;
    }

    // Looked up on every call, so a test that opens the scene again gets the controller now alive.
    // It throws instead of returning null, which ends the test with a readable message.
    IntroduceController& screen() {
        auto* controller = engine().scenes().findComponent<IntroduceController>();
        if (!controller) throw std::logic_error("the introduction screen is not shown");
        return *controller;
    }
};

struct LanguageCase {
    LANGCODE lang;
    // Pointer to the column expected for this language. For VNM, table.at(key).*c.column reads the
    // row's vnm field.
    std::string IntroduceData::*column;
    const char* map;
};

// The columns and map names are written out here instead of being taken from the app's own
// language lookup, so the expected values stay independent of it. English reads the usa column.
const std::vector<LanguageCase> kLanguages = {
    {LANGCODE::KOR, &IntroduceData::kor, "map_kor"}, {LANGCODE::ENG, &IntroduceData::usa, "map_usa"},
    {LANGCODE::RUS, &IntroduceData::rus, "map_rus"}, {LANGCODE::CHN, &IntroduceData::chn, "map_chn"},
    {LANGCODE::IDN, &IntroduceData::idn, "map_idn"}, {LANGCODE::VNM, &IntroduceData::vnm, "map_vnm"},
};

TEST_F(IntroduceScreenTest, TabsAndPagesShowTheTextsInTheLearnersLanguage) {
    const auto table = rows();
    for (const auto& c : kLanguages) {
        learner(c.lang, 0, 0, LOCATION::Introduce);
        open(10);
        IntroduceController& intro = screen();
        ASSERT_EQ(intro.textsInTabs.size(), 6u);
        for (const auto& tab : intro.textsInTabs) {
            // Checked before at(), which would throw on a missing key without naming it.
            ASSERT_TRUE(table.count(tab.key)) << tab.key;
            EXPECT_EQ(tab.textComp->text(), table.at(tab.key).*c.column) << tab.key;
        }
        // Page 0 is filled at once; the others wait for their tab.
        ASSERT_EQ(intro.textsInPages.size(), 3u);
        for (std::size_t page = 0; page < intro.textsInPages.size(); ++page) {
            if (page > 0) {
                // Must come before the tap, since the tap is what fills the page.
                EXPECT_TRUE(intro.textsInPages[page].texts[0].textComp->text().empty()) << page;
                ASSERT_TRUE(engine::ui::tap(engine(), *intro.components[page].menuBtn)) << page;
            }
            for (const auto& text : intro.textsInPages[page].texts) {
                ASSERT_TRUE(table.count(text.key)) << text.key;
                EXPECT_EQ(text.textComp->text(), table.at(text.key).*c.column) << text.key;
            }
        }
        // The map of page 1 follows the language.
        const auto expected = engine::MediaLibrary::of(engine()).loadPicture(std::string("Images/Introduce/") + c.map);
        // Without this check a missing picture could match an unset map, null against null, and
        // the next line would pass.
        ASSERT_NE(expected, nullptr) << c.map;
        // Compares addresses, so it relies on loadPicture handing out the same object for the same
        // picture name.
        EXPECT_EQ(intro.imgMap->picture(), expected.get()) << c.map;
    }
}

// Page 1 is filled once, then its title and map are overwritten by hand. Going to page 0 and back
// must leave both marks in place, which shows that the second visit wrote nothing.
TEST_F(IntroduceScreenTest, ATabIsFilledOnlyTheFirstTime) {
    learner(LANGCODE::VNM, 0, 0, LOCATION::Introduce);
    open(10);
    IntroduceController& intro = screen();
    intro.SetTextLang(1);
    auto& title = *intro.textsInPages[1].texts[0].textComp;
    title.setText("changed");
    intro.imgMap->setPicture(nullptr);
    intro.SetTextLang(0);
    intro.SetTextLang(1);
    EXPECT_EQ(title.text(), "changed");
    EXPECT_EQ(intro.imgMap->picture(), nullptr) << "the map is not loaded again";
    // Page 0 was filled when the screen opened and page 1 by the first SetTextLang(1). Page 2 was
    // never visited.
    EXPECT_EQ(intro.isLoadedPerPage, (std::vector<bool>{true, true, false}));
}

TEST_F(IntroduceScreenTest, OnlyTheOpenTabLooksActiveAndItsPageStartsAtTheTop) {
    learner(LANGCODE::ENG, 0, 0, LOCATION::Introduce);
    open(10);
    IntroduceController& intro = screen();
    auto* content = engine::ui::RectTransform::of(*intro.components[2].pageContent);
    // Page 2 is scrolled away before it is opened. The loop opens it last, so the zero offset
    // checked at the end comes from that opening.
    content->setAnchoredPosition({0, 500});
    for (int open = 0; open < 3; ++open) {
        intro.SetTextLang(open);
        for (int i = 0; i < 3; ++i) {
            const auto& tab = intro.components[static_cast<std::size_t>(i)];
            EXPECT_EQ(tab.menuBtn->find("BtnActive")->activeSelf(), i == open) << open << "/" << i;
            EXPECT_EQ(tab.menuBtn->find("BtnInActive")->activeSelf(), i != open) << open << "/" << i;
            EXPECT_EQ(tab.page->activeSelf(), i == open) << open << "/" << i;
        }
    }
    EXPECT_EQ(content->anchoredPosition().y, 0);
}

TEST_F(IntroduceScreenTest, WithoutAnIdentityOnlyTheHeaderIsShown) {
    learner(LANGCODE::ENG, 0, 0, LOCATION::Introduce);
    // Has to follow learner(), which creates a new gAuth. The progress record stays in place, so
    // only the identity is missing.
    GlobalState::gAuth.reset();
    open(10);
    IntroduceController& intro = screen();
    EXPECT_NE(UtilHeaderController::Instance(), nullptr);
    EXPECT_TRUE(intro.introduceDic.empty());
    for (const auto& tab : intro.textsInTabs) EXPECT_TRUE(tab.textComp->text().empty());
}

TEST_F(IntroduceScreenTest, AKeyTheTableLacksLeavesItsTextAsLaidOut) {
    learner(LANGCODE::ENG, 0, 0, LOCATION::Introduce);
    open(10);
    IntroduceController& intro = screen();
    // The key is swapped while page 2 is still unfilled, so SetTextLang(2) does its first and only
    // fill with the unknown key. On page 0 the change would come too late.
    intro.textsInPages[2].texts[0].key = "intro_missing";
    intro.textsInPages[2].texts[0].textComp->setText("layout");
    intro.SetTextLang(2);
    EXPECT_EQ(intro.textsInPages[2].texts[0].textComp->text(), "layout");
    // One unknown key must not stop the remaining texts of the page from being filled.
    EXPECT_EQ(intro.textsInPages[2].texts[1].textComp->text(), rows().at("intro_p3_step1").usa);
}

TEST_F(IntroduceScreenTest, LinksOpenInTheBrowser) {
    learner(LANGCODE::ENG, 0, 0, LOCATION::Introduce);
    open(10);
    auto owned = std::make_unique<engine::HeadlessBrowser>();
    // The reference is taken before the move, because owned is null afterwards and the engine
    // holds the browser.
    auto& browser = *owned;
    engine::Browser::install(engine(), std::move(owned));
    screen().GoToLinkPage("https://www.example.org/course");
    // An empty address must open nothing, so the list below holds just the one link.
    screen().GoToLinkPage("");
    EXPECT_EQ(browser.openedUrls(), std::vector<std::string>{"https://www.example.org/course"});
}

}  // namespace
