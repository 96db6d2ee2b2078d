/*
 * Walks the learner through a chapter's dialogue: a cursor decides which row comes next, the chat
 * list gains a bubble for it, and the study area and dictionary strip are rebuilt around it.
 * start() settles category, chapter and language first, because the cursor and the sound folder
 * depend on them. Next, an answered choice or, in ENTIRE mode, the end of a clip moves the
 * dialogue forward, while Previous takes bubbles away again. Rendering fills _currentStudy and the
 * arrays of heights and positions beside it, which the translation switch and playback then read.
 * Timed sound steps are invokes, and StopAudio cancels them all together with the sound.
 */
#include "app/study/ScenarioController.h"

#include "app/account/UtilNetwork.h"
#include "app/content/PronunciationGuide.h"
#include "app/navigation/NodeNames.h"
#include "app/navigation/UtilHeaderController.h"
#include "app/state/GlobalState.h"
#include "app/state/PlaybackSpeedSetting.h"
#include "app/state/UtilLocalStorage.h"
#include "app/study/CompleteStudyController.h"
#include "app/study/DictionaryLink.h"
#include "app/study/ScenarioItem.h"
#include "app/study/StudySelectItem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/media/MediaLibrary.h"
#include "engine/platform/Browser.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace ui = engine::ui;

namespace {

const char* boolText(bool value) { return value ? "True" : "False"; }

// The choice panel's height in the study panel, in layout units.
constexpr float kSelectionHeight = 500;
// The dictionary strip takes the lowest part of the screen, when it is shown.
constexpr float kDictStripShare = 0.06f;

// Cuts at each line break and keeps empty pieces, so the result has at least one entry: "a\nb"
// gives "a" and "b", "a\n" gives "a" and "", and an empty text gives a single empty line.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

// A handle that is unset or whose node is gone is skipped, so callers need not check the optional
// parts of the layout.
void setShown(const engine::Handle<engine::Node>& node, bool shown) {
    if (node) node->setActive(shown);
}

}  // namespace

// Index 0 belongs to the npc's text and index 1 to the player's, as RenderChoice picks them.
std::array<std::string, 2> ScenarioController::GetTranslation(const ScenarioData& data) {
    return ScenarioItem::GetTranslation(data);
}

// Returns null, after logging, when the layout left the template unset; callers have to check
// before using the copy.
engine::Node* ScenarioController::instantiate(const engine::Handle<engine::Node>& templ, engine::Node& parent) {
    if (!templ) {
        engine::Log::error("ScenarioController: a template is not set in the screen layout");
        return nullptr;
    }
    return &engine().instantiate(*templ, &parent);
}

// ---- Start ---------------------------------------------------------------------------------------

