/*
 * Turns the canvases in drawing order into a flat list of draw commands and publishes it only when
 * it differs from the last one. The Draw stage first compares a few counters with those of the
 * previous build, and only a difference leads to render. That sets the style and focus for the
 * walk, and drawNode then appends commands to scratch storage, going back over the ones a node
 * just added to recolour, layer or shift them. Since those steps work on index ranges of one
 * shared vector, their order decides what each of them touches.
 */
#include "engine/ui/UiRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {
namespace {

bool sameRect(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// All comparisons are exact, so the smallest move of a rectangle counts as a change. A field that
// affects drawing but is not compared here could change without reaching the backend.
bool sameCommand(const DrawCommand& a, const DrawCommand& b) {
    return a.kind == b.kind && sameRect(a.rect, b.rect) && a.color == b.color && a.cornerRadius == b.cornerRadius &&
           a.picture == b.picture && sameRect(a.uv, b.uv) && a.fill == b.fill && a.fillAmount == b.fillAmount &&
           a.fillFromEnd == b.fillFromEnd && a.text == b.text && a.contentRevision == b.contentRevision &&
           a.inkAs == b.inkAs;
}

// Rectangles that do not meet give a size of zero, not a negative one: x spans 0 to 10 and 20 to
// 30 give x0 = 20, x1 = 10 and width 0.
Rect intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.right(), b.right()), y1 = std::min(a.bottom(), b.bottom());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool overlaps(const Rect& a, const Rect& b) {
    return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}

// The state layer in the shape of the face just drawn (commands from `first` on): each panel and
// picture again in the layer colour, so a rounded button darkens as a rounded button and an
// icon as its silhouette. A face with nothing visible gets a rounded rectangle.
void addStateLayer(std::vector<DrawCommand>& out, std::size_t first, const Rect& world, Color layer, float bareRadius) {
    // Fixed before the loop, which appends to the same vector; otherwise the new layers would be
    // layered in turn.
    const std::size_t end = out.size();
    bool any = false;
    for (std::size_t i = first; i < end; ++i) {
        // A copy, because push_back may move the storage and a reference into it would dangle.
        DrawCommand c = out[i];
        if (c.kind != DrawKind::Panel && c.kind != DrawKind::Image) continue;
        if (c.color.a < 0.05f) continue;
        c.color = {layer.r, layer.g, layer.b, layer.a * c.color.a};
        c.contentRevision = 0;
        out.push_back(c);
        any = true;
    }
    if (any) return;
    DrawCommand c;
    c.kind = DrawKind::Panel;
    c.rect = world;
    c.color = layer;
    c.cornerRadius = std::min(bareRadius, std::min(world.width, world.height) / 2);
    out.push_back(c);
}

void addFocusRing(std::vector<DrawCommand>& out, const Rect& world, const UiStyle& style) {
    const float g = style.focusRingGap, w = style.focusRingWidth;
    const Rect outer{world.x - g - w, world.y - g - w, world.width + 2 * (g + w), world.height + 2 * (g + w)};
    // The side bars stop short of the top and bottom ones, so a translucent ring has no darker
    // corners. With gap 4 and width 6, a 100 x 50 widget gets an outer rectangle of 120 x 70 and
    // side bars 58 high.
    const Rect edges[] = {
        {outer.x, outer.y, outer.width, w},
        {outer.x, outer.bottom() - w, outer.width, w},
        {outer.x, outer.y + w, w, outer.height - 2 * w},
        {outer.right() - w, outer.y + w, w, outer.height - 2 * w},
    };
    for (const Rect& edge : edges) {
        DrawCommand c;
        c.kind = DrawKind::Panel;
        c.rect = edge;
        c.color = style.focusRing;
        out.push_back(c);
    }
}

}  // namespace

Color swappedColour(const std::vector<std::pair<Color, Color>>& pairs, Color c) {
    // Half of an 8-bit colour step, so rounding does not hide a match while neighbouring shades
    // stay apart. The first matching pair wins and its result is not looked up again, so two
    // colours can trade places.
    constexpr float kSame = 0.5f / 255.0f;
    for (const auto& [from, to] : pairs)
        if (std::abs(from.r - c.r) < kSame && std::abs(from.g - c.g) < kSame && std::abs(from.b - c.b) < kSame)
            return {to.r, to.g, to.b, c.a};
    return c;
}

void UiRenderer::setClearColor(Color color) {
    if (list_.clearColor == color) return;
    list_.clearColor = color;
    ++list_.revision;
}

void UiRenderer::runStage(FrameStage stage, Engine&) {
    if (stage != FrameStage::Draw) return;
    if (built_) {
        auto* ui = UiSystem::find(engine_);
        auto* events = EventSystem::find(engine_);
        ScreenInfo screen = engine_.backend().screen();
        // render records each of these values. A visible change that moves none of them leaves the
        // old list on screen, which is what noteVisibleChange is for.
        if ((ui ? ui->changeCount() : 0) == builtChangeCount_ && screen.width == builtScreenWidth_ &&
            screen.height == builtScreenHeight_ && engine_.scenes().structureRevision() == builtStructureRevision_ &&
            (events ? events->interactionSignature() : 0) == builtInteraction_)
            return;
    }
    render();
}

