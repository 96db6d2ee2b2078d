/*
 * Builds a dropdown's option list from nodes when it opens and destroys those nodes when it
 * closes. A tap goes to show(), which sizes the list with placeList() and adds one toggle per
 * option plus a blocker behind the list. A tapped item comes back through chooseItem(), which
 * closes the list and then sets the value. Value changes go through set(), which keeps the index
 * in range and updates the caption before listeners run. The list_ handle doubles as the open
 * state.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiNode.h"

namespace engine::ui {
namespace {

// Above everything a screen builds; the blocker sits just below the list.
constexpr int kListSortOrder = 30000;
// A shortened list below the dropdown still shows this many items; with less room it goes above
// when there is more room there.
constexpr float kFewItems = 3;

}  // namespace

// Keeps the current index where it still fits, without telling listeners: value 4 with three new
// options becomes 2.
void Dropdown::setOptions(std::vector<DropdownOption> options) {
    options_ = std::move(options);
    set(value_, false);
    refreshShownValue();
}

// Leaves the value alone, but the caption may change: after an empty list, option 0 becomes the
// shown one.
void Dropdown::addOptions(const std::vector<std::string>& texts) {
    for (const auto& t : texts) options_.push_back({t, nullptr});
    refreshShownValue();
}

// The value returns to 0 without running onValueChanged.
void Dropdown::clearOptions() {
    options_.clear();
    value_ = 0;
    refreshShownValue();
}

void Dropdown::setCaptionText(Text* text) {
    caption_ = text ? text->handle<Text>() : Handle<Text>{};
    refreshShownValue();
}

void Dropdown::setCaptionImage(Image* image) {
    captionImage_ = image ? image->handle<Image>() : Handle<Image>{};
    refreshShownValue();
}

// With no option at the index, the caption text is emptied and the image disabled. Both targets
// are held by handle, so either may be unset or gone.
void Dropdown::refreshShownValue() {
    const DropdownOption* option = value_ >= 0 && value_ < static_cast<int>(options_.size())
                                       ? &options_[static_cast<std::size_t>(value_)]
                                       : nullptr;
    if (Text* t = caption_.get()) t->setText(option ? option->text : std::string{});
    if (Image* i = captionImage_.get()) {
        i->setPicture(option ? option->picture : nullptr);
        i->setEnabled(option && option->picture);
    }
}

void Dropdown::set(int index, bool notify) {
    // The empty case is separate because std::clamp must not get an upper bound of -1.
    int clamped = options_.empty() ? 0 : std::clamp(index, 0, static_cast<int>(options_.size()) - 1);
    if (clamped == value_) {
        // The same index may now stand for another option, so the caption is refreshed even though
        // no event runs.
        refreshShownValue();
        return;
    }
    value_ = clamped;
    refreshShownValue();
    if (notify) onValueChanged_.invoke(value_);
}

void Dropdown::setValue(int index) { set(index, true); }
void Dropdown::setValueWithoutNotify(int index) { set(index, false); }

// Closes first, so listeners of onValueChanged already see isExpanded() as false.
void Dropdown::chooseItem(int index) {
    hide();
    setValue(index);
}

void Dropdown::onPointerClick(PointerEventData&) {
    if (!isInteractable()) return;
    show();
}

// With 10 items of 100 and a maximum of 600, 600 is wanted. Room of 450 below gives 400 below; 250
// below and 800 above gives 600 above; 250 below and 200 above gives 200 below.
Dropdown::ListPlacement Dropdown::placeList(Rect dropdown, Rect canvas) const {
    const float wanted = std::min(static_cast<float>(options_.size()) * itemHeight_, maxListHeight_);
    const float below = canvas.bottom() - dropdown.bottom() - listGap_ - listMargin_;
    const float above = dropdown.y - canvas.y - listGap_ - listMargin_;
    // Whole items only, so that a shortened list visibly continues at a clean edge.
    auto wholeItems = [this](float room) {
        return itemHeight_ > 0 ? std::floor(room / itemHeight_) * itemHeight_ : room;
    };
    if (wanted <= below) return {false, wanted};
    // A list of one or two items counts as enough when all of it fits.
    const float few = std::min(wanted, kFewItems * itemHeight_);
    if (below >= few || below >= above) return {false, std::max(0.0f, std::min(wanted, wholeItems(below)))};
    return {true, std::min(wanted, std::max(0.0f, wholeItems(above)))};
}

void Dropdown::show() {
    if (isExpanded() || !isInteractable() || options_.empty()) return;
    RectTransform* self = RectTransform::of(node());
    if (!self) return;
    EventSystem* events = EventSystem::find(engine());
    if (events) {
        // One open list at a time.
        if (Dropdown* other = events->openDropdown(); other && other != this) other->hide();
    }

    float count = static_cast<float>(options_.size());
    float contentHeight = count * itemHeight_;
    float listHeight = std::min(contentHeight, maxListHeight_);

    Node& list = createUiNode(node(), "Dropdown List");
    auto& listRect = *RectTransform::of(list);
    // Without a canvas among the ancestors the list becomes its own root. It then opens below at
    // its unshortened height and gets no blocker.
    Canvas& root = node().getComponentInParent<Canvas>() ? node().getComponentInParent<Canvas>()->rootCanvas()
                                                         : list.addComponent<Canvas>();
    bool above = false;
    if (Node* rootNode = &root.node(); rootNode != &list) {
        const ListPlacement placement = placeList(self->worldRect(), RectTransform::of(*rootNode)->worldRect());
        above = placement.above;
        listHeight = placement.height;
    }
    // Anchors and offsets count y upwards, unlike the rectangles given to placeList(): anchor y 1
    // is the dropdown's top edge, and the pivot puts the list's bottom edge there, raised by the
    // gap.
    if (above) {
        listRect.setAnchors({0, 1}, {1, 1});
        listRect.setPivot({0.5f, 0});
        listRect.setAnchoredPosition({0, listGap_});
    } else {
        listRect.setAnchors({0, 0}, {1, 0});
        listRect.setPivot({0.5f, 1});
        listRect.setAnchoredPosition({0, -listGap_});
    }
    listRect.setSizeDelta({0, listHeight});
    auto& listCanvas = list.getComponent<Canvas>() ? *list.getComponent<Canvas>() : list.addComponent<Canvas>();
    listCanvas.setOverrideSorting(true);
    listCanvas.setSortOrder(kListSortOrder);
    // The list's own graphic only takes touches and drags; the card is drawn by its children.
    list.addComponent<Image>().setColor({0, 0, 0, 0});
    if (shadowColor_.a > 0) {
        // Two layers, the wider fainter, for a soft edge under the card.
        for (float spread : {shadowOffset_ * 1.5f, shadowOffset_ * 0.5f}) {
            Node& shadow = createUiNode(list, "Shadow");
            auto& shadowRect = *RectTransform::of(shadow);
            shadowRect.stretchToParent();
            // Grown by the spread on every side and moved down by the offset: an offset of 8 gives
            // spreads of 12 and 4, and the first layer reaches from -20 at the bottom to 4 at the
            // top.
            shadowRect.setOffsetMin({-spread, -shadowOffset_ - spread});
            shadowRect.setOffsetMax({spread, -shadowOffset_ + spread});
            auto& image = shadow.addComponent<Image>();
            image.setColor({shadowColor_.r, shadowColor_.g, shadowColor_.b, shadowColor_.a / 2});
            image.setCornerRadius(listRadius_ + spread);
            image.setRaycastTarget(false);
        }
    }
    // The border is a full rectangle under the viewport, whose inset leaves only a rim of it
    // showing.
    if (borderWidth_ > 0) {
        Node& border = createUiNode(list, "Border");
        RectTransform::of(border)->stretchToParent();
        auto& image = border.addComponent<Image>();
        image.setColor(borderColor_);
        image.setCornerRadius(listRadius_);
        image.setRaycastTarget(false);
    }
    auto& scroll = list.addComponent<ScrollRect>();
    scroll.setHorizontal(false);
    scroll.setVertical(true);
    scroll.setInertia(false);

    Node& viewport = createUiNode(list, "Viewport");
    RectTransform::of(viewport)->stretchToParent();
    RectTransform::of(viewport)->setOffsetMin({borderWidth_, borderWidth_});
    RectTransform::of(viewport)->setOffsetMax({-borderWidth_, -borderWidth_});
    auto& face = viewport.addComponent<Image>();
    face.setColor(listColor_);
    // Taking the border off the radius keeps the inner and outer corners concentric.
    face.setCornerRadius(std::max(0.0f, listRadius_ - borderWidth_));
    face.setRaycastTarget(false);
    viewport.addComponent<RectMask2D>();
    Node& content = createUiNode(viewport, "Content");
    auto& contentRect = *RectTransform::of(content);
    contentRect.setAnchors({0, 1}, {1, 1});
    contentRect.setPivot({0.5f, 1});
    // The content keeps the height of all items even when the list is shorter; the difference is
    // what scrolls.
    contentRect.setSizeDelta({0, contentHeight});
    contentRect.setAnchoredPosition({0, 0});
    scroll.setViewport(RectTransform::of(viewport));
    scroll.setContent(&contentRect);

    // Listeners hold a handle instead of this, so a tap that comes after the dropdown is gone does
    // nothing.
    Handle<Dropdown> self_ = handle<Dropdown>();
    for (std::size_t i = 0; i < options_.size(); ++i) {
        const DropdownOption& option = options_[i];
        Node& item = createUiNode(content, "Item " + std::to_string(i) + ": " + option.text);
        auto& itemRect = *RectTransform::of(item);
        itemRect.setInsetAndSizeFromParentEdge(Edge::Top, static_cast<float>(i) * itemHeight_, itemHeight_);
        // The inset call places the item vertically, so only the horizontal anchors are replaced
        // here, to stretch it across the content.
        itemRect.setAnchors({0, itemRect.anchorMin().y}, {1, itemRect.anchorMax().y});
        itemRect.setSizeDelta({0, itemHeight_});
        bool chosen = static_cast<int>(i) == value_;
        item.addComponent<Image>().setColor(chosen ? selectedColor_ : itemColor_);
        auto& toggle = item.addComponent<Toggle>();
        // Set silently and before the listener is added, so marking the current option doesn't
        // choose it and close the list.
        toggle.setIsOnWithoutNotify(chosen);
        int index = static_cast<int>(i);
        // The toggle's new state is ignored: tapping the chosen item switches it off, yet still
        // closes the list, and set() then finds no change.
        toggle.onValueChanged().addListener([self_, index](bool) {
            if (Dropdown* d = self_.get()) d->chooseItem(index);
        });
        float textLeft = 20;
        if (option.picture) {
            Node& pic = createUiNode(item, "Item Image");
            auto& picRect = *RectTransform::of(pic);
            picRect.setAnchors({0, 0}, {0, 1});
            picRect.setPivot({0, 0.5f});
            // The height is relative to the item: at 100 the picture box is 80 by 100 - 20 = 80,
            // and the label then starts at 20 + 80 + 10 = 110.
            picRect.setSizeDelta({itemHeight_ * 0.8f, -itemHeight_ * 0.2f});
            picRect.setAnchoredPosition({textLeft, 0});
            auto& image = pic.addComponent<Image>();
            image.setPicture(option.picture);
            image.setPreserveAspect(true);
            image.setRaycastTarget(false);
            textLeft += itemHeight_ * 0.8f + 10;
        }
        Node& label = createUiNode(item, "Item Label");
        auto& labelRect = *RectTransform::of(label);
        labelRect.stretchToParent();
        labelRect.setOffsetMin({textLeft, 0});
        labelRect.setOffsetMax({-20, 0});
        auto& text = label.addComponent<Text>();
        text::TextSettings settings = itemText_;
        settings.vAlign = text::VerticalAlign::Middle;
        text.setSettings(settings);
        text.setColor(itemText_.color);
        text.setText(option.text);
        text.setRaycastTarget(false);
    }

    // A tap anywhere else closes the list.
    if (&root.node() != &list) {
        // Fills the root canvas one sorting step below the list, so items get their taps first.
        // Its image is transparent and is there to take touches.
        Node& blocker = createUiNode(root.node(), "Blocker");
        RectTransform::of(blocker)->stretchToParent();
        auto& blockerCanvas = blocker.addComponent<Canvas>();
        blockerCanvas.setOverrideSorting(true);
        blockerCanvas.setSortOrder(kListSortOrder - 1);
        blocker.addComponent<Image>().setColor({0, 0, 0, 0});
        blocker.addComponent<Button>().onClick().addListener([self_] {
            if (Dropdown* d = self_.get()) d->hide();
        });
        blocker_ = blocker.handle();
    }
    // From here on isExpanded() is true, and registering with the event system lets the next
    // dropdown that opens close this one.
    list_ = list.handle();
    if (events) events->setOpenDropdown(this);
}

// Does nothing when the list is closed, so onDisable() and chooseItem() can call it without
// checking. Resetting both handles lets show() build a new list straight away.
void Dropdown::hide() {
    for (Handle<Node>* h : {&list_, &blocker_}) {
        if (Node* n = h->get()) {
            n->setActive(false);
            n->destroy();
        }
        h->reset();
    }
}

}  // namespace engine::ui
