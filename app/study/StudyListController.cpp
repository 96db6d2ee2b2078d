/*
 * Fills the study list from the learner's progress record and the loaded tables, then redraws the
 * same step buttons whenever the chapter changes. start() first reads the furthest point reached,
 * since the locks are worked out from it, then draws the chapter and creates the buttons; the
 * arrows afterwards store a new chapter and run ChangeChapterContent() again. Category and chapter
 * are read from the shared progress record at each use, while the opened point, the story marks
 * and the final quiz's lock sit in members that later steps read. update() moves the clouds and
 * the icon around rest values recorded at the end of start().
 */
#include "app/study/StudyListController.h"

#include <cmath>
#include <exception>
#include <filesystem>
#include <sstream>
#include <stdexcept>

#include "app/content/ExerciseTableData.h"
#include "app/content/GrammarTableData.h"
#include "app/content/TableReader.h"
#include "app/content/WordTableData.h"
#include "app/navigation/NodeNames.h"
#include "app/navigation/SceneController.h"
#include "app/navigation/UtilHeaderController.h"
#include "app/state/GlobalState.h"
#include "app/study/SpriteScreenFit.h"
#include "app/study/StudyButtonController.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/tween/DecorationClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

// Keys of GlobalState::gStudyListData: the button of row 3 carries the story marks, that of row 5
// the final quiz's score.
constexpr int kScenarioButton = 3;
constexpr int kSynthesisButton = 5;
// How far a cloud bobs and how much the current icon swells, in world units and in scale.
constexpr float kBobAmplitude = 0.1f;

// The chapters with anything to study, read once per run: those with a word, grammar or quiz row in
// the tables every learner's language falls back on (English words and grammar, Korean quizzes).
class ChapterContentService : public engine::Service {
public:
    std::set<std::pair<int, int>> chapters;
};

// Adds the (category, chapter) pair of each row; the set keeps a pair once however many rows share
// it. A table without a dataArray adds nothing.
template <class Row>
void addChapters(TableReader& reader, const std::filesystem::path& folder, std::set<std::pair<int, int>>& out) {
    if (const auto rows = readTable<Row>(reader, folder).dataArray)
        for (const Row& row : *rows) out.insert({row.category, row.chapter});
}

// The range also protects arrCharacters and arrIcons, which hold six entries and are indexed by
// category - 1.
bool knownCategory(int category) { return category >= 1 && category <= 6; }

// "chapter_studyorder"; a damaged entry reads as the start of the category.
std::pair<int, int> parseOverview(const std::string& entry) {
    const auto split = entry.find('_');
    if (split == std::string::npos) return {1, 1};
    try {
        // "7_6" gives {7, 6}. "7_" leaves an empty second part, which stoi rejects, so the whole
        // entry becomes {1, 1} rather than keeping the 7.
        return {std::stoi(entry.substr(0, split)), std::stoi(entry.substr(split + 1))};
    } catch (const std::invalid_argument&) {  // std::stoi's word for "no number"
        return {1, 1};
    } catch (const std::out_of_range&) {  // and for "too many digits"
        return {1, 1};
    }
}

// Shortest form of a logged value ("19.2", not "19.200000").
std::string number(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// An empty handle gives null instead of being dereferenced, so callers test one pointer for both
// the node and its rectangle.
engine::ui::RectTransform* rectOf(const engine::Handle<engine::Node>& node) {
    return node ? engine::ui::RectTransform::of(*node) : nullptr;
}

}  // namespace

void StudyListController::LoadContent(engine::Engine& engine) {
    if (auto* known = engine.findService<ChapterContentService>()) {
        chaptersWithContent = known->chapters;
        return;
    }
    // Added before the tables are read, so a failed read is remembered too: later calls find the
    // empty set and do not try again.
    auto& service = engine.addService<ChapterContentService>();
    try {
        TableReader reader;
        const auto& folder = engine.config().dataFolder;
        addChapters<Word_USAData>(reader, folder, service.chapters);
        addChapters<Grammar_USAData>(reader, folder, service.chapters);
        addChapters<Exercise_KORData>(reader, folder, service.chapters);
    } catch (const std::exception& e) {
        // Unknown then: no chapter is marked rather than every one.
        engine::Log::error(std::string("StudyListScene: the study tables cannot be read: ") + e.what());
        // Drops what the earlier tables may already have added. A partial set would put the
        // coming-soon badge on chapters that merely had not been read.
        service.chapters.clear();
    }
    chaptersWithContent = service.chapters;
}

int StudyListController::LastStudyOrder(int chapter) { return chapter == 1 || chapter == 7 ? 7 : 6; }

// The opened chapter counts only once its last step is reached: (3, 6) gives 3, (3, 2) gives 2.
// Chapter 7 ends at order 7, so (7, 6) still gives 6.
int StudyListController::CompletedChapters(int openedChapter, int openedStudyOrder) {
    return openedStudyOrder == LastStudyOrder(openedChapter) ? openedChapter : openedChapter - 1;
}

