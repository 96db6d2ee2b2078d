// Breadcrumbs: how a name is cut to fit, which breadcrumbs each screen shows in the learner's
// language, and where touching them leads.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/navigation/MenuController.h"
#include "app/navigation/SceneController.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/UiDriver.h"
#include "tests/app/navigation/HeaderTestFixture.h"

namespace {

using headtest::HeaderFixture;

// The text is optional so that a missing name and an empty one are separate cases, although both
// come out as an empty string.
struct EllipsisCase {
    const char* what;
    std::optional<std::string> text;
    bool isEllipsis;
    std::string expected;
};

// Names of up to 24 bytes stay whole. A longer name of one-byte letters keeps 24 of them, while
// the Korean, Vietnamese and emoji rows keep 8 UTF-16 units. "Tổ chức " is exactly 8 with its
// closing space, which is why a space stands before the dots.
TEST(BreadcrumbTextTest, CutsLongNamesByTheirBytes) {
    const std::vector<EllipsisCase> cases = {
        {"missing", std::nullopt, true, ""},
        {"30 one-byte characters", "abcdefghijklmnopqrstuvwxyz0123", true, "abcdefghijklmnopqrstuvwx..."},
        {"24 bytes exactly", "abcdefghijklmnopqrstuvwx", true, "abcdefghijklmnopqrstuvwx"},
        {"10 Korean syllables, 30 bytes", "가나다라마바사아자차", true, "가나다라마바사아..."},
        {"8 Korean syllables, 24 bytes", "가나다라마바사아", true, "가나다라마바사아"},
        {"no ellipsis keeps everything", "abcdefghijklmnopqrstuvwxyz0123", false, "abcdefghijklmnopqrstuvwxyz0123"},
        {"no ellipsis, Korean", "가나다라마바사아자차", false, "가나다라마바사아자차"},
        {"Vietnamese mixes one- and two-byte letters", "Tổ chức buổi gặp mặt người hâm mộ", true, "Tổ chức ..."},
        // Seven characters beyond U+FFFF: 28 bytes, 14 units; 8 units keep four whole characters.
        {"characters beyond U+FFFF are never split", "😀😀😀😀😀😀😀", true, "😀😀😀😀..."},
        {"empty", "", true, ""},
    };
    MenuController menu;
    for (const auto& c : cases) EXPECT_EQ(menu.TextEllipsis(c.text, c.isEllipsis), c.expected) << c.what;
}

// With the limit at 9, eleven one-byte letters keep 9. Four Korean syllables take 12 bytes, which
// is over the limit, and keep 3, since three bytes each fill the 9.
TEST(BreadcrumbTextTest, ALargerLimitFromTheTemplateCounts) {
    MenuController menu;
    menu._maxLength = 9;
    EXPECT_EQ(menu.TextEllipsis(std::string("abcdefghijk"), true), "abcdefghi...");
    EXPECT_EQ(menu.TextEllipsis(std::string("가나다라"), true), "가나다...");
}

// The location goes into the progress record and the scene is the number of the screen to open.
// They are separate values, so a row has to pair them correctly, as Word with 3 or Introduce with
// 10.
struct ScreenCase {
    const char* what;
    LANGCODE lang;
    int category;
    int chapter;
    LOCATION location;
    int scene;
    std::vector<std::string> expected;
};

class BreadcrumbScreenTest : public HeaderFixture {};

TEST_F(BreadcrumbScreenTest, EachScreenShowsWhereTheLearnerIs) {
    // crumbs() gives one string per node in the row: its name, and its text after a colon where it
    // has one. "(Clone)" is part of the name of a node made from a template, so renaming a
    // template breaks these strings. A full row has five nodes: category, divider, chapter,
    // divider, step. The tests below rely on that order when they pick child 0, 2 or 4.
    const std::string menu = "MenuButton(Clone):";
    const std::string plain = "NoEvtButton(Clone):";
    const std::string divider = "Divider(Clone)";
    const std::vector<ScreenCase> cases = {
        {"category screen, Korean", LANGCODE::KOR, 0, 0, LOCATION::Category, 1, {menu + "소개"}},
        {"category screen, English", LANGCODE::ENG, 0, 0, LOCATION::Category, 1, {menu + "About"}},
        {"study list, Korean", LANGCODE::KOR, 2, 5, LOCATION::StudyList, 2, {menu + "엔터테인먼트"}},
        {"study list, English", LANGCODE::ENG, 2, 5, LOCATION::StudyList, 2, {menu + "Entertainment"}},
        {"vocabulary, Korean",
         LANGCODE::KOR,
         2,
         5,
         LOCATION::Word,
         3,
         {menu + "엔터테인먼트", divider, menu + "팬 미팅 진행", divider, plain + "어휘 및 표현"}},
        {"vocabulary, English",
         LANGCODE::ENG,
         2,
         5,
         LOCATION::Word,
         3,
         {menu + "Entertainment", divider, menu + "Running a Fan Meeting", divider, plain + "Words and Expressions"}},
        {"vocabulary, Vietnamese names are cut",
         LANGCODE::VNM,
         2,
         5,
         LOCATION::Word,
         3,
         {menu + "Giải trí", divider, menu + "Tổ chức ...", divider, plain + "Từ vựng ..."}},
        {"a step without a chapter shows the category only",
         LANGCODE::ENG,
         2,
         0,
         LOCATION::Word,
         3,
         {menu + "Entertainment"}},
        {"introduction screen, Korean", LANGCODE::KOR, 0, 0, LOCATION::Introduce, 10, {plain + "소개"}},
        {"introduction screen, English", LANGCODE::ENG, 0, 0, LOCATION::Introduce, 10, {plain + "About"}},
    };
    for (const auto& c : cases) {
        // The record is set before the screen opens, because the row is built from the learner's
        // place at that moment.
        learner(c.lang, c.category, c.chapter, c.location);
        open(c.scene);
        EXPECT_EQ(crumbs(), c.expected) << c.what;
    }
}

struct DestinationCase {
    std::size_t child;  // position in the row
    int sceneID;
    int categoryID;
    int chapterID;
    int locationID;
};

// Category and chapter both open scene 2 and differ only in the chapter they carry, 0 against 5.
// The step keeps its category and chapter, but scene 0 and location 0 give it nowhere to go, even
// though its metadata is enabled like the others.
TEST_F(BreadcrumbScreenTest, ChapterAndCategoryLeadToTheStudyList) {
    learner(LANGCODE::KOR, 2, 5, LOCATION::Word);
    open(3);
    const int studyList = static_cast<int>(LOCATION::StudyList);
    const std::vector<DestinationCase> cases = {
        {0, 2, 2, 0, studyList},  // category: the study list, chapter 0
        {2, 2, 2, 5, studyList},  // chapter: the study list of chapter 5
        {4, 0, 2, 5, 0},          // the step itself
    };
    for (const auto& c : cases) {
        auto* scene = header().Center->child(c.child).getComponent<SceneController>();
        ASSERT_NE(scene, nullptr) << c.child;
        EXPECT_TRUE(scene->metadata.enabled);
        EXPECT_EQ(scene->metadata.sceneID, c.sceneID) << c.child;
        EXPECT_EQ(scene->metadata.categoryID, c.categoryID) << c.child;
        EXPECT_EQ(scene->metadata.chapterID, c.chapterID) << c.child;
        EXPECT_EQ(scene->metadata.locationID, c.locationID) << c.child;
    }
}

TEST_F(BreadcrumbScreenTest, TouchingTheChapterOpensTheStudyList) {
    learner(LANGCODE::KOR, 2, 5, LOCATION::Word);
    open(3);
    // The tap must report a hit. Without that check, a missed touch would only show up later as a
    // wrong scene number.
    ASSERT_TRUE(engine::ui::tap(engine(), header().Center->child(2)));
    runFrames(2);
    EXPECT_EQ(engine().scenes().activeSceneNumber(), 2);
    EXPECT_EQ(GlobalState::gProgress->Location, static_cast<int>(LOCATION::StudyList));
}

TEST_F(BreadcrumbScreenTest, TouchingTheStepDoesNothing) {
    learner(LANGCODE::KOR, 2, 5, LOCATION::Word);
    open(3);
    // The tap's result is left unchecked: what matters is that the scene and the recorded location
    // are the same afterwards.
    engine::ui::tap(engine(), header().Center->child(4));
    runFrames(2);
    EXPECT_EQ(engine().scenes().activeSceneNumber(), 3);
    EXPECT_EQ(GlobalState::gProgress->Location, static_cast<int>(LOCATION::Word));
}

// On the category screen the row is a single crumb, so child 0 is the introduction link rather
// than a category.
TEST_F(BreadcrumbScreenTest, TouchingTheCategoryScreensCrumbOpensTheIntroduction) {
    learner(LANGCODE::ENG, 0, 0, LOCATION::Category);
    open(1);
    ASSERT_TRUE(engine::ui::tap(engine(), header().Center->child(0)));
    runFrames(2);
    EXPECT_EQ(engine().scenes().activeSceneNumber(), 10);
    EXPECT_EQ(GlobalState::gProgress->Location, static_cast<int>(LOCATION::Introduce));
}

TEST_F(BreadcrumbScreenTest, BreadcrumbsAreSizedToTheirText) {
    learner(LANGCODE::ENG, 2, 5, LOCATION::Word);
    open(3);
    engine::Node& chapter = header().Center->child(2);
    auto* menu = chapter.getComponent<MenuController>();
    auto* element = chapter.getComponent<engine::ui::LayoutElement>();
    ASSERT_NE(element, nullptr);
    // The preferred width is the text's own plus 30, so a text 120 wide gives a crumb of 150.
    EXPECT_FLOAT_EQ(element->preferredWidth(), menu->textComp->preferredWidth() + 30);
    // Guards the line above, which would also hold at exactly 30 if the text measured nothing.
    EXPECT_GT(element->preferredWidth(), 30);
}

TEST_F(BreadcrumbScreenTest, WithoutStartUpTheBarHasNoBreadcrumbs) {
    learner(LANGCODE::KOR, 2, 5, LOCATION::Word);
    // Cleared after learner() and before open(), so the header finds no names when it builds its
    // row. The expected outcome is an empty bar, not a failure.
    GlobalState::gLocationDictionary.clear();
    open(3);
    EXPECT_TRUE(crumbs().empty());
}

}  // namespace

