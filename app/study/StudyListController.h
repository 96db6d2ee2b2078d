// The study list: one chapter of the chosen category at a time, with the learner's progress
// through the category, the chapter's step buttons (locked where the learner has not got yet),
// the story marks on the scenario button, the best score on the final quiz button, and the
// category's character, icon and clouds gently moving.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/state/UtilGUILang.h"
#include "engine/core/Component.h"
#include "engine/core/Geometry.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

class StudyListController : public engine::ComponentOf<StudyListController> {
public:
    static constexpr int kChaptersPerCategory = 12;

    // The chapter header at the top of the list.
    struct TopCategoryAndChepterBox {
        engine::Handle<engine::ui::Slider> slider;      // completed chapters
        engine::Handle<engine::ui::Text> prograessNum;  // "진도 : (n/12)"
        // The chapter number with its Korean name, and the name in the learner's language.
        std::array<engine::Handle<engine::ui::Text>, 2> chapterText;
        // The story sticker paths of the shown chapter; a filled entry is a finished story.
        std::array<std::optional<std::string>, 8> chatScenarioProgress;
    };

    // Inputs set by the screen layout.
    TopCategoryAndChepterBox top;
    engine::Handle<engine::Node> headerPanel;
    engine::Handle<engine::Node> MainCanvas;
    // A step button: a StudyButtonController and a SceneController on its root.
    engine::Handle<engine::Node> studyBtnTemplate;
    engine::Handle<engine::Node> studyListPanel;
    engine::Handle<engine::Node> gameLayout;
    engine::Handle<engine::Node> characterMask;
    engine::Handle<engine::Node> rectStudiesPanel;
    std::array<engine::Handle<engine::Node>, 6> arrCharacters;
    std::array<engine::Handle<engine::Node>, 6> arrIcons;
    std::array<engine::Handle<engine::Node>, 2> arrClouds;
    // (category, chapter) of every chapter with anything to study; the others carry the
    // coming-soon badge. Empty: not known, and no chapter is marked.
    std::set<std::pair<int, int>> chaptersWithContent;
    engine::Handle<engine::Node> comingSoonBadge;
    // Fills chaptersWithContent from the study tables of the content folder, read once per run.
    void LoadContent(engine::Engine& engine);
    // The chapter arrows; each is switched off, and looks it, at its end of the category.
    engine::Handle<engine::Node> prevChapterBtn;
    engine::Handle<engine::Node> nextChapterBtn;

    // State.
    int openedChapter = 1;
    int openedStudyOrder = 1;
    int chapterDataIdxPointer = 0;
    // By running number of the study row.
    std::map<int, engine::Handle<engine::Node>> studyBtns;
    engine::Handle<engine::Node> scenarioBtn;
    engine::Handle<engine::Node> synthesisBtn;
    engine::Handle<engine::Node> cultureBtn;
    bool isSynthesisLock = true;
    std::array<float, 2> biasPosCloulds{};
    engine::Vector2 biasScaleIcon{1, 1};
    engine::Handle<UtilGUILang> utilGUILang;

    // Bound to the chapter arrows.
    void PrevChapter();
    void NextChapter();
    void RenderProgressOverview();
    void RenderChapter();
    void CheckChatScenario();
    void RenderStudyBtns();
    void ChangeChapterContent();
    // Whether the shown chapter is marked as coming soon.
    bool IsComingSoon() const;
    void ToggleCultureBtn();
    void ToggleStudyBtn();
    void SetBtnInfo();
    void ResizeSpriteToScreen();
    void SetSpriteContent();
    void MoveUpAndDown();
    void ScaleUpAndDown();

    // The last study order of a chapter: chapters 1 and 7 end with the culture step.
    static int LastStudyOrder(int chapter);
    // Chapters completed in a category whose furthest point is (openedChapter, openedStudyOrder).
    static int CompletedChapters(int openedChapter, int openedStudyOrder);
    // Whether step `k` (running number) of study order `studyOrder` in `chapter` is still closed.
    static bool IsStepLocked(int k, int studyOrder, int chapter, int openedChapter, int openedStudyOrder);

protected:
    void start() override;
    void update() override;

private:
    int category() const;
    int chapter() const;
    void setChapter(int value);
};
