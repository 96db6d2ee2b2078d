#include "engine/text/LineBreaker.h"

#include <algorithm>

namespace engine::text {
namespace {

// Widths come from integer font units while the limit comes from a division; half a unit
// (1/2000 em) absorbs the rounding so a text measured at its preferred width stays on one line.
constexpr double kTolerance = 0.5;

}  // namespace

BreakResult breakLines(const std::vector<LayoutCluster>& clusters, const std::vector<HardLine>& hardLines,
                       double maxWidth, std::vector<BrokenLine>& lines) {
    lines.clear();
    BreakResult result;
    const double limit = maxWidth + kTolerance;
    for (const HardLine& hard : hardLines) {
        std::uint32_t lineStart = hard.begin;
        std::int64_t pen = 0;      // includes spaces placed so far
        std::int64_t visible = 0;  // up to the last non-space
        bool lineEmpty = true;
        auto finishLine = [&](std::uint32_t end) {
            const std::uint32_t textBegin = lineStart == hard.begin ? hard.textBegin : clusters[lineStart].textOffset;
            lines.push_back({lineStart, end, visible, textBegin});
            result.widest = std::max(result.widest, visible);
            lineStart = end;
            pen = visible = 0;
            lineEmpty = true;
        };

        std::uint32_t i = hard.begin;
        while (i < hard.end) {
            // A word: leading spaces (only at the start of a hard line), then everything up to the
            // next break opportunity, spaces the rules join inside it included ("( 1" or a
            // number's thin space), and the spaces just before the opportunity, which do not
            // count at the end of a line.
            std::uint32_t k = i;
            std::int64_t content = 0;
            while (k < hard.end && clusters[k].space) content += clusters[k++].advance;
            const std::uint32_t wordStart = k;
            std::uint32_t contentEnd = k;
            std::int64_t trailing = 0;
            while (k < hard.end && (k == wordStart || clusters[k].space || !clusters[k].breakBefore)) {
                if (clusters[k].space) {
                    trailing += clusters[k].advance;
                } else {
                    content += trailing + clusters[k].advance;
                    trailing = 0;
                    contentEnd = k + 1;
                }
                ++k;
            }

            if (static_cast<double>(pen + content) <= limit) {
                pen += content;
                visible = pen;
                pen += trailing;
                lineEmpty = false;
                i = k;
            } else if (!lineEmpty) {
                finishLine(i);
            } else {
                // Alone on its line and still too wide: split between characters, at least one
                // per line so that the loop always advances.
                std::uint32_t m = i;
                std::int64_t width = 0;
                while (m < contentEnd && (m == i || static_cast<double>(width + clusters[m].advance) <= limit))
                    width += clusters[m++].advance;
                visible = width;
                result.wordBroken = true;
                // The word's spaces stay with its last piece rather than starting the next line.
                if (m == contentEnd) m = k;
                finishLine(m);
                i = m;
            }
        }
        if (!lineEmpty || lineStart == hard.begin) finishLine(hard.end);
    }
    return result;
}

}  // namespace engine::text
