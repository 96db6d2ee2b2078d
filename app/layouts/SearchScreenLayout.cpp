/*
 * Builds the node tree of the search screen in one pass and leaves SearchController with handles
 * to the parts it works on: the field, the notice, the results column and the row template. The
 * small helpers place a node or fill a single piece, and buildSearchScreenLayout calls them from
 * the back layer to the front. The tree starts without results: rows belong under the column,
 * whose height follows its children so that the scroll area knows how far it can move. Listeners
 * hold handles and check them, so they do nothing once the controller is gone.
 */
#include "app/layouts/SearchScreenLayout.h"

#include "app/layouts/LayoutKit.h"
#include "app/layouts/Theme.h"
#include "app/navigation/NodeNames.h"
#include "app/search/SearchController.h"
#include "app/search/SearchResultItem.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiNode.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace {

namespace ui = engine::ui;
using kit::rectOf;

// The field is centred in the bar, so these two give (180 - 120) / 2 = 30 above and below it.
constexpr float kBarHeight = 180;
constexpr float kFieldHeight = 120;
// Must hold the three lines of resultRow: the last one ends at spaceS + 126 + 44 = spaceS + 170,
// which leaves 46 - spaceS under it.
constexpr float kRowHeight = 216;
// A number of characters, not a length; it is cast to int where the field takes it.
constexpr float kFieldLimit = 40;
constexpr float kPlaceFont = 30;

// Stretched across the parent, `top` below its top edge and `bottom` above its bottom edge.
ui::RectTransform& band(engine::Node& node, float top, float bottom) {
    auto& rect = rectOf(node);
    rect.setAnchors({0, 0}, {1, 1});
    rect.setPivot({0.5f, 0.5f});
    // With the anchors on the parent's corners the offsets are insets. The y axis points up, so
    // the top inset is negated: a `top` of 180 gives an upper offset of -180.
    rect.setOffsetMin({0, bottom});
    rect.setOffsetMax({0, -top});
    return rect;
}

// A band of height `height` at `top` below the parent's top, between the side margins.
ui::RectTransform& topBand(engine::Node& node, float top, float height, float left, float right) {
    auto& rect = rectOf(node);
    rect.setAnchors({0, 1}, {1, 1});
    rect.setPivot({0.5f, 1});
    // Both anchors lie on the parent's top edge, so offsets count down from it as negatives: `top`
    // 30 and `height` 120 put the lower edge at -150 and the upper at -30.
    rect.setOffsetMin({left, -top - height});
    rect.setOffsetMax({-right, -top});
    return rect;
}

