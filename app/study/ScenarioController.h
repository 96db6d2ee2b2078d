// The dialogue step (scene 6): a chapter's workplace dialogue between its partner (NPC) and the
// learner's character. Lines come one at a time as chat bubbles; the current line is studied in a
// panel below with its translation, its recorded sound and dictionary links for its words. At a
// branch point the learner picks one of two answers and the dialogue goes on along that branch;
// three choices lead to one of eight story endings, each earning its sticker.
//
// The dialogue is a map of groups by branch key ("-" the trunk, then "0", "01", "011", ...), each
// the rows of that branch in table order; the place in it is (_chatKeyPointer,
// _chatValueIdxPointer). Nothing of it is stored: each opening starts at the first trunk row.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/content/ScenarioData.h"
#include "app/content/Table.h"
#include "app/navigation/ModalController.h"
#include "app/content/Enums.h"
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
    engine::Handle<engine::Node> _btnRepeat;
    engine::Handle<engine::Node> _btnPlay;
    engine::Handle<engine::Node> _btnStop;

    // ---- State.
    std::map<std::string, std::vector<ScenarioInfo>> _scenarioChats;
    std::string _chatKeyPointer = "-";
    int _chatValueIdxPointer = 0;
    std::string _initChatKeyPointer = "-";
    int _initChatValueIdxPointer = 0;
    std::vector<engine::Handle<engine::Node>> _chatHistory;
    std::vector<ScenarioInfo> _studyHistory;
    std::vector<engine::Handle<engine::Node>> _currentStudy;
    std::vector<float> _studyTxtLangHeight;
    std::vector<float> _studyItemHeights;
    std::vector<float> _studyPosY;
    float _studyContentHeight = 0;
    bool _isPeep = false;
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
    // The dictionary's home page in the browser.
    void OnTouchOpenDictUrl();
    // Called by the choice panel: goes on along `group`, whose first row must be the answer.
    void ChangePointerAndRender(const std::string& group, const std::string& speaker, const std::string& chat,
                                ScenarioInfo::Type type, const std::string& meaning);

    void InitScenario();
    void Render(const ScenarioInfo& row);
    void RenderChat(const ScenarioInfo& row);
    void RenderStudy(const ScenarioInfo& chatinfo, bool isHistoryAdd);
    void RenderDict(const ScenarioInfo& row);
    void ClearRender(engine::Node& container);
    void TogglePrevButton();
    // [NPC translation, player translation] in the learner's language.
    static std::array<std::string, 2> GetTranslation(const ScenarioData& data);
    engine::Routine ForceScrollDown();

    // The row the pointer is on; null when there is none.
    const ScenarioInfo* CurrentRow() const;
    // The connectivity check's outcome: the dictionary strip only online.
    void ApplyConnectivity(bool online);

protected:
    void start() override;

private:
    // Next past the group's last row.
    void EndOfGroup(const std::string& key);
    engine::Node* instantiate(const engine::Handle<engine::Node>& templ, engine::Node& parent);
};
