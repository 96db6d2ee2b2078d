/*
 * Draws the stored lines by turning every point into a round dot and filling the way between
 * joined points with more dots. The commands are appended in painting order: the guide first, then
 * the model's line, then the take's line over both.
 */
#include "app/speaking/ContourView.h"

#include <algorithm>
#include <cmath>

namespace {

// A square centred on the point, with corners rounded by half its side, which makes it a circle.
engine::DrawCommand dot(float x, float y, engine::Color color) {
    engine::DrawCommand cmd;
    cmd.kind = engine::DrawKind::Panel;
    cmd.rect = {x - ContourView::kThickness / 2, y - ContourView::kThickness / 2, ContourView::kThickness,
                ContourView::kThickness};
    cmd.color = color;
    cmd.cornerRadius = ContourView::kThickness / 2;
    return cmd;
}

}  // namespace

void drawContourLine(std::vector<engine::DrawCommand>& out, const std::vector<ContourPoint>& line,
                     const engine::Rect& world, engine::Color color) {
    const float inset = ContourView::kThickness / 2;
    // Dot centres stay half a thickness inside the rectangle so that whole dots fit; a rectangle
    // smaller than one dot gives 0, not a negative size.
    const float w = std::max(0.0f, world.width - 2 * inset), h = std::max(0.0f, world.height - 2 * inset);
    float px = 0, py = 0;
    for (const ContourPoint& p : line) {
        const float x = world.x + inset + p.x * w;
        const float y = world.y + inset + (1 - p.y) * h;
        // The first point of a line must start a run, as px and py hold no real position before
        // it.
        if (!p.startsRun) {
            const float distance = std::hypot(x - px, y - py);
            const int steps = static_cast<int>(distance / ContourView::kDotStep);
            // A distance of 12 gives 4 steps and three dots between; the end point's own dot
            // follows below.
            for (int s = 1; s < steps; ++s) {
                const float t = static_cast<float>(s) / static_cast<float>(steps);
                out.push_back(dot(px + (x - px) * t, py + (y - py) * t, color));
            }
        }
        out.push_back(dot(x, y, color));
        px = x;
        py = y;
    }
}

void ContourView::setLines(ContourLines lines) {
    lines_ = std::move(lines);
    visibleChange();
}

void ContourView::draw(std::vector<engine::DrawCommand>& out, const engine::Rect& world) {
    engine::DrawCommand guide;
    guide.kind = engine::DrawKind::Panel;
    guide.rect = {world.x, world.y + world.height / 2 - 1, world.width, 2};
    guide.color = guideColor;
    out.push_back(guide);
    drawContourLine(out, lines_.model, world, modelColor);
    drawContourLine(out, lines_.take, world, takeColor);
}
