/*
 * Carries the press of a category button into the shared progress and on to the study list, using
 * whatever categoryID the button holds at that moment, whether SetCategory took it from a table
 * row or it was there before.
 */
#include "app/study/CategoryEvent.h"

#include <exception>

#include "app/navigation/SceneController.h"
#include "app/navigation/SceneNumbers.h"
#include "app/state/GlobalState.h"
#include "app/state/UtilLocalStorage.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"

namespace {

bool present(const std::optional<std::string>& text) { return text && !text->empty(); }

}  // namespace

void CategoryEvent::MoveToPage() {
    if (!GlobalState::gAuth || !GlobalState::gProgress) {
        engine::Log::warning("No GlobalState.gAuth! or GlobalState.gProgress");
        return;
    }
    Progress& progress = *GlobalState::gProgress;
    progress.Category = categoryID;
    progress.HistoryCategory = categoryID;
    progress.Location = static_cast<std::int32_t>(LOCATION::StudyList);
    // Saved before the scene change, so the stored progress already names the new category and
    // location when the study list is requested.
    UtilLocalStorage::SaveProgress();
    // The chapter stays as it was: a learner in chapter 5 of one category lands on chapter 5 of the next.
    auto& changer = node().addComponent<SceneController>();
    changer.CallSceneWithoutEffect(scene::StudyList);
}

void CategoryEvent::SetCategory(int ID, const std::optional<std::string>& nameMyLang,
                                const std::optional<std::string>& nameKor, const std::optional<std::string>& image) {
    // One missing text rejects the whole row, and the fields keep their earlier values.
    if (ID == 0 || !present(nameMyLang) || !present(nameKor) || !present(image)) return;
    categoryID = ID;
    categoryMyLang = *nameMyLang;
    categoryKor = *nameKor;
}