void UiRenderer::drawNode(Node& node, const Canvas& canvas, Rect clip, bool clipped) {
    if (!node.activeSelf()) return;
    RectTransform* rt = RectTransform::of(node);
    if (!rt) {
        for (const auto& child : node.children()) drawNode(*child, canvas, clip, clipped);
        return;
    }
    const UiParts& parts = rt->parts();
    // A nested canvas that sorts itself is drawn in its own turn.
    if (parts.canvas && parts.canvas != &canvas && parts.canvas->enabled() && parts.canvas->overrideSorting()) return;

    Rect world = rt->worldRect();
    Mask* mask = parts.mask && parts.mask->enabled() ? parts.mask : nullptr;
    Graphic* graphic = parts.graphic && parts.graphic->enabled() ? parts.graphic : nullptr;
    const std::size_t subtreeStart = scratch_.size();
    const SelectionState state =
        parts.selectable && parts.selectable->enabled() ? parts.selectable->state() : SelectionState::Normal;
    const bool layered = state == SelectionState::Highlighted || state == SelectionState::Pressed;
    const UiStyle& style = *style_;
    // Only the node's own graphic is left out here; its children are still visited, as they may
    // lie outside its rectangle.
    if (graphic && (!mask || mask->showMaskGraphic()) && (!clipped || overlaps(world, clip))) {
        graphic->draw(scratch_, world);
        // Texts take their swapped colour when they are laid out (Text), as their glyphs carry it.
        if (!style.panelColours.empty() || style.inkPictures.a > 0)
            for (std::size_t i = subtreeStart; i < scratch_.size(); ++i) {
                DrawCommand& c = scratch_[i];
                if (c.kind == DrawKind::Panel) c.color = swappedColour(style.panelColours, c.color);
                if (c.kind == DrawKind::Image) c.inkAs = style.inkPictures;
            }
    }
    if (layered)
        addStateLayer(scratch_, subtreeStart, world,
                      state == SelectionState::Pressed ? style.pressedLayer : style.hoverLayer, style.bareRadius);
    // A face that is a picture has its own shading, so a press sinks it (and what is on it).
    bool sinks = false;
    if (state == SelectionState::Pressed) {
        auto* face = dynamic_cast<Image*>(parts.selectable->targetGraphic());
        sinks = face && face->picture();
    }

    int pushed = 0;
    // Pushed after the node's own face and layer, so the mask cuts only the children. For leaving
    // out graphics, an oval counts as its bounding rectangle.
    if (mask) {
        DrawCommand push;
        push.kind = mask->shape() == MaskShape::Oval ? DrawKind::PushOvalMask : DrawKind::PushClip;
        push.rect = world;
        scratch_.push_back(push);
        // Without a clip so far the passed rectangle is empty and means nothing, so it must not be
        // intersected.
        clip = clipped ? intersect(clip, world) : world;
        clipped = true;
        ++pushed;
    }
    if (parts.rectMask && parts.rectMask->enabled()) {
        DrawCommand push;
        push.kind = DrawKind::PushClip;
        push.rect = world;
        scratch_.push_back(push);
        clip = clipped ? intersect(clip, world) : world;
        clipped = true;
        ++pushed;
    }
    for (const auto& child : node.children()) drawNode(*child, canvas, clip, clipped);
    for (int i = 0; i < pushed; ++i) {
        DrawCommand pop;
        pop.kind = DrawKind::PopClip;
        scratch_.push_back(pop);
    }
    // Clip pushes move along with the faces, so a sunken widget's children are not cut at the old
    // place.
    if (sinks)
        for (std::size_t i = subtreeStart; i < scratch_.size(); ++i) scratch_[i].rect.y += style.pressOffset;
    // Comes after the pops, because the ring lies outside the widget's rectangle and its own clip
    // would cut it off, and after the shift, so the widget's own press does not move the ring.
    if (focusNode_ == &node) addFocusRing(scratch_, world, style);
}

void UiRenderer::render() {
    scratch_.clear();
    float scale = 1;
    auto* system = UiSystem::find(engine_);
    // Taken before drawing: a text laid out while drawing is part of this list.
    std::uint64_t changeCount = system ? system->changeCount() : 0;
    auto* events = EventSystem::find(engine_);
    focusNode_ = events ? events->visibleFocus() : nullptr;
    builtInteraction_ = events ? events->interactionSignature() : 0;
    const UiStyle fallback;
    style_ = system ? &system->style() : &fallback;
    if (auto* ui = system) {
        bool first = true;
        for (Canvas* canvas : ui->drawOrder()) {
            if (first && canvas->isRootCanvas()) {
                scale = canvas->scaleFactor();
                first = false;
            }
            drawNode(canvas->node(), *canvas, {}, false);
        }
    }
    ScreenInfo screen = engine_.backend().screen();
    // Recorded even when the new list turns out equal, so the next idle frame is skipped.
    built_ = true;
    builtChangeCount_ = changeCount;
    builtStructureRevision_ = engine_.scenes().structureRevision();
    builtScreenWidth_ = screen.width;
    builtScreenHeight_ = screen.height;
    ++buildCount_;
    bool same = scratch_.size() == list_.commands.size() && list_.canvasScale == scale;
    for (std::size_t i = 0; same && i < scratch_.size(); ++i) same = sameCommand(scratch_[i], list_.commands[i]);
    if (same) return;
    // The old list's storage becomes the next build's scratch, which is cleared but keeps its
    // capacity.
    list_.commands.swap(scratch_);
    list_.canvasScale = scale;
    ++list_.revision;
}

}  // namespace engine::ui
