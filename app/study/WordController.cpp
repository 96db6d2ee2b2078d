/*
 * Builds the study list from the tables LoadContent stored, then keeps the list, the detail text,
 * the buttons and the sound timers in step with _currentIndex. LoadContent has to come before
 * start(), which reads the tables, makes an entry per row and selects the first or the requested
 * one. A selection goes through SetDescription, which highlights the entry, composes its text and
 * records it in the review deck. Playback hands the sounds to the entry's WordItem and sets timers
 * for what follows; OnStopWordSound drops those timers, so the controls that restart or change
 * playback call it first.
 */
#include "app/study/WordController.h"

#include "app/study/NodeVisibility.h"

#include "app/content/PronunciationGuide.h"
#include "app/content/TableProblem.h"
#include "app/navigation/NodeNames.h"
#include "app/navigation/UtilHeaderController.h"
#include "app/review/ReviewDeck.h"
#include "app/state/GlobalState.h"
#include "app/state/PlaybackSpeedSetting.h"
#include "app/state/StudyTables.h"
#include "app/study/CompleteStudyController.h"
#include "app/study/StudyEntryRequest.h"
#include "app/study/WordItem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneTree.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace {

// The search resumes behind the inserted text, so a replacement that contains `from` is not
// replaced again.
void replaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// The look of a pronunciation: the translations' grey, so that it reads as a note on the text.
std::string saidLine(const std::string& said) {
    if (said.empty()) return said;
    std::string out = "<color=#56606E>";
    out.append(said).append("</color>");
    return out;
}
// The line break belongs to the pronunciation, so an example without one leaves no blank line
// below it.
std::string underText(const std::string& said) {
    if (said.empty()) return said;
    std::string out = "\n";
    out.append(saidLine(said));
    return out;
}

}  // namespace

// Both steps share `sounds`, so the index has to match the step start() will run: the lookups in
// MakeNewItem use headwords for words but examples alone for grammar.
void WordController::LoadContent(engine::Engine& engine, LOCATION step) {
    const LANGCODE lang = language();
    if (step == LOCATION::Word) {
        words = ChapterWordTables(engine, lang);
        sounds = WordSoundIndex(engine);
    } else {
        grammar = ChapterGrammarTables(engine, lang);
        sounds = GrammarSoundIndex(engine);
    }
}

LANGCODE WordController::language() { return GlobalState::LearnerLanguage(); }

std::string WordController::SetColorTxt(std::string text) {
    replaceAll(text, "[", "<color=#2A96FF>");
    replaceAll(text, "]", "</color>");
    return text;
}

// `peep` is tested first, so `grammar` matters only without translations, where it adds a closing
// blank line. The pronunciations bypass SetColorTxt because their brackets are to stay as text.
std::string WordController::Description(const DescriptionParts& p, bool peep, bool grammar) {
    const auto c = [](const std::string& t) { return SetColorTxt(t); };
    const std::string head = p.headwordSaid.empty() ? std::string() : saidLine(p.headwordSaid) + "\n";
    if (peep)
        return head + "<b>" + c(p.meaning) + "</b>\n" + c(p.meaningTranslation) + "\n\n" + c(p.ex1) +
               underText(p.ex1Said) + "\n" + c(p.ex1Translation) + "\n\n" + c(p.ex2) + underText(p.ex2Said) + "\n" +
               c(p.ex2Translation) + "\n\n";
    if (grammar)
        return head + "<b>" + c(p.meaning) + "</b>\n" + c(p.ex1) + underText(p.ex1Said) + "\n\n" + c(p.ex2) +
               underText(p.ex2Said) + "\n\n";
    return head + "<b>" + c(p.meaning) + "</b>\n\n" + c(p.ex1) + underText(p.ex1Said) + "\n\n" + c(p.ex2) +
           underText(p.ex2Said);
}

bool WordController::IsSoundFile(std::string_view descText, std::string_view soundText) {
    // Trimming is covered: white space is among the characters dropped.
    return SoundIndex::key(descText) == SoundIndex::key(soundText);
}

