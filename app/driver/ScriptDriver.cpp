/*
 * Runs a driver script against the engine: each line is parsed, looked up in the command table and
 * handed to a member function, whose Outcome becomes an entry in the report. The first failure
 * ends the run. Commands move the app forward by running frames themselves; expectations and node
 * lookups poll through waitUntil, which steps frames until a condition holds or the timeout
 * passes. Taps by path or by text are aimed first, which lets a freshly loaded screen finish
 * building and brings its layout up to date before pointer events go in. A frame can destroy nodes
 * or change the scene, so node pointers are looked up again after frames have run, or held through
 * a handle.
 */
#include "app/driver/ScriptDriver.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <istream>
#include <map>
#include <optional>
#include <sstream>
#include <thread>

#include "app/driver/CommandTable.h"
#include "app/driver/DriverAudio.h"
#include "app/driver/DriverUi.h"
#include "app/driver/NodePath.h"
#include "app/driver/SceneLoadWatch.h"
#include "app/driver/ScriptParser.h"
#include "app/driver/ScriptValues.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/SceneTree.h"
#include "engine/media/HeadlessMicrophone.h"
#include "engine/media/MediaLibrary.h"
#include "engine/platform/Browser.h"
#include "engine/platform/HeadlessNotifications.h"
#include "engine/platform/HeadlessPictureServices.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/Notifications.h"
#include "engine/platform/Vibrator.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"

namespace {

// A drag without a given duration lasts this long: long enough for a drag threshold and a
// scroll view's velocity, short enough not to slow a script down.
constexpr double kDefaultDragSeconds = 0.25;

// A new screen starts in the frame after its load, what it makes starts in the frame after that,
// and so on; a screen that is still changing after this many frames is animating, not building.
constexpr int kMaxSettleFrames = 10;
// Loads that follow each other at once (the start screen going on to the learner's screen).
constexpr int kMaxSettleLoads = 8;

// Quotes inside the text are not escaped; the result goes into messages and is not parsed again.
std::string inQuotes(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    out.push_back('"');
    out.append(text);
    out.push_back('"');
    return out;
}

// Stream formatting drops trailing zeros, so 5.0 reads "5 s" and 0.25 reads "0.25 s", where
// std::to_string would give "5.000000".
std::string secondsText(double seconds) {
    std::ostringstream out;
    out << seconds << " s";
    return out.str();
}

// A missing rectangle becomes null, which keeps it apart from an empty one, [0,0,0,0].
DriverJson rectJson(const std::optional<engine::Rect>& rect) {
    if (!rect) return nullptr;
    return DriverJson::array({rect->x, rect->y, rect->width, rect->height});
}

// Null means that no text is shown at all; an empty text stays "".
DriverJson textJson(const std::optional<std::string>& text) {
    if (!text) return nullptr;
    return *text;
}

}  // namespace

// The SceneLoadWatch made here registers itself with the engine and unregisters in its destructor,
// so the engine must outlive the driver.
ScriptDriver::ScriptDriver(engine::Engine& engine, DriverSettings settings, DriverReport& report)
    : engine_(engine),
      settings_(std::move(settings)),
      report_(report),
      loads_(std::make_unique<SceneLoadWatch>(engine)) {}

// Defined here, where SceneLoadWatch is a complete type, because the unique_ptr needs that to
// delete it.
ScriptDriver::~ScriptDriver() = default;

// Gives the exit code: 0 when the script ends or a command quits the app, 1 at the first line that
// fails. Lines after a failure are not read, since they would build on a state that was not
// reached.
int ScriptDriver::run(std::istream& script) {
    std::string line;
    int lineNumber = 0;
    // quit_ is tested before getline, so no further line is taken from the stream after a quit.
    while (!quit_ && std::getline(script, line)) {
        // Blank lines are counted too, which keeps the reported number equal to the line's place
        // in the script.
        ++lineNumber;
        if (!runLine(line, lineNumber)) return 1;
    }
    return 0;
}

bool ScriptDriver::runLine(std::string_view line, int lineNumber) {
    ScriptLine parsed = parseScriptLine(line, lineNumber);
    // A line that cannot be parsed fails the run like a failed command, reported under the name
    // the parser gave it.
    if (!parsed.error.empty()) {
        report_.failure(lineNumber, parsed.commandName, "bad command: " + parsed.error);
        return false;
    }
    // A blank line succeeds without an entry in the report. Past this point the command is
    // present, so it can be dereferenced.
    if (parsed.isBlank()) return true;
    return execute(*parsed.command);
}

bool ScriptDriver::execute(const ScriptCommand& command) {
    const CommandSpec* spec = findCommand(command.name);
    if (spec == nullptr || spec->handler == nullptr) {
        // The parser only lets table commands through; an entry without a handler is a mistake
        // in the driver itself.
        report_.failure(command.line, command.name, "the driver has no handler for \"" + command.name + "\"");
        return false;
    }
    // The table stores pointers to member functions. Handlers read args by index and dereference
    // parsed numbers, times and keys without checking them, so a command has to arrive with its
    // arguments already validated; a new handler that takes arguments depends on the same.
    Outcome outcome = (this->*(spec->handler))(command);
    if (!outcome.ok) {
        // Details go out with a failure as well, so the report shows what was found next to what
        // was expected.
        report_.failure(command.line, command.name, outcome.error, outcome.details);
        return false;
    }
    report_.success(command.line, command.name, outcome.details);
    // The app may end itself (its exit dialog); nothing after that can run.
    if (engine_.quitRequested()) quit_ = true;
    return true;
}

