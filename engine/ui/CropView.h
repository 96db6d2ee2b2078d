// The picture-cropping view: the picture, fitted into the node's rectangle, under a selection
// frame (a rectangle or an oval) that the person drags to move and scales with the mouse wheel, a
// two-finger pinch or zoomIn()/zoomOut() (two buttons of the layout). confirm() and cancel() end
// it; the result callback then runs exactly once, with the cropped picture at the selection's own
// pixel size. Outside the selection the picture is dimmed.
//
// The view is a graphic on its own node; the buttons around it are the layout's.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "engine/core/Geometry.h"
#include "engine/ui/CropSelection.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"

namespace engine {
class Picture;
}

namespace engine::ui {

struct CropViewSettings {
    bool ovalSelection = false;
    // The picture is zoomed in so that a small selection still fills a good part of the view,
    // and follows the selection when it moves.
    bool autoZoom = false;
    CropRatioLimits ratio;
};

// confirmed; the picture the view started from; the cropped picture (null when cancelled), owned
// by the receiver from then on.
using CropResult =
    std::function<void(bool confirmed, std::shared_ptr<const Picture> original, std::shared_ptr<Picture> cropped)>;

class CropView : public ComponentOf<CropView, Graphic>,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler,
                 public IScrollHandler {
public:
    // One wheel notch, or one press of a zoom button, scales the selection by this much.
    static constexpr float kZoomStep = 1.15f;
    // How much of the picture's light is left outside the selection.
    static constexpr float kDimShade = 0.35f;
    static constexpr float kFrameWidth = 4;  // canvas units (the rectangle's frame)
    // The picture is drawn from a copy at most this large: the screen never shows more, and a
    // software renderer scales a small picture much faster than a camera photo.
    static constexpr int kDisplaySide = 1080;

    bool isOpen() const { return open_; }
    // Opens the view on `picture`; false (nothing changes) when it is already open or the
    // picture is empty.
    bool open(std::shared_ptr<const Picture> picture, CropViewSettings settings, CropResult result);
    // End the view; the callback runs (once) before these return. Nothing happens when closed.
    void confirm();
    void cancel();
    void zoomIn() { scaleSelection(1 / kZoomStep); }
    void zoomOut() { scaleSelection(kZoomStep); }

    // While open: the selection in picture pixels, and where picture and selection are drawn in
    // canvas units for the node's current rectangle.
    const CropSelection* selection() const { return selection_ ? &*selection_ : nullptr; }
    void setSelection(Rect picturePixels);
    Rect pictureRectOnCanvas(const Rect& world) const;
    Rect selectionRectOnCanvas(const Rect& world) const;

    void draw(std::vector<DrawCommand>& out, const Rect& world) override;

    void onPointerDown(PointerEventData& data) override;
    void onPointerUp(PointerEventData& data) override;
    void onBeginDrag(PointerEventData& data) override;
    void onDrag(PointerEventData& data) override;
    void onEndDrag(PointerEventData& data) override;
    void onScroll(PointerEventData& data) override;

protected:
    // A view destroyed while open reports a cancel, so its caller is never left waiting.
    void onDestroy() override;

private:
    void finish(bool confirmed);
    void scaleSelection(float factor);
    // Canvas units per picture pixel in `world`, and the picture's top-left there.
    float displayScale(const Rect& world) const;
    Rect worldRect() const;

    std::shared_ptr<const Picture> picture_;
    std::shared_ptr<const Picture> display_;  // picture_ scaled down for drawing
    std::shared_ptr<const Picture> dimmed_;   // display_ at kDimShade of its light, opaque
    // The oval's surroundings: dim outside the ellipse, a white ring at its edge, clear inside;
    // stretched over the selection so that no mask is needed.
    std::shared_ptr<const Picture> ovalOverlay_;
    CropViewSettings settings_;
    CropResult result_;
    std::optional<CropSelection> selection_;
    bool open_ = false;
    std::uint64_t revision_ = 0;
    // Pointers held down on the view, for the pinch.
    std::map<int, Vector2> pointers_;
    float pinchDistance_ = 0;
};

}  // namespace engine::ui