void ScenarioController::start() {
    // Has to agree with the repeat button, which is put on its ImgNone picture further down.
    loopType = LoopType::NONE;
    // Both records are created when absent because the references below are taken without another
    // check.
    if (!GlobalState::gProgress) GlobalState::gProgress = std::make_shared<Progress>();
    if (!GlobalState::gAuth) GlobalState::gAuth = std::make_shared<Auth>();
    Progress& progress = *GlobalState::gProgress;
    Auth& auth = *GlobalState::gAuth;
    // In debug mode the component's own fields are written into the global state; otherwise the
    // flow is reversed and the fields are read from it, with 0 for a missing category or chapter.
    if (isDebug) {
        progress.Category = static_cast<int>(category);
        progress.Chapter = chapter;
        auth.langCode = langCode;
        auth.character = character;
    } else {
        category = static_cast<CATEGORY>(progress.Category.value_or(0));
        chapter = progress.Chapter.value_or(0);
        langCode = auth.langCode;
        character = auth.character;
    }
    _isPeep = langCode != LANGCODE::KOR;
    // Appends the chapter's folder to the configured prefix: category 2 and chapter 5 add "2_5/".
    // The prefix is changed in place, so this must run once per component.
    _soundFilePath += std::to_string(static_cast<int>(category)) + "_" + std::to_string(chapter) + "/";
    if (_togglePeep) {
        // Set without notification, so that preparing the switch does not count as the learner
        // using it.
        _togglePeep->setIsOnWithoutNotify(_isPeep);
        // Korean learners study without translations: the switch would do nothing for them.
        _togglePeep->node().setActive(langCode != LANGCODE::KOR);
    }
    _isSlow = PlaybackSpeedSetting::IsSlow();
    if (_toggleSlow) _toggleSlow->setIsOnWithoutNotify(_isSlow);

    if (_parentHeader) UtilHeaderController::Show(*_parentHeader);
    if (_safeAreaFitter) CompleteStudyController::Load(*_safeAreaFitter);
    if (_canvas && _modalContent)
        _modalController = ModalController::CreateModal(*_canvas, *_modalContent, "스토리 완료", false, false);
    // The sound-mode button starts in its first mode.
    if (_btnRepeat)
        for (const auto& child : _btnRepeat->children()) child->setActive(child->name() == nodes::ImgNone);

    // Needs the category and chapter settled above, since the cursor is built from them.
    InitScenario();
    // A chapter without dialogue gets a notice in the chat list and ends here, so nothing is
    // rendered and the connectivity check is not started.
    if (_cursor.empty()) {
        engine::Log::info("there's not count");
        if (_alertTemplate && _chatContent) {
            engine::Node* notice = instantiate(_alertTemplate, *_chatContent);
            // The notice's own text wins; kNoScenarioText only fills in when the template's text
            // is empty.
            if (auto* text = notice ? notice->getComponentInChildren<ui::Text>(engine::IncludeInactive::Yes) : nullptr)
                if (text->text().empty()) text->setText(kNoScenarioText);
        }
        return;
    }
    if (const ScenarioInfo* first = _cursor.current())
        Render(*first);
    else
        engine::Log::error("ScenarioController: the chapter's dialogue has no trunk row to open on");
    // The answer arrives later, possibly after this screen is gone, so the callback holds a handle
    // and tests it instead of capturing the bare pointer.
    const engine::Handle<ScenarioController> self = handle<ScenarioController>();
    startRoutine(UtilNetwork::CheckInternetConnection([self](bool online) {
        if (self) self->ApplyConnectivity(online);
    }));
}

// Online, the study panel starts 6% up the screen to leave room for the dictionary strip; offline,
// the strip is hidden and the panel reaches down to the bottom edge.
void ScenarioController::ApplyConnectivity(bool online) {
    engine::Log::info(std::string("인터넷 상태 확인 : ") + boolText(online));
    if (_studyPanel) ui::RectTransform::required(*_studyPanel).setAnchorMin({0, online ? kDictStripShare : 0.0f});
    setShown(_dictPanel, online);
}

// Builds a fresh cursor, so any progress through the dialogue held by the old one is dropped.
void ScenarioController::InitScenario() {
    _cursor = DialogueCursor(_scenarioData, static_cast<int>(category), chapter);
}

// ---- Rendering -------------------------------------------------------------------------------------

void ScenarioController::ClearRender(engine::Node& container) {
    for (const auto& child : container.children()) child->destroy();
}

// Used for a row that is new to the conversation. Going back calls RenderStudy and RenderDict
// alone, because the earlier row's bubble is still in the chat list.
void ScenarioController::Render(const ScenarioInfo& row) {
    RenderChat(row);
    RenderStudy(row);
    RenderDict(row);
}

// A row with npc text gets the npc bubble, any other the player's. The bubble is remembered in
// _chatHistory so that OnTouchBtnPrev can remove it from the end of the list.
void ScenarioController::RenderChat(const ScenarioInfo& row) {
    if (!row.chatData || !_chatContent) return;
    const bool npc = !row.chatData->npc.empty();
    engine::Node* bubble = instantiate(npc ? _chatNpcTemplate : _chatPlayerTemplate, *_chatContent);
    if (!bubble) return;
    if (auto* item = bubble->getComponent<ScenarioItem>()) item->SetChatItem(row);
    startRoutine(ForceScrollDown());
    _chatHistory.push_back(bubble->handle());
}