// Steps frames until done() holds; false on timeout or when the app is closing. Both exits come
// right after a call of done() with no frame in between, so node pointers that done() stored are
// still current when this returns. The frame guard allows one frame per millisecond of timeout: 5
// s gives 5000 frames, while at 1/60 s a frame the time limit is reached after about 300, so the
// guard matters just when the clock hardly moves.
bool ScriptDriver::waitUntil(const std::function<bool()>& done) {
    const double start = engine_.time().time();
    // A guard in frames as well, in case a backend's clock stands still.
    const long maxFrames = std::max(1L, std::lround(settings_.timeoutSeconds * 1000.0));
    // Network transfers take real time however fast virtual frames run: while one is in flight,
    // frames give it a millisecond each and do not count against the timeout (every transfer
    // ends by its own time-outs).
    double networkTime = 0;
    for (long frame = 0;;) {
        // Tested before anything else: a condition that already holds costs no frame, and the
        // result of the last frame is still looked at before the timeout is declared.
        if (done()) return true;
        if (engine_.time().time() - start - networkTime >= settings_.timeoutSeconds || frame >= maxFrames) return false;
        // An app that is shutting down will not get any closer to the condition, so the wait ends
        // early instead of using up the timeout.
        if (engine_.quitRequested() || engine_.backend().closeRequested()) return false;
        // Sampled before the frame, so the frame in which the last transfer finishes is still
        // counted as network time.
        const bool transfers = engine::HttpClient::pending() > 0;
        const double before = engine_.time().time();
        engine_.runFrame();
        if (transfers) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            // The engine time this frame took is taken off the elapsed time above. With a 5 s
            // timeout and 3 s of frames spent on transfers, the wait can last 8 s of engine time.
            networkTime += engine_.time().time() - before;
        } else {
            ++frame;
        }
    }
}

// Returns the node once it is active, or null with the failure already written into outcome, so
// callers can return outcome as it is.
engine::Node* ScriptDriver::waitForActiveNode(const std::string& path, Outcome& outcome) {
    engine::Node* node = nullptr;
    bool found = waitUntil([&] {
        // Settling belongs inside the condition, because any frame that waitUntil runs may load
        // another scene, and the lookup should see the new screen once it has built itself.
        settle();
        node = findNodeByPath(engine_.scenes(), path);
        return node && node->activeInHierarchy();
    });
    if (found) return node;
    outcome.ok = false;
    // node holds the result of the last lookup: non-null here means that the path exists but its
    // node stayed inactive, null that nothing fits the path.
    outcome.error = node ? path + " exists but is inactive (waited " + secondsText(settings_.timeoutSeconds) + ")"
                         : "no node at " + path + " (waited " + secondsText(settings_.timeoutSeconds) + ")";
    return nullptr;
}

// Two equal marks taken a frame apart mean that the frame changed neither the node count nor the
// tree structure and rebuilt no layout, which settle takes as the sign that a screen has finished
// building.
ScriptDriver::BuildMark ScriptDriver::buildMark() const {
    return {engine_.scenes().nodeCount(), engine_.scenes().structureRevision(), uiLayoutRebuilds(engine_)};
}

// Lets a newly loaded screen come up before anything is aimed at it. Without a load since the last
// call the loop is skipped and just the layout is refreshed, so calling this on every poll is
// cheap. With loads, it runs at most 8 times 10 frames.
void ScriptDriver::settle() {
    for (int load = 0; load < kMaxSettleLoads && loads_->loads() != settledLoads_; ++load) {
        // Noted before any frame runs, so that a load during the frames below shows up as a
        // difference.
        settledLoads_ = loads_->loads();
        BuildMark before = buildMark();
        for (int frame = 0; frame < kMaxSettleFrames; ++frame) {
            // The app is closing, so this leaves without the layout update too.
            if (engine_.quitRequested() || engine_.backend().closeRequested()) return;
            engine_.runFrame();
            if (loads_->loads() != settledLoads_) break;  // yet another screen: settle that one
            BuildMark now = buildMark();
            // A quiet frame ends the settling. If the first frame after a load adds nodes, the
            // mark differs and becomes the new base; if the second changes nothing, the marks are
            // equal and two frames were enough.
            if (now == before) break;
            before = now;
        }
    }
    // Changes made after the last Layout stage (end-of-frame routines, destroys) are not laid
    // out yet; the press goes in before the next one.
    uiBringLayoutUpToDate(engine_);
}

// Polls until the node that find() gives can be tapped at its centre. The result of waitUntil is
// not needed, because the returned state tells how the last poll ended; after a timeout with
// Covered, the node, centre and hit are still filled in for the caller's message. find() is called
// again on each poll, since the frames between may have replaced the node.
ScriptDriver::TapAim ScriptDriver::aimTap(const std::function<engine::Node*()>& find) {
    TapAim aim;
    waitUntil([&] {
        settle();
        // Starting from a fresh aim keeps a node, hit or state of an earlier poll from leaking
        // into this one.
        aim = TapAim{};
        aim.node = find();
        if (!aim.node) return false;
        if (!aim.node->activeInHierarchy()) {
            aim.state = AimState::Inactive;
            return false;
        }
        auto rect = uiWorldRect(*aim.node);
        if (!rect) {
            aim.state = AimState::NoRect;
            return true;  // no waiting makes a rectangle
        }
        aim.centre = rect->center();
        // Both the rectangle and the hit test use canvas units; the conversion to screen pixels is
        // left to the moment of the tap.
        aim.hit = uiHitTest(engine_, aim.centre);
        aim.state = uiTapReaches(aim.hit, *aim.node) ? AimState::Ready : AimState::Covered;
        // Covered keeps the wait going, so an overlay that goes away in time does not fail the
        // tap.
        return aim.state == AimState::Ready;
    });
    return aim;
}

// -- pointer gestures ------------------------------------------------------------------------

