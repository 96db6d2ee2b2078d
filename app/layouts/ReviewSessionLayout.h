// The review deck's screens over the category screen: the entry buttons ("Review · N due" and
// the progress page) below the category cards, the session and the progress page as full-screen
// panels, hidden until opened. The session's keys are read by a controller on the canvas that
// comes before the screen's back-key handler, so Esc in a session never leaves the screen.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"

namespace engine {
class Node;
}  // namespace engine

namespace review {
class ReviewSessionController;
}  // namespace review

/// Adds the session's controller to the canvas: call before placeBackKeyHandler.
review::ReviewSessionController& placeReviewSessionController(engine::Node& canvas);
/// Builds the session panel under `canvas` for its controller.
void buildReviewSession(engine::Node& canvas, review::ReviewSessionController& controller);
/// The entry buttons at `top` (canvas units); the progress page is buildReviewProgress's.
void placeReviewEntry(engine::Node& canvas, float top, review::ReviewSessionController& controller);
/// "Review mistakes" at `rect` of `parent` (a quiz's result dialog): opens the canvas's session
/// over everything with the cards `mistakes` gives when pressed. Hidden by the quiz when there were none.
engine::Node& placeReviewMistakesButton(engine::Node& canvas, engine::Node& parent, engine::Rect rect,
                                        std::function<std::vector<std::string>()> mistakes);
