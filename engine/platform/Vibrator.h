// Device vibration. The app asks the engine's vibrator; every request is counted here, whatever
// the form underneath, so that the automation driver can check it (`expect-vibrated`). A backend
// with a real device (or a window to shake) installs its own form; without one the headless form
// below only logs the request.
#pragma once

#include <memory>

namespace engine {

class Engine;

class Vibrator {
public:
    virtual ~Vibrator() = default;

    // One short vibration.
    void vibrate();
    // Requests since the engine started.
    int count() const { return count_; }

    // The engine's vibrator; a HeadlessVibrator is installed on first use when none was.
    static Vibrator& of(Engine& engine);
    // Replaces the engine's vibrator; the engine owns it afterwards. The count goes on.
    static void install(Engine& engine, std::unique_ptr<Vibrator> vibrator);

protected:
    virtual void buzz() = 0;

private:
    int count_ = 0;
};

// No device: the request is logged.
class HeadlessVibrator final : public Vibrator {
protected:
    void buzz() override;
};

}  // namespace engine