namespace {

// Takes screen pixels, not canvas units. Press and release go into separate frames, so the app
// handles the press before the release arrives. Two frames have run on return, and any node
// pointer held by the caller may be stale.
void tapAt(engine::Engine& engine, engine::Vector2 screen) {
    engine.input().injectPointerEvent({engine::PointerAction::Down, 0, screen.x, screen.y, 0});
    engine.runFrame();
    engine.input().injectPointerEvent({engine::PointerAction::Up, 0, screen.x, screen.y, 0});
    engine.runFrame();
}

DriverJson pointJson(engine::Vector2 p) { return DriverJson::array({p.x, p.y}); }

// Which node the tap lands on, so that a tap swallowed by an overlay shows in the output.
DriverJson hitJson(const engine::Node* hit) { return hit ? DriverJson(hit->path()) : DriverJson(nullptr); }

// A null hit means the tap fell through everything, which gets its own wording because there is no
// node to name.
std::string missedText(const std::string& target, const engine::Node* hit) {
    if (!hit) return "the tap on " + target + " lands on nothing that takes taps";
    return "the tap on " + target + " lands on " + hit->path() + " instead";
}

}  // namespace

ScriptDriver::Outcome ScriptDriver::tap(const ScriptCommand& command) {
    const std::string& path = command.args[0].text;
    TapAim aim = aimTap([&] { return findNodeByPath(engine_.scenes(), path); });
    const std::string waited = " (waited " + secondsText(settings_.timeoutSeconds) + ")";
    // The first three states end the command without touching the screen. Covered and Ready both
    // go on to the tap.
    switch (aim.state) {
        case AimState::Missing: return {false, "no node at " + path + waited};
        case AimState::Inactive: return {false, path + " exists but is inactive" + waited};
        // No waiting time is mentioned, because a missing rectangle ends the wait at once.
        case AimState::NoRect: return {false, path + " has no rectangle on the screen to tap"};
        case AimState::Covered:
        case AimState::Ready: break;
    }
    Outcome outcome;
    // Collected before the tap, since path() needs nodes that the tap may destroy.
    outcome.details = {{"node", aim.node->path()}, {"at", pointJson(aim.centre)}, {"hit", hitJson(aim.hit)}};
    // The command fails but keeps its details, whose "hit" entry names what took the tap.
    if (aim.state == AimState::Covered)
        outcome = {false, missedText(aim.node->path(), aim.hit) + waited, outcome.details};
    // Like a finger, the tap goes in even where something else lies on top, and that gets it.
    // The nodes may be gone after it (the tap may change the scene).
    tapAt(engine_, uiCanvasToScreen(engine_, *aim.node, aim.centre));
    return outcome;
}

// Works like tap, but finds its node by the text shown. The text usually sits on a label, so the
// aim moves up to the ancestor that reacts: for a label inside a button, the centre of the button
// is tapped, not that of the label.
ScriptDriver::Outcome ScriptDriver::tapText(const ScriptCommand& command) {
    const std::string& text = command.args[0].text;
    TapAim aim = aimTap([&]() -> engine::Node* {
        engine::Node* found = uiFindByText(engine_.scenes(), text);
        if (!found) return nullptr;
        engine::Node* target = uiTapTarget(*found);
        // With nothing tappable above it, the text node itself is aimed at.
        return target ? target : found;
    });
    const std::string waited = " (waited " + secondsText(settings_.timeoutSeconds) + ")";
    // The text search looks at active nodes only, and the ancestors of an active node are active
    // as well, so Inactive needs no message of its own.
    switch (aim.state) {
        case AimState::Missing:
        case AimState::Inactive: return {false, "no active node shows the text " + inQuotes(text) + waited};
        case AimState::NoRect:
            return {false, aim.node->path() + " (showing " + inQuotes(text) + ") has no rectangle to tap"};
        case AimState::Covered:
        case AimState::Ready: break;
    }
    Outcome outcome;
    outcome.details = {
        {"text", text}, {"node", aim.node->path()}, {"at", pointJson(aim.centre)}, {"hit", hitJson(aim.hit)}};
    // The searched text is added to the message because the node named in it is often the button
    // and not the label.
    if (aim.state == AimState::Covered)
        outcome = {false, missedText(aim.node->path(), aim.hit) + " (showing " + inQuotes(text) + ")" + waited,
                   outcome.details};
    // Goes in for Covered too, as in tap, and comes after the details because it may destroy the
    // node.
    tapAt(engine_, uiCanvasToScreen(engine_, *aim.node, aim.centre));
    return outcome;
}

// Presses at the node's centre, moves by dx, dy over the given time and releases at the end point.
// The offset is in canvas units with the origin at the top left, so a positive dy drags downwards.
// What lies on top of the node is not checked.
ScriptDriver::Outcome ScriptDriver::drag(const ScriptCommand& command) {
    Outcome outcome;
    const std::string& path = command.args[0].text;
    const double dx = *parseScriptNumber(command.args[1].text);
    const double dy = *parseScriptNumber(command.args[2].text);
    const double seconds = command.args.size() > 3 ? *parseScriptSeconds(command.args[3].text) : kDefaultDragSeconds;
    engine::Node* node = waitForActiveNode(path, outcome);
    if (!node) return outcome;
    auto rect = uiWorldRect(*node);
    if (!rect) return {false, path + " has no rectangle on the screen to drag"};
    const engine::Vector2 from = rect->center();
    const engine::Vector2 to{from.x + static_cast<float>(dx), from.y + static_cast<float>(dy)};
    // Screen points are computed once: the node may move (it is being dragged) or go away.
    const engine::Vector2 screenFrom = uiCanvasToScreen(engine_, *node, from);
    const engine::Vector2 screenTo = uiCanvasToScreen(engine_, *node, to);
    // Taken before the press for the same reason as the screen points: the node may not survive
    // the drag.
    outcome.details = {{"node", node->path()}, {"from", pointJson(from)}, {"to", pointJson(to)}};

    // The press gets a frame of its own, and the duration is measured from after it.
    engine_.input().injectPointerEvent({engine::PointerAction::Down, 0, screenFrom.x, screenFrom.y, 0});
    engine_.runFrame();
    const double start = engine_.time().time();
    // At least a few moves, so that a drag threshold is crossed before the end point.
    for (int step = 1;; ++step) {
        // Position follows engine time, not the step count, so the drag keeps its duration
        // whatever the frame length. With 0.25 s and frames of 1/60 s, the first move is still at
        // the start, the second about 7% along, and the end comes after some sixteen moves.
        double elapsed = engine_.time().time() - start;
        double t = seconds > 0 ? std::min(1.0, elapsed / seconds) : 1.0;
        // Caps the first three moves at 1/4, 1/2 and 3/4 of the way. A drag of 0 s, where t would
        // be 1 at once, still makes four moves.
        if (step < 4) t = std::min(t, step / 4.0);
        engine::Vector2 p{screenFrom.x + static_cast<float>((screenTo.x - screenFrom.x) * t),
                          screenFrom.y + static_cast<float>((screenTo.y - screenFrom.y) * t)};
        engine_.input().injectPointerEvent({engine::PointerAction::Move, 0, p.x, p.y, 0});
        engine_.runFrame();
        // Tested after the move was sent, so the pointer has reached the end point before the
        // release there.
        if (t >= 1.0) break;
    }
    engine_.input().injectPointerEvent({engine::PointerAction::Up, 0, screenTo.x, screenTo.y, 0});
    engine_.runFrame();
    return outcome;
}

