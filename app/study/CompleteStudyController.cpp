/*
 * Chooses the next step of the course when a study step ends and runs the panel that offers it.
 * Load puts a hidden copy of the template under the screen and must come before Show. Show moves
 * the progress through SetNextStudy and UpdateGlobalStudySceneData, which leave their choice in
 * nextStudyInfo and nextStudyScene, and then sets up the panel. ContinueStudy later reads that
 * same choice. The static _opened records whether the copy is expanded, and Show, Toggle, Hide and
 * Load have to keep it in step with the nodes.
 */
#include "app/study/CompleteStudyController.h"

#include "app/study/NodeVisibility.h"

#include <algorithm>
#include <string>

#include "app/account/ProgressSync.h"
#include "app/state/GlobalState.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"

void CompleteStudyController::Load(engine::Node& parent) {
    engine::Node* copy = parent.engine().instantiate(kTemplatePath, &parent);
    if (!copy) {
        engine::Log::error("CompleteStudyController: the template \"" + std::string(kTemplatePath) + "\" is missing");
        return;
    }
    if (auto* rect = engine::ui::RectTransform::of(*copy)) {
        rect->setAnchoredPosition({0, 0});
        rect->setLocalScale({1, 1});
        rect->stretchToParent();
    }
    _header = copy->handle();
    copy->setActive(false);
    _opened = false;
    _expandAfterDialogs = false;
}

void CompleteStudyController::awake() {
    // The first panel to awake keeps the place, and a later one takes it only when the handle has
    // become empty.
    if (!_instance) _instance = handle<CompleteStudyController>();
}

void CompleteStudyController::start() { sceneController(); }

void CompleteStudyController::onDestroy() {
    // A panel that is not the registered one leaves the handle alone, so its destruction cannot
    // unregister another panel.
    if (_instance.get() == this) _instance = {};
}

SceneController& CompleteStudyController::sceneController() {
    // Built once on a child node and reused by both buttons; start calls this early so that it
    // exists before a press.
    if (!_sceneController) {
        engine::Node& holder = node().createChild("SceneController");
        _sceneController = holder.addComponent<SceneController>().handle<SceneController>();
    }
    return *_sceneController;
}

void CompleteStudyController::Show(PanelOpening opening) {
    if (!_header) {
        engine::Log::warning("CompleteStudyController: Show() without a loaded panel");
        return;
    }
    // The history is copied before SetNextStudy, which overwrites Category and Chapter with those
    // of the next step. In the other order the history would name the step that has not been
    // studied yet.
    if (auto& progress = GlobalState::gProgress) {
        progress->HistoryCategory = progress->Category;
        progress->HistoryChapter = progress->Chapter;
    }
    if (!SetNextStudy()) return;
    // The step is done and saved: the learner's other devices get it.
    ProgressSync::RequestFor(_header->engine());
    // Worked out before the panel is activated, because IsShown reads the active state. A request
    // for Collapsed on a visible, expanded panel therefore gives true and leaves it expanded.
    const bool expanded = opening == PanelOpening::Expanded || (IsShown() && _opened);
    _header->setActive(true);
    _opened = expanded;
    _expandAfterDialogs = !expanded && opening == PanelOpening::AfterDialogs;
    if (auto* panel = _header->getComponentInChildren<CompleteStudyController>(engine::IncludeInactive::Yes)) {
        show(panel->backgroundImg, expanded);
        show(panel->hideBtn, expanded);
        show(panel->content, expanded);
        show(panel->showBtn, !expanded);
        const bool nothing = opening == PanelOpening::NothingStudied;
        for (const auto& look : panel->studiedLook) show(look, !nothing);
        for (const auto& look : panel->nothingStudiedLook) show(look, nothing);
        if (panel->nextStepText) panel->nextStepText->setText(NextStepName());
    }
}

void CompleteStudyController::Expand() {
    // The waiting request is dropped even when the panel turns out to be hidden or already open,
    // so update does not ask again.
    _expandAfterDialogs = false;
    if (!IsShown() || _opened) return;
    if (auto* panel = _header->getComponentInChildren<CompleteStudyController>(engine::IncludeInactive::Yes))
        panel->Toggle();
}

void CompleteStudyController::update() {
    if (!_expandAfterDialogs) return;
    const auto& dialogs = GlobalState::gModalStack;
    // An entry whose node is gone or inactive counts as closed and does not hold the panel back.
    const bool dialogOpen = std::any_of(dialogs.begin(), dialogs.end(), [](const engine::Handle<engine::Node>& d) {
        return d && d->activeInHierarchy();
    });
    if (!dialogOpen) Expand();
}

void CompleteStudyController::Hide() {
    if (_header) _header->setActive(false);
    _opened = false;
    _expandAfterDialogs = false;
}

std::string CompleteStudyController::NextStepName() {
    if (!nextStudyInfo) return {};
    // A location without a translated name falls back to the name of its enum member, and a
    // chapter without a name leaves the step alone.
    const std::string step =
        GlobalState::GetLocationName(nextStudyScene).value_or(std::string(memberName(nextStudyScene)));
    if (nextStudyScene == LOCATION::StudyList) return step;
    const auto chapter =
        GlobalState::GetChapterName(static_cast<CATEGORY>(nextStudyInfo->categoryid), nextStudyInfo->chapterid);
    return chapter ? *chapter + " · " + step : step;
}

