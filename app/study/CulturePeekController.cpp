/*
 * Runs the culture piece of a chapter: a question with up to four answers, then the follow-up
 * text, the verdict and a recording. LoadContent fills the table that start turns into records,
 * and the first record feeds the rest of the screen. OnTouchConfirm ends the question, starts the
 * recording and brings up the completion panel collapsed. From then on update follows the sound
 * source each frame, moving the bar and the time display, and the end of the recording, reached by
 * playing or by seeking, passes through recordingEnded, which expands the panel.
 */
#include "app/study/CulturePeekController.h"

#include "app/content/AnswerList.h"
#include "app/study/NodeVisibility.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>

#include "app/navigation/NodeNames.h"
#include "app/navigation/UtilHeaderController.h"
#include "app/state/GlobalState.h"
#include "app/state/PlaybackSpeedSetting.h"
#include "app/state/StudyTables.h"
#include "app/state/UtilGUILang.h"
#include "app/study/CompleteStudyController.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneTree.h"
#include "engine/media/MediaLibrary.h"
#include "engine/ui/RectTransform.h"

namespace {

// Puts `text` into the "Text" child of `content` and makes `content` as tall as the text.
void fillContent(const engine::Handle<engine::Node>& content, const std::string& text) {
    if (!content) return;
    engine::Node* textNode = content->find(nodes::Text);
    auto* widget = textNode ? textNode->getComponent<engine::ui::Text>() : nullptr;
    if (!widget) return;
    widget->setText(text);
    // The height is read after the new text is set, since it depends on that text.
    if (auto* rect = engine::ui::RectTransform::of(*content)) rect->setSizeDelta({0, widget->preferredHeight()});
}

}  // namespace

std::string CulturePeekController::FormatTime(double seconds) {
    // Fractions are cut off and minutes run past an hour: 65.9 gives 01:05, 3725 gives 62:05, and
    // zero or less gives 00:00.
    const long whole = seconds <= 0 ? 0 : static_cast<long>(seconds);
    char out[24];
    std::snprintf(out, sizeof out, "%02ld:%02ld", whole / 60, whole % 60);
    return out;
}

void CulturePeekController::LoadContent(engine::Engine& engine) {
    culturePeek = ChapterCulturePeekTables(engine, GlobalState::LearnerLanguage());
}

void CulturePeekController::start() {
    const LANGCODE lang = GlobalState::LearnerLanguage();
    culturePeekDataArray = MakeCulturePeekDataArray(culturePeek, lang);
    isSlow = PlaybackSpeedSetting::IsSlow();
    // Set without notifying, because the value comes from the saved setting and is not a choice to
    // be stored again.
    if (bottomObj.toggleSlow) bottomObj.toggleSlow->setIsOnWithoutNotify(isSlow);

    auto& scenes = engine().scenes();
    const bool empty = !hasRecord();
    show(emptyNotice, empty);
    show(studyArea, !empty);
    if (!empty) {
        culturerPeek_data = culturePeekDataArray.dataArray.front();
        SetContents();
    } else {
        engine::Log::warning("CulturePeekController: no culture piece for this chapter");
    }
    // The panel and the header are set up even when the chapter has no piece, so the screen with
    // the empty notice still has both.
    if (engine::Node* box = scenes.findByName(nodes::CompleteStudyBox, engine::IncludeInactive::Yes))
        CompleteStudyController::Load(*box);
    if (engine::Node* head = scenes.findByName(nodes::Head, engine::IncludeInactive::Yes))
        UtilHeaderController::Show(*head);
}

void CulturePeekController::SetContents() {
    SetTopContents();
    SetBottomContents();
}

void CulturePeekController::SetTopContents() {
    const int category = culturerPeek_data.category, chapter = culturerPeek_data.chapter;
    engine::Log::info("nCategory:" + std::to_string(category) + ", nChapter:" + std::to_string(chapter));
    const int index = EpisodeIndex(category, chapter);
    // An index outside the list shows no picture and leaves the nodes as the layout has them.
    if (index >= 0 && index < static_cast<int>(episodes.size()))
        show(episodes[index], true);
    else
        engine::Log::warning("CulturePeekController: no episode picture " + std::to_string(index));
}