// Rows numbered below 1 are never locked. With the furthest point at (3, 2), all of chapter 2 is
// open, chapter 3 is open up to order 2 and locked from order 3, and chapter 4 is locked
// throughout.
bool StudyListController::IsStepLocked(int k, int studyOrder, int chapter, int openedChapter, int openedStudyOrder) {
    if (k < 1) return false;
    return openedChapter < chapter || (openedChapter == chapter && openedStudyOrder < studyOrder);
}

// Gives 0 when there is no record or no category in it, a value knownCategory() refuses.
int StudyListController::category() const {
    return GlobalState::gProgress ? GlobalState::gProgress->Category.value_or(0) : 0;
}

int StudyListController::chapter() const {
    return GlobalState::gProgress ? GlobalState::gProgress->Chapter.value_or(0) : 0;
}

// Keeps both chapter fields of the record equal. gProgress is dereferenced unchecked, so a caller
// must first make sure there is a record, as start(), PrevChapter() and NextChapter() do.
void StudyListController::setChapter(int value) {
    GlobalState::gProgress->Chapter = value;
    GlobalState::gProgress->HistoryChapter = value;
}

void StudyListController::start() {
    utilGUILang = node().addComponent<UtilGUILang>().handle<UtilGUILang>();
    if (!GlobalState::gProgress || !knownCategory(category())) {
        engine::Log::error("StudyListController: no progress record with a category 1..6; the list stays empty");
        if (headerPanel) UtilHeaderController::Show(*headerPanel);
        return;
    }
    // Must come first: it sets openedChapter and openedStudyOrder, which the button locks depend
    // on. RenderChapter() then settles the chapter number before any button is created for it.
    RenderProgressOverview();
    RenderChapter();
    CheckChatScenario();
    RenderStudyBtns();
    if (headerPanel) UtilHeaderController::Show(*headerPanel);
    // The layout is fitted before SetSpriteContent() records the rest positions and scale that the
    // animation swings around.
    ResizeSpriteToScreen();
    SetSpriteContent();
}

void StudyListController::RenderProgressOverview() {
    const auto& overview = GlobalState::gProgress->Overview;
    const auto entry = overview.find(category());
    if (entry == overview.end())
        engine::Log::warning("StudyListController: no overview entry for category " + std::to_string(category()));
    // A missing entry is treated as "1_1", the start of the category, which counts as 0 completed
    // chapters.
    std::tie(openedChapter, openedStudyOrder) = parseOverview(entry == overview.end() ? "1_1" : entry->second);
    const int completed = CompletedChapters(openedChapter, openedStudyOrder);
    if (top.slider) {
        top.slider->setMinValue(0);
        top.slider->setMaxValue(kChaptersPerCategory);
        top.slider->setValue(static_cast<float>(completed));
    }
    const std::string label = utilGUILang ? utilGUILang->GetLangText("n_progress", "진도") : std::string("진도");
    if (top.prograessNum)
        top.prograessNum->setText(label + " : (" + std::to_string(completed) + "/" +
                                  std::to_string(kChaptersPerCategory) + ")");
}

void StudyListController::RenderChapter() {
    // 0 stands for a record without a chapter yet. It is replaced by 1 before the title, arrows
    // and locks are worked out from it.
    if (chapter() == 0) setChapter(1);
    // Relies on the category being 1 to 6, which start() has checked before calling here.
    const int index = category() - 1;
    if (arrCharacters[index]) arrCharacters[index]->setActive(true);
    if (arrIcons[index]) arrIcons[index]->setActive(true);
    ChangeChapterContent();
}

