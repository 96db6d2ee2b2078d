// The dialogue step (scene 6): a chapter's workplace dialogue between its partner (NPC) and the
// learner's character. Lines come one at a time as chat bubbles; the current line is studied in a
// panel below with its translation, its recorded sound and dictionary links for its words. At a
// branch point the learner picks one of two answers and the dialogue goes on along that branch;
// three choices lead to one of eight story endings, each earning its sticker.
//
// The walk through the tree is `DialogueCursor`'s; this component shows what it returns: the
// bubbles, the study panel, the choice panel, the dictionary strip and the sound.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/content/Enums.h"
#include "app/content/ScenarioData.h"
#include "app/content/Table.h"
#include "app/navigation/ModalController.h"
#include "app/study/DialogueCursor.h"
#include "app/study/ScenarioInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/core/Routine.h"
#include "engine/media/AudioPlayer.h"
#include "engine/ui/Toggle.h"

class ScenarioController : public engine::ComponentOf<ScenarioController> {
public:
    enum class LoopType {
        NONE = 0,    // play the line once
        ENTIRE = 1,  // play the line, then go on to the next one by itself
        ONE = 2,     // repeat the line
    };

    // Scheduled calls wait this much longer than the clip, so that it has surely ended.
    static constexpr double kClipTail = 0.2;
    static constexpr double kFirstPlayDelay = 1.0;
    static constexpr const char* kSoundFolder = "Sounds/Scenarios/";
    static constexpr const char* kNoScenarioText =
        "해당 학습에 대한 시나리오가 존재하지 않습니다.\nThere is no scenario about this chapter";

    // ---- Inputs set by the screen layout.
    bool isDebug = false;  // write the four values below into the records instead of reading them
    CATEGORY category = CATEGORY::TRAVEL;
    int chapter = 1;
    CHARACTER character = CHARACTER::tingting;
    LANGCODE langCode = LANGCODE::KOR;
    Rows<ScenarioData> _scenarioData = makeRows<ScenarioData>({});
    engine::Handle<engine::Node> _canvas;
    engine::Handle<engine::Node> _safeAreaFitter;
    engine::Handle<engine::Node> _parentHeader;
    engine::Handle<engine::Node> _chatContent;
    engine::Handle<engine::Node> _studyPanel;
    engine::Handle<engine::Node> _studyContent;
    engine::Handle<engine::Node> _dictPanel;
    engine::Handle<engine::Node> _dictContent;
    // Templates (detached trees, copied on use).
    engine::Handle<engine::Node> _chatNpcTemplate;
    engine::Handle<engine::Node> _chatPlayerTemplate;
    engine::Handle<engine::Node> _studyLineTemplate;
    engine::Handle<engine::Node> _studySelectionTemplate;
    engine::Handle<engine::Node> _dictLinkTemplate;
    engine::Handle<engine::Node> _alertTemplate;
    int _studyPaddingTop = 0;
    int _studySpacing = 0;
    // Must be present for the translations switch to act; its elements are not used.
    std::optional<std::vector<engine::Handle<engine::Node>>> _meanings;
    engine::Handle<engine::Node> _modalContent;
    engine::Handle<engine::Node> _btnPrevOn;
    engine::Handle<engine::Node> _btnPrevOff;
    engine::Handle<engine::ui::Toggle> _togglePeep;
    engine::Handle<engine::ui::Toggle> _toggleSlow;  // on: the lines play at 0.75x
    engine::Handle<engine::Node> _btnRepeat;
    engine::Handle<engine::Node> _btnPlay;
    engine::Handle<engine::Node> _btnStop;

    // ---- State.
    DialogueCursor _cursor;
    // The bubbles, one per line the cursor has shown.
    std::vector<engine::Handle<engine::Node>> _chatHistory;
    std::vector<engine::Handle<engine::Node>> _currentStudy;
    std::vector<float> _studyTxtLangHeight;
    std::vector<float> _studyItemHeights;
    std::vector<float> _studyPosY;
    float _studyContentHeight = 0;
    bool _isPeep = false;
    bool _isSlow = false;
    LoopType loopType = LoopType::NONE;
    engine::Handle<engine::AudioPlayer> _audioNow;
    std::string _soundFilePath = kSoundFolder;
    bool _isFirstAppear = true;
    engine::Handle<ModalController> _modalController;

    // ---- Bound to the layout's buttons and toggles.
    void OnTouchBtnNext();
    void OnTouchBtnPrev();
    void OnTouchBtnPlay();
    void PlayAudio();
    void StopAudio();
    void OnToggleRepeat();
    void OnTogglePeep();
    void TogglePeep(bool isPeep);
    // Keeps the choice as the learner's setting; a playing line stops and plays at the new speed next.
    void OnToggleSlow(bool slow);
    // The dictionary's home page in the browser.
    void OnTouchOpenDictUrl();
    // Called by the choice panel: goes on along `group`, whose first row must be the answer.
    void Choose(const std::string& group);

    void InitScenario();
    void Render(const ScenarioInfo& row);
    void RenderChat(const ScenarioInfo& row);
    void RenderStudy(const ScenarioInfo& chatinfo);
    // The choice panel of a branch point, with the prompt's bubble when there is one.
    void RenderChoice(const DialogueCursor::Step& step);
    void RenderDict(const ScenarioInfo& row);
    void ClearRender(engine::Node& container);
    void TogglePrevButton();
    // [NPC translation, player translation] in the learner's language.
    static std::array<std::string, 2> GetTranslation(const ScenarioData& data);
    engine::Routine ForceScrollDown();

    // The connectivity check's outcome: the dictionary strip only online.
    void ApplyConnectivity(bool online);

protected:
    void start() override;

private:
    // Next past the group's last row: a story end earns its sticker.
    void EndOfGroup(const std::string& key);
    engine::Node* instantiate(const engine::Handle<engine::Node>& templ, engine::Node& parent);
};
