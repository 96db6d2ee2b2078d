/*
 * Plays the sounds of one list entry in sequence and passes taps on to the WordController.
 * PlayWordSound starts the first sound and schedules the next step for when it ends, and so on up
 * to the third; StopWordSound breaks that chain. The names, speed and index come from the
 * controller, which also times the whole sequence with ClipLengthOf.
 */
#include "app/study/WordItem.h"

#include "app/state/GlobalState.h"
#include "app/study/WordController.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/SceneTree.h"
#include "engine/media/MediaLibrary.h"

void WordItem::start() {
    const bool word = GlobalState::gProgress && GlobalState::gProgress->Location == static_cast<int>(LOCATION::Word);
    SoundPath = word ? "Word/" : "Grammar/";
}

// An entry without an assigned index ignores taps.
void WordItem::OnTouchItem() {
    if (_index < 0) return;
    engine::Node* screen = engine().scenes().findByName(WordController::kName, engine::IncludeInactive::Yes);
    if (auto* controller = screen ? screen->getComponent<WordController>() : nullptr) controller->OnTouchItem(_index);
}

// The length as heard: a 3 second clip at speed 0.75 lasts 4. No name or no clip gives 0, matching
// the zero delay such a sound has in the chain.
float WordItem::ClipLengthOf(const std::string& name) const {
    if (name.empty()) return 0;
    auto clip = engine::MediaLibrary::of(engine()).loadSound("Sounds/" + SoundPath + name);
    return clip ? static_cast<float>(clip->lengthSeconds() / speed) : 0.0f;
}

void WordItem::SetSpeed(double value) {
    speed = value;
    for (auto* player : node().getComponents<engine::AudioPlayer>()) player->setSpeed(value);
}

// The clip is loaded on the first play and its player kept in `player` for later ones. `slot`
// picks among the node's AudioPlayers in order; without a clip or a player for the slot the handle
// stays empty and nothing sounds.
void WordItem::play(int slot, const std::string& name, const char* logLine, engine::Handle<engine::AudioPlayer>& player,
                    float* length) {
    if (!player) {
        engine::Log::info(std::string(logLine) + name);
        // An entry without a name stays silent; asking the library would only warn.
        auto clip = name.empty() ? nullptr : engine::MediaLibrary::of(engine()).loadSound("Sounds/" + SoundPath + name);
        if (clip) {
            const auto players = node().getComponents<engine::AudioPlayer>();
            if (slot < static_cast<int>(players.size())) {
                players[slot]->setClip(clip);
                player = players[slot]->handle<engine::AudioPlayer>();
            }
        }
    }
    if (player) {
        // Set before the length is read, because the delay to the next sound depends on it.
        player->setSpeed(speed);
        // As heard: the next sound follows the slowed one.
        if (length) *length = static_cast<float>(player->clipLength());
        player->play();
    }
}

void WordItem::PlayWordSound() {
    if (_index < 0) return;
    play(0, _soundName, "WordItem sound Name1:  ", audioSourse, &clipLength);
    // A missing sound gives a delay of 0, so the ones after it still play.
    invoke("PlayWordSound2", audioSourse ? clipLength : 0.0, [this] { PlayWordSound2(); });
}

void WordItem::PlayWordSound2() {
    play(1, _soundName2, "WordItem sound Name2:  ", audioSourse2, &clipLength2);
    invoke("PlayWordSound3", audioSourse2 ? clipLength2 : 0.0, [this] { PlayWordSound3(); });
}

void WordItem::PlayWordSound3() { play(2, _soundName3, "WordItem sound Name3:  ", audioSourse3, nullptr); }

void WordItem::StopWordSound() {
    // Without this a pending step would start the next sound after the stop.
    cancelAllInvokes();
    for (auto* player : node().getComponents<engine::AudioPlayer>()) player->stop();
}

// Numbers run from 1 to 3, one above the slots play() uses; others are ignored.
void WordItem::SetSoundName(int num, std::string name) {
    switch (num) {
        case 1: _soundName = std::move(name); break;
        case 2: _soundName2 = std::move(name); break;
        case 3: _soundName3 = std::move(name); break;
        default: break;
    }
}

// An unset name comes back as an empty string, a number outside 1 to 3 as nullopt.
std::optional<std::string> WordItem::GetSoundName(int num) const {
    switch (num) {
        case 1: return _soundName;
        case 2: return _soundName2;
        case 3: return _soundName3;
        default: return std::nullopt;
    }
}
