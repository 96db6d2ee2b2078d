// The microphone of a machine without one, answered by the script or the test: the next
// recording hears the sound file set with setAnswer (mixed to mono, at the rate asked), then
// silence; `none` stands for a person who refused access. An unscripted microphone has no device.
// The sound arrives at the pace of the engine's clock, so a recording of a fixed frame step hears
// exactly as much as a real one would in that time. An answer lasts until the next one.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/media/Microphone.h"

namespace engine {

class HeadlessMicrophone final : public Microphone {
public:
    explicit HeadlessMicrophone(Engine& engine) : engine_(engine) {}
    // What the next recordings hear: the file at `path`, or none (access refused).
    void setAnswer(std::optional<std::string> path);
    int opens() const { return opens_; }

    MicrophoneOpen open(int sampleRate) override;
    void take(std::vector<float>& out) override;
    void close() override { open_ = false; }
    bool isOpen() const override { return open_; }

    // The engine's microphone as a headless one: the installed one if it is, else a new one
    // installed in its place (a script that answers the microphone replaces the desktop's).
    static HeadlessMicrophone& scripted(Engine& engine);

private:
    Engine& engine_;
    bool scripted_ = false;
    std::optional<std::string> answer_;
    int opens_ = 0;
    bool open_ = false;
    int rate_ = 0;
    double openedAt_ = 0;
    std::vector<float> sound_;  // the answer at rate_, mono
    std::size_t given_ = 0;     // samples handed out since the open
};

}  // namespace engine
