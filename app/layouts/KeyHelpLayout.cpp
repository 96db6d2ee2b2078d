/*
 * Turns a constant table of shortcuts into a stack of two-column rows under the given root.
 * buildKeyHelp first sizes the root from the number of table entries, then adds a list node whose
 * vertical layout places the rows, so a row states its height but no position. Inside a row the
 * two columns are placed by hand around one shared column width.
 */
#include "app/layouts/KeyHelpLayout.h"

#include "app/layouts/LayoutKit.h"
#include "app/layouts/Theme.h"
#include "app/navigation/NodeNames.h"
#include "engine/core/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiNode.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace ui = engine::ui;
using namespace kit;

namespace {

constexpr float kRowHeight = 104;
constexpr float kKeyWidth = 300;

struct Row {
    const char* name;
    const char* keys;  // the same on every keyboard, so not translated
    const char* key;
    // Must not be empty: it becomes the label's own text, and translate throws on a label without
    // one.
    const char* fallback;
};

constexpr Row kRows[] = {
    {nodes::KeyRowTab, "Tab  Shift+Tab", "n_keys_tab", "다음·이전 항목으로 이동"},
    {nodes::KeyRowEnter, "Enter  Space", "n_keys_enter", "선택한 항목 누르기"},
    {nodes::KeyRowSpace, "Space", "n_keys_space", "소리 재생·일시 정지"},
    {nodes::KeyRowArrows, "←  →", "n_keys_arrows", "이전·다음 항목"},
    {nodes::KeyRowDigits, "1 – 4", "n_keys_digits", "답 고르기"},
    {nodes::KeyRowEscape, "Esc", "n_keys_escape", "뒤로 가기"},
    {nodes::KeyRowHelp, "F1  ?", "n_keys_help", "단축키 보기"},
};

}  // namespace

void buildKeyHelp(engine::Node& root) {
    if (!ui::RectTransform::of(root)) root.addComponent<ui::RectTransform>();
    auto& rect = ui::RectTransform::required(root);
    rect.setAnchors({0, 1}, {1, 1});
    rect.setPivot({0.5f, 1});
    constexpr int count = static_cast<int>(sizeof kRows / sizeof kRows[0]);
    // The height follows the table: 7 entries give 7 * 104 = 728, plus one spaceL. A width delta
    // of 0 with anchors at both sides keeps the parent's width.
    rect.setSizeDelta({0, kRowHeight * count + theme::spaceL});

    engine::Node& list = fill(root, nodes::KeyRows);
    auto& stack = list.addComponent<ui::VerticalLayoutGroup>();
    stack.setPadding({theme::spaceL, theme::spaceL, 0, theme::spaceL});
    stack.setChildControlWidth(true);
    stack.setChildControlHeight(true);
    stack.setChildForceExpandWidth(true);
    // With expansion off, rows keep their 104 units when some are hidden, instead of sharing out
    // the spare height.
    stack.setChildForceExpandHeight(false);

    for (const Row& r : kRows) {
        engine::Node& row = ui::createUiNode(list, r.name);
        auto& size = row.addComponent<ui::LayoutElement>();
        size.setMinHeight(kRowHeight);
        size.setPreferredHeight(kRowHeight);
        // Leaves 16 units free above and below, so the key face is 104 - 32 = 72 tall, and stops
        // spaceS short of the text column.
        engine::Node& keys = box(row, "Keys", {0, 16, kKeyWidth - theme::spaceS, kRowHeight - 32});
        panel(keys, theme::background, theme::radiusS).setRaycastTarget(false);
        centredLabel(fill(keys, "Text"), r.keys, theme::fontCaption, theme::ink, true);
        engine::Node& what = ui::createUiNode(row, "What");
        auto& whatRect = ui::RectTransform::required(what);
        whatRect.setAnchors({0, 0}, {1, 1});
        // The text starts where the key column ends and stretches with the row.
        whatRect.setOffsetMin({kKeyWidth, 0});
        whatRect.setOffsetMax({0, 0});
        auto& text = label(what, r.fallback, theme::fontCaption, theme::ink);
        // Longer translations may shrink to size 24 before they run out of room.
        text.setBestFit(true, 24, theme::fontCaption);
        translate(what, text, r.key);
    }
}
