/*
 * Plays keyframed states on a node and moves between them by name. start() records the rest pose
 * and enters the default state; after that each step() advances the clip time, fires the events
 * passed, takes at most one transition and writes the pose. The pose is computed from the recorded
 * rest values rather than from the node's present ones, so offsets do not add up from frame to
 * frame.
 */
#include "engine/tween/Animator.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/tween/DecorationClock.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Clip time, entry counts and rest pose stay at their defaults as well; the copy's own start()
// reads the rest pose from its own node.
Animator::Animator(const Animator& other)
    : ComponentOf<Animator>(other),
      states_(other.states_),
      transitions_(other.transitions_),
      parameters_(other.parameters_),
      decorative_(other.decorative_) {
    if (!states_.empty()) current_ = states_.front().name;
}

void Animator::addState(State state) {
    // clipLength() reads the last keyframe and applyPose() searches for the first later one, so
    // both depend on this order.
    std::sort(state.keyframes.begin(), state.keyframes.end(),
              [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    // Events that share a time have no guaranteed order among themselves, as std::sort is not
    // stable.
    std::sort(state.events.begin(), state.events.end(), [](const Event& a, const Event& b) { return a.time < b.time; });
    states_.push_back(std::move(state));
    // This only names the default state; start() enters it, and that is what counts the entry.
    if (current_.empty()) current_ = states_.front().name;
}

void Animator::addTransition(Transition transition) { transitions_.push_back(std::move(transition)); }

void Animator::SetBool(std::string_view name, bool value) {
    auto it = parameters_.find(name);
    if (it == parameters_.end())
        parameters_.emplace(std::string(name), value);
    else
        it->second = value;
}

bool Animator::GetBool(std::string_view name) const {
    auto it = parameters_.find(name);
    return it != parameters_.end() && it->second;
}

int Animator::enterCount(std::string_view state) const {
    auto it = entered_.find(state);
    return it == entered_.end() ? 0 : it->second;
}

// With duplicate names the first state added wins. The pointer leads into states_, so adding a
// state can invalidate it.
const Animator::State* Animator::find(std::string_view name) const {
    for (const State& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

double Animator::clipLength(const State& state) { return state.keyframes.empty() ? 0 : state.keyframes.back().time; }

// start() passes current_ itself, so `name` may alias the member assigned here. Clearing ended_
// makes an atEnd transition wait for the new clip.
void Animator::enter(const std::string& name) {
    current_ = name;
    stateTime_ = 0;
    ended_ = false;
    ++entered_[name];
}

void Animator::fireEvents(const State& state, double from, double to) {
    for (const Event& e : state.events) {
        // The start is excluded and the end included, so an event on a frame's edge fires once:
        // with steps 0 to 0.5 and 0.5 to 1, an event at 0.5 fires in the first only.
        if (e.time > from && e.time <= to) {
            // By index and without a copy (a frame must not allocate): a listener added by a
            // listener waits for the next event.
            const std::size_t count = listeners_.size();
            for (std::size_t i = 0; i < count; ++i) listeners_[i](e.name);
        }
    }
}

void Animator::start() {
    if (auto* rect = ui::RectTransform::of(node())) {
        restPosition_ = rect->anchoredPosition();
        restScale_ = rect->localScale();
        restKnown_ = true;
    }
    if (!current_.empty()) enter(current_);
}

// A resting DecorationClock gives a delta of 0, yet step() still runs, so transitions are taken at
// rest too.
void Animator::update() { step(decorative_ ? DecorationClock::of(engine()).deltaTime() : engine().time().deltaTime()); }

void Animator::step(double seconds) {
    const State* state = find(current_);
    if (!state) return;
    const double length = clipLength(*state);
    double to = stateTime_ + std::max(0.0, seconds);
    // A clip without length counts as ended at once, so an atEnd transition can leave it in this
    // same step; its events do not fire.
    if (length <= 0) {
        to = 0;
        ended_ = true;
    } else if (state->loop) {
        // A long frame may pass the end several times; each pass fires the clip's events once.
        double from = stateTime_;
        // With length 1, time 0.8 and a step of 1.5, `to` is 2.3: events fire over 0.8 to 1, then
        // 0 to 1, and the rest below over 0 to 0.3. ended_ then stays true until another state is
        // entered.
        while (to >= length) {
            fireEvents(*state, from, length);
            to -= length;
            from = 0;
            ended_ = true;
        }
        fireEvents(*state, from, to);
    } else {
        // Once held at the end, `from` equals `to` in later steps, so no event fires again.
        to = std::min(to, length);
        fireEvents(*state, stateTime_, to);
        ended_ = to >= length;
    }
    // Stored after the events, so a listener that asks for stateTime() still sees the previous
    // step's time.
    stateTime_ = to;

    // Transitions are tried in the order they were added. One whose target does not exist is
    // passed over, leaving later ones their chance.
    for (const Transition& t : transitions_) {
        if (t.from != current_) continue;
        if (!t.parameter.empty() && GetBool(t.parameter) != t.value) continue;
        if (t.atEnd && !ended_) continue;
        if (!find(t.to)) continue;
        enter(t.to);
        break;
    }
    // Looked up again because a transition may have changed current_; a newly entered state shows
    // its pose at time 0 in this step.
    if (const State* now = find(current_)) applyPose(*now);
}

void Animator::applyPose(const State& state) {
    if (state.keyframes.empty()) return;
    const auto& keys = state.keyframes;
    // Searching for a strictly later keyframe gives a.time <= stateTime_ < b.time below, so the
    // division never meets a zero span.
    auto next = std::find_if(keys.begin(), keys.end(), [&](const Keyframe& k) { return k.time > stateTime_; });
    Vector2 offset, scale;
    const Keyframe* shown;
    if (next == keys.begin()) {
        shown = &*next;
        offset = next->offset;
        scale = next->scale;
    } else if (next == keys.end()) {
        shown = &keys.back();
        offset = shown->offset;
        scale = shown->scale;
    } else {
        const Keyframe& a = *(next - 1);
        const Keyframe& b = *next;
        // Between keyframes at 1 and 3 s, time 1.5 gives f = 0.25, and an offset going from 0 to 8
        // stands at 2.
        const float f = static_cast<float>((stateTime_ - a.time) / (b.time - a.time));
        offset = {a.offset.x + (b.offset.x - a.offset.x) * f, a.offset.y + (b.offset.y - a.offset.y) * f};
        scale = {a.scale.x + (b.scale.x - a.scale.x) * f, a.scale.y + (b.scale.y - a.scale.y) * f};
        // Pictures do not blend: the earlier keyframe's picture holds until the next keyframe is
        // reached.
        shown = &a;
    }
    if (shown->picture)
        if (auto* image = node().getComponent<ui::Image>(); image && image->picture() != shown->picture.get())
            image->setPicture(shown->picture);
    // restKnown_ keeps the rectangle untouched when step() is called before start() has read its
    // rest pose.
    if (auto* rect = ui::RectTransform::of(node()); rect && restKnown_) {
        const Vector2 position{restPosition_.x + offset.x, restPosition_.y + offset.y};
        const Vector2 size{restScale_.x * scale.x, restScale_.y * scale.y};
        if (rect->anchoredPosition().x != position.x || rect->anchoredPosition().y != position.y)
            rect->setAnchoredPosition(position);
        if (rect->localScale().x != size.x || rect->localScale().y != size.y) rect->setLocalScale(size);
    }
}

}  // namespace engine