// Works out the option's index first, so a wrong option fails before the list is opened, then
// opens the list and taps the item, and at last waits until the dropdown's value has changed to
// it.
ScriptDriver::Outcome ScriptDriver::choose(const ScriptCommand& command) {
    Outcome outcome;
    const std::string& path = command.args[0].text;
    const ScriptArgument& choice = command.args[1];
    engine::Node* node = waitForActiveNode(path, outcome);
    if (!node) return outcome;
    if (!uiIsDropdown(*node)) return {false, path + " is not a dropdown"};

    std::vector<std::string> options = uiDropdownOptions(*node);
    int index = -1;
    if (choice.quoted) {
        // When several options share a text, the first one is chosen.
        auto it = std::find(options.begin(), options.end(), choice.text);
        if (it == options.end()) {
            outcome = {false, path + " has no option " + inQuotes(choice.text)};
            outcome.details = {{"options", options}};
            return outcome;
        }
        index = static_cast<int>(it - options.begin());
    } else {
        index = *parseScriptCount(choice.text);
        // Indexes count from 0: with three options, 0 to 2 are accepted and 3 is refused.
        if (index >= static_cast<int>(options.size())) {
            outcome = {false, path + " has " + std::to_string(options.size()) + " options; there is no option " +
                                  std::to_string(index)};
            // Lists the real options, so the script can be corrected from the report.
            outcome.details = {{"options", options}};
            return outcome;
        }
    }

    // Like a person: open the list with a tap, then tap the option in it.
    engine::Handle<engine::Node> dropdown = node->handle();
    auto rect = uiWorldRect(*node);
    if (!rect) return {false, path + " has no rectangle on the screen to tap"};
    // Unlike tap, this does not test what lies on top. If something else takes the press, the list
    // does not open and the wait below reports it.
    tapAt(engine_, uiCanvasToScreen(engine_, *node, rect->center()));
    std::vector<engine::Node*> items;
    bool opened = waitUntil([&] {
        if (!dropdown) return false;
        items = uiDropdownItems(*dropdown);
        // The list may take some frames to appear and fill, so the wanted item has to be there and
        // active, not just the list.
        return static_cast<int>(items.size()) > index && items[index]->activeInHierarchy();
    });
    if (!opened) return {false, path + " did not open its option list"};
    // No frame has run since the last poll filled items, so the pointer is current; it must not be
    // used after the next tap, which may close the list.
    engine::Node& item = *items[index];
    auto itemRect = uiWorldRect(item);
    if (!itemRect) return {false, "option " + std::to_string(index) + " of " + path + " has no rectangle"};
    tapAt(engine_, uiCanvasToScreen(engine_, item, itemRect->center()));

    // Checks the effect, not the tap. An option that was already the chosen one passes here at
    // once.
    if (!waitUntil([&] { return dropdown && uiDropdownValue(*dropdown) == index; }))
        return {false, "tapping option " + std::to_string(index) + " did not choose it in " + path};
    // Uses the path from the script, because node may be gone by now.
    outcome.details = {{"node", path}, {"index", index}, {"text", options[index]}};
    return outcome;
}

// -- keys and text ---------------------------------------------------------------------------

ScriptDriver::Outcome ScriptDriver::back(const ScriptCommand&) {
    // Injected input is handled by the frame that follows. The command succeeds whether or not the
    // app reacts, so a script needs an expectation to check the effect.
    engine_.input().injectKey(engine::Key::Back);
    engine_.runFrame();
    return {};
}

ScriptDriver::Outcome ScriptDriver::key(const ScriptCommand& command) {
    const ScriptKey key = *parseScriptKey(command.args[0].text);
    // Modifiers travel with the key in a single call; no separate key events are injected for
    // them.
    engine_.input().injectKey(key.key, key.modifiers);
    engine_.runFrame();
    Outcome outcome;
    // Where the focus ring is after the key (null while it is hidden), so a script can be written
    // by watching the report.
    auto* events = engine::ui::EventSystem::find(engine_);
    // An app without an event system is reported like a hidden focus ring, as null.
    engine::Node* focus = events ? events->visibleFocus() : nullptr;
    outcome.details = {{"key", scriptKeyName(key)}, {"focus", focus ? DriverJson(focus->path()) : DriverJson(nullptr)}};
    return outcome;
}