// Builds one study item per line of the Korean text and places them from the top down by hand.
// Each item's full height, translation height and position are stored even when translations are
// hidden, so TogglePeep can switch between both layouts without rendering again.
void ScenarioController::RenderStudy(const ScenarioInfo& chatinfo) {
    if (!chatinfo.chatData || !_studyContent) return;
    ClearRender(*_studyContent);
    _currentStudy.clear();
    const ScenarioData& data = *chatinfo.chatData;
    const bool npc = !data.npc.empty();
    const auto translations = GetTranslation(data);
    const std::vector<std::string> korean = splitLines(ScenarioItem::GetChatText(data.npc, data.player));
    // Takes the npc's translation, or the player's when that is empty. Its lines are matched to
    // the Korean ones by index, and a Korean line without a partner gets an empty translation.
    const std::vector<std::string> translated = splitLines(translations[0].empty() ? translations[1] : translations[0]);
    const std::size_t n = korean.size();
    _studyTxtLangHeight.assign(n, 0);
    _studyItemHeights.assign(n, 0);
    _studyPosY.assign(n, 0);

    // h gathers the content's height and t the top of the next item. With padding 20, spacing 10
    // and items of 100 and 80, the tops are 20 and 130 and h ends at 210, exactly the bottom of
    // the second item.
    float h = static_cast<float>(_studyPaddingTop + _studySpacing);
    float t = static_cast<float>(_studyPaddingTop);
    for (std::size_t i = 0; i < n; ++i) {
        const std::string& line = korean[i];
        const std::string lineTranslation = i < translated.size() ? translated[i] : std::string();
        engine::Node* copy = instantiate(_studyLineTemplate, *_studyContent);
        if (!copy) return;
        auto* item = copy->getComponent<ScenarioItem>();
        if (!item) {
            engine::Log::error("ScenarioController: the study line template carries no ScenarioItem");
            return;
        }
        const std::string none;
        item->pronunciation = PronunciationGuide::of(engine()).line(line);
        item->SetStudyItem(chatinfo.key, data.selection, npc ? line : none, npc ? none : line,
                           npc ? lineTranslation : none, npc ? none : lineTranslation, data.sound, data.dictionary,
                           _isPeep);
        // Measured after SetStudyItem has filled the item, since both heights depend on its text.
        const auto* langText = item->txtLang ? item->txtLang->getComponent<ui::Text>() : nullptr;
        const float L = langText ? langText->preferredHeight() : 0;
        const float H = item->HeightStudy;
        auto& rect = ui::RectTransform::required(*copy);
        rect.setSizeWithCurrentAnchors(ui::Axis::Vertical, _isPeep ? H : H - L);
        // With translations hidden the first item is shorter by its translation, so the second
        // moves up by that amount: a top at 130 and a first translation of 30 give y = -100
        // instead of -130.
        const float y = (i == 1 && !_isPeep) ? _studyTxtLangHeight[0] - t : -t;
        rect.setAnchoredPosition({0, y});
        // Stores the position for the layout with translations, not the shifted y, because
        // TogglePeep applies the shift itself.
        _studyPosY[i] = -t;
        _studyTxtLangHeight[i] = L;
        _studyItemHeights[i] = H;
        // Keeps _currentStudy in step with the arrays above: TogglePeep uses the same index for
        // both.
        _currentStudy.push_back(copy->handle());
        h += H;
        t += H + static_cast<float>(_studySpacing);
    }
    _studyContentHeight = h;
    auto& content = ui::RectTransform::required(*_studyContent);
    content.setAnchoredPosition({0, 0});
    content.setSizeWithCurrentAnchors(ui::Axis::Vertical, h);

    TogglePrevButton();
    // Only the first row rendered starts its sound from here, after a delay; later rows are played
    // by the methods that move forward. Pressing Play or anything that calls StopAudio in the
    // meantime cancels this pending start.
    if (_isFirstAppear) {
        invoke("OnTouchBtnPlay", kFirstPlayDelay, [this] { OnTouchBtnPlay(); });
        _isFirstAppear = false;
    }
}

