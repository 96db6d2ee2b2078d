// Frame time: virtual in the headless backend, measured in the SDL backend.
#pragma once

#include <cstdint>

namespace engine {

class Time {
public:
    double time() const { return time_; }        // seconds since start, at this frame
    double deltaTime() const { return delta_; }  // seconds since the previous frame
    std::uint64_t frameCount() const { return frames_; }

    void advance(double delta) {
        delta_ = delta;
        time_ += delta;
        ++frames_;
    }

private:
    double time_ = 0;
    double delta_ = 0;
    std::uint64_t frames_ = 0;
};

}  // namespace engine