ScriptDriver::Outcome ScriptDriver::type(const ScriptCommand& command) {
    // Typed into a password field, the text stays out of the report (as it stays off the screen).
    bool secret = false;
    // Looked up before the text goes in, because handling it may move the selection to another
    // field or remove this one.
    if (auto* events = engine::ui::EventSystem::find(engine_)) {
        if (engine::Node* selected = events->selected()) {
            if (auto* field = selected->getComponent<engine::ui::InputField>())
                secret = field->contentType() == engine::ui::ContentType::Password;
        }
    }
    // The text goes to whatever is selected; with nothing selected the command still succeeds.
    engine_.input().injectText(command.args[0].text);
    engine_.runFrame();
    Outcome outcome;
    // One asterisk for each UTF-16 unit: "abc" is reported as "***", and a character outside the
    // basic plane, such as an emoji, adds two.
    outcome.details = {
        {"text", secret ? std::string(engine::ui::utf16Length(command.args[0].text), '*') : command.args[0].text}};
    return outcome;
}

// -- time ------------------------------------------------------------------------------------

ScriptDriver::Outcome ScriptDriver::wait(const ScriptCommand& command) {
    // No condition ends this early, unlike the polling commands.
    engine_.runFor(*parseScriptSeconds(command.args[0].text));
    Outcome outcome;
    outcome.details = {{"time", engine_.time().time()}};
    return outcome;
}

ScriptDriver::Outcome ScriptDriver::waitNetwork(const ScriptCommand&) {
    // One frame first: a transfer asked for in the last frame starts in the next.
    engine_.runFrame();
    Outcome outcome;
    // Frames with a transfer in flight are not charged to the timeout, and this wait has one in
    // practically each of its frames. The usual way to fail here is therefore the app quitting or
    // being asked to close.
    if (!waitUntil([] { return engine::HttpClient::pending() == 0; })) {
        outcome.ok = false;
        outcome.error = "network transfers still in flight";
    }
    // A routine that waited for an answer takes it in at its next resumption.
    engine_.runFrames(2);
    // Filled in on failure as well; the two frames above run in both cases.
    outcome.details = {{"time", engine_.time().time()}};
    return outcome;
}

ScriptDriver::Outcome ScriptDriver::frames(const ScriptCommand& command) {
    engine_.runFrames(*parseScriptCount(command.args[0].text));
    Outcome outcome;
    // This is the engine's running frame count, not the number of frames this command ran.
    outcome.details = {{"frame", engine_.time().frameCount()}};
    return outcome;
}

ScriptDriver::Outcome ScriptDriver::setTime(const ScriptCommand& command) {
    ScriptDateTime at = *parseScriptDateTime(command.args[0].text);
    // Fixes the calendar clock the engine hands out. Timeouts and waits read engine_.time()
    // instead. No frame is run, so the app notices the new time in a later one.
    engine_.clock().setFixed(engine::LocalDateTime::make(at.year, at.month, at.day, at.hour, at.minute, at.second));
    Outcome outcome;
    // The date as the script wrote it, whereas wait reports engine seconds under the same key.
    outcome.details = {{"time", command.args[0].text}};
    return outcome;
}

namespace {

// "none", or the file made absolute against the folder the program runs in, as a person would
// name a file in a chooser.
std::optional<std::string> answerFile(const std::string& text) {
    // A file that is really called "none" can still be named as "./none".
    if (text == "none") return std::nullopt;
    std::error_code ec;
    // Works on the path alone: the file need not exist, and a missing one is not reported here. If
    // the path cannot be made absolute, the text is passed on unchanged.
    std::filesystem::path file = std::filesystem::absolute(text, ec);
    return ec ? text : file.string();
}

}  // namespace

// The answer has to be set before the command that makes the app ask for a picture; no frame is
// run here. galleryAnswer and microphoneAnswer work the same way and differ in the service that
// gets the answer.
ScriptDriver::Outcome ScriptDriver::cameraAnswer(const ScriptCommand& command) {
    std::optional<std::string> file = answerFile(command.args[0].text);
    engine::HeadlessCamera::scripted(engine_).setAnswer(file);
    Outcome outcome;
    outcome.details = {{"answer", file ? DriverJson(*file) : DriverJson(nullptr)}};
    return outcome;
}

ScriptDriver::Outcome ScriptDriver::galleryAnswer(const ScriptCommand& command) {
    std::optional<std::string> file = answerFile(command.args[0].text);
    engine::HeadlessGallery::scripted(engine_).setAnswer(file);
    Outcome outcome;
    outcome.details = {{"answer", file ? DriverJson(*file) : DriverJson(nullptr)}};
    return outcome;
}

ScriptDriver::Outcome ScriptDriver::microphoneAnswer(const ScriptCommand& command) {
    std::optional<std::string> file = answerFile(command.args[0].text);
    engine::HeadlessMicrophone::scripted(engine_).setAnswer(file);
    Outcome outcome;
    outcome.details = {{"answer", file ? DriverJson(*file) : DriverJson(nullptr)}};
    return outcome;
}

// Concerns the application as a whole gaining or losing focus, not the focus ring that key and
// expectFocus report.
ScriptDriver::Outcome ScriptDriver::focus(const ScriptCommand& command) {
    bool gained = *parseScriptFocus(command.args[0].text);
    engine_.setApplicationFocus(gained);
    // Gives the app a frame to react before the next command looks at it.
    engine_.runFrame();
    Outcome outcome;
    outcome.details = {{"focus", gained}};
    return outcome;
}

// -- notifications ---------------------------------------------------------------------------

namespace {

std::string wallText(const engine::LocalDateTime& t) {
    char buffer[32];
    // Seconds are left out, in line with sameMinute: the fifth of March 2024 at 9:07:30 gives
    // "2024-03-05 09:07". The buffer has room to spare for those 16 characters, and snprintf cuts
    // off anything longer.
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d", t.year, t.month, t.day, t.hour, t.minute);
    return buffer;
}

// Seconds are ignored, so a reminder due at 09:00:30 matches a script time of 09:00.
bool sameMinute(const engine::LocalDateTime& t, const ScriptDateTime& at) {
    return t.year == at.year && t.month == at.month && t.day == at.day && t.hour == at.hour && t.minute == at.minute;
}

}  // namespace

