// The graphic of the practice panel that draws the two melodies (ContourLines) in its rectangle:
// a faint middle line, the model's line and the take's line on top, each as a chain of round dots
// close enough to read as a line. It draws nothing else; the panel under it and the syllables
// beside it are ordinary nodes.
#pragma once

#include <vector>

#include "app/speaking/ContourLines.h"
#include "engine/ui/Graphic.h"

class ContourView : public engine::ComponentOf<ContourView, engine::ui::Graphic> {
public:
    // Canvas units: the thickness of a line and the largest gap between its dots.
    static constexpr float kThickness = 9;
    static constexpr float kDotStep = 3;

    engine::Color modelColor{0.55f, 0.60f, 0.68f, 1};
    engine::Color takeColor{0.16f, 0.59f, 1.0f, 1};
    engine::Color guideColor{0.85f, 0.87f, 0.90f, 1};

    void setLines(ContourLines lines);
    const ContourLines& lines() const { return lines_; }

    void draw(std::vector<engine::DrawCommand>& out, const engine::Rect& world) override;
    bool hitTest(engine::Vector2, const engine::Rect&) const override { return false; }

private:
    ContourLines lines_;
};

// The dots of one line in `world` (exposed for the drawing benchmark and tests).
void drawContourLine(std::vector<engine::DrawCommand>& out, const std::vector<ContourPoint>& line,
                     const engine::Rect& world, engine::Color color);