void CulturePeekController::SetBottomContents() {
    if (bottomObj.charName) bottomObj.charName->setText(culturerPeek_data.charname);
    if (bottomObj.flag)
        bottomObj.flag->setPicture(
            engine::MediaLibrary::of(engine()).loadPicture("Images/CulturePeek/" + culturerPeek_data.flag));
    SetDescription(culturerPeek_data.description);

    const std::vector<std::string> parts = SplitAnswers(culturerPeek_data.answers);
    if (parts.size() < 4)
        engine::Log::warning("CulturePeekController: the answers column holds fewer than four answers");
    btnsAnswer.clear();
    if (!bottomObj.BtnsAnswers) return;
    // At most four buttons are filled, and a missing answer gives an empty label: with three
    // answers the fourth button is blank. The position in btnsAnswer equals the child index, which
    // is the number OnTouchAnswerBtn compares.
    for (std::size_t i = 0; i < 4 && i < bottomObj.BtnsAnswers->childCount(); ++i) {
        engine::Node& button = bottomObj.BtnsAnswers->child(i);
        if (engine::Node* label = button.find(nodes::Text))
            if (auto* text = label->getComponent<engine::ui::Text>()) text->setText(i < parts.size() ? parts[i] : "");
        btnsAnswer.push_back(button.handle());
    }
}

void CulturePeekController::SetDescription(const std::string& text) { fillContent(bottomObj.DescContent, text); }

void CulturePeekController::SetNextDescription(const std::string& text) {
    show(bottomObj.DescBox, false);
    show(bottomObj.NextDescBox, true);
    fillContent(bottomObj.NextDescContent, text);
}

void CulturePeekController::OnTouchAnswerBtn(int num) {
    // Every button is written, so choosing 2 after 0 also turns the mark on button 0 off.
    for (std::size_t i = 0; i < btnsAnswer.size(); ++i) showChild(btnsAnswer[i], nodes::On, static_cast<int>(i) == num);
    chosenAnswer = num;
}

void CulturePeekController::showVerdict() {
    if (!verdictBox) return;
    const std::vector<std::string> parts = SplitAnswers(culturerPeek_data.answers);
    // Both sides are trimmed before they are compared, so spaces or line ends around a table entry
    // do not turn a right answer into a wrong one.
    const auto trimmed = [](std::string_view text) {
        const auto first = text.find_first_not_of(" \t\r\n");
        if (first == std::string_view::npos) return std::string();
        return std::string(text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1));
    };
    // Counted from zero like chosenAnswer, and shown counted from one. If the answers are A, B, C,
    // D and the answer is C, right becomes 2 and the correction reads "3. C". Of two equal answers
    // the later one counts.
    int right = -1;
    for (std::size_t i = 0; i < parts.size() && i < 4; ++i)
        if (trimmed(parts[i]) == trimmed(culturerPeek_data.answer)) right = static_cast<int>(i);
    // A piece whose answer is none of its four says nothing rather than something wrong.
    verdictBox->setActive(right >= 0);
    if (right < 0) {
        engine::Log::warning("CulturePeekController: the answer is none of the four answers");
        return;
    }
    const bool correct = chosenAnswer == right;
    showChild(verdictBox, nodes::Right, correct);
    showChild(verdictBox, nodes::Wrong, !correct);
    if (!correct && verdictWrongText)
        verdictWrongText->setText(GUITextOr("n_right_answer", "정답") + ": " + std::to_string(right + 1) + ". " +
                                  parts[static_cast<std::size_t>(right)]);
}

// The order matters at the end: OnPlaySound tries to load the clip, and the last line reads from
// the result whether there is a recording to wait for. Without a clip recordingEnded would not
// come, so the panel is expanded here.
void CulturePeekController::OnTouchConfirm(engine::Node& btn) {
    btn.setActive(false);
    show(bottomObj.BtnsAnswers, false);
    show(bottomObj.soundBox, true);
    SetNextDescription(culturerPeek_data.nextdescription);
    showVerdict();
    OnPlaySound();
    // The follow-up text and the recording come first: the panel waits collapsed until the
    // recording has played to its end (or at once, when there is none to play).
    CompleteStudyController::Show(PanelOpening::Collapsed);
    if (!soundObj || !soundObj->clip()) CompleteStudyController::Expand();
}