void StudyListController::ChangeChapterContent() {
    // Position of the chapter in a flat table of 12 rows per category, counted from 0: category 1
    // chapter 1 gives 12 + 1 - 13 = 0, category 2 chapter 1 gives 12, category 6 chapter 12 gives
    // 71.
    chapterDataIdxPointer = category() * kChaptersPerCategory + chapter() - 13;
    const auto& rows = GlobalState::gChapterData;
    std::string korean;
    if (rows && chapterDataIdxPointer >= 0 && chapterDataIdxPointer < static_cast<int>(rows->size())) {
        korean = (*rows)[chapterDataIdxPointer].chapterkor;
        if (top.chapterText[0]) top.chapterText[0]->setText(std::to_string(chapter()) + ". " + korean);
    } else {
        engine::Log::warning("StudyListController: no chapter row " + std::to_string(chapterDataIdxPointer) +
                             " for category " + std::to_string(category()) + ", chapter " + std::to_string(chapter()));
        if (top.chapterText[0]) top.chapterText[0]->setText(std::to_string(chapter()) + ".");
    }
    if (top.chapterText[1]) {
        // A Korean learner's chapter name is the Korean title itself: shown once, not twice.
        std::string name = GlobalState::GetChapterName(static_cast<CATEGORY>(category()), chapter()).value_or("");
        if (name == korean) name.clear();
        top.chapterText[1]->setText(name);
    }
    if (comingSoonBadge) comingSoonBadge->setActive(IsComingSoon());
    // The first chapter has no previous one, the last no next one.
    const auto arrow = [](const engine::Handle<engine::Node>& node, bool usable) {
        if (!node) return;
        if (auto* button = node->getComponent<engine::ui::Button>()) button->setInteractable(usable);
        if (engine::Node* icon = node->find(nodes::Icon))
            if (auto* image = icon->getComponent<engine::ui::Image>()) image->setColor({1, 1, 1, usable ? 1.0f : 0.3f});
    };
    arrow(prevChapterBtn, chapter() > 1);
    arrow(nextChapterBtn, chapter() < kChaptersPerCategory);
    // SetBtnInfo() has to stay last: it reads the quiz lock set by ToggleStudyBtn() and the story
    // marks fetched by CheckChatScenario(). During start() no buttons exist at this point, so the
    // button calls change nothing until RenderStudyBtns() repeats them.
    ToggleCultureBtn();
    ToggleStudyBtn();
    CheckChatScenario();
    SetBtnInfo();
}

bool StudyListController::IsComingSoon() const {
    // An empty set means the contents are unknown, so it must not be taken as every chapter
    // lacking content.
    return !chaptersWithContent.empty() && !chaptersWithContent.count({category(), chapter()});
}

void StudyListController::CheckChatScenario() {
    if (!GlobalState::gProgress || !GlobalState::gProgress->Stickers) return;
    top.chatScenarioProgress = GlobalState::gProgress->Stickers->GetContent(category(), chapter()).scenario;
}

void StudyListController::RenderStudyBtns() {
    if (!studyBtnTemplate || !studyListPanel) {
        engine::Log::error("StudyListController: no step button template or panel; no steps shown");
        return;
    }
    // One button per study row, made once and reused for every chapter; a chapter change alters
    // its state but creates nothing. The row's key is kept as the index in studyBtns so that locks
    // and symbols can find the row again.
    for (const auto& [k, row] : GlobalState::gStudyListData) {
        const LOCATION location = GlobalState::GetLocationBySceneName(row->scenename);
        engine::Node& button = engine().instantiate(*studyBtnTemplate, studyListPanel.get());
        button.setName("Btn" + row->scenename);
        if (auto* controller = button.getComponent<StudyButtonController>()) {
            controller->SetText(GlobalState::GetLocationName(location).value_or(""));
            controller->StudyOrder = row->studyorder;
        }
        if (auto* changer = button.getComponent<SceneController>())
            changer->metadata = SceneController::Metadata(row->sceneid, 0, 0, static_cast<int>(location));
        if (k == kScenarioButton) scenarioBtn = button.handle();
        if (k == kSynthesisButton) synthesisBtn = button.handle();
        // Recognised by its location, not its row number. It starts hidden, and ToggleCultureBtn()
        // below shows it when the current chapter is 1 or 7.
        if (location == LOCATION::Culture) {
            cultureBtn = button.handle();
            button.setActive(false);
        }
        studyBtns[k] = button.handle();
    }
    // The buttons were created after ChangeChapterContent() ran, so the chapter's state is applied
    // to them here, locks before score.
    ToggleCultureBtn();
    ToggleStudyBtn();
    SetBtnInfo();
}

void StudyListController::ToggleCultureBtn() {
    if (cultureBtn) cultureBtn->setActive(chapter() == 1 || chapter() == 7);
}

void StudyListController::ToggleStudyBtn() {
    for (const auto& [k, button] : studyBtns) {
        if (!button) continue;
        auto* controller = button->getComponent<StudyButtonController>();
        if (!controller) continue;
        const bool locked = IsStepLocked(k, controller->StudyOrder, chapter(), openedChapter, openedStudyOrder);
        // Remembered for SetBtnInfo(), which decides from it whether the final quiz shows a score.
        if (k == kSynthesisButton) isSynthesisLock = locked;
        controller->SetLock(locked);
        const auto row = GlobalState::gStudyListData.find(k);
        if (row != GlobalState::gStudyListData.end()) controller->SetSymbol(row->second->menuimg);
    }
}

