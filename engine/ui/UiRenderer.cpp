#include "engine/ui/UiRenderer.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {
namespace {

bool sameRect(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

bool sameCommand(const DrawCommand& a, const DrawCommand& b) {
    return a.kind == b.kind && sameRect(a.rect, b.rect) && a.color == b.color && a.cornerRadius == b.cornerRadius &&
           a.picture == b.picture && sameRect(a.uv, b.uv) && a.fill == b.fill && a.fillAmount == b.fillAmount &&
           a.fillFromEnd == b.fillFromEnd && a.text == b.text && a.contentRevision == b.contentRevision;
}

Rect intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.right(), b.right()), y1 = std::min(a.bottom(), b.bottom());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool overlaps(const Rect& a, const Rect& b) {
    return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}

}  // namespace

void UiRenderer::setClearColor(Color color) {
    if (list_.clearColor == color) return;
    list_.clearColor = color;
    ++list_.revision;
}

void UiRenderer::runStage(FrameStage stage, Engine&) {
    if (stage != FrameStage::Draw) return;
    if (built_) {
        auto* ui = UiSystem::find(engine_);
        ScreenInfo screen = engine_.backend().screen();
        if ((ui ? ui->changeCount() : 0) == builtChangeCount_ && screen.width == builtScreenWidth_ &&
            screen.height == builtScreenHeight_ && engine_.scenes().structureRevision() == builtStructureRevision_)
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
    if (graphic && (!mask || mask->showMaskGraphic()) && (!clipped || overlaps(world, clip)))
        graphic->draw(scratch_, world);

    int pushed = 0;
    if (mask) {
        DrawCommand push;
        push.kind = mask->shape() == MaskShape::Oval ? DrawKind::PushOvalMask : DrawKind::PushClip;
        push.rect = world;
        scratch_.push_back(push);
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
}

void UiRenderer::render() {
    scratch_.clear();
    float scale = 1;
    auto* system = UiSystem::find(engine_);
    // Taken before drawing: a text laid out while drawing is part of this list.
    std::uint64_t changeCount = system ? system->changeCount() : 0;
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
    built_ = true;
    builtChangeCount_ = changeCount;
    builtStructureRevision_ = engine_.scenes().structureRevision();
    builtScreenWidth_ = screen.width;
    builtScreenHeight_ = screen.height;
    ++buildCount_;
    bool same = scratch_.size() == list_.commands.size() && list_.canvasScale == scale;
    for (std::size_t i = 0; same && i < scratch_.size(); ++i) same = sameCommand(scratch_[i], list_.commands[i]);
    if (same) return;
    list_.commands.swap(scratch_);
    list_.canvasScale = scale;
    ++list_.revision;
}

}  // namespace engine::ui
