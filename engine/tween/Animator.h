// A small animation state machine on a UI node: named boolean parameters, states made of
// keyframes (a picture, an offset of the anchored position and a scale, eased linearly between
// keyframes), transitions taken when a parameter has a given value (optionally only once the
// state's clip has ended), and named events fired at a time of a state's clip. Characters use it
// for their idle breathing and an occasional action.
//
// Each frame (Update stage) the current state's time advances by the frame's delta; events whose
// time was passed fire in order; at the clip's end a looping state starts again, a one-shot state
// holds its last keyframe. Then the first transition out of the current state whose condition holds
// is taken (one per frame), and the pose of the current time is written: the Image's picture when
// the keyframe names one, and anchored position = rest position + offset, scale = rest scale × scale.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Geometry.h"
#include "engine/media/Picture.h"

namespace engine {

class Animator : public ComponentOf<Animator> {
public:
    struct Keyframe {
        double time = 0;                         // seconds into the state's clip
        std::shared_ptr<const Picture> picture;  // none: the picture stays as it is
        Vector2 offset{};                        // added to the rest position
        Vector2 scale{1, 1};                     // times the rest scale
    };
    // Fires when the clip's time passes `time` (0 < time <= clip length), each loop again.
    struct Event {
        double time = 0;
        std::string name;
    };
    struct State {
        std::string name;
        std::vector<Keyframe> keyframes;  // in time order; the last one's time is the clip length
        bool loop = true;
        std::vector<Event> events;
    };
    struct Transition {
        std::string from;
        std::string to;
        std::string parameter;  // empty: no condition
        bool value = true;
        bool atEnd = false;  // only once the clip of `from` has played to its end
    };
    using EventListener = std::function<void(std::string_view event)>;

    Animator() = default;
    // A copy takes the machine and parameters but no listeners (they belong to the original's
    // components) and starts at the default state.
    Animator(const Animator& other);

    // Building. The first state added is the default state.
    void addState(State state);
    void addTransition(Transition transition);

    // Parameters; an unknown name reads false. Setting a name the machine never declared is
    // allowed (it simply has no transition).
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;

    const std::string& currentState() const { return current_; }
    double stateTime() const { return stateTime_; }
    // Times each state was entered, for checks.
    int enterCount(std::string_view state) const;

    // Event listeners live as long as the animator; components add theirs when they start.
    void addEventListener(EventListener listener) { listeners_.push_back(std::move(listener)); }

    // A decorative machine (an idle breath) runs on the DecorationClock: it rests with the screen
    // when nobody touches it. Off by default.
    void setDecorative(bool decorative) { decorative_ = decorative; }
    bool decorative() const { return decorative_; }

    // Advances by `seconds` and writes the pose (what update() does with the frame's delta).
    void step(double seconds);

protected:
    void start() override;
    void update() override;

private:
    const State* find(std::string_view name) const;
    void enter(const std::string& name);
    void fireEvents(const State& state, double from, double to);
    void applyPose(const State& state);
    static double clipLength(const State& state);

    std::vector<State> states_;
    std::vector<Transition> transitions_;
    std::map<std::string, bool, std::less<>> parameters_;
    std::map<std::string, int, std::less<>> entered_;
    std::vector<EventListener> listeners_;
    std::string current_;
    double stateTime_ = 0;
    bool ended_ = false;
    bool decorative_ = false;
    bool restKnown_ = false;
    Vector2 restPosition_{};
    Vector2 restScale_{1, 1};
};

}  // namespace engine