void CulturePeekController::OnGetSound() {
    if (!soundObj) return;
    // The clip is loaded on first use and kept for later plays. The speed is set before the length
    // is read, because the length follows the speed; date then holds the total time shown after
    // the slash.
    if (!soundObj->clip()) {
        auto clip = engine::MediaLibrary::of(engine()).loadSound("Sounds/CulturePeek/" + culturerPeek_data.soundname);
        if (clip) soundObj->setClip(std::move(clip));
    }
    soundObj->setSpeed(PlaybackSpeedSetting::speedFor(isSlow));
    date = FormatTime(soundObj->clipLength());
}

void CulturePeekController::OnPlaySound() {
    OnGetSound();
    if (!soundObj || !soundObj->clip()) {
        engine::Log::warning("CulturePeekController: no recording \"" + culturerPeek_data.soundname + "\"");
        return;
    }
    // Keeps the start just inside the clip: with a length of 12 seconds, a position of 12 becomes
    // 11.99.
    const double position = std::min(soundObj->time(), soundObj->clipLength() - 0.01);
    if (soundObj->isPaused()) {
        soundObj->setTime(position);
        soundObj->unPause();
    } else {
        soundObj->setTime(position);
        soundObj->play();
    }
}

void CulturePeekController::OnPauseSound() {
    if (soundObj) soundObj->pause();
}

engine::ui::Slider* CulturePeekController::slider() const {
    return bottomObj.soundSlider ? bottomObj.soundSlider->getComponent<engine::ui::Slider>() : nullptr;
}

void CulturePeekController::OnStropSound() {
    // Cleared here so that update, which compares isPlay with the source, does not take this stop
    // for a recording that ran out.
    isPlay = false;
    showChild(bottomObj.btnPlay, nodes::Stop, false);
    if (soundObj) soundObj->stop();
    if (auto* bar = slider()) bar->setValueWithoutNotify(0);
    currentTime = "00:00";
    if (bottomObj.currentTime) bottomObj.currentTime->setText("00:00/" + date);
}

void CulturePeekController::stopAtEnd() {
    recordingEnded();
    // Written after recordingEnded has stopped the source, so the position stays at the end while
    // the bar has gone back to the start.
    if (soundObj) soundObj->setTime(soundObj->clipLength());
}

void CulturePeekController::recordingEnded() {
    OnStropSound();
    // Listened to the end: the completion panel, waiting collapsed since Confirm, opens (once).
    if (heardToTheEnd_) return;
    // Playing or seeking to the end again stops here, so a panel the learner has collapsed in the
    // meantime is not expanded a second time.
    heardToTheEnd_ = true;
    CompleteStudyController::Expand();
}

void CulturePeekController::onTouchTimeChange(int num) {
    if (!soundObj || !soundObj->clip()) return;
    // A jump is held within the clip. At 3 seconds, a step of -5 goes to 0; at 10 of 12 seconds, a
    // step of 5 gives 15 and counts as reaching the end.
    const double target = soundObj->time() + num;
    if (target < 0)
        soundObj->setTime(0);
    else if (target >= soundObj->clipLength())
        stopAtEnd();
    else
        soundObj->setTime(target);
    SetSoundBar();
    SetTimeText();
}

void CulturePeekController::OnTouchSoundBar(engine::ui::Slider& bar) {
    if (!soundObj || !soundObj->clip()) return;
    const double length = soundObj->clipLength();
    // The bar holds a share of the length, as SetSoundBar writes it: 0.25 of a 40 second recording
    // is second 10.
    const double target = static_cast<double>(bar.value()) * length;
    if (target >= length)
        stopAtEnd();
    else
        soundObj->setTime(target);
}

