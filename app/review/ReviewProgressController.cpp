/*
 * Fills the page in one go from a progress record and handles the retention setting separately,
 * since that is written back to the store. Open() reads the record and draws everything before it
 * shows the panel. Each widget is optional and is skipped when its handle is empty.
 */
#include "app/review/ReviewProgressController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/review/CountText.h"
#include "app/review/ReviewDeck.h"
#include "app/state/UtilGUILang.h"
#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"

namespace review {

namespace {

ReviewStore* currentStore() {
    ReviewDeck* deck = ReviewDeck::bound();
    return deck ? deck->current() : nullptr;
}

}  // namespace

void ReviewProgressController::Open() {
    DeckProgress progress;
    // Without a store the default record is shown, so the page still opens.
    if (ReviewStore* store = currentStore()) progress = store->progress(engine().clock().now().civilSeconds());
    Show(progress);
    // Zero steps changes nothing and only writes the current setting to its label.
    OnTarget(0);
    if (panel) panel->setActive(true);
}

void ReviewProgressController::OnTarget(int steps) {
    ReviewStore* store = currentStore();
    double retention = store ? store->desiredRetention() : FsrsParameters{}.desiredRetention;
    if (store && steps != 0) {
        store->setDesiredRetention(retention + 0.05 * steps);
        // Read back, so the label shows what the store kept and not what was asked for: a step up
        // from 95 % must not read 100 %.
        retention = store->desiredRetention();
    }
    if (target)
        target->setText(withCount(GUITextOr("n_review_target", "목표 기억 비율 {n}%"), std::lround(retention * 100)));
}

void ReviewProgressController::OnClose() {
    if (panel) panel->setActive(false);
}

void ReviewProgressController::Show(const DeckProgress& progress) {
    if (streak) streak->setText(std::to_string(progress.daysInARow));
    if (learned) learned->setText(std::to_string(progress.learned));
    if (mature) mature->setText(std::to_string(progress.mature));
    // Empty when there is no share to give, shown as a dash so it is not taken for 0 %.
    if (retention)
        retention->setText(progress.retention30 ? std::to_string(std::lround(*progress.retention30 * 100)).append("%")
                                                : std::string("–"));
    // Bars are scaled to the busiest day. If that has 20 reviews, a day with 5 is 360 * 5 / 20 =
    // 90 high, and a day with 1 would be 18 and is raised to 24.
    const int most = std::max(1, *std::max_element(progress.duePerDay.begin(), progress.duePerDay.end()));
    for (std::size_t day = 0; day < bars.size(); ++day) {
        const int count = progress.duePerDay[day];
        if (bars[day])
            if (auto* rect = engine::ui::RectTransform::of(*bars[day])) {
                // A day with reviews shows at least a sliver; an empty one a flat line.
                const float height = count == 0 ? 6.0f : std::max(24.0f, barMaxHeight * count / most);
                // Only the height is data; the width stays as the layout set it.
                rect->setSizeDelta({rect->sizeDelta().x, height});
            }
        if (barCounts[day]) barCounts[day]->setText(std::to_string(count));
        if (barDays[day])
            barDays[day]->setText(day == 0
                                      ? GUITextOr("n_review_today", "오늘")
                                      : withCount(GUITextOr("n_review_in_days", "+{n}일"), static_cast<long>(day)));
    }
}

}  // namespace review