// The first three entries pin the list to the top and the last two to the bottom; the top test
// comes first, so a list of three stays at the top. Between them the position falls evenly: with
// total 10, entry 3 gives 9/11 (0.82), entry 5 gives 7/11 (0.64) and entry 8 gives 4/11 (0.36).
float WordController::ListPosition(int i, int total) {
    if (i <= 2) return 1;
    if (i > total - 2) return 0;
    return (1.0f / static_cast<float>(total + 1)) * static_cast<float>(total - i + 2);
}

void WordController::start() {
    // Without progress the screen runs as the vocabulary step. Location decides which tables,
    // sound folder and description layout are used below, so it is settled first.
    Location =
        GlobalState::gProgress ? static_cast<LOCATION>(GlobalState::gProgress->Location.value_or(0)) : LOCATION::Word;
    SoundPath = Location == LOCATION::Word ? "Word/" : "Grammar/";

    auto& scenes = engine().scenes();
    if (engine::Node* head = scenes.findByName(nodes::Head, engine::IncludeInactive::Yes))
        UtilHeaderController::Show(*head);
    if (engine::Node* box = scenes.findByName(nodes::CompleteStudyBox, engine::IncludeInactive::Yes))
        CompleteStudyController::Load(*box);

    const LANGCODE lang = language();
    // Without a current chapter the grammar list throws std::logic_error: it reaches the caller.
    if (Location == LOCATION::Word)
        wordDataArray = MakeWordDataArray(words, lang);
    else
        grammarDataArray = MakeGrammarDataArray(grammar, lang);
    // Korean learners get no translated view. The toggles are set without notifying, because a
    // handler run here would work on a list that is not built yet.
    if (lang == LANGCODE::KOR) _isPeep = false;
    if (_togglePeep) _togglePeep->setIsOnWithoutNotify(_isPeep);
    showPeepMark();
    // Has to precede the making of the entries, which take their speed from _isSlow.
    _isSlow = PlaybackSpeedSetting::IsSlow();
    if (_toggleSlow) _toggleSlow->setIsOnWithoutNotify(_isSlow);

    if (_wordContent) {
        int index = 0;
        if (Location == LOCATION::Word) {
            for (const WordData& w : wordDataArray.dataArray) {
                // An empty second text also makes MakeNewItem hide the dictionary icon.
                const std::string second = lang == LANGCODE::KOR ? std::string() : w.tranlation;
                MakeNewItem(*_wordContent, index++, w.word, second, w.star, w.ex1, w.ex2);
            }
        } else {
            for (const GrammarData& g : grammarDataArray.dataArray)
                MakeNewItem(*_wordContent, index++, g.word, {}, g.star, g.ex1, g.ex2);
        }
    }
    // This is the index of the last entry, not a count: 12 entries give 11, and an empty chapter
    // gives -1. The range checks below and entryCount() rely on that.
    _totalWords = static_cast<int>(_listWordItem.size()) - 1;
    // A chapter without entries says so instead of leaving the screen blank; the completion panel
    // still opens (collapsed, so the notice and its way back stay in reach), offering the next step.
    const bool empty = _totalWords < 0;
    show(emptyNotice, empty);
    show(studyArea, !empty);
    if (GlobalState::gProgress) {
        const auto at = TakeStudyEntry(engine(), Location, GlobalState::gProgress->Category.value_or(0),
                                       GlobalState::gProgress->Chapter.value_or(0));
        // A requested entry outside the list is ignored and the selection stays where it was.
        if (at && *at >= 0 && *at <= _totalWords) _currentIndex = *at;
    }
    // Called for an empty chapter too: with _totalWords at -1 it opens the completion panel and
    // returns before it reads a table row.
    SetDescription(_currentIndex);
    if (_currentIndex > 0) startRoutine(scrollListWhenLaidOut());
}

engine::Routine WordController::scrollListWhenLaidOut() {
    co_await engine::WaitEndOfFrame{};
    scrollList();
}

