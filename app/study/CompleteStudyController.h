// The study-completion panel every study screen loads hidden and opens when its step is finished.
// Opening it chooses the next step of the course (the next row of the StudyScene table, which may
// lie in the next chapter or category), moves the learner's current category and chapter there and
// records it in the progress overview. Continue opens that step, Exit the study list; the panel
// can be collapsed to a small button and expanded again.
//
// One panel at a time for the whole app: the statics below belong to the panel of the current
// screen and keep the last choice of next step across screens.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/content/Enums.h"
#include "app/content/StudySceneData.h"
#include "app/navigation/SceneController.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/ui/Text.h"

// How the panel comes up when a step ends. Expanded covers the screen at once; the others first
// show only the small button, so the learner keeps reading what the step ended on (the last
// entry, the culture piece's follow-up text, a result dialog) until the screen expands it.
enum class PanelOpening {
    Expanded,
    Collapsed,      // until the step's screen calls Expand
    AfterDialogs,   // expands by itself once no dialog is open
    NothingStudied  // collapsed, and it says that the step had nothing to study
};

class CompleteStudyController : public engine::ComponentOf<CompleteStudyController> {
public:
    static constexpr const char* kTemplatePath = "Prefabs/CompleteStudyPanel";

    // ---- Inputs set by the panel's layout.
    engine::Handle<engine::Node> showBtn;  // the collapsed panel's button
    engine::Handle<engine::Node> hideBtn;  // the collapse button
    engine::Handle<engine::Node> content;  // the panel body
    engine::Handle<engine::Node> backgroundImg;
    engine::Handle<engine::ui::Text> nextStepText;  // the name of the step Continue opens
    // Shown for a step that was studied, and for one that had nothing to study ("학습 완료!" would
    // praise what never happened).
    std::vector<engine::Handle<engine::Node>> studiedLook;
    std::vector<engine::Handle<engine::Node>> nothingStudiedLook;

    // ---- Shared state.
    static inline engine::Handle<CompleteStudyController> _instance;
    static inline engine::Handle<engine::Node> _header;  // the panel copy of the current screen
    static inline bool _opened = false;
    static inline bool _expandAfterDialogs = false;
    // The step Continue opens; none until a step has been chosen since the app started.
    static inline std::optional<StudySceneData> nextStudyInfo;
    static inline LOCATION nextStudyScene = LOCATION::StudyList;

    // Copies the panel template under `parent`, filling it, hidden.
    static void Load(engine::Node& parent);
    // The step is finished: the history entry of the next scene change takes the finished step's
    // category and chapter, the next step is chosen and the panel opens. A panel already expanded
    // stays so whatever `opening` asks.
    static void Show(PanelOpening opening = PanelOpening::Expanded);
    // A collapsed panel of the current screen opens; nothing happens to one hidden or open.
    static void Expand();
    static void Hide();
    static CompleteStudyController* Instance() { return _instance.get(); }
    // Whether the current screen's panel is shown.
    static bool IsShown();
    // "chapter · step" of the step Continue opens, in the learner's language.
    static std::string NextStepName();

    // Bound to the panel's buttons.
    void Toggle();
    void ContinueStudy();
    void ExitStudy();

    // The next step after the current one (gProgress's category, chapter and location).
    // False only for a content error (the next row's study order has no location): the panel
    // then stays closed.
    static bool SetNextStudy();
    // The step after the row (category, chapter, studyorder) of the course table; moves gProgress
    // to it and records it, unless the row is the table's last (then the study list is next and
    // nothing moves). A row that is not in the table changes nothing.
    static bool UpdateGlobalStudySceneData(int categoryIdx, int chapterIdx, int studyorderIdx);

    // Back to a process that has shown no panel; for tests.
    static void ResetForTests();

protected:
    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

private:
    SceneController& sceneController();
    engine::Handle<SceneController> _sceneController;
};