// Checks the exact number of pending reminders and, if given, the times of the first and the last,
// in the order in which pending() lists them. Those in between are not compared, but their times
// appear in the report.
ScriptDriver::Outcome ScriptDriver::expectScheduled(const ScriptCommand& command) {
    const int count = *parseScriptCount(command.args[0].text);
    std::optional<ScriptDateTime> first, last;
    if (command.args.size() > 1) first = parseScriptDateTime(command.args[1].text);
    if (command.args.size() > 2) last = parseScriptDateTime(command.args[2].text);
    std::vector<engine::ScheduledNotification> pending;
    auto matches = [&] {
        // Fetched anew on each poll and kept outside the lambda, so the report below shows the
        // list that the last check saw.
        pending = engine::Notifications::of(engine_).pending();
        if (static_cast<int>(pending.size()) != count) return false;
        // The empty test guards front(): with a count of 0 an empty list gets this far. A time
        // given together with a count of 0 therefore cannot match.
        if (first && (pending.empty() || !sameMinute(pending.front().fireTime, *first))) return false;
        if (last && (pending.empty() || !sameMinute(pending.back().fireTime, *last))) return false;
        return true;
    };
    const bool ok = waitUntil(matches);
    std::vector<std::string> times;
    for (const auto& n : pending) times.push_back(wallText(n.fireTime));
    Outcome outcome;
    outcome.details = {{"count", pending.size()}, {"times", times}};
    if (!ok) {
        // Names the span of what was found, from the first to the last time, instead of the whole
        // list, which is in the details.
        std::string got = std::to_string(pending.size()) + " pending";
        if (!times.empty()) got += ", " + times.front() + " .. " + times.back();
        outcome.ok = false;
        outcome.error = "expected " + std::to_string(count) + " pending reminders" +
                        (first ? ", the first at " + command.args[1].text : std::string()) +
                        (last ? ", the last at " + command.args[2].text : std::string()) + "; there are " + got +
                        " (waited " + secondsText(settings_.timeoutSeconds) + ")";
    }
    return outcome;
}

ScriptDriver::Outcome ScriptDriver::expectShown(const ScriptCommand& command) {
    const int count = *parseScriptCount(command.args[0].text);
    // The list of shown reminders belongs to the headless service. With any other service the
    // command fails at once, as waiting would not help.
    auto* headless = dynamic_cast<engine::HeadlessNotifications*>(&engine::Notifications::of(engine_));
    if (!headless) return {false, "expect-shown needs the headless notification service (--headless or --offscreen)"};
    std::size_t shown = 0;
    const bool ok = waitUntil([&] {
        shown = headless->shown().size();
        // An exact match: more reminders than expected fail just as fewer do.
        return static_cast<int>(shown) == count;
    });
    Outcome outcome;
    outcome.details = {{"count", shown}};
    if (!ok) {
        outcome.ok = false;
        outcome.error = "expected " + std::to_string(count) + " shown reminders; there are " + std::to_string(shown) +
                        " (waited " + secondsText(settings_.timeoutSeconds) + ")";
    }
    return outcome;
}

ScriptDriver::Outcome ScriptDriver::quit(const ScriptCommand&) {
    engine_.quit(0);
    // Set here directly, so run stops after this line; execute still reports the command as a
    // success.
    quit_ = true;
    return {};
}

// -- expectations ----------------------------------------------------------------------------

ScriptDriver::Outcome ScriptDriver::expectText(const ScriptCommand& command) {
    const std::string& path = command.args[0].text;
    const std::string& expected = command.args[1].text;
    engine::Node* node = nullptr;
    std::optional<std::string> shown;
    bool matched = waitUntil([&] {
        // Looked up on each poll, because the app may rebuild the node while the script waits. The
        // lookup finds inactive nodes too, and whether the node is active is not checked here.
        node = findNodeByPath(engine_.scenes(), path);
        shown = node ? uiShownText(*node) : std::nullopt;
        return shown && *shown == expected;
    });
    Outcome outcome;
    outcome.details = {{"node", path}, {"text", textJson(shown)}};
    if (matched) return outcome;
    outcome.ok = false;
    // Separates the three ways to fail: no node, a node without text, and a node with another
    // text.
    if (!node)
        outcome.error = "no node at " + path + " (waited " + secondsText(settings_.timeoutSeconds) + ")";
    else if (!shown)
        outcome.error = path + " shows no text, expected " + inQuotes(expected);
    else
        outcome.error = path + " shows " + inQuotes(*shown) + ", expected " + inQuotes(expected);
    return outcome;
}

// A missing node counts neither as active nor as inactive, so expecting inactive fails when
// nothing fits the path. As the lookup prefers an active match, expecting inactive also needs
// every node that fits the path to be inactive.
ScriptDriver::Outcome ScriptDriver::expectActive(const ScriptCommand& command) {
    const std::string& path = command.args[0].text;
    const bool wanted = *parseScriptBool(command.args[1].text);
    engine::Node* node = nullptr;
    bool matched = waitUntil([&] {
        node = findNodeByPath(engine_.scenes(), path);
        return node && node->activeInHierarchy() == wanted;
    });
    Outcome outcome;
    outcome.details = {{"node", path}, {"active", node ? DriverJson(node->activeInHierarchy()) : DriverJson(nullptr)}};
    if (matched) return outcome;
    outcome.ok = false;
    if (!node)
        outcome.error = "no node at " + path + " (waited " + secondsText(settings_.timeoutSeconds) + ")";
    else
        outcome.error = path + (wanted ? " is inactive, expected active" : " is active, expected inactive");
    return outcome;
}