engine::Node* WordController::MakeNewItem(engine::Node& targetContent, int idx, const std::string& word,
                                          const std::string& meaning, int star, const std::string& ex1,
                                          const std::string& ex2, const std::string&, const std::string&,
                                          const std::string&, const std::string&) {
    if (!_item) {
        engine::Log::error("WordController: no entry template");
        return nullptr;
    }
    engine::Node& copy = engine().instantiate(*_item, &targetContent);
    auto* item = copy.getComponent<WordItem>();
    if (!item) {
        engine::Log::error("WordController: the entry template has no WordItem");
        return &copy;
    }
    // The index is what a tap hands back to OnTouchItem, so it has to equal the entry's place in
    // _listWordItem and in the data array.
    item->_index = idx;
    // The entry's own start sets the same; a tap in the frame it was made must find it already.
    item->SoundPath = SoundPath;
    item->speed = PlaybackSpeedSetting::speedFor(_isSlow);
    // Numbered, so that scripts and logs can name an entry.
    copy.setName("WordItem" + std::to_string(idx));

    // A word has three sounds (headword and two examples), a grammar entry two, which leaves its
    // third slot without a name and therefore silent. A text the index does not know leaves its
    // slot unset as well.
    if (sounds) {
        const auto set = [&](int slot, SoundIndex::Part part, const std::string& text) {
            if (const std::string* clip = sounds->find(part, text)) item->SetSoundName(slot, *clip);
        };
        if (Location == LOCATION::Word) {
            set(1, SoundIndex::Headword, word);
            set(2, SoundIndex::Example1, ex1);
            set(3, SoundIndex::Example2, ex2);
        } else {
            set(1, SoundIndex::Example1, ex1);
            set(2, SoundIndex::Example2, ex2);
        }
    }

    // The first `star` of up to three children are lit: 2 shows children 0 and 1 and hides child
    // 2.
    if (engine::Node* stars = copy.find(nodes::Stars))
        for (std::size_t i = 0; i < stars->childCount() && i < 3; ++i)
            stars->child(i).setActive(static_cast<int>(i) < star);
    if (meaning.empty())
        if (engine::Node* icon = copy.find(nodes::IconDictionary)) icon->setActive(false);
    // The texts are told apart by order alone, so the template has to keep the headword's text
    // before the translation's.
    const auto texts = copy.getComponentsInChildren<engine::ui::Text>(engine::IncludeInactive::Yes);
    if (texts.size() >= 2) {
        texts[0]->setText(word);
        texts[1]->setText(meaning);
    }
    // Entries are appended in table order, which keeps list positions and row indexes equal.
    _listWordItem.push_back(item->handle<WordItem>());
    return &copy;
}

// Selects entry idx and refreshes what depends on it. The order matters: the highlight, the
// buttons and the completion panel are handled before the range check, so that an empty chapter
// still gets its panel, while _currentIndex and the texts change only for an index that exists.
void WordController::SetDescription(int idx) {
    // The highlight is cleared on all tagged entries rather than on the old selection, because
    // OnTouchItem has already overwritten _currentIndex by the time it calls this.
    if (_wordContent)
        for (engine::Node* entry : _wordContent->findAllWithTag(WordItem::kTag))
            if (engine::Node* on = entry->find(nodes::BackgroundOnPath)) on->setActive(false);
    if (idx >= 0 && idx < static_cast<int>(_listWordItem.size()) && _listWordItem[idx])
        if (engine::Node* on = _listWordItem[idx]->node().find(nodes::BackgroundOnPath)) on->setActive(true);
    showChild(btns.BtnPrev, nodes::On, idx != 0);
    // On the last entry Next stays live: it opens the completion panel, which until then waits
    // collapsed so that the last entry can be read.
    showChild(btns.BtnNext, nodes::On, _totalWords >= 0);
    // Reached on the last entry, and also for index 0 of an empty chapter, as 0 >= -1.
    if (idx >= _totalWords)
        CompleteStudyController::Show(_totalWords < 0 ? PanelOpening::NothingStudied : PanelOpening::Collapsed);

    if (idx < 0 || idx > _totalWords) return;  // nothing to describe
    _currentIndex = idx;

    const PronunciationGuide& guide = PronunciationGuide::of(engine());
    DescriptionParts parts;
    if (Location == LOCATION::Word) {
        const WordData& w = wordDataArray.dataArray[idx];
        if (_txtWord) _txtWord->setText(w.word);
        // Shown is met: the entry joins the learner's review deck.
        review::meetWord(w.category, w.chapter, w.word, engine().clock().now().civilSeconds());
        // The values are matched to DescriptionParts by position: meaning, the two examples, each
        // with its translation, then the three pronunciations.
        parts = {w.meaning,
                 w.tranlationmeaning,
                 w.ex1,
                 w.translationex1,
                 w.ex2,
                 w.translationex2,
                 guide.line(w.word),
                 guide.line(w.ex1),
                 guide.line(w.ex2)};
    } else {
        const GrammarData& g = grammarDataArray.dataArray[idx];
        if (_txtWord) _txtWord->setText(g.word);
        review::meetGrammar(g.category, g.chapter, g.word, engine().clock().now().civilSeconds());
        // Same order as for words; in a grammar row meaningex1 and meaningex2 fill the places of
        // the example translations.
        parts = {g.meaning,         g.tranlationmeaning, g.ex1, g.meaningex1, g.ex2, g.meaningex2, guide.line(g.word),
                 guide.line(g.ex1), guide.line(g.ex2)};
    }
    const std::string text = Description(parts, _isPeep, Location != LOCATION::Word);
    // One of the two texts gets the description and the other is blanked, so that no earlier
    // entry's text remains in the view being hidden.
    if (_txtDescription) _txtDescription->setText(_isPeep ? text : std::string());
    if (_txtNoneDescription) _txtNoneDescription->setText(_isPeep ? std::string() : text);
    onHideDescription();
}