// The old links are removed before the row is checked, so a row without chat data leaves an empty
// strip rather than the previous row's words.
void ScenarioController::RenderDict(const ScenarioInfo& row) {
    if (!_dictContent) return;
    ClearRender(*_dictContent);
    if (!row.chatData) return;
    for (const std::string& word : row.chatData->dictionary) {
        engine::Node* copy = instantiate(_dictLinkTemplate, *_dictContent);
        if (!copy) return;
        auto* link = copy->getComponent<DictionaryLink>();
        if (link) link->SetLink(word, DictionaryLink::NATION::ENG);
        auto* element = copy->getComponent<ui::LayoutElement>();
        const bool enabled = element && element->enabled();
        engine::Log::info(std::string("there enabled? ") + boolText(enabled));
        // The link's width is handed to the layout only if the copy has an enabled LayoutElement.
        if (enabled && link) element->setPreferredWidth(link->GetPreferredWidth());
    }
}

// Mirrors the limit in OnTouchBtnPrev: with a single bubble or a single shown row there is nothing
// to go back to. It has to run after RenderChat has added its bubble, as Render's order ensures.
void ScenarioController::TogglePrevButton() {
    const bool first = _chatHistory.size() == 1 || _cursor.shown().size() == 1;
    setShown(_btnPrevOff, first);
    setShown(_btnPrevOn, !first);
}

// Waits for the end of the frame, so the caller may finish changing the list first, and checks the
// list again afterwards because it may have gone during the wait.
engine::Routine ScenarioController::ForceScrollDown() {
    co_await engine::WaitEndOfFrame{};
    if (!_chatContent) co_return;
    // The list's layout puts its top back at the top edge each time it runs, so the scroll comes
    // after the last rebuild: otherwise the newest bubble would stay below the visible area.
    auto& content = ui::RectTransform::required(*_chatContent);
    ui::forceRebuildLayoutImmediate(content);
    ui::forceRebuildLayoutImmediate(content);
    // A normalized position of 0 is the bottom of the list, where the newest bubble is.
    if (auto* scroll = _chatContent->getComponentInParent<ui::ScrollRect>()) scroll->setVerticalNormalizedPosition(0);
}

// ---- Next and Previous -------------------------------------------------------------------------------

void ScenarioController::OnTouchBtnNext() {
    if (_cursor.empty()) {
        engine::Log::info("no scenarioChats");
        return;
    }
    // Stopping also cancels pending timers. Otherwise, in ENTIRE mode, a tap on Next during a clip
    // would be followed by the timed step for that same clip.
    StopAudio();
    const DialogueCursor::Step step = _cursor.next();
    switch (step.kind) {
        case DialogueCursor::Step::Kind::Nowhere:
            engine::Log::error("ScenarioController: the dialogue points at no row (" + step.key + ")");
            return;
        case DialogueCursor::Step::Kind::Choice: RenderChoice(step); return;
        case DialogueCursor::Step::Kind::Line:
            Render(*step.row);
            // In ENTIRE mode this sets the timer for the following step, which is how the dialogue
            // carries on by itself from line to line.
            OnTouchBtnPlay();
            return;
        case DialogueCursor::Step::Kind::End:
            engine::Log::info("다음 chat이 존재하지 않으므로 학습이 모두 완료된 것으로 인지.");
            EndOfGroup(step.key);
            return;
    }
}