ScriptDriver::Outcome ScriptDriver::expectFocus(const ScriptCommand& command) {
    const std::string& path = command.args[0].text;
    // Looked up once, before the wait. Without an event system the condition cannot hold and the
    // command runs into its timeout.
    auto* events = engine::ui::EventSystem::find(engine_);
    engine::Node* node = nullptr;
    const bool matched = waitUntil([&] {
        node = findNodeByPath(engine_.scenes(), path);
        // Compares the nodes themselves: focus on a child or parent of the named node does not
        // count.
        return node && events && events->visibleFocus() == node;
    });
    // Read after the wait with no frame in between, so it is the focus that the last check
    // compared.
    engine::Node* focus = events ? events->visibleFocus() : nullptr;
    Outcome outcome;
    outcome.details = {{"node", path}, {"focus", focus ? DriverJson(focus->path()) : DriverJson(nullptr)}};
    if (matched) return outcome;
    outcome.ok = false;
    if (!node)
        outcome.error = "no node at " + path + " (waited " + secondsText(settings_.timeoutSeconds) + ")";
    else
        outcome.error =
            "the focus ring is " + (focus ? "on " + focus->path() : std::string("hidden")) + ", expected on " + path;
    return outcome;
}

// Compares the library path of the picture on the node's Image with the expected one. The
// component has to be on the named node itself; children are not searched.
ScriptDriver::Outcome ScriptDriver::expectPicture(const ScriptCommand& command) {
    const std::string& path = command.args[0].text;
    const std::string& wanted = command.args[1].text;
    const engine::MediaLibrary& media = engine::MediaLibrary::of(engine_);
    engine::Node* node = nullptr;
    std::string shown;
    const bool matched = waitUntil([&] {
        node = findNodeByPath(engine_.scenes(), path);
        const auto* image = node ? node->getComponent<engine::ui::Image>() : nullptr;
        // A missing node, a node without an Image and a picture from outside the library all leave
        // this empty; the messages below tell them apart.
        shown = image ? media.pathOf(image->picture()) : std::string();
        return shown == wanted;
    });
    Outcome outcome;
    outcome.details = {{"node", path}, {"picture", shown.empty() ? DriverJson(nullptr) : DriverJson(shown)}};
    if (matched) return outcome;
    outcome.ok = false;
    const std::string waited = " (waited " + secondsText(settings_.timeoutSeconds) + ")";
    // Goes from the most basic cause to the most specific, so the message names the first thing
    // that was not there.
    if (!node)
        outcome.error = "no node at " + path + waited;
    else if (!node->getComponent<engine::ui::Image>())
        outcome.error = path + " has no picture component" + waited;
    else if (shown.empty())
        outcome.error = path + " shows no picture of the library, expected " + inQuotes(wanted) + waited;
    else
        outcome.error = path + " shows " + inQuotes(shown) + ", expected " + inQuotes(wanted) + waited;
    return outcome;
}

// Passes if the address is anywhere among those opened so far, so one opened by an earlier command
// counts as well.
ScriptDriver::Outcome ScriptDriver::expectOpened(const ScriptCommand& command) {
    const std::string& wanted = command.args[0].text;
    const engine::Browser& browser = engine::Browser::of(engine_);
    const bool matched = waitUntil([&] {
        const auto& opened = browser.openedUrls();
        return std::find(opened.begin(), opened.end(), wanted) != opened.end();
    });
    Outcome outcome;
    // "opened" is how many addresses were opened in all, not how often this one was.
    outcome.details = {{"url", wanted}, {"opened", static_cast<int>(browser.openedUrls().size())}};
    if (matched) return outcome;
    outcome.ok = false;
    outcome.error = "the browser was not asked to open " + inQuotes(wanted) + " (" +
                    std::to_string(browser.openedUrls().size()) + " addresses opened; waited " +
                    secondsText(settings_.timeoutSeconds) + ")";
    return outcome;
}

// Accepts a scene by number or by name. It passes as soon as the scene tree reports the scene,
// which can be before the new screen has built itself; tap commands settle on their own after
// this.
ScriptDriver::Outcome ScriptDriver::expectScene(const ScriptCommand& command) {
    ScriptSceneRef wanted = parseScriptSceneRef(command.args[0].text);
    const engine::SceneTree& scenes = engine_.scenes();
    bool matched = waitUntil([&] {
        // The parsed reference holds either an int or a string, and get_if gives null for the
        // string.
        if (const int* number = std::get_if<int>(&wanted)) return scenes.activeSceneNumber() == *number;
        return scenes.activeSceneName() == std::get<std::string>(wanted);
    });
    Outcome outcome;
    outcome.details = {{"scene", scenes.activeSceneNumber()}, {"name", scenes.activeSceneName()}};
    if (matched) return outcome;
    outcome.ok = false;
    outcome.error = "the active scene is " + std::to_string(scenes.activeSceneNumber()) + " " +
                    inQuotes(scenes.activeSceneName()) + ", expected " + command.args[0].text;
    return outcome;
}

// An inactive node passes too, and the details say which it is; expectActive is the stricter
// check.
ScriptDriver::Outcome ScriptDriver::expectExists(const ScriptCommand& command) {
    const std::string& path = command.args[0].text;
    engine::Node* node = nullptr;
    bool found = waitUntil([&] { return (node = findNodeByPath(engine_.scenes(), path)) != nullptr; });
    Outcome outcome;
    if (!found) return {false, "no node at " + path + " (waited " + secondsText(settings_.timeoutSeconds) + ")"};
    // The path comes from the node, which shows which one was matched when the script's path began
    // with "/" and could start anywhere.
    outcome.details = {{"node", node->path()}, {"active", node->activeInHierarchy()}};
    return outcome;
}

