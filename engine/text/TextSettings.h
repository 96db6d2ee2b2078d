// How a text is drawn into its rectangle: size, weight, markup, wrapping, alignment, best fit and
// base colour. Shared by the UI text widget and every measurement call.
#pragma once

#include "engine/core/Geometry.h"

namespace engine::text {

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };
// Horizontal handling of lines longer than the rectangle: wrap them, or let them run past it.
enum class Overflow { Wrap, Overflow };

struct TextSettings {
    float fontSize = 36;   // canvas units per em
    bool bold = false;     // the whole text in the bold face
    bool richText = true;  // <b> </b> <color=#RRGGBB> <color=#RRGGBBAA> </color>
    Overflow horizontalOverflow = Overflow::Wrap;
    bool verticalOverflow = true;  // true: lines below the rectangle are still placed; false: dropped
    HorizontalAlign hAlign = HorizontalAlign::Left;
    VerticalAlign vAlign = VerticalAlign::Top;
    float lineSpacing = 1.0f;  // multiple of the font's line height between baselines
    // Best fit ignores fontSize: the largest whole size in [min, max] whose layout fits the rectangle.
    bool bestFit = false;
    float bestFitMinSize = 10;
    float bestFitMaxSize = 40;
    // With best fit: first the largest size in [min, max] at which the text keeps to its own lines
    // (no wrapping); when none does, the largest size, wrapped, if that fits; only then smaller
    // wrapped sizes. A label then never shrinks into two small lines (tab labels, short buttons).
    bool bestFitOneLineFirst = false;
    engine::Color color;  // base colour; colour tags replace it for their span
};

}  // namespace engine::text
