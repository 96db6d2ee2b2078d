/*
 * Runs the search screen from opening to leaving for an entry. Each update compares the typed
 * text, composition included, with the query last shown, and a difference searches the index again
 * and rebuilds the rows. The hits and the rows' click listeners point into the index's own
 * entries, so the index must not be rebuilt while they are in use. Choosing a row sets the
 * progress, the scene and the back history; hiding the screen destroys it.
 */
#include "app/search/SearchController.h"

#include <algorithm>

#include "app/navigation/NodeNames.h"
#include "app/navigation/Scene.h"
#include "app/navigation/SceneController.h"
#include "app/navigation/SceneNumbers.h"
#include "app/search/CourseSearch.h"
#include "app/search/SearchResultItem.h"
#include "app/search/SearchText.h"
#include "app/state/GlobalState.h"
#include "app/state/UtilGUILang.h"
#include "app/study/StudyEntryRequest.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/SceneTree.h"
#include "engine/ui/Button.h"

namespace {

// Category, chapter and step names joined by " · ". A missing or empty name is left out together
// with its separator.
std::string placeOf(const SearchEntry& entry) {
    std::string place = GlobalState::GetCategoryName(entry.category).value_or("");
    const auto chapter = GlobalState::GetChapterName(static_cast<CATEGORY>(entry.category), entry.chapter);
    const auto step = GlobalState::GetLocationName(entry.step);
    for (const auto& part : {chapter, step}) {
        if (!part || part->empty()) continue;
        if (!place.empty()) place += " · ";
        place += *part;
    }
    return place;
}

}  // namespace

SearchController* SearchController::Current(engine::Engine& engine) {
    return engine.scenes().findComponent<SearchController>();
}

// At most one search is opened this way: when one is found, it only gets the focus back and the
// call still succeeds.
bool SearchController::Open(engine::Engine& engine) {
    if (SearchController* open = Current(engine)) {
        if (open->field) open->field->activateInputField();
        return true;
    }
    engine::Node* canvas = engine.scenes().findByName(nodes::Canvas);
    if (!canvas) {
        engine::Log::error("SearchController: no \"Canvas\" to open the search on");
        return false;
    }
    engine::Node* screen = engine.instantiate(kTemplatePath, canvas);
    if (!screen) return false;
    // Focused at once, not at its start in the next frame's update: what is typed right after the
    // find key goes into the field.
    if (auto* controller = screen->getComponent<SearchController>(); controller && controller->field)
        controller->field->activateInputField();
    return true;
}

std::string SearchController::Query() const {
    if (!field) return {};
    std::string typed = field->text();
    if (field->isFocused()) {
        const std::string& composing = engine().input().composition();
        // The caret serves as a byte index into the text. It is clamped because insert throws
        // beyond the end. With "출" typed, the caret at 3 and ㄱ in composition, the query is "출ㄱ".
        typed.insert(std::min(field->caretPosition(), typed.size()), composing);
    }
    return typed;
}

void SearchController::start() {
    index_ = &CourseSearchIndex(engine());
    started_ = true;
    if (field) field->activateInputField();
    ShowResults(Query());
}

// Waits for start(), which fetches the index. Comparing with shown_ keeps the rows from being
// rebuilt in frames where nothing changed.
void SearchController::update() {
    if (!started_) return;
    const std::string query = Query();
    if (query != shown_) ShowResults(query);
}

// Recording the query first is what stops update() from repeating the search. A direct call with
// other text than the field holds lasts only until the next update().
void SearchController::ShowResults(const std::string& query) {
    shown_ = query;
    hits_ = index_ ? index_->find(query, kMaxResults) : std::vector<SearchHit>{};
    if (results) {
        // Goes backwards because detaching a row shortens the child list. Detaching also leaves
        // the column empty for the new rows at once; the node is still used after destroy(), so
        // this relies on destruction being deferred. Every child goes, so resultTemplate must not
        // lie in this column.
        for (std::size_t i = results->childCount(); i-- > 0;) {
            engine::Node& old = results->child(i);
            old.destroy();
            old.setParent(nullptr);
        }
    }
    if (results && resultTemplate) {
        for (std::size_t i = 0; i < hits_.size(); ++i) {
            engine::Node& row = engine().instantiate(*resultTemplate, results.get());
            // Numbered, so that scripts can name a result.
            row.setName("Result" + std::to_string(i));
            row.setActive(true);
            fillRow(row, *hits_[i].entry);
        }
    }
    if (notice) {
        // The same test by which find() refuses a query: "?!" has no letters or digits and so
        // brings the hint, not the message that nothing was found.
        const bool blank = koreanSearchForm(query).empty();
        notice->node().setActive(hits_.empty());
        auto* lang = node().getComponent<UtilGUILang>();
        if (!lang) lang = &node().addComponent<UtilGUILang>();
        notice->setText(
            blank ? lang->GetLangText("n_search_hint", "찾을 말을 입력하세요. 초성(ㅊㄱ)이나 뜻으로도 찾을 수 있어요.")
                  : lang->GetLangText("n_search_none", "검색 결과가 없어요."));
    }
}

void SearchController::fillRow(engine::Node& row, const SearchEntry& entry) {
    if (auto* item = row.getComponent<SearchResultItem>()) {
        if (item->word) item->word->setText(entry.word);
        if (item->meaning) item->meaning->setText(entry.meaning);
        if (item->place) item->place->setText(placeOf(entry));
    }
    if (auto* button = row.getComponent<engine::ui::Button>()) {
        // The handle turns a click into nothing once the screen is gone. The target is the index's
        // entry, not an element of hits_, which the next query replaces.
        auto self = handle<SearchController>();
        const SearchEntry* target = &entry;
        button->onClick().addListener([self, target] {
            if (self) self->OpenEntry(*target);
        });
    }
}

void SearchController::OpenEntry(const SearchEntry& entry) {
    // Looked up before anything is changed, so a step without a scene leaves progress, history and
    // the current screen as they were.
    const auto location = GlobalState::gLocationDictionary.find(entry.step);
    if (location == GlobalState::gLocationDictionary.end() || !location->second) {
        engine::Log::error("SearchController: no scene for the step in the location map");
        return;
    }
    RequestStudyEntry(engine(), {entry.step, entry.category, entry.chapter, entry.index});
    if (!GlobalState::gProgress) GlobalState::gProgress = std::make_shared<Progress>();
    Progress& progress = *GlobalState::gProgress;
    progress.Category = entry.category;
    progress.Chapter = entry.chapter;
    progress.HistoryCategory = entry.category;
    progress.HistoryChapter = entry.chapter;
    auto* scene = node().getComponent<SceneController>();
    if (!scene) scene = &node().addComponent<SceneController>();
    scene->metadata = {location->second->sceneid, entry.category, entry.chapter, static_cast<int>(entry.step)};
    // The history is assigned as a whole after this call, replacing whatever it held by then.
    scene->CallSceneWithoutEffect();
    // Back from the entry leads where it would after walking there: the chapter's study list,
    // then the category screen.
    Progress categoryScreen;
    categoryScreen.Location = scene::Category;
    Progress studyList;
    studyList.Category = entry.category;
    studyList.Chapter = entry.chapter;
    studyList.Location = scene::StudyList;
    Scene::HISTORY = {categoryScreen, studyList};
}

// Only hides the screen; onDisable() does the cleaning up, so closing and the back key share one
// path.
void SearchController::Close() { node().setActive(false); }

void SearchController::onDisable() {
    // Hidden by the back key (as a dialog) or by Close: the screen is made afresh next time.
    if (field && field->isFocused()) field->deactivateInputField();
    node().destroy();
}
