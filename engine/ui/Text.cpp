/*
 * Holds a string with its settings and caches three things measured from them: the glyph layout,
 * the preferred width and the preferred height. A setter bumps revision_ through `changed`, and
 * each cache remembers the revision it was made for, so the work waits until someone asks. The
 * layout also depends on the rectangle's size and the preferred height on its width. Measuring and
 * layout both take their settings from effectiveSettings, which adds the graphic's colour and the
 * UI's text scale.
 */
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/RichText.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

// The caches and their revision marks are left at their defaults, so the copy measures for itself:
// revision_ starts at 1 and the marks at 0, which never match.
Text::Text(const Text& other) : ComponentOf<Text, Graphic>(other), text_(other.text_), settings_(other.settings_) {}

text::FontLibrary* Text::fonts() const {
    auto* ui = UiSystem::find(engine());
    text::FontLibrary* fonts = ui ? ui->fonts() : nullptr;
    // Every measurement comes through here, so the flag limits the error to one line per widget.
    if (!fonts && !missingFontsLogged_) {
        missingFontsLogged_ = true;
        Log::error("Text on \"" + node().path() +
                   "\": no font library (ui::install was not called); the text stays empty");
    }
    return fonts;
}

// Works on a copy, so settings_ keeps the unscaled numbers and a later scale starts from them
// again. At scale 1.5 a plain size of 20 becomes best fit from 20 to 30; at 0.8 it simply becomes
// 16. A text already on best fit has its maximum scaled and its minimum kept.
text::TextSettings Text::effectiveSettings() const {
    text::TextSettings s = settings_;
    auto* ui = UiSystem::find(engine());
    s.color = ui ? swappedColour(ui->style().textColours, color()) : color();
    const float k = ui ? ui->textScale() : 1.0f;
    if (k != 1) {
        if (s.bestFit) {
            s.bestFitMaxSize *= k;
        } else if (k > 1) {
            // Larger text grows as far as its rectangle allows and no further, so a screen laid
            // out for the normal size never overlaps or cuts a text it did not before.
            s.bestFit = true;
            s.bestFitMinSize = s.fontSize;
            s.bestFitMaxSize = s.fontSize * k;
        }
        // Must come after the best-fit range above, which is built from the unscaled size.
        s.fontSize *= k;
    }
    return s;
}

// Bumping revision_ makes all three caches stale at once. Callers run this before they compare
// revisions; otherwise a result for the old scale would still look current.
void Text::followTextScale() const {
    auto* ui = UiSystem::find(engine());
    const std::uint64_t seen = ui ? ui->textScaleRevision() : 0;
    if (seen == textScaleSeen_) return;
    textScaleSeen_ = seen;
    ++revision_;
}

void Text::markLayout() {
    if (auto* rt = RectTransform::of(node())) LayoutRebuilder::markLayoutForRebuild(*rt);
}

void Text::onEnable() {
    Graphic::onEnable();
    markLayout();
    if (auto* rebuilder = engine().findService<LayoutRebuilder>()) rebuilder->addWatcher(*this, *this);
}

void Text::onDisable() {
    Graphic::onDisable();
    // Asked for here as well as on enabling, since either change can alter what the surrounding
    // layout has to place.
    markLayout();
    if (auto* rebuilder = engine().findService<LayoutRebuilder>()) rebuilder->removeWatcher(*this);
}

// The revision goes up even when the size is unaffected, because colour, alignment and vertical
// overflow are inputs of the glyph layout too. `affectsSize` only decides whether the surrounding
// layout is rebuilt.
void Text::changed(bool affectsSize) {
    ++revision_;
    visibleChange();
    if (affectsSize) markLayout();
}

void Text::setText(std::string utf8) {
    // Setting the same string again costs no new layout, so callers may do it freely.
    if (utf8 == text_) return;
    text_ = std::move(utf8);
    changed(true);
}

std::string Text::visibleText() const { return settings_.richText ? text::stripRichText(text_) : text_; }

// Unlike the single setters this does not compare, so each call causes a new layout.
void Text::setSettings(const text::TextSettings& settings) {
    settings_ = settings;
    changed(true);
}

void Text::setFontSize(float size) {
    if (settings_.fontSize == size) return;
    settings_.fontSize = size;
    changed(true);
}

void Text::setBold(bool bold) {
    if (settings_.bold == bold) return;
    settings_.bold = bold;
    changed(true);
}

void Text::setRichText(bool richText) {
    if (settings_.richText == richText) return;
    settings_.richText = richText;
    changed(true);
}

void Text::setAlignment(text::HorizontalAlign h, text::VerticalAlign v) {
    if (settings_.hAlign == h && settings_.vAlign == v) return;
    settings_.hAlign = h;
    settings_.vAlign = v;
    changed(false);
}

void Text::setHorizontalOverflow(text::Overflow overflow) {
    if (settings_.horizontalOverflow == overflow) return;
    settings_.horizontalOverflow = overflow;
    changed(true);
}

void Text::setVerticalOverflow(bool overflow) {
    if (settings_.verticalOverflow == overflow) return;
    settings_.verticalOverflow = overflow;
    changed(false);
}

void Text::setLineSpacing(float spacing) {
    if (settings_.lineSpacing == spacing) return;
    settings_.lineSpacing = spacing;
    changed(true);
}

