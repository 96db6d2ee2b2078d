// The review deck's progress page (a full-screen panel over the category screen, hidden until
// opened): four figures in tiles and the next seven days' due reviews as bars.
#pragma once

namespace engine {
class Node;
}  // namespace engine

namespace review {
class ReviewProgressController;
}  // namespace review

review::ReviewProgressController& buildReviewProgress(engine::Node& canvas);
