// The vocabulary and the grammar step (one screen, two locations): the chapter's entries as a
// list, the selected entry's details with and without translations, the entries' recorded sounds
// played in sequence once or in a repeat mode, previous / next with the list following, and the
// completion panel when the last entry is shown.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/content/Enums.h"
#include "app/content/LanguageTables.h"
#include "app/state/GrammarDataArray.h"
#include "app/state/StudyTables.h"
#include "app/state/WordDataArray.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

class WordItem;

class WordController : public engine::ComponentOf<WordController> {
public:
    // The screen object WordItem taps go to.
    static constexpr const char* kName = "WordController";

    struct Btns {
        engine::Handle<engine::Node> BtnNext;  // child "On": the enabled look
        engine::Handle<engine::Node> BtnPrev;  // child "On"
        engine::Handle<engine::Node> BtnPlay;  // child "Stop": the look while sound plays
    };

    // ---- Inputs set by the screen layout.
    std::shared_ptr<const SoundIndex> sounds;  // the WordSound or GrammarSound table
    WordTables words;                          // Word_USA ... Word_VNM
    GrammarTables grammar;                     // Grammar_USA ... Grammar_VNM
    engine::Handle<engine::ui::Toggle> _togglePeep;
    engine::Handle<engine::Node> _togglePeepCheckMark;
    engine::Handle<engine::ui::Toggle> _toggleSlow;  // on: the sounds play at 0.75x
    engine::Handle<engine::Node> _toggleAudioLoop;   // child "Background": RepeatNone, RepeatOne, RepeatAll
    engine::Handle<engine::Node> _wordContent;       // inside a vertical scroll view
    engine::Handle<engine::Node> _item;              // the entry template
    engine::Handle<engine::ui::Text> _txtWord;
    engine::Handle<engine::Node> _descriptionBox, _noneDescriptionBox;
    engine::Handle<engine::ui::Text> _txtDescription, _txtNoneDescription;
    engine::Handle<engine::Node> _scrollDescription, _scrollNoneDescription;
    Btns btns;
    std::array<engine::Handle<engine::Node>, 2> ProtectWell;
    // Shown instead of the study area when the chapter has no entry.
    engine::Handle<engine::Node> emptyNotice;
    engine::Handle<engine::Node> studyArea;

    // ---- State.
    LOCATION Location = LOCATION::Word;
    std::vector<engine::Handle<WordItem>> _listWordItem;
    bool _isPeep = true;
    bool _isSlow = false;
    int _currentIndex = 0;
    int _totalWords = -1;
    std::string SoundPath = "Word/";
    int loopNum = 0;
    std::string loopName = "RepeatNone";
    bool isRepateNone = false;
    WordDataArray wordDataArray;
    GrammarDataArray grammarDataArray;

    // Takes the step's tables for the current chapter (the learner's language and its fallback)
    // and the sound table, each read once per run. A table that cannot be read is logged and left
    // empty.
    void LoadContent(engine::Engine& engine, LOCATION step);

    // Bound to the layout's controls.
    void OnTouchBtnPrev();
    void OnTouchBtnNext();
    void OnTouchItem(int idx);
    void OnTouchBtnPlay();
    void OnStopWordSound();
    void OnTogglePeep();
    void OnToggleAudioLoop();
    // Keeps the choice as the learner's setting; what plays stops, the next sound is at the new speed.
    void OnToggleSlow(bool slow);

    void SetDescription(int idx);
    void onHideDescription();
    engine::Node* MakeNewItem(engine::Node& targetContent, int idx, const std::string& word, const std::string& meaning,
                              int star, const std::string& ex1, const std::string& ex2, const std::string& ex3 = {},
                              const std::string& meaningex1 = {}, const std::string& meaningex2 = {},
                              const std::string& meaningex3 = {});
    void LoopSound(float time);
    void OnPlayWordSound();

    // "[" and "]" around an expression mark it blue.
    static std::string SetColorTxt(std::string text);
    // Equal after trimming and dropping everything but ASCII letters, digits, "_" and Hangul syllables.
    static bool IsSoundFile(std::string_view descText, std::string_view soundText);
    // What the description of an entry shows. The `said` texts are the pronunciations in brackets
    // ("[함니다]"), empty for a text said as written.
    struct DescriptionParts {
        std::string meaning, meaningTranslation;
        std::string ex1, ex1Translation, ex2, ex2Translation;
        std::string headwordSaid, ex1Said, ex2Said;
    };
    // The description's rich text: the headword's pronunciation on top, then the meaning and the
    // examples, each example followed by its pronunciation and, when `peep`, its translation.
    // Table brackets become the highlight colour; the pronunciations keep theirs.
    static std::string Description(const DescriptionParts& parts, bool peep, bool grammar);
    // The list's scroll position (1 top, 0 bottom) for entry `index` of entries 0..total.
    static float ListPosition(int index, int total);

    int entryCount() const { return _totalWords + 1; }
    // The learner's language (KOR without an identity).
    static LANGCODE language();

protected:
    void start() override;

private:
    void scrollList();
    // The list has no size before its first layout: an entry asked for at the start is scrolled
    // to once the frame has laid it out.
    engine::Routine scrollListWhenLaidOut();
    void showPeepMark();
};
