// Recording from the device's default microphone: mono float samples at a rate asked for, taken
// in pieces on the main thread. open() answers at once whether there is a microphone and whether
// the app may use it; a person who refused access or a machine without a device gets that answer
// every time, and the app stops asking.
//
// The engine's microphone is the headless one (scripted answers) unless a backend installs
// another (the SDL capture device in a window).
#pragma once

#include <memory>
#include <vector>

namespace engine {

class Engine;

enum class MicrophoneOpen { Open, NoDevice, Refused };

class Microphone {
public:
    virtual ~Microphone() = default;
    // Starts capturing at `sampleRate` (mono). A second open while open starts again.
    virtual MicrophoneOpen open(int sampleRate) = 0;
    // Appends to `out` what was captured since the last call (or the open); nothing when closed.
    virtual void take(std::vector<float>& out) = 0;
    // Stops capturing; what was not taken is dropped.
    virtual void close() = 0;
    virtual bool isOpen() const = 0;

    // The engine's microphone; a HeadlessMicrophone is installed on first use when none was.
    static Microphone& of(Engine& engine);
    // Replaces the engine's microphone; the engine owns it afterwards.
    static void install(Engine& engine, std::unique_ptr<Microphone> microphone);
};

}  // namespace engine