void CulturePeekController::OnToggleSlow(bool slow) {
    isSlow = slow;
    // The choice is stored even when there is no sound source, so OnGetSound and later screens can
    // start from it.
    PlaybackSpeedSetting::SetSlow(slow);
    if (!soundObj) return;
    soundObj->setSpeed(PlaybackSpeedSetting::speedFor(slow));
    if (!soundObj->clip()) return;
    date = FormatTime(soundObj->clipLength());
    currentTime.clear();  // the display is written again with the new length
    SetTimeText();
    // The same place in the recording is the same share of the bar at either speed.
    const double length = soundObj->clipLength();
    if (auto* bar = slider(); bar && length > 0)
        bar->setValueWithoutNotify(static_cast<float>(std::min(1.0, soundObj->time() / length)));
}

void CulturePeekController::SetSoundBar() {
    if (!soundObj) return;
    const double length = soundObj->clipLength();
    // A length of zero gives 0 instead of a division by zero.
    fTime = length > 0 ? static_cast<float>(soundObj->time() / length) : 0.0f;
    // The end is taken slightly early, at 39.96 of 40 seconds, so that a frame falling just short
    // of the full length still counts.
    if (fTime >= 0.999f)
        recordingEnded();
    else if (auto* bar = slider())
        bar->setValueWithoutNotify(fTime);
}

void CulturePeekController::SetTimeText() {
    if (!soundObj) return;
    // Formatted into the members without a new text when the second has not changed, so a
    // playing frame allocates nothing.
    const long whole = static_cast<long>(std::max(0.0, soundObj->time()));
    char out[24];
    std::snprintf(out, sizeof out, "%02ld:%02ld", whole / 60, whole % 60);
    // OnToggleSlow empties currentTime to make this comparison fail and force a new text.
    if (currentTime == out) return;
    currentTime = out;
    if (bottomObj.currentTime) bottomObj.currentTime->setText(currentTime + "/" + date);
}

// Converts the bar's width from canvas units to screen pixels, taking the topmost parent as the
// canvas. A bar 300 wide on a canvas of 1200 covers 600 pixels of a 2400 pixel screen. Zero means
// the width could not be measured.
double CulturePeekController::barPixels() const {
    engine::Node* bar = bottomObj.soundSlider.get();
    auto* rect = bar ? engine::ui::RectTransform::of(*bar) : nullptr;
    if (!rect) return 0;
    engine::Node* top = bar;
    while (top->parent()) top = top->parent();
    auto* canvas = engine::ui::RectTransform::of(*top);
    const float canvasWidth = canvas ? canvas->size().x : 0;
    if (canvasWidth <= 0) return 0;
    const engine::ScreenInfo screen = engine().backend().screen();
    return double(rect->worldRect().width) * double(screen.width) / double(canvasWidth);
}

void CulturePeekController::requestNextChange() {
    // Nothing else moves while the recording plays: the window may rest until the display's next
    // second or the bar's next pixel, whichever comes first.
    const double at = std::max(0.0, soundObj->time());
    // At 3.4 seconds the next second is 0.6 away; at exactly 3 the wait is a full second, not
    // zero. With a 30 second recording and a bar of 600 pixels, one pixel takes 0.05 seconds,
    // which is then the shorter wait. An unmeasured bar leaves the wait to the clock alone. The
    // caller must have checked soundObj.
    double wait = std::floor(at) + 1 - at;
    const double pixels = barPixels();
    if (pixels >= 1 && soundObj->clipLength() > 0) wait = std::min(wait, soundObj->clipLength() / pixels);
    engine().requestFrameIn(wait);
}

void CulturePeekController::update() {
    if (!soundObj) return;
    if (soundObj->clip() && soundObj->isPlaying()) {
        SetSoundBar();
        SetTimeText();
        requestNextChange();
    }
    // Read again after SetSoundBar, which may just have stopped the source. In that case isPlay is
    // already false too, and the end is not handled twice in one frame. A pause is excluded below,
    // so it changes the button without counting as the end.
    const bool playing = soundObj->isPlaying();
    // A clip shorter than a few frames can end between two checks of the 99.9 % mark; its end is
    // the same end: bar and display back to the start.
    if (isPlay && !playing && !soundObj->isPaused() && soundObj->clip()) recordingEnded();
    if (playing != isPlay) {
        isPlay = playing;
        showChild(bottomObj.btnPlay, nodes::Stop, isPlay);
    }
}
