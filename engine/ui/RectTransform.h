// Every UI node's geometry. Anchors, pivot, anchored position and size difference place a node's
// rectangle against its parent's rectangle in local units with y pointing up (a positive
// anchoredPosition.y moves a node up); worldRect() resolves that into canvas units with the origin
// at the canvas's top-left and y pointing down, which is what drawing and hit testing use.
//
// Resolved rectangles are cached: a node recomputes only when its own geometry, its parent or an
// ancestor's geometry changed since the last query, so reading rectangles every frame is cheap.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Geometry.h"
#include "engine/core/Handle.h"

namespace engine {
class Node;
}

namespace engine::ui {

enum class Axis { Horizontal = 0, Vertical = 1 };
enum class Edge { Left, Right, Top, Bottom };

class Graphic;
class Mask;
class RectMask2D;
class Canvas;
class LayoutGroup;
class ILayoutElement;
class ILayoutController;
class ILayoutIgnorer;
class ILayoutWatcher;
class Selectable;

// The UI components found on one node, looked up once per change of the node's component list
// (components are only ever added to a node, so the count tells when to look again).
struct UiParts {
    Graphic* graphic = nullptr;
    Mask* mask = nullptr;
    RectMask2D* rectMask = nullptr;
    Canvas* canvas = nullptr;
    Selectable* selectable = nullptr;    // the first widget, whose state the renderer shows
    LayoutGroup* layoutGroup = nullptr;  // the first, if any
    ILayoutIgnorer* ignorer = nullptr;
    Component* ignorerComponent = nullptr;
    struct Element {
        Component* component;
        ILayoutElement* element;
    };
    struct Controller {
        Component* component;
        ILayoutController* controller;
        bool self;   // changes its own rectangle (content size fitter)
        bool group;  // places its children (layout group)
    };
    std::vector<Element> elements;
    std::vector<Controller> controllers;  // self controllers first, then the rest, each in component order
    struct Watcher {
        Component* component;
        ILayoutWatcher* watcher;
    };
    std::vector<Watcher> watchers;
};

class RectTransform final : public ComponentOf<RectTransform> {
public:
    RectTransform() = default;
    // Copies the geometry only; caches belong to the original.
    RectTransform(const RectTransform& other);

    // The rectangle component of a node, or null.
    static RectTransform* of(const Node& node);
    // The rectangle of a node that must have one (UI components on a plain node are a programming
    // error: std::logic_error naming the node).
    static RectTransform& required(const Node& node);

    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 anchoredPosition() const { return anchoredPosition_; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    Vector2 localScale() const { return localScale_; }
    void setAnchorMin(Vector2 value);
    void setAnchorMax(Vector2 value);
    void setAnchors(Vector2 min, Vector2 max);
    void setPivot(Vector2 value);
    void setAnchoredPosition(Vector2 value);
    void setSizeDelta(Vector2 value);
    void setLocalScale(Vector2 value);

    // Lower-left and upper-right corners relative to the anchors (local units, y up).
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void setOffsetMin(Vector2 value);
    void setOffsetMax(Vector2 value);

    // Makes the rectangle `size` long along `axis` without touching the anchors.
    void setSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors the axis of `edge` to that parent edge, `inset` away from it and `size` long.
    void setInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
    // Anchors stretched over the whole parent with zero offsets.
    void stretchToParent();

    // Local rectangle around the pivot: x, y is the lower-left corner (y up), in local units.
    Rect rect() const;
    Vector2 size() const;
    // Canvas units, top-left origin, y down; includes the scale of this node and its ancestors.
    Rect worldRect() const;
    Vector2 worldScale() const;

    // The parent's rectangle component (null for a UI root).
    RectTransform* parentRect() const;

    // Bumped on every change of this node's own geometry.
    std::uint64_t revision() const { return revision_; }

    const UiParts& parts() const;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    friend class LayoutRebuilder;
    void changed(bool sizeMayChange);
    void validate() const;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_{};
    Vector2 sizeDelta_{100, 100};
    Vector2 localScale_{1, 1};
    std::uint64_t revision_ = 1;

    // Resolved geometry and what it was computed from.
    struct Cache {
        std::uint64_t selfRevision = 0;
        const RectTransform* parent = nullptr;
        std::uint64_t parentStamp = 0;
        Vector2 size;
        Vector2 pivotWorld;
        Vector2 scale{1, 1};
        Rect world;
    };
    mutable Cache cache_;
    mutable std::uint64_t stamp_ = 0;  // changes whenever cache_ is recomputed
    // A handle, not a pointer: a destroyed parent's address may be reused by a new node.
    mutable Handle<Node> parentNode_;
    mutable RectTransform* parentRect_ = nullptr;
    bool markedForLayout_ = false;      // among the layout rebuilder's roots for the next Layout stage
    std::uint64_t laidOutInStage_ = 0;  // the Layout stage that laid out this node's whole tree
    mutable std::size_t parentComponentCount_ = 0;
    mutable UiParts parts_;
    mutable std::size_t partsComponentCount_ = 0;
};

// Component-wise helpers for the two-axis values the layout code works with.
inline float axisValue(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
inline void setAxisValue(Vector2& v, int axis, float value) { (axis == 0 ? v.x : v.y) = value; }

}  // namespace engine::ui