ui::InputField& searchField(engine::Node& input) {
    // The field's own graphic only takes the touch; its children draw the ring under the face.
    input.addComponent<ui::Image>().setColor(theme::hex(0xFFFFFF, 0));
    auto& field = input.addComponent<ui::InputField>();
    field.setCharacterLimit(static_cast<int>(kFieldLimit));
    // Created before the face so that the face covers it. It reaches 4 units past the field on
    // each side, and that rim is the part that shows.
    engine::Node& ring = kit::fill(input, "FocusRing");
    ui::RectTransform::of(ring)->setOffsetMin({-4, -4});
    ui::RectTransform::of(ring)->setOffsetMax({4, 4});
    kit::panel(ring, theme::primary, theme::radiusPill).setRaycastTarget(false);
    field.setFocusRing(&ring);
    kit::panel(kit::fill(input, "Face"), theme::background, theme::radiusPill).setRaycastTarget(false);

    engine::Node& icon = ui::createUiNode(input, "Icon");
    auto& iconRect = rectOf(icon);
    iconRect.setAnchors({0, 0.5f}, {0, 0.5f});
    iconRect.setPivot({0, 0.5f});
    iconRect.setAnchoredPosition({theme::spaceM, 0});
    iconRect.setSizeDelta({56, 56});
    kit::picture(icon, "Images/Icons/search");

    // The icon starts at spaceM and is 56 wide, then comes a gap of spaceS. Keep the 56 equal to
    // the icon's size above, or the text runs into the icon.
    constexpr float textLeft = theme::spaceM + 56 + theme::spaceS;
    engine::Node& typed = kit::fill(input, "Text");
    ui::RectTransform::of(typed)->setOffsetMin({textLeft, 0});
    ui::RectTransform::of(typed)->setOffsetMax({-theme::spaceL, 0});
    auto& typedText = kit::label(typed, "", theme::fontBody, theme::ink);
    // Typed angle brackets must appear as typed and not be read as markup.
    typedText.setRichText(false);
    field.setTextComponent(&typedText);
    engine::Node& placeholder = kit::fill(input, "Placeholder");
    // A little right of the caret, which waits at the start of the empty text.
    ui::RectTransform::of(placeholder)->setOffsetMin({textLeft + theme::spaceXs, 0});
    ui::RectTransform::of(placeholder)->setOffsetMax({-theme::spaceL, 0});
    auto& hint = kit::label(placeholder, "단어, 표현, 문법 검색", theme::fontBody, theme::inkSecondary);
    // A longer translation of the hint may shrink as far as the caption size.
    hint.setBestFit(true, theme::fontCaption, theme::fontBody);
    kit::translate(placeholder, hint, "n_search_field");
    field.setPlaceholder(&placeholder);
    engine::Node& caret = ui::createUiNode(input, "Caret");
    rectOf(caret).setSizeDelta({4, theme::fontBody * 1.3f});
    kit::panel(caret, theme::primaryStrong, 2).setRaycastTarget(false);
    field.setCaret(&caret);
    return field;
}

// Makes one line of a result row, placed by its distance from the row's top and inset by spaceL at
// both sides. The text starts empty and is filled through the handle the caller keeps.
ui::Text& rowText(engine::Node& row, const char* name, float top, float height, float size, engine::Color color,
                  bool bold) {
    engine::Node& node = ui::createUiNode(row, name);
    topBand(node, top, height, theme::spaceL, theme::spaceL);
    auto& text = kit::label(node, "", size, color, bold);
    text.setRichText(false);
    // Long meanings and places shrink a little rather than run out of the card.
    text.setBestFit(true, size * 0.75f, size);
    text.setBestFitOneLineFirst(true);
    return text;
}

// One result: a card the whole width of the list, touched to open the entry.
engine::Node& resultRow(engine::Node& parent) {
    engine::Node& row = ui::createUiNode(parent, "ResultRow");
    // The width is 0 because the column's layout group sets it; the height stays as given here,
    // since that group leaves heights alone.
    rectOf(row).setSizeDelta({0, kRowHeight});
    kit::panel(row, theme::surface, theme::radiusL);
    row.addComponent<ui::Button>();
    auto& item = row.addComponent<SearchResultItem>();
    // The lines sit at fixed offsets from spaceS: Word covers 0 to 64, Meaning 66 to 122, Place
    // 126 to 170. Making one taller means moving those below it and checking kRowHeight.
    item.word = rowText(row, "Word", theme::spaceS, 64, theme::fontBody, theme::ink, true).handle<ui::Text>();
    item.meaning =
        rowText(row, "Meaning", theme::spaceS + 66, 56, theme::fontCaption, theme::ink, false).handle<ui::Text>();
    item.place =
        rowText(row, "Place", theme::spaceS + 126, 44, kPlaceFont, theme::inkSecondary, false).handle<ui::Text>();
    return row;
}

}  // namespace