// A node whose destroy is pending already counts as missing, but a merely hidden one does not.
// Nodes with the same path all have to be gone, since the lookup returns any that is left.
ScriptDriver::Outcome ScriptDriver::expectMissing(const ScriptCommand& command) {
    const std::string& path = command.args[0].text;
    engine::Node* node = nullptr;
    bool gone = waitUntil([&] { return (node = findNodeByPath(engine_.scenes(), path)) == nullptr; });
    if (gone) return {};
    // The wait failed, so the last lookup found a node and it can be dereferenced.
    Outcome outcome{false, node->path() + " still exists (waited " + secondsText(settings_.timeoutSeconds) + ")"};
    outcome.details = {{"node", node->path()}, {"active", node->activeInHierarchy()}};
    return outcome;
}

// Waits until a matching clip is heard, near a given position if there is one, or, for "none",
// until nothing plays. As the clip moves on during the wait, asking for 3 s while it is at 1 s
// passes once it reaches about 2.75 s.
ScriptDriver::Outcome ScriptDriver::expectPlaying(const ScriptCommand& command) {
    const std::string& wanted = command.args[0].text;
    const bool none = wanted == "none";
    std::optional<double> at;
    if (command.args.size() > 1) at = parseScriptSeconds(command.args[1].text);
    // A position is checked to within a quarter second: frames step 1/60 s and players report
    // where their output is, not where the script's clock is.
    constexpr double kTolerance = 0.25;
    std::vector<PlayingClip> heard;
    const PlayingClip* match = nullptr;
    bool matched = waitUntil([&] {
        // Replaces the whole list on each poll, which would leave a pointer from the previous poll
        // dangling; match is therefore reset right after.
        heard = playingClips(engine_.scenes());
        match = nullptr;
        if (none) return heard.empty();
        for (const PlayingClip& clip : heard)
            if (clipNameMatches(clip.clip, wanted) && (!at || std::abs(clip.position - *at) <= kTolerance)) {
                match = &clip;
                return true;
            }
        return false;
    });
    Outcome outcome;
    // Lists everything heard at the last check, not just the match. Positions are rounded to
    // milliseconds, so 1.23456 becomes 1.235.
    DriverJson playing = DriverJson::array();
    for (const PlayingClip& clip : heard)
        playing.push_back(
            {{"clip", clip.clip}, {"position", std::round(clip.position * 1000) / 1000}, {"node", clip.node}});
    outcome.details = {{"playing", playing}};
    if (matched) return outcome;
    outcome.ok = false;
    std::string list;
    for (const PlayingClip& clip : heard)
        list += (list.empty() ? "" : ", ") + clip.clip + " at " + secondsText(clip.position);
    if (none)
        outcome.error = "still playing: " + list + " (waited " + secondsText(settings_.timeoutSeconds) + ")";
    else
        outcome.error = "no player plays " + inQuotes(wanted) + (at ? " at " + secondsText(*at) : std::string()) +
                        "; playing: " + (list.empty() ? std::string("nothing") : list) + " (waited " +
                        secondsText(settings_.timeoutSeconds) + ")";
    return outcome;
}

// Compares the vibrator's total count, not the vibrations since the last command. Expecting 0
// passes at once if there was none so far; it does not watch for later ones.
ScriptDriver::Outcome ScriptDriver::expectVibrated(const ScriptCommand& command) {
    const auto wanted = static_cast<int>(*parseScriptCount(command.args[0].text));
    engine::Vibrator& vibrator = engine::Vibrator::of(engine_);
    const bool matched = waitUntil([&] { return vibrator.count() == wanted; });
    Outcome outcome;
    outcome.details = {{"vibrations", vibrator.count()}};
    if (matched) return outcome;
    outcome.ok = false;
    outcome.error = "the device vibrated " + std::to_string(vibrator.count()) + " times, expected " +
                    std::to_string(wanted) + " (waited " + secondsText(settings_.timeoutSeconds) + ")";
    return outcome;
}

// -- looking at the screen -------------------------------------------------------------------

ScriptDriver::Outcome ScriptDriver::dump(const ScriptCommand& command) {
    std::vector<engine::Node*> tops;
    if (!command.args.empty()) {
        const std::string& path = command.args[0].text;
        engine::Node* node = nullptr;
        if (!waitUntil([&] { return (node = findNodeByPath(engine_.scenes(), path)) != nullptr; }))
            return {false, "no node at " + path + " (waited " + secondsText(settings_.timeoutSeconds) + ")"};
        tops.push_back(node);
    } else {
        // Roots about to be destroyed are left out, as the path lookup does.
        for (const auto& root : engine_.scenes().roots())
            if (!root->destroyPending()) tops.push_back(root.get());
    }
    int count = 0;
    for (engine::Node* top : tops) {
        top->walk([&](engine::Node& node) {
            // Uses the node's own text and not the shown one, so a label's text appears on the
            // label and is not repeated for the button around it.
            report_.detail(command.line, command.name,
                           DriverJson{{"path", node.path()},
                                      {"name", node.name()},
                                      {"tag", node.tag()},
                                      {"active", node.activeInHierarchy()},
                                      {"rect", rectJson(uiWorldRect(node))},
                                      {"text", textJson(uiOwnText(node))},
                                      {"components", uiComponentNames(node)}});
            ++count;
            return engine::WalkResult::Continue;
        });
    }
    // The nodes themselves went out as detail entries; the outcome carries just their number.
    Outcome outcome;
    outcome.details = {{"nodes", count}};
    return outcome;
}

ScriptDriver::Outcome ScriptDriver::screenshot(const ScriptCommand& command) {
    const std::string& file = command.args[0].text;
    // The function is optional; without it the settings supply the reason to report, and no frame
    // is run.
    if (!settings_.screenshot) return {false, settings_.noScreenshotReason};
    // The picture shows a finished frame that includes everything the script did so far.
    engine_.runFrame();
    // An empty string from the function means success; anything else is the description of what
    // went wrong.
    if (std::string problem = settings_.screenshot(file); !problem.empty())
        return {false, "screenshot " + inQuotes(file) + " failed: " + problem};
    Outcome outcome;
    outcome.details = {{"file", file}};
    return outcome;
}