void StudyListController::SetBtnInfo() {
    if (scenarioBtn) {
        if (auto* controller = scenarioBtn->getComponent<StudyButtonController>()) {
            controller->ActivatePanelDoneCheck();
            // Unfilled marks are switched off explicitly, because the same button may still show
            // those of the chapter viewed before. The eight entries match the eight icons of the
            // button.
            for (int i = 0; i < static_cast<int>(top.chatScenarioProgress.size()); ++i) {
                const auto& mark = top.chatScenarioProgress[i];
                if (mark && !mark->empty())
                    controller->ActivateOnIcon(i);
                else
                    controller->DisabledOnIcon(i);
            }
        }
    }
    if (synthesisBtn) {
        if (auto* controller = synthesisBtn->getComponent<StudyButtonController>()) {
            // The panel is hidden again when the arrows lead from an open chapter to a locked one;
            // otherwise the score would stay on a closed quiz.
            if (isSynthesisLock)
                controller->DisabledPanelScore();
            else
                controller->ActivatePanelScore(static_cast<int>(GlobalState::GetSynthesisScore()));
        }
    }
}

void StudyListController::PrevChapter() {
    if (!GlobalState::gProgress) return;
    // Stops at the first chapter even if the arrow is pressed while it should be off, so the
    // stored chapter never drops below 1 here.
    if (chapter() <= 1) {
        engine::Log::warning("가장 첫번째 챕터임.");
        return;
    }
    setChapter(chapter() - 1);
    ChangeChapterContent();
}

void StudyListController::NextChapter() {
    if (!GlobalState::gProgress) return;
    if (chapter() >= kChaptersPerCategory) {
        engine::Log::warning("가장 마지막 챕터임.");
        return;
    }
    // The new chapter is stored first, since ChangeChapterContent() reads it back from the
    // progress record.
    setChapter(chapter() + 1);
    ChangeChapterContent();
}

void StudyListController::ResizeSpriteToScreen() {
    // The leading :: picks the free function; without it the member of the same name would hide
    // it. An empty result means there are no measurements to log.
    const auto fit = ::ResizeSpriteToScreen(gameLayout.get(), MainCanvas.get());
    if (!fit) return;
    engine::Log::info("canvasHeight: " + number(fit->canvasHeight));
    engine::Log::info("srWidth: " + number(fit->srWidth));
    engine::Log::info("srHeight: " + number(fit->srHeight));
    engine::Log::info("worldScreenWidth: " + number(fit->worldScreenWidth));
    engine::Log::info("worldScreenHeight: " + number(fit->worldScreenHeight));
}

void StudyListController::SetSpriteContent() {
    if (auto* mask = rectOf(characterMask)) {
        const engine::Rect world = mask->worldRect();
        const engine::Vector2 centre = world.center();
        engine::Log::info("WorldObject_ScreenPosition: (" + number(centre.x) + ", " + number(centre.y) + ")");
        if (auto* canvas = rectOf(MainCanvas)) {
            const engine::Vector2 size = canvas->size();
            // Guards the divisions. The vertical share is flipped to count from the opposite edge:
            // a centre at 200 on a canvas 800 high is logged as 1 - 0.25 = 0.75.
            if (size.x > 0 && size.y > 0)
                engine::Log::info("ViewportPosition: (" + number(centre.x / size.x) + ", " +
                                  number(1 - centre.y / size.y) + ")");
        }
    }
    // Rest heights of the clouds, read once before the movement starts. Reading them later would
    // take a displaced cloud as its resting place.
    for (std::size_t i = 0; i < arrClouds.size(); ++i)
        if (auto* cloud = rectOf(arrClouds[i])) biasPosCloulds[i] = cloud->anchoredPosition().y;
    if (knownCategory(category()))
        if (auto* icon = rectOf(arrIcons[category() - 1])) biasScaleIcon = icon->localScale();
}

void StudyListController::MoveUpAndDown() {
    // The sine runs from -1 to 1, so a cloud moves at most 0.1 world units either way, converted
    // here to canvas units.
    const float wave = static_cast<float>(std::sin(engine::DecorationClock::of(engine()).time())) * kBobAmplitude *
                       kCanvasUnitsPerWorldUnit;
    for (std::size_t i = 0; i < arrClouds.size(); ++i) {
        auto* cloud = rectOf(arrClouds[i]);
        if (!cloud) continue;
        // Set from the recorded height, not added to the current one, so the offset does not build
        // up from frame to frame. The horizontal position is left as it is.
        cloud->setAnchoredPosition({cloud->anchoredPosition().x, wave + biasPosCloulds[i]});
    }
}

void StudyListController::ScaleUpAndDown() {
    if (!knownCategory(category())) return;
    auto* icon = rectOf(arrIcons[category() - 1]);
    if (!icon) return;
    const float wave = static_cast<float>(std::sin(engine::DecorationClock::of(engine()).time())) * kBobAmplitude;
    // The same offset goes on both axes: an icon resting at scale 1 swings between 0.9 and 1.1.
    icon->setLocalScale({wave + biasScaleIcon.x, wave + biasScaleIcon.y});
}

void StudyListController::update() {
    MoveUpAndDown();
    ScaleUpAndDown();
}