// Fits both boxes to their texts and shows the scroll view that matches _isPeep. It has to run
// after the texts are set, since the height comes from their preferred height.
void WordController::onHideDescription() {
    auto fit = [](const engine::Handle<engine::Node>& box, const engine::Handle<engine::ui::Text>& text) {
        if (!box || !text) return;
        auto* rect = engine::ui::RectTransform::of(*box);
        if (!rect) return;
        const float height = text->preferredHeight();
        // The width is kept, and an unchanged height is not written again.
        if (rect->sizeDelta().y != height) rect->setSizeDelta({rect->sizeDelta().x, height});
    };
    fit(_descriptionBox, _txtDescription);
    fit(_noneDescriptionBox, _txtNoneDescription);
    show(_scrollDescription, _isPeep);
    show(_scrollNoneDescription, !_isPeep);
}

void WordController::scrollList() {
    engine::ui::ScrollRect* scroll =
        _wordContent ? _wordContent->getComponentInParent<engine::ui::ScrollRect>() : nullptr;
    if (!scroll) {
        engine::Log::error("WordController: the entry list has no scroll view");
        return;
    }
    // Uses _currentIndex, so callers select the entry before they scroll.
    scroll->setVerticalNormalizedPosition(ListPosition(_currentIndex, _totalWords));
}

void WordController::OnTouchBtnPrev() {
    if (_currentIndex <= 0) return;
    SetDescription(_currentIndex - 1);
    scrollList();
}

// On the last entry this expands the panel SetDescription opened collapsed, and the selection
// stays. With no entries it does nothing.
void WordController::OnTouchBtnNext() {
    if (_currentIndex >= _totalWords) {
        if (_totalWords >= 0) CompleteStudyController::Expand();
        return;
    }
    SetDescription(_currentIndex + 1);
    scrollList();
}

// A tap plays the entry once, whatever the repeat mode: isRepateNone is used up by the
// OnPlayWordSound call at the end. The stop comes before it, as it would otherwise silence the new
// sound and cancel its timer.
void WordController::OnTouchItem(int idx) {
    _currentIndex = idx;
    isRepateNone = true;
    OnStopWordSound();
    SetDescription(idx);
    OnPlayWordSound();
}

// Stopping first means that pressing play during playback starts the entry again from its first
// sound.
void WordController::OnTouchBtnPlay() {
    OnStopWordSound();
    if (loopName == "RepeatNone" || loopName == "RepeatOne" || loopName == "RepeatAll") OnPlayWordSound();
}