namespace {

TEST_F(BreadcrumbScreenTest, BreadcrumbsSitInARowWithoutOverlapping) {
    learner(LANGCODE::ENG, 2, 5, LOCATION::Word);
    open(3);
    // Starts far to the left so that the first crumb passes. The 0.01 in the comparisons absorbs
    // rounding in the layout's floats.
    float right = -1e9f;
    for (const auto& child : header().Center->children()) {
        const auto rect = engine::ui::RectTransform::of(*child)->worldRect();
        EXPECT_GT(rect.width, 0) << child->name();
        EXPECT_GE(rect.x, right - 0.01f) << child->name() << " overlaps the one before";
        right = rect.x + rect.width;
    }
    const auto center = engine::ui::RectTransform::of(*header().Center)->worldRect();
    // After the loop, right is the edge of the last crumb, so this checks that the whole row fits
    // inside the bar's centre.
    EXPECT_LE(right, center.x + center.width + 0.01f);
}

}  // namespace

namespace {

// Some screens place the header while their scene is being built rather than when they start.
TEST_F(BreadcrumbScreenTest, AHeaderPlacedWhileTheSceneIsBuiltLaysOutItsRow) {
    // Replaces scene 4 with one whose builder calls Show itself. The holder of the HeaderScreen
    // component is set to null first, so that the component does not place a header of its own
    // when it starts.
    engine().scenes().registerScene(4, "Grammar", [](engine::Engine& e) {
        engine::Node& canvas = headtest::buildHeaderScreen(e);
        engine::Node& holder = *canvas.find("HeaderPanel");
        canvas.getComponent<headtest::HeaderScreen>()->holder = nullptr;
        UtilHeaderController::Show(holder);
    });
    learner(LANGCODE::ENG, 2, 5, LOCATION::Grammar);
    open(4);
    // Must stop the test on a mismatch, since the loop below would pass on an empty row. Crumbs
    // that were never laid out would lie on top of each other and fail in the loop.
    ASSERT_EQ(crumbs().size(), 5u);
    float right = -1e9f;
    for (const auto& child : header().Center->children()) {
        const auto rect = engine::ui::RectTransform::of(*child)->worldRect();
        EXPECT_GE(rect.x, right - 0.01f) << child->name() << " overlaps the one before";
        right = rect.x + rect.width;
    }
}

}  // namespace