// Expects a fresh root: it adds a controller and children without looking for existing ones, so a
// second call would stack a second screen on the first.
void buildSearchScreenLayout(engine::Node& root) {
    band(root, 0, 0);
    // Opaque and touchable all over: nothing of the screen below takes a touch while it is open.
    kit::panel(root, theme::background);
    auto& controller = root.addComponent<SearchController>();

    // Named as a dialog window's parts, so that the back key closes the screen as it closes a dialog.
    engine::Node& wrap = ui::createUiNode(root, nodes::Wrap);
    band(wrap, 0, 0);
    engine::Node& content = ui::createUiNode(wrap, nodes::Content);
    band(content, 0, 0);

    engine::Node& bar = ui::createUiNode(content, nodes::Header);
    topBand(bar, 0, kBarHeight, 0, 0);
    kit::panel(bar, theme::surface);
    engine::Node& line = ui::createUiNode(bar, "Line");
    auto& lineRect = rectOf(line);
    lineRect.setAnchors({0, 0}, {1, 0});
    lineRect.setPivot({0.5f, 0});
    lineRect.setSizeDelta({0, 3});
    kit::panel(line, theme::line).setRaycastTarget(false);

    engine::Node& back = ui::createUiNode(bar, nodes::CloseButton);
    auto& backRect = rectOf(back);
    backRect.setAnchors({0, 0.5f}, {0, 0.5f});
    backRect.setPivot({0, 0.5f});
    backRect.setAnchoredPosition({theme::spaceS, 0});
    backRect.setSizeDelta({theme::minTouchTarget, theme::minTouchTarget});
    auto self = controller.handle<SearchController>();
    kit::iconButton(back, "Images/Icons/back").onClick().addListener([self] {
        if (self) self->Close();
    });

    engine::Node& input = ui::createUiNode(bar, "SearchField");
    // The field begins where the back button ends, plus a small gap, so the two touch areas do not
    // overlap.
    constexpr float fieldLeft = theme::spaceS + theme::minTouchTarget + theme::spaceXs;
    topBand(input, (kBarHeight - kFieldHeight) / 2, kFieldHeight, fieldLeft, theme::screenMargin);
    controller.field = searchField(input).handle<ui::InputField>();

    // Shares the space below the bar with the results. Its text starts empty, so nothing shows
    // here until a message is set.
    engine::Node& notice = ui::createUiNode(content, "Notice");
    topBand(notice, kBarHeight + theme::spaceXl, 240, theme::screenMargin, theme::screenMargin);
    auto& noticeText = kit::label(notice, "", theme::fontBody, theme::inkSecondary, false,
                                  engine::text::HorizontalAlign::Center, engine::text::VerticalAlign::Top);
    noticeText.setHorizontalOverflow(engine::text::Overflow::Wrap);
    controller.notice = noticeText.handle<ui::Text>();

    engine::Node& scroll = ui::createUiNode(content, "Results");
    band(scroll, kBarHeight, 0);
    auto& scrollRect = scroll.addComponent<ui::ScrollRect>();
    scrollRect.setHorizontal(false);
    scroll.addComponent<ui::RectMask2D>();
    // The invisible image gives the list a touch surface, so a drag that starts between two rows
    // can still scroll.
    scroll.addComponent<ui::Image>().setColor(theme::hex(0xFFFFFF, 0));
    engine::Node& column = ui::createUiNode(scroll, "Content");
    auto& columnRect = rectOf(column);
    // Hung from the top edge with a top pivot, so the column grows downward as rows are added and
    // its first row stays put.
    columnRect.setAnchors({0, 1}, {1, 1});
    columnRect.setPivot({0.5f, 1});
    columnRect.setSizeDelta({0, 0});
    auto& layout = column.addComponent<ui::VerticalLayoutGroup>();
    layout.setPadding({theme::screenMargin, theme::screenMargin, theme::spaceM, theme::spaceM});
    layout.setSpacing(theme::spaceS);
    layout.setChildControlWidth(true);
    layout.setChildControlHeight(false);
    layout.setChildForceExpandHeight(false);
    // Sets the column's height from its rows, gaps and padding: three rows come to 3 * 216 + 2 *
    // spaceS + 2 * spaceM. Without it the height would stay 0 and there would be nothing to
    // scroll.
    column.addComponent<ui::ContentSizeFitter>().setVerticalFit(ui::FitMode::PreferredSize);
    scrollRect.setContent(&columnRect);
    controller.results = column.handle();

    // Hung from the root and not from the column, so the layout group does not reserve space for
    // it and it is not mistaken for a result.
    engine::Node& templateRow = resultRow(root);
    templateRow.setActive(false);
    controller.resultTemplate = templateRow.handle();
}