// Plays the selected entry and schedules what comes after it. The sounds run one after another
// inside WordItem, so the end is timed by the sum of their lengths at the current speed: 1.5, 3
// and 2.5 seconds put the follow-up at 7. A missing sound counts as 0.
void WordController::OnPlayWordSound() {
    if (_currentIndex < 0 || _currentIndex >= static_cast<int>(_listWordItem.size())) return;
    WordItem* item = _listWordItem[_currentIndex].get();
    if (!item) return;
    showChild(btns.BtnPlay, nodes::Stop, true);
    // The covers stay up until OnStopWordSound takes them down.
    for (const auto& cover : ProtectWell) show(cover, true);
    const float a = item->ClipLengthOf(item->_soundName);
    const float b = item->ClipLengthOf(item->_soundName2);
    const float c = item->ClipLengthOf(item->_soundName3);
    item->PlayWordSound();
    if (isRepateNone) {
        isRepateNone = false;
        invoke("OnStopWordSound", a + b + c, [this] { OnStopWordSound(); });
    } else {
        LoopSound(a + b + c);
    }
}

// Schedules the follow-up for the end of the entry's sounds. In the repeat modes the replay is
// queued before the stop: OnTouchBtnPlay itself begins with OnStopWordSound, which cancels the
// pending calls, whereas a stop running first would cancel the replay.
void WordController::LoopSound(float time) {
    if (loopName == "RepeatNone") {
        invoke("OnStopWordSound", time, [this] { OnStopWordSound(); });
    } else if (loopName == "RepeatOne") {
        invoke("OnTouchBtnPlay", time, [this] { OnTouchBtnPlay(); });
        invoke("OnStopWordSound", time, [this] { OnStopWordSound(); });
    } else if (loopName == "RepeatAll") {
        invoke("OnTouchBtnNext", time, [this] { OnTouchBtnNext(); });
        // On the last entry no replay is queued: OnTouchBtnNext expands the completion panel and
        // the stop below ends the playback.
        if (_currentIndex != _totalWords) invoke("OnTouchBtnPlay", time, [this] { OnTouchBtnPlay(); });
        invoke("OnStopWordSound", time, [this] { OnStopWordSound(); });
    }
}

// cancelAllInvokes drops this controller's timers; the timers that chain one sound to the next
// belong to the entries, so their StopWordSound has to be called as well.
void WordController::OnStopWordSound() {
    showChild(btns.BtnPlay, nodes::Stop, false);
    for (const auto& cover : ProtectWell) show(cover, false);
    cancelAllInvokes();
    for (const auto& item : _listWordItem)
        if (item) item->StopWordSound();
}

void WordController::showPeepMark() { show(_togglePeepCheckMark, _isPeep); }

// For a Korean learner the toggle is put back to off, without notifying so that this handler is
// not entered again. SetDescription then rebuilds the text, as the two views differ in content.
void WordController::OnTogglePeep() {
    _isPeep = language() != LANGCODE::KOR && _togglePeep && _togglePeep->isOn();
    if (_togglePeep && _togglePeep->isOn() != _isPeep) _togglePeep->setIsOnWithoutNotify(_isPeep);
    showPeepMark();
    SetDescription(_currentIndex);
}

// The running timers were computed from lengths at the old speed, so playback stops before the
// speed changes. Entries already made are updated here, since they hold their own copy of it.
void WordController::OnToggleSlow(bool slow) {
    OnStopWordSound();
    _isSlow = slow;
    PlaybackSpeedSetting::SetSlow(slow);
    for (const auto& item : _listWordItem)
        if (item) item->SetSpeed(PlaybackSpeedSetting::speedFor(slow));
}

// Steps through RepeatNone, RepeatOne, RepeatAll and back, with loopNum going 0, 1, -1, 0. `shown`
// is the index of the mode's picture under Background. The stop drops timers that were set for the
// previous mode.
void WordController::OnToggleAudioLoop() {
    OnStopWordSound();
    engine::Node* background = _toggleAudioLoop ? _toggleAudioLoop->find(nodes::Background) : nullptr;
    if (background)
        for (std::size_t i = 0; i < background->childCount() && i < 3; ++i) background->child(i).setActive(false);
    std::size_t shown = 0;
    if (loopNum == 0) {
        loopNum = 1;
        loopName = "RepeatOne";
        shown = 1;
    } else if (loopNum == 1) {
        loopNum = -1;
        loopName = "RepeatAll";
        shown = 2;
    } else {
        loopNum = 0;
        loopName = "RepeatNone";
        shown = 0;
    }
    if (background && shown < background->childCount()) background->child(shown).setActive(true);
}