// Shows the two answers in place of the study lines. A missing answer is logged but the panel is
// still built, and a step without a row gives a panel with no question text and no sound.
void ScenarioController::RenderChoice(const DialogueCursor::Step& step) {
    _currentStudy.clear();
    for (int choice = 0; choice < 2; ++choice)
        if (!step.answers[static_cast<std::size_t>(choice)])
            engine::Log::error("no " + DialogueCursor::BranchKey(step.key, choice) + " item exist");
    if (_studyContent) ClearRender(*_studyContent);

    std::optional<std::string> queryKor, queryTranslation;
    if (step.row) {
        RenderChat(*step.row);
        const ScenarioData& data = *step.row->chatData;
        queryKor = ScenarioItem::GetChatText(data.npc, data.player);
        const auto translations = GetTranslation(data);
        // Unlike RenderStudy, this picks the translation by speaker: index 1 if the npc text is
        // empty, otherwise index 0.
        queryTranslation = data.npc.empty() ? translations[1] : translations[0];
    }
    if (!_studyContent) return;
    engine::Node* panel = instantiate(_studySelectionTemplate, *_studyContent);
    if (!panel) return;
    if (auto* select = panel->getComponent<StudySelectItem>()) {
        const engine::Handle<ScenarioController> self = handle<ScenarioController>();
        // The learner answers at some later time, so the callback goes through a handle and does
        // nothing if this controller no longer exists.
        select->onAnswer = [self](const std::string& group) {
            if (self) self->Choose(group);
        };
        select->SetSelectButton(step.answers[0], step.answers[1], queryKor, queryTranslation, _isPeep);
    }
    auto& content = ui::RectTransform::required(*_studyContent);
    content.setAnchoredPosition({0, 0});
    auto& panelRect = ui::RectTransform::required(*panel);
    const auto inset = static_cast<float>(_studySpacing);
    // Stretches the panel over the whole content with the spacing as a margin on every side, so it
    // follows the content's size, which is set at the end. With spacing 10, a content height of
    // 500 leaves the panel 480.
    panelRect.setAnchors({0, 0}, {1, 1});
    panelRect.setOffsetMin({inset, inset});
    panelRect.setOffsetMax({-inset, -inset});
    // The panel counts as the current study item only when it has a question; playback takes its
    // player from the first item in that list.
    if (queryKor) {
        _currentStudy.push_back(panel->handle());
        OnTouchBtnPlay();
    }
    content.setSizeDelta({0, kSelectionHeight});
}

// Closes a finished group of rows. If the sticker record reports the key as a chat inside a
// decision, nothing is awarded, shown or saved. Otherwise the completion screen appears and
// progress is saved, even when the sticker had already been earned.
void ScenarioController::EndOfGroup(const std::string& key) {
    Progress* progress = GlobalState::gProgress.get();
    if (!progress) return;
    // An empty Sticker stands in for an absent record during the check, so the record is created
    // only once there is something to award.
    if ((progress->Stickers ? *progress->Stickers : Sticker{}).CheckChatInDecision(key)) {
        engine::Log::info("isChatInDecision");
        return;
    }
    if (!progress->Stickers) progress->Stickers = Sticker{};
    const bool added = progress->Stickers->AddScenarioSticker(key);
    engine::Log::info(std::string("Sticker added? ") + boolText(added));
    if (!added) engine::Log::info("똑같은 것 또 학습함");
    CompleteStudyController::Show();
    UtilLocalStorage::SaveProgress();
}

void ScenarioController::OnTouchBtnPrev() {
    // With no line at all there is nothing to undo either.
    if (_chatHistory.size() <= 1 || _cursor.shown().size() <= 1) {
        engine::Log::info("더 이상 뒤로 갈 것 없습니다.");
        return;
    }
    // Read before the cursor moves, so the error message can name the group the step started from.
    const std::string from = _cursor.key();
    const DialogueCursor::Back back = _cursor.previous();
    if (back.kind == DialogueCursor::Back::Kind::NoParent) {
        engine::Log::error("ScenarioController: no rows for the parent group " + DialogueCursor::ParentKey(from) +
                           " of " + from);
        return;
    }
    if (back.kind != DialogueCursor::Back::Kind::Moved) return;
    // Reached only when the cursor really moved; a failed step back leaves the sound and the
    // screen as they were.
    StopAudio();
    // One step back can undo several lines, so as many bubbles are taken off the end as the cursor
    // removed. With five bubbles and two removed lines, the first three stay. Entries whose node
    // is already gone are still popped.
    for (int i = 0; i < back.removedLines && !_chatHistory.empty(); ++i) {
        if (_chatHistory.back()) _chatHistory.back()->destroy();
        _chatHistory.pop_back();
    }
    startRoutine(ForceScrollDown());
    RenderStudy(*back.row);
    RenderDict(*back.row);
}