bool CompleteStudyController::IsShown() { return _header && _header->activeInHierarchy(); }

bool CompleteStudyController::SetNextStudy() {
    const auto& progress = GlobalState::gProgress;
    // Without a category and chapter there is no row to look up, but the answer is still true: the
    // panel opens and offers whatever step was chosen before.
    if (!progress || !progress->Category || !progress->Chapter) {
        engine::Log::warning("GlobalState.gProgress or (GlobalState.gProgress.Category or Chapter) is not exist");
        return true;
    }
    const auto location = GlobalState::gLocationDictionary.find(static_cast<LOCATION>(progress->Location.value_or(0)));
    if (location == GlobalState::gLocationDictionary.end() || !location->second) {
        engine::Log::warning("CompleteStudyController: the current location " +
                             std::to_string(progress->Location.value_or(0)) + " is not in Locations");
        return true;
    }
    return UpdateGlobalStudySceneData(*progress->Category, *progress->Chapter, location->second->studyorder);
}

bool CompleteStudyController::UpdateGlobalStudySceneData(int categoryIdx, int chapterIdx, int studyorderIdx) {
    const auto& rows = GlobalState::gStudySceneData;
    if (!rows) return true;
    // The row after the match is the next step, so the order of the table is the order of the
    // course. With ten rows, a match at index 3 leads to index 4, even if that row belongs to
    // another chapter, while a match at index 9 has no successor.
    for (std::size_t i = 0; i < rows->size(); ++i) {
        const StudySceneData& row = (*rows)[i];
        if (row.categoryid != categoryIdx || row.chapterid != chapterIdx || row.studyorder != studyorderIdx) continue;
        if (i + 1 == rows->size()) {
            // The last row itself is kept, so ContinueStudy still has a category and chapter to
            // pass along with the study list.
            nextStudyInfo = row;
            nextStudyScene = LOCATION::StudyList;
            return true;
        }
        const StudySceneData& next = (*rows)[i + 1];
        const auto step = GlobalState::gStudyListByStudyOrder.find(next.studyorder);
        // Checked before anything is assigned, so a content error leaves the progress and the
        // earlier choice as they were.
        if (step == GlobalState::gStudyListByStudyOrder.end() || !step->second) {
            // Content error: the course names a step that no study location has.
            engine::Log::error("CompleteStudyController: study order " + std::to_string(next.studyorder) +
                               " has no study location in Locations");
            return false;
        }
        nextStudyInfo = next;
        nextStudyScene = GlobalState::GetLocationBySceneName(step->second->scenename);
        if (auto& progress = GlobalState::gProgress) {
            progress->Category = next.categoryid;
            progress->Chapter = next.chapterid;
        }
        GlobalState::SetProgressOverview(next.categoryid, next.chapterid, next.studyorder);
        return true;
    }
    return true;
}

// The nodes are set from the old value of _opened, which is flipped last. Expand relies on this
// and calls it only while _opened is false.
void CompleteStudyController::Toggle() {
    engine::Log::info(std::string("opened? ") + (_opened ? "True" : "False"));
    show(backgroundImg, !_opened);
    show(hideBtn, !_opened);
    show(content, !_opened);
    show(showBtn, _opened);
    _opened = !_opened;
}

void CompleteStudyController::ContinueStudy() {
    if (!nextStudyInfo) {
        engine::Log::warning("CompleteStudyController: no next step has been chosen");
        return;
    }
    const auto target = GlobalState::gLocationDictionary.find(nextStudyScene);
    if (target == GlobalState::gLocationDictionary.end() || !target->second) {
        engine::Log::error("CompleteStudyController: the next location is not in Locations");
        return;
    }
    SceneController& scene = sceneController();
    scene.metadata = SceneController::Metadata(target->second->sceneid, nextStudyInfo->categoryid,
                                               nextStudyInfo->chapterid, static_cast<int>(nextStudyScene));
    scene.CallSceneWithoutEffect();
}

void CompleteStudyController::ExitStudy() {
    // Nothing is undone here: Show has already moved the progress to the next step, so leaving for
    // the list keeps that advance.
    const auto target = GlobalState::gLocationDictionary.find(LOCATION::StudyList);
    if (target == GlobalState::gLocationDictionary.end() || !target->second) {
        engine::Log::error("CompleteStudyController: the study list is not in Locations");
        return;
    }
    SceneController& scene = sceneController();
    scene.metadata = SceneController::Metadata(target->second->sceneid, 0, 0, static_cast<int>(LOCATION::StudyList));
    scene.CallSceneWithoutEffect();
}

void CompleteStudyController::ResetForTests() {
    // Only the handles and values are cleared; the nodes they pointed to are not destroyed.
    _instance = {};
    _header = {};
    _opened = false;
    _expandAfterDialogs = false;
    nextStudyInfo.reset();
    nextStudyScene = LOCATION::StudyList;
}
