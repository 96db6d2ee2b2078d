// The progress page of the review deck: days in a row studied, cards learned and mature, the
// reviews due in each of the next seven days as a small bar chart, and the share of reviews
// recalled in the last 30 days, all read from the deck when the page opens; and the learner's
// desired retention, the setting the scheduler plans for.
#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/ui/Text.h"

namespace review {

struct DeckProgress;

class ReviewProgressController : public engine::ComponentOf<ReviewProgressController> {
public:
    static constexpr float barMaxHeight = 360;

    // ---- Set by the layout.
    engine::Handle<engine::Node> panel;
    engine::Handle<engine::ui::Text> streak, learned, mature, retention;
    std::array<engine::Handle<engine::Node>, 7> bars;
    std::array<engine::Handle<engine::ui::Text>, 7> barCounts;
    std::array<engine::Handle<engine::ui::Text>, 7> barDays;
    engine::Handle<engine::ui::Text> target;  // the desired retention setting

    void Open();
    void OnClose();
    /// The desired retention one step (5 points) lower or higher, within 80-95 %.
    void OnTarget(int steps);
    /// Fills the page from `progress`, for tests and screenshots as for the deck.
    void Show(const DeckProgress& progress);
};

}  // namespace review