void Text::setBestFit(bool bestFit, float minSize, float maxSize) {
    if (settings_.bestFit == bestFit && settings_.bestFitMinSize == minSize && settings_.bestFitMaxSize == maxSize)
        return;
    settings_.bestFit = bestFit;
    settings_.bestFitMinSize = minSize;
    settings_.bestFitMaxSize = maxSize;
    changed(true);
}

void Text::setBestFitOneLineFirst(bool oneLineFirst) {
    if (settings_.bestFitOneLineFirst == oneLineFirst) return;
    settings_.bestFitOneLineFirst = oneLineFirst;
    changed(true);
}

void Text::onColorChanged() { changed(false); }

// The returned reference is to the widget's own layout_, which the next change overwrites in
// place. layoutRevision_ goes up with each new layout, so holders of the reference can tell that
// the content differs.
const text::TextLayout& Text::layout() {
    followTextScale();
    Vector2 size = rectTransform().size();
    if (laidOutFor_ == revision_ && laidOutSize_ == size) return layout_;
    laidOutFor_ = revision_;
    laidOutSize_ = size;
    ++layoutRevision_;
    if (text::FontLibrary* f = fonts())
        f->layout(text_, effectiveSettings(), size.x, size.y, layout_);
    else
        layout_.clear();
    return layout_;
}

float Text::caretX(std::size_t offset) {
    const text::TextLayout& laid = layout();
    // With no line to stand on, the caret goes where the alignment would start one: in a width of
    // 200, centred text gives 100.
    if (laid.lines.empty()) {
        const float width = rectTransform().size().x;
        switch (settings_.hAlign) {
            case text::HorizontalAlign::Left: return 0;
            case text::HorizontalAlign::Center: return width / 2;
            case text::HorizontalAlign::Right: return width;
        }
        return 0;
    }
    const std::string visible = visibleText();
    // An offset past the end counts as the end of the text.
    offset = std::min(offset, visible.size());
    // Finds the last line that begins at or before the offset: with lines beginning at 0, 6 and
    // 12, offset 8 is on the second, and the two bytes from 6 are measured.
    std::size_t line = 0;
    while (line + 1 < laid.lines.size() && laid.lines[line + 1].textBegin <= offset) ++line;
    const text::LineBox& box = laid.lines[line];
    text::FontLibrary* f = fonts();
    if (!f || offset <= box.textBegin) return box.x;
    // The measurement must match the glyphs as laid out, so it uses the size that best fit settled
    // on and turns best fit off. Rich text is off because `visible` has already lost its markup,
    // and what remains is to be read literally.
    text::TextSettings settings = effectiveSettings();
    settings.fontSize = laid.fontSizeUsed;
    settings.bestFit = false;
    settings.richText = false;
    return box.x + f->advance(std::string_view(visible).substr(box.textBegin, offset - box.textBegin), settings);
}

void Text::draw(std::vector<DrawCommand>& out, const Rect& world) {
    // Empty or fully transparent text leaves before layout() and so costs no glyph work.
    if (text_.empty() || color().a <= 0) return;
    const text::TextLayout& laid = layout();
    if (laid.glyphs.empty()) return;
    DrawCommand cmd;
    cmd.kind = DrawKind::Text;
    cmd.rect = world;
    cmd.color = color();
    // The command points at this widget's layout and does not copy it, so the widget has to
    // outlive the command.
    cmd.text = &laid;
    cmd.contentRevision = layoutRevision_;
    out.push_back(cmd);
}

float Text::preferredWidth() const {
    followTextScale();
    // The rectangle plays no part in this width, so the revision alone is the key.
    if (preferredWidthFor_ == revision_) return preferredWidth_;
    text::FontLibrary* f = fonts();
    preferredWidth_ = f && !text_.empty() ? f->preferredWidth(text_, effectiveSettings()) : 0;
    preferredWidthFor_ = revision_;
    return preferredWidth_;
}

float Text::preferredHeight() const {
    followTextScale();
    float width = rectTransform().size().x;
    // Wrapping makes the height depend on the width, so both must match. Changing only the
    // rectangle's height keeps the cached result.
    if (preferredHeightFor_ == revision_ && preferredHeightWidth_ == width) return preferredHeight_;
    text::FontLibrary* f = fonts();
    preferredHeight_ = f && !text_.empty() ? f->preferredHeight(text_, effectiveSettings(), width) : 0;
    preferredHeightFor_ = revision_;
    preferredHeightWidth_ = width;
    return preferredHeight_;
}

bool Text::layoutInputsChanged() const {
    // A new text scale changes the preferred sizes: the layout is asked again.
    if (auto* ui = UiSystem::find(engine()); ui && ui->textScaleRevision() != textScaleSeen_) {
        // Records the new scale revision, so the next call does not report the same change again.
        followTextScale();
        return true;
    }
    // A height measured for another width is stale once the rectangle was resized from outside.
    if (preferredHeightFor_ == 0) return false;
    // Reached only after a height has been measured. If that was at width 200 and the rectangle is
    // now 150, this call returns true and the next one at 150 returns false.
    float width = rectTransform().size().x;
    if (width == preferredHeightWidth_ || width == reportedWidth_) return false;
    reportedWidth_ = width;  // told once per new width, also when nobody lays this text out
    return true;
}

}  // namespace engine::ui
