// A text widget: a UTF-8 string drawn with the font library into the node's rectangle, with rich
// text (bold, colour), wrapping, alignment and best fit from its TextSettings; the graphic's colour
// is the base colour. It reports its preferred width (one line per hard break) and preferred height
// (wrapped at its current width) to layout, and lays out its glyphs again only when the string,
// the settings or the rectangle's size changed.
#pragma once

#include <cstdint>
#include <string>

#include "engine/text/TextLayout.h"
#include "engine/text/TextSettings.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/ILayoutWatcher.h"

namespace engine::text {
class FontLibrary;
}

namespace engine::ui {

class Text : public ComponentOf<Text, Graphic>, public ILayoutElement, public ILayoutWatcher {
public:
    Text() = default;
    Text(const Text& other);

    const std::string& text() const { return text_; }
    void setText(std::string utf8);
    // The string without rich-text markup, as a reader sees it.
    std::string visibleText() const;

    const text::TextSettings& settings() const { return settings_; }
    // The settings' colour is ignored: the graphic's colour is the base colour.
    void setSettings(const text::TextSettings& settings);
    void setFontSize(float size);
    void setBold(bool bold);
    void setRichText(bool richText);
    void setAlignment(text::HorizontalAlign h, text::VerticalAlign v);
    void setHorizontalOverflow(text::Overflow overflow);
    void setVerticalOverflow(bool overflow);
    void setLineSpacing(float spacing);
    void setBestFit(bool bestFit, float minSize, float maxSize);
    void setBestFitOneLineFirst(bool oneLineFirst);

    // The glyphs for the current rectangle (laid out now if anything changed).
    const text::TextLayout& layout();
    // Where a caret standing before byte `offset` of the visible text goes: its distance from the
    // rectangle's left edge, on the line that holds that byte (after the alignment's offset for a
    // text with no line).
    float caretX(std::size_t offset);

    void draw(std::vector<DrawCommand>& out, const Rect& world) override;

    void calculateLayoutInputHorizontal() override {}
    void calculateLayoutInputVertical() override {}
    float minWidth() const override { return 0; }
    float preferredWidth() const override;
    float flexibleWidth() const override { return -1; }
    float minHeight() const override { return 0; }
    float preferredHeight() const override;
    float flexibleHeight() const override { return -1; }
    int layoutPriority() const override { return 0; }

    bool layoutInputsChanged() const override;

    // Bumped whenever the glyphs were laid out again.
    std::uint64_t layoutRevision() const { return layoutRevision_; }

protected:
    void onColorChanged() override;
    void onEnable() override;
    void onDisable() override;

private:
    void changed(bool affectsSize);
    void markLayout();
    text::FontLibrary* fonts() const;
    text::TextSettings effectiveSettings() const;
    // Lays out again after a change of the UI's text scale.
    void followTextScale() const;

    std::string text_;
    text::TextSettings settings_;
    mutable std::uint64_t revision_ = 1;  // string, settings, colour or the UI's text scale
    mutable std::uint64_t textScaleSeen_ = 0;

    text::TextLayout layout_;
    std::uint64_t layoutRevision_ = 0;
    std::uint64_t laidOutFor_ = 0;
    Vector2 laidOutSize_{-1, -1};

    mutable std::uint64_t preferredWidthFor_ = 0;
    mutable float preferredWidth_ = 0;
    mutable std::uint64_t preferredHeightFor_ = 0;
    mutable float preferredHeightWidth_ = -1;
    mutable float preferredHeight_ = 0;
    mutable float reportedWidth_ = -1;
    mutable bool missingFontsLogged_ = false;
};

}  // namespace engine::ui