// Called by the choice panel with the key of the chosen answer's group. In both error cases the
// panel stays on screen, so the learner can still pick an answer.
void ScenarioController::Choose(const std::string& group) {
    const DialogueCursor::Answer answer = _cursor.choose(group);
    switch (answer.kind) {
        case DialogueCursor::Answer::Kind::NoGroup:
            engine::Log::error("ScenarioController: no rows for the answer's group " + group);
            return;
        case DialogueCursor::Answer::Kind::NotAnAnswer:
            engine::Log::error("SELECTED 타입이여야 하는데 해당 타입이 선택되었어요. -> " +
                               std::to_string(static_cast<int>(answer.row->type())));
            return;
        case DialogueCursor::Answer::Kind::Chosen:
            // RenderStudy returns before clearing when a row has no chat data, so the choice panel
            // is removed here in any case.
            if (_studyContent) ClearRender(*_studyContent);
            Render(*answer.row);
            OnTouchBtnPlay();
            return;
    }
}

// ---- Sound -------------------------------------------------------------------------------------------

void ScenarioController::OnTouchBtnPlay() {
    const auto showPlay = [this] {
        setShown(_btnPlay, true);
        setShown(_btnStop, false);
    };
    if (_currentStudy.empty() || !_currentStudy.front()) {
        engine::Log::info("ScenarioController: nothing to play (no study line with a player)");
        showPlay();
        return;
    }
    const ScenarioInfo* row = _cursor.current();
    auto* player = _currentStudy.front()->getComponent<engine::AudioPlayer>();
    std::shared_ptr<const engine::SoundClip> clip;
    if (row && row->chatData && !row->chatData->sound.empty())
        clip = engine::MediaLibrary::of(engine()).loadSound(_soundFilePath + row->chatData->sound);
    if (!clip || !player) {
        engine::Log::warning("해당하는 오디오가 없습니다");
        showPlay();
        return;
    }
    player->setClip(clip);
    // The speed has to be set before the clip's length is read below, because the timers are
    // counted at the chosen speed.
    player->setSpeed(PlaybackSpeedSetting::speedFor(_isSlow));
    _audioNow = player->handle<engine::AudioPlayer>();
    // Drops timers left from the previous clip or the delayed first play, so that they cannot act
    // on the one about to start.
    cancelAllInvokes();
    // If the player is still sounding, the press acts as a stop instead of starting the clip over.
    if (_audioNow->isPlaying()) {
        StopAudio();
        return;
    }
    const double d = _audioNow->clipLength() + kClipTail;
    // The mode decides what follows after the clip's length plus a short tail: NONE stops and
    // brings back the Play button, ENTIRE goes on to the next row, and ONE starts at once and
    // repeats at that interval until its timer is cancelled.
    switch (loopType) {
        case LoopType::NONE:
            PlayAudio();
            invoke("StopAudio", d, [this] { StopAudio(); });
            break;
        case LoopType::ENTIRE:
            PlayAudio();
            invoke("OnTouchBtnNext", d, [this] { OnTouchBtnNext(); });
            break;
        case LoopType::ONE: invokeRepeating("PlayAudio", 0, d, [this] { PlayAudio(); }); break;
    }
}

// Also runs from the repeating timer, by which time the study item that owned the player may have
// been replaced; the handle is then empty and the call only logs.
void ScenarioController::PlayAudio() {
    if (!_audioNow) {
        engine::Log::warning("[PlayAudio] audio is not assigned!");
        return;
    }
    _audioNow->play();
    setShown(_btnPlay, false);
    setShown(_btnStop, true);
}

// Works with no player as well: the buttons are reset and the timers cancelled either way.
// Cancelling covers every invoke of this component, including the delayed play of the first row.
void ScenarioController::StopAudio() {
    setShown(_btnPlay, true);
    setShown(_btnStop, false);
    if (_audioNow) _audioNow->stop();
    cancelAllInvokes();
}

