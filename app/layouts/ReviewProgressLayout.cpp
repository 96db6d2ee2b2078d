/*
 * Lays out the progress page from top to bottom: title bar, four figure tiles, a chart of seven
 * bars and a row for the target retention. The root node carries the controller, and the building
 * steps store handles to the texts and bars in it, so that it can replace the starting values
 * later. Taps come back through a handle to the controller, which is tested before each call. The
 * finished page is left inactive until it is opened.
 */
#include "app/layouts/ReviewProgressLayout.h"

#include <string>

#include "app/layouts/LayoutKit.h"
#include "app/layouts/ReviewLayoutParts.h"
#include "app/layouts/Theme.h"
#include "app/navigation/NodeNames.h"
#include "app/review/ReviewProgressController.h"
#include "engine/core/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace ui = engine::ui;
using namespace kit;
using review::ReviewProgressController;

namespace {

constexpr float kTileTop = 260;
constexpr float kTileHeight = 250;
// Two margins, two tiles and the one gap between them add up to the canvas width.
constexpr float kTileWidth = (theme::canvasWidth - 2 * theme::screenMargin - theme::spaceM) / 2;
// The second row of tiles ends at 260 + 250 + spaceM + 250, and the chart starts one more spaceM
// below it, at 760 + 2 * spaceM.
constexpr float kChartTop = kTileTop + 2 * kTileHeight + 2 * theme::spaceM;
constexpr float kChartHeight = 700;

// A tile: the figure large, its caption below.
ui::Text& tile(engine::Node& root, const char* name, int column, int row, const char* kor, const char* key) {
    // Columns and rows count from 0, so column 1 starts one tile width plus one spaceM to the
    // right of column 0.
    engine::Node& node = box(root, name,
                             {theme::screenMargin + column * (kTileWidth + theme::spaceM),
                              kTileTop + row * (kTileHeight + theme::spaceM), kTileWidth, kTileHeight});
    panel(node, theme::surface, theme::radiusL);
    engine::Node& figure = box(node, "Figure", {0, theme::spaceM, kTileWidth, 120});
    auto& value = centredLabel(figure, "0", theme::fontTitle, theme::primaryStrong, true);
    engine::Node& caption = box(node, "Caption", {theme::spaceS, 160, kTileWidth - 2 * theme::spaceS, 70});
    translate(caption, centredLabel(caption, kor, theme::fontCaption, theme::inkSecondary), key);
    return value;
}

// The chart card: a title and seven bars standing on one line, each with its count and day.
void chart(engine::Node& root, ReviewProgressController& c) {
    const float width = theme::canvasWidth - 2 * theme::screenMargin;
    engine::Node& card = box(root, "DueChart", {theme::screenMargin, kChartTop, width, kChartHeight});
    panel(card, theme::surface, theme::radiusL);
    engine::Node& title = box(card, "Title", {theme::spaceL, theme::spaceM, width - 2 * theme::spaceL, 70});
    translate(title, label(title, "앞으로 7일 복습", theme::fontBody, theme::ink, true), "n_review_due_week");
    // Counted from the card's top: 700 - 110 = 590. The bars' anchored position below names the
    // same line as 110 from the card's bottom, so the two 110s must change together.
    const float base = kChartHeight - 110;  // the bars' foot
    const float slot = (width - 2 * theme::spaceL) / 7;
    for (std::size_t day = 0; day < 7; ++day) {
        const float x = theme::spaceL + static_cast<float>(day) * slot;
        // The bar takes the middle 60% of its slot, a fifth of the slot staying free on either
        // side, and starts as a stub 6 units high.
        engine::Node& bar = box(card, "Bar" + std::to_string(day), {x + slot * 0.2f, base - 6, slot * 0.6f, 6});
        panel(bar, day == 0 ? theme::primaryStrong : theme::primary, theme::radiusS);
        auto& rect = ui::RectTransform::required(bar);
        // With the anchors and the pivot at the bottom left, a change of height moves only the
        // bar's top edge. The position is set again afterwards because it now counts from the
        // card's bottom instead of its top.
        rect.setAnchors({0, 0}, {0, 0});  // grows up from the foot
        rect.setPivot({0, 0});
        rect.setAnchoredPosition({x + slot * 0.2f, 110});
        c.bars[day] = bar.handle();
        // 590 - 470 puts the count 120 below the card's top; being 60 high it ends at 180, which
        // leaves 410 units down to the bars' foot.
        engine::Node& count = box(card, "Count" + std::to_string(day), {x, base - 470, slot, 60});
        c.barCounts[day] = centredLabel(count, "0", theme::fontCaption, theme::ink, true).handle<ui::Text>();
        engine::Node& name = box(card, "Day" + std::to_string(day), {x, base + theme::spaceS, slot, 60});
        auto& dayText = centredLabel(name, "", theme::fontCaption, theme::inkSecondary);
        // "+3 ngày", "Hôm nay": smaller rather than wrapped or over the next day's.
        dayText.setBestFit(true, 20, theme::fontCaption);
        dayText.setBestFitOneLineFirst(true);
        c.barDays[day] = dayText.handle<ui::Text>();
    }
}

// The desired retention: the setting's text, and a lower and a higher step.
void targetRow(engine::Node& root, ReviewProgressController& c) {
    const float width = theme::canvasWidth - 2 * theme::screenMargin;
    engine::Node& row = box(root, "Target",
                            {theme::screenMargin, kChartTop + kChartHeight + theme::spaceM, width,
                             theme::buttonHeight + 2 * theme::spaceS});
    panel(row, theme::surface, theme::radiusL);
    engine::Node& text =
        box(row, "Text", {theme::spaceL, 0, width - 2 * theme::spaceL, theme::buttonHeight + 2 * theme::spaceS});
    c.target = label(text, "", theme::fontBody, theme::ink, true).handle<ui::Text>();
    auto self = c.handle<ReviewProgressController>();
    const float size = theme::buttonHeight;
    const float right = width - theme::spaceL;
    // Both buttons are placed inwards from the right edge, with one spaceS between them. Their
    // signs need no translation, hence the null key. A press passes on a step of -1 or +1, not a
    // new target value.
    reviewButton(row, "BtnLower", {right - 2 * size - theme::spaceS, theme::spaceS, size, size}, "−", nullptr, false,
                 [self] {
                     if (self) self->OnTarget(-1);
                 });
    reviewButton(row, "BtnHigher", {right - size, theme::spaceS, size, size}, "+", nullptr, false, [self] {
        if (self) self->OnTarget(1);
    });
}

}  // namespace

ReviewProgressController& buildReviewProgress(engine::Node& canvas) {
    engine::Node& root = fill(canvas, nodes::ReviewProgress);
    panel(root, theme::background);
    // Added before the parts are built, since the chart and the target row write their handles
    // into it.
    auto& c = root.addComponent<ReviewProgressController>();
    auto self = c.handle<ReviewProgressController>();
    c.panel = root.handle();
    translate(root,
              reviewTopBar(root, "학습 현황",
                           [self] {
                               if (self) self->OnClose();
                           }),
              "n_review_progress");
    c.streak = tile(root, "Streak", 0, 0, "연속 학습일", "n_review_streak").handle<ui::Text>();
    c.retention = tile(root, "Retention", 1, 0, "최근 30일 기억한 비율", "n_review_retention").handle<ui::Text>();
    c.learned = tile(root, "Learned", 0, 1, "익힌 카드", "n_review_learned").handle<ui::Text>();
    c.mature = tile(root, "Mature", 1, 1, "오래 기억하는 카드", "n_review_mature").handle<ui::Text>();
    chart(root, c);
    targetRow(root, c);
    // The button that opens the page has to include inactive nodes in its search, because the page
    // is left hidden here.
    root.setActive(false);
    return c;
}
