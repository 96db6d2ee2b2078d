// A dropdown: shows the chosen option's text (and picture) in its caption; a tap opens the list, a
// child node named "Dropdown List" holding a scroll view ("Viewport" / "Content") with one toggle
// item per option; choosing an item sets the value, runs onValueChanged(index) when it changed and
// closes the list, as does a tap outside it (on the "Blocker" laid over the rest of the canvas) or
// the back key. The list opens below the dropdown where it fits (shortened to whole items and
// scrolled when only part of it fits, as long as a few items do) and above it only when the room
// below is too small and the room above is larger. It is drawn as a card: a border, a soft shadow
// and rounded corners.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/text/TextSettings.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"

namespace engine {
class Picture;
}

namespace engine::ui {

struct DropdownOption {
    std::string text;
    std::shared_ptr<const Picture> picture;
};

class Dropdown : public ComponentOf<Dropdown, Selectable>, public IPointerClickHandler {
public:
    const std::vector<DropdownOption>& options() const { return options_; }
    void setOptions(std::vector<DropdownOption> options);
    void addOptions(const std::vector<std::string>& texts);
    void clearOptions();

    int value() const { return value_; }
    // Clamped to the options; runs onValueChanged when it changed.
    void setValue(int index);
    void setValueWithoutNotify(int index);
    UiEvent<int>& onValueChanged() { return onValueChanged_; }

    Text* captionText() const { return caption_.get(); }
    void setCaptionText(Text* text);
    Image* captionImage() const { return captionImage_.get(); }
    void setCaptionImage(Image* image);
    void refreshShownValue();

    // How the opened list looks.
    float itemHeight() const { return itemHeight_; }
    void setItemHeight(float height) { itemHeight_ = height; }
    float maxListHeight() const { return maxListHeight_; }
    void setMaxListHeight(float height) { maxListHeight_ = height; }
    const text::TextSettings& itemTextSettings() const { return itemText_; }
    void setItemTextSettings(const text::TextSettings& settings) { itemText_ = settings; }
    Color listColor() const { return listColor_; }
    void setListColor(Color color) { listColor_ = color; }
    Color itemColor() const { return itemColor_; }
    void setItemColor(Color color) { itemColor_ = color; }
    Color selectedItemColor() const { return selectedColor_; }
    void setSelectedItemColor(Color color) { selectedColor_ = color; }
    // The list's card look: its border (width 0: none), shadow (alpha 0: none), corner radius, the
    // gap to the dropdown and the margin kept from the canvas edges.
    void setListBorder(Color color, float width) { borderColor_ = color, borderWidth_ = width; }
    void setListShadow(Color color, float offset) { shadowColor_ = color, shadowOffset_ = offset; }
    void setListCornerRadius(float radius) { listRadius_ = radius; }
    void setListGap(float gap) { listGap_ = gap; }
    void setListMargin(float margin) { listMargin_ = margin; }

    // Where the list goes for a dropdown and canvas rectangle (canvas units, y down): below or
    // above, and its height.
    struct ListPlacement {
        bool above = false;
        float height = 0;
    };
    ListPlacement placeList(Rect dropdown, Rect canvas) const;

    bool isExpanded() const { return static_cast<bool>(list_); }
    // The open list node ("Dropdown List"), or null.
    Node* list() const { return list_.get(); }
    void show();
    void hide();

    void onPointerClick(PointerEventData& data) override;

protected:
    void onDisable() override { hide(); }

private:
    void set(int index, bool notify);
    void chooseItem(int index);

    std::vector<DropdownOption> options_;
    int value_ = 0;
    Handle<Text> caption_;
    Handle<Image> captionImage_;
    float itemHeight_ = 100;
    float maxListHeight_ = 600;
    text::TextSettings itemText_ = [] {
        text::TextSettings s;
        s.color = {0, 0, 0, 1};
        return s;
    }();
    Color listColor_{1, 1, 1, 1};
    Color itemColor_{1, 1, 1, 1};
    Color selectedColor_{0.85f, 0.9f, 1, 1};
    Color borderColor_{0, 0, 0, 0};
    float borderWidth_ = 0;
    Color shadowColor_{0, 0, 0, 0};
    float shadowOffset_ = 0;
    float listRadius_ = 0;
    float listGap_ = 0;
    float listMargin_ = 0;
    Handle<Node> list_;
    Handle<Node> blocker_;
    UiEvent<int> onValueChanged_;
};

}  // namespace engine::ui
