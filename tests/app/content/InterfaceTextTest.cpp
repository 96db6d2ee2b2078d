/*
 * Checks how an interface text is found by key and language and how it reaches a label on screen.
 * The first tests call the table search and the lookup component directly, with no engine running.
 * The later ones attach the lookup to a label in a headless engine, run a frame and read the label
 * back. Both parts share one small table and take the language from the global state, so table and
 * language must be set before the lookup is asked or the frame is run.
 */
#include <gtest/gtest.h>

#include "app/state/UtilGUILang.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/text/FontLibrary.h"
#include "engine/ui/UiInstall.h"
#include "engine/ui/UiNode.h"
#include "tests/app/content/GlobalStateTestSupport.h"

namespace {

// The columns for Chinese, Indonesian and Russian hold their own column name, so an expected value
// such as "rus" shows which column was read. Vietnamese can be passed in, which lets a row have an
// empty text there.
GUITextData text(std::string key, std::string kor, std::string usa, std::string vnm = "vnm") {
    GUITextData row;
    row.key = std::move(key);
    row.kor = std::move(kor);
    row.usa = std::move(usa);
    row.chn = "chn";
    row.idn = "idn";
    row.rus = "rus";
    row.vnm = std::move(vnm);
    return row;
}

// The key n_setting stands twice on purpose. The first row has no Vietnamese text while the second
// has "vnm", so an empty answer in Vietnamese shows that the search stops at the first row and
// does not go on to a filled one.
const auto kTexts = makeRows<GUITextData>({
    text("n_setting", "설정", "Settings", ""),
    text("n_setting", "두번째", "Second"),
    text("n_progress", "진도", "Progress"),
});

TEST(FindGUIText, FirstRowOfTheExactKeyInTheLanguage) {
    struct Case {
        const char* key;
        LANGCODE lang;
        const char* expected;
    };
    // The value 7 is none of the languages used here and gets the Korean text. A wrong case in the
    // key or an unknown key gives an empty string.
    const Case cases[] = {
        {"n_setting", LANGCODE::KOR, "설정"},
        {"n_setting", LANGCODE::ENG, "Settings"},
        {"n_progress", LANGCODE::RUS, "rus"},
        {"n_progress", LANGCODE::CHN, "chn"},
        {"n_progress", LANGCODE::IDN, "idn"},
        {"n_progress", LANGCODE::VNM, "vnm"},
        {"n_progress", static_cast<LANGCODE>(7), "진도"},
        {"N_PROGRESS", LANGCODE::KOR, ""},  // keys are case-sensitive
        {"n_missing", LANGCODE::KOR, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(FindGUIText(kTexts, c.key, c.lang), c.expected);
    }
    // A table that was never loaded is a null pointer and must give an empty string too.
    EXPECT_EQ(FindGUIText(nullptr, "n_setting", LANGCODE::KOR), "");
}

// The component is made on its own, without a node or a label, so an unknown key gives an empty
// string here. With a label the layout's text would take its place.
TEST_F(GlobalStateTest, LookupAddedByCodeReturnsExactlyTheTableText) {
    GlobalState::gGUITextData = kTexts;
    setLanguage(LANGCODE::ENG);
    UtilGUILang lookup;
    EXPECT_EQ(lookup.GetLangText("n_progress"), "Progress");
    EXPECT_EQ(lookup.GetLangText("n_missing"), "");
    setLanguage(LANGCODE::VNM);
    EXPECT_EQ(lookup.GetLangText("n_setting"), "");  // empty text, and no label to fall back on
}

TEST_F(GlobalStateTest, AKeyWithoutTextInTheLanguageIsLoggedAsAGapInTheContent) {
    GlobalState::gGUITextData = kTexts;
    setLanguage(LANGCODE::VNM);
    UtilGUILang lookup;
    // Collects what is logged from here on, so the lines can be checked after each call.
    engine::Log::Capture log;
    EXPECT_EQ(lookup.GetLangText("n_progress"), "vnm");
    // A text that was found must log nothing; otherwise the warnings below would not point to real
    // gaps.
    EXPECT_TRUE(log.lines().empty());
    lookup.GetLangText("n_setting");  // a row whose Vietnamese text is empty
    lookup.GetLangText("n_missing");  // no row at all
    // The key is searched together with its quotes, so the warning has to name exactly this key.
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "\"n_setting\""));
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "\"n_missing\""));
    // Without any texts loaded (a screen built on its own) the layout's text is expected: no warning.
    log.clear();
    GlobalState::gGUITextData = nullptr;
    lookup.GetLangText("n_missing");
    EXPECT_TRUE(log.lines().empty());
}

// The prefix and suffix are added even when there is no text: an unknown key without a label gives
// "[]", not an empty string.
TEST_F(GlobalStateTest, LookupPutsItsPrefixAndSuffixAround) {
    GlobalState::gGUITextData = kTexts;
    setLanguage(LANGCODE::KOR);
    UtilGUILang lookup;
    lookup.prevText = std::string(1, '[');
    lookup.nextText = std::string(1, ']');
    EXPECT_EQ(lookup.GetLangText("n_progress"), "[진도]");
    EXPECT_EQ(lookup.GetLangText("n_missing"), "[]");
}

// No language is set in this test, so the lookup runs on the state as the fixture's reset left it.
TEST_F(GlobalStateTest, LookupBeforeAnyIdentityShowsKorean) {
    GlobalState::gGUITextData = kTexts;
    UtilGUILang lookup;
    EXPECT_EQ(lookup.GetLangText("n_progress"), "진도");
}

}  // namespace

// ---- The lookup on a live label

