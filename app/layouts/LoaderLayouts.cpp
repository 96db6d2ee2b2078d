/*
 * Draws the skeleton shown in place of a screen or list item until the real content appears.
 * buildLoaderLayout stretches the root over its parent, adds a background for some kinds, then
 * picks the blocks by kind. The shapes all go through block, which places a rounded panel in one
 * colour by its top-left corner, so the layouts differ only in their rectangles.
 */
#include "app/layouts/LoaderLayouts.h"

#include <string>

#include "app/layouts/LayoutKit.h"
#include "app/layouts/Theme.h"
#include "engine/core/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiNode.h"

namespace ui = engine::ui;
using Kind = NavigationLoaderKind::LOADERENUM;
using kit::box;
using kit::panel;

namespace {

constexpr float kWidth = theme::canvasWidth;
constexpr engine::Color kSkeleton = theme::line;

// A skeleton block: the shape of something that is about to appear.
void block(engine::Node& parent, const std::string& name, engine::Rect rect, float radius) {
    // Raycasts are off so that placeholders do not take touches.
    panel(box(parent, name, rect), kSkeleton, radius).setRaycastTarget(false);
}

void listRows(engine::Node& root, int rows) {
    constexpr float rowHeight = 180;
    const float top = theme::headerHeight + theme::spaceL;
    for (int i = 0; i < rows; ++i) {
        // The step is the row height plus a gap, so row 2 starts 2 * (180 + spaceM) below the
        // first.
        const float y = top + i * (rowHeight + theme::spaceM);
        const std::string n = std::to_string(i);
        block(root, "Row" + n, {theme::screenMargin, y, kWidth - 2 * theme::screenMargin, rowHeight}, theme::radiusL);
    }
}

void tiles(engine::Node& root) {
    // Two tiles, the gap between them and both screen margins add up to exactly kWidth.
    constexpr float tileWidth = (kWidth - 2 * theme::screenMargin - theme::spaceM) / 2;
    constexpr float tileHeight = 520;
    const float top = theme::headerHeight + theme::spaceL;
    for (int i = 0; i < 6; ++i) {
        // The remainder picks the column and the integer quotient below picks the row: tile 3
        // lands in column 1, row 1, and tile 4 in column 0, row 2.
        const float x = theme::screenMargin + (i % 2) * (tileWidth + theme::spaceM);
        const float y = top + (i / 2) * (tileHeight + theme::spaceM);
        block(root, "Tile" + std::to_string(i), {x, y, tileWidth, tileHeight}, theme::radiusL);
    }
}

void header(engine::Node& root) { block(root, "Header", {0, 0, kWidth, theme::headerHeight}, 0); }

}  // namespace

void buildLoaderLayout(engine::Node& root, Kind kind) {
    if (!ui::RectTransform::of(root)) root.addComponent<ui::RectTransform>();
    // The default for all kinds; Item replaces it further down.
    ui::RectTransform::required(root).stretchToParent();

    const bool background = kind == Kind::LIST_W_BG || kind == Kind::TILE_W_BG || kind == Kind::EMPTY_W_BG ||
                            kind == Kind::ScenarioIntroduce;
    // Kinds without a background leave whatever lies behind the root visible between the blocks.
    if (background) panel(root, theme::background).setRaycastTarget(false);

    switch (kind) {
        case Kind::LIST_W_BG:
        case Kind::LIST_WO_BG:
            header(root);
            listRows(root, 6);
            break;
        case Kind::TILE_W_BG:
        case Kind::TILE_WO_BG:
            header(root);
            tiles(root);
            break;
        case Kind::EMPTY_W_BG:
        // Nothing is drawn here beyond the background that EMPTY_W_BG already received.
        case Kind::EMPTY_WO_BG: break;
        case Kind::ScenarioIntroduce:
            // The partner's picture, the chapter's title and two lines of introduction.
            header(root);
            // Half of the width left over beside the 640-unit square goes on each side, which
            // centres it.
            block(root, "Picture", {(kWidth - 640) / 2, theme::headerHeight + theme::spaceXl, 640, 640},
                  theme::radiusPill);
            block(root, "Title",
                  {theme::screenMargin * 2, theme::headerHeight + 800, kWidth - 4 * theme::screenMargin, 72},
                  theme::radiusS);
            block(root, "Line0",
                  {theme::screenMargin * 2, theme::headerHeight + 920, kWidth - 4 * theme::screenMargin, 44},
                  theme::radiusS);
            // Same left edge as the line above but 60% of its width, like the short last line of a
            // paragraph.
            block(root, "Line1",
                  {theme::screenMargin * 2, theme::headerHeight + 1000, (kWidth - 4 * theme::screenMargin) * 0.6f, 44},
                  theme::radiusS);
            break;
        case Kind::Item:
            // Undoes the full stretch set above: the root becomes a band 180 units tall across the
            // parent's top, the height listRows uses for a row.
            ui::RectTransform::required(root).setAnchors({0, 1}, {1, 1});
            ui::RectTransform::required(root).setPivot({0.5f, 1});
            ui::RectTransform::required(root).setSizeDelta({0, 180});
            block(root, "Icon", {theme::spaceM, theme::spaceM, 108, 108}, theme::radiusM);
            // Starts one spaceM after the 108-unit icon, and 60 + 60 + 60 = 180 centres it
            // vertically.
            block(root, "Line", {theme::spaceM * 2 + 108, 60, 600, 60}, theme::radiusS);
            break;
    }
}
