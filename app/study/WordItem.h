// One entry of the vocabulary or grammar list: its index, the names of its up to three sounds and
// three audio players on its own node that play them one after another.
#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/media/AudioPlayer.h"

class WordItem : public engine::ComponentOf<WordItem> {
public:
    static constexpr const char* kTag = "WordItem";

    int _index = -1;  // negative: neither plays nor reacts to taps
    std::string _soundName, _soundName2, _soundName3;
    // Empty until the sound's clip is first loaded; then the entry's own first, second, third player.
    engine::Handle<engine::AudioPlayer> audioSourse, audioSourse2, audioSourse3;
    float clipLength = 0, clipLength2 = 0;
    std::string SoundPath = "Word/";
    // The speed the entry's sounds play at (the pitch kept); lengths below are as heard.
    double speed = 1;

    // Bound to a tap on the entry: tells the screen named "WordController".
    void OnTouchItem();
    void PlayWordSound();
    void PlayWordSound2();
    void PlayWordSound3();
    // Cancels the pending next sounds and stops the three players.
    void StopWordSound();

    void SetSoundName(int num, std::string name);
    std::optional<std::string> GetSoundName(int num) const;
    void SetIndex(int idx) { _index = idx; }

    // Sets the speed for the next sounds and for any playing now.
    void SetSpeed(double value);

    // How long the clip of sound name `name` under this entry's folder lasts at the entry's speed;
    // 0 when it is missing.
    float ClipLengthOf(const std::string& name) const;

protected:
    void start() override;

private:
    // Loads clip `name` into player `slot` (0..2) on first use; logs `logLine` with the name.
    void play(int slot, const std::string& name, const char* logLine, engine::Handle<engine::AudioPlayer>& player,
              float* length);
};