namespace {

// Adds a headless engine with the user interface installed, one canvas and the shared text table.
// The language is left to each test, which must set it before the frame that starts the lookup.
class LabelLookupTest : public GlobalStateTest {
protected:
    void SetUp() override {
        GlobalStateTest::SetUp();
        fonts_ = engine::text::FontLibrary::open(engine::text::FontLibrary::defaultRegularPath(),
                                                 engine::text::FontLibrary::defaultBoldPath());
        // A fatal failure here ends SetUp and the test body is not run. TearDown still runs, and
        // resetting the engine that was never made does nothing.
        ASSERT_NE(fonts_, nullptr) << "Noto Sans CJK must be installed";
        engine_ = std::make_unique<engine::Engine>(engine::EngineConfig{VK_DATA_DIR},
                                                   std::make_unique<engine::HeadlessBackend>());
        engine::ui::install(*engine_, *fonts_);
        canvas_ = &engine::ui::createCanvas(*engine_);
        GlobalState::gGUITextData = kTexts;
    }
    void TearDown() override {
        // The engine goes first, while the global state its components read is still in place.
        engine_.reset();
        GlobalStateTest::TearDown();
    }

    // A label with its layout text and a lookup for `key`, after its first frame.
    std::string shown(const std::string& key, const std::string& layoutText, std::string prev = {},
                      std::string next = {}) {
        // Every call adds another label to the same canvas, so the labels of earlier calls are
        // still there when the frame runs.
        engine::Node& node = engine::ui::createUiNode(*canvas_, "Label " + key);
        auto& label = node.addComponent<engine::ui::Text>();
        label.setText(layoutText);
        auto& lookup = node.addComponent<UtilGUILang>();
        lookup.key = key;
        lookup.prevText = std::move(prev);
        lookup.nextText = std::move(next);
        lookup.textComp = label.handle<engine::ui::Text>();
        // The lookup writes into the label as part of the frame; before it the label still holds
        // the layout text.
        engine_->runFrame();
        return label.text();
    }

    // Declared before the engine so that it is destroyed after it, since the installed user
    // interface was given a reference to these fonts.
    std::unique_ptr<engine::text::FontLibrary> fonts_;
    std::unique_ptr<engine::Engine> engine_;
    engine::Node* canvas_ = nullptr;
};

// When the table has no text for the language, the label keeps what its layout gave it. Both kinds
// of gap are covered: a row with an empty text and a key without a row.
TEST_F(LabelLookupTest, FillsTheLabelWhenItStarts) {
    struct Case {
        LANGCODE lang;
        const char* key;
        const char* expected;
    };
    const Case cases[] = {
        {LANGCODE::ENG, "n_progress", "Progress"},
        {LANGCODE::KOR, "n_setting", "설정"},
        {LANGCODE::VNM, "n_setting", "layout"},  // the Vietnamese text is empty
        {LANGCODE::ENG, "n_missing", "layout"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        setLanguage(c.lang);
        EXPECT_EQ(shown(c.key, "layout"), c.expected);
    }
}

// The prefix and suffix also go around a layout text that was kept: with no row for the key,
// "layout" becomes "(layout)".
TEST_F(LabelLookupTest, PrefixAndSuffixGoAroundTheLabelText) {
    setLanguage(LANGCODE::ENG);
    EXPECT_EQ(shown("n_progress", "layout", "(", ")"), "(Progress)");
    EXPECT_EQ(shown("n_missing", "layout", "(", ")"), "(layout)");
}

// A dialog opened by an update, a routine or a timed call is drawn in the frame that made it, before
// its components start: its labels must already hold the learner's language then, not the layout's
// Korean for one frame.
class OpensADialogInItsUpdate : public engine::ComponentOf<OpensADialogInItsUpdate> {
public:
    engine::Node* opened = nullptr;

protected:
    void update() override {
        // The check keeps it to one dialog, although update runs again in the second frame.
        if (!opened) opened = engine().instantiate("Prefabs/Test/Dialog", &node());
    }
};

TEST_F(LabelLookupTest, ADialogMadeInAnUpdateIsDrawnInTheLanguageAtOnce) {
    setLanguage(LANGCODE::ENG);
    // The template must be registered before the frame runs, because the component asks for it by
    // this path in its update. Its label starts with Korean text, so a lookup that came too late
    // would show.
    engine_->resources().registerTemplate("Prefabs/Test/Dialog", [](engine::Node& root) {
        engine::Node& title = engine::ui::createUiNode(root, "Title");
        auto& label = title.addComponent<engine::ui::Text>();
        label.setText("진도");
        auto& lookup = title.addComponent<UtilGUILang>();
        lookup.key = "n_progress";
        lookup.textComp = label.handle<engine::ui::Text>();
    });
    auto& opener = canvas_->addComponent<OpensADialogInItsUpdate>();
    // The dialog is made within this single frame, and the label is read straight after it. The
    // second frame below checks that the text then stays as it is.
    engine_->runFrame();
    ASSERT_NE(opener.opened, nullptr);
    auto* title = opener.opened->find("Title")->getComponent<engine::ui::Text>();
    EXPECT_EQ(title->text(), "Progress") << "the frame that opened the dialog drew its layout text";
    engine_->runFrame();
    EXPECT_EQ(title->text(), "Progress");
}

TEST_F(LabelLookupTest, WithoutTheTextTableTheLabelKeepsItsText) {
    setLanguage(LANGCODE::ENG);
    // SetUp loaded the table, so it is taken away again before the label is made.
    GlobalState::gGUITextData.reset();
    EXPECT_EQ(shown("n_progress", "layout"), "layout");
}

}  // namespace