void ScenarioController::OnToggleSlow(bool slow) {
    // A line playing stops (its timed next steps were counted at the old speed); the first line's
    // play, still to come, waits and plays at the new speed.
    if (_audioNow && _audioNow->isPlaying()) StopAudio();
    // The new speed reaches a player the next time OnTouchBtnPlay sets one up.
    _isSlow = slow;
    PlaybackSpeedSetting::SetSlow(slow);
}

void ScenarioController::OnToggleRepeat() {
    // The running timer belongs to the old mode, so it is cancelled before the mode changes; the
    // new mode takes effect at the next play.
    StopAudio();
    switch (loopType) {
        case LoopType::NONE: loopType = LoopType::ENTIRE; break;
        case LoopType::ENTIRE: loopType = LoopType::ONE; break;
        case LoopType::ONE: loopType = LoopType::NONE; break;
    }
    if (!_btnRepeat) return;
    for (const auto& child : _btnRepeat->children()) {
        const std::string& name = child->name();
        child->setActive((name == nodes::ImgNone && loopType == LoopType::NONE) ||
                         (name == nodes::ImgRepeatEntire && loopType == LoopType::ENTIRE) ||
                         (name == nodes::ImgRepeatOne && loopType == LoopType::ONE));
    }
}

// ---- Translations and the dictionary ----------------------------------------------------------------------

void ScenarioController::OnTogglePeep() {
    if (langCode == LANGCODE::KOR) return;
    // Follows the switch when the layout has one, and otherwise flips the current state. The value
    // is stored before TogglePeep runs, so later renders use it even if that call returns early.
    _isPeep = _togglePeep ? _togglePeep->isOn() : !_isPeep;
    TogglePeep(_isPeep);
}

void ScenarioController::TogglePeep(bool isPeep) {
    engine::Log::info(std::string("_meanings TogglePeep: ") + boolText(isPeep));
    if (!_meanings) {
        engine::Log::info("_meanings is null");
        return;
    }
    for (std::size_t i = 0; i < _currentStudy.size(); ++i) {
        engine::Node* object = _currentStudy[i].get();
        if (!object) continue;
        // Study lines carry the translation as a direct child; the choice panel's is looked up at
        // a deeper path. Without the direct child only visibility changes, since the stored
        // heights describe study lines.
        engine::Node* direct = object->find(nodes::TxtLang);
        engine::Node* lang = direct ? direct : object->find(nodes::QueryLangPath);
        if (lang) lang->setActive(isPeep);
        if (!direct || i >= _studyItemHeights.size()) continue;
        auto& rect = ui::RectTransform::required(*object);
        rect.setSizeWithCurrentAnchors(ui::Axis::Vertical,
                                       isPeep ? _studyItemHeights[i] : _studyItemHeights[i] - _studyTxtLangHeight[i]);
        // Gives the same result as RenderStudy: a stored -130 and a first translation of 30 put
        // the second line at -100 when translations are hidden.
        const float y = (i == 1 && !isPeep) ? _studyPosY[1] + _studyTxtLangHeight[0] : _studyPosY[i];
        rect.setAnchoredPosition({rect.anchoredPosition().x, y});
    }
    // With the choice panel on screen the content keeps its own height, because
    // _studyContentHeight still describes the last study lines rendered.
    if (_currentStudy.empty() || !_currentStudy.back() || _currentStudy.back()->find(nodes::BtnGroup) || !_studyContent)
        return;
    // Hiding translations takes their heights off the content: 210 with translations of 30 and 20
    // becomes 160, which is where the shortened second line ends.
    float height = _studyContentHeight;
    if (!isPeep && !_studyTxtLangHeight.empty()) {
        height -= _studyTxtLangHeight[0];
        if (_studyTxtLangHeight.size() == 2) height -= _studyTxtLangHeight[1];
    }
    ui::RectTransform::required(*_studyContent).setSizeWithCurrentAnchors(ui::Axis::Vertical, height);
}

void ScenarioController::OnTouchOpenDictUrl() {
    engine::Browser::of(engine()).openUrl(DictionaryLink::BaseAddress() + "/");
}
