// A change lays out only the groups whose sizes it changes, and the result is exactly what a full
// layout of the screen gives: rows below a row that grows move down, siblings squeezed by a wider
// neighbour shrink and re-wrap, and the list's fitted height follows.
#include <gtest/gtest.h>

#include <vector>

#include "UiFixture.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine::ui::test {
namespace {

struct ListScreen {
    Node* list = nullptr;
    std::vector<Text*> titles, notes;
};

class IncrementalLayoutTest : public UiFixture {
protected:
    ListScreen buildList(int rows);
};

// Rows of an icon, a flexible column of two wrapping texts, and a button label that wraps, in a
// fitted list.
ListScreen IncrementalLayoutTest::buildList(int rows) {
    ListScreen s;
    Node& list = node(canvas(), "List", {0, 1}, {0, 1}, {700, 100}, {0, 0}, {0, 1});
    auto& v = list.addComponent<VerticalLayoutGroup>();
    v.setChildForceExpandHeight(false);
    v.setSpacing(6);
    list.addComponent<ContentSizeFitter>().setVerticalFit(FitMode::PreferredSize);
    for (int i = 0; i < rows; ++i) {
        Node& row = createUiNode(list, "Row");
        auto& h = row.addComponent<HorizontalLayoutGroup>();
        h.setChildForceExpandWidth(false);
        h.setChildForceExpandHeight(false);
        h.setSpacing(10);
        auto& icon = createUiNode(row, "Icon").addComponent<LayoutElement>();
        icon.setPreferredWidth(90);
        icon.setPreferredHeight(90);
        Node& column = createUiNode(row, "Column");
        column.addComponent<LayoutElement>().setFlexibleWidth(1);
        column.addComponent<VerticalLayoutGroup>().setChildForceExpandHeight(false);
        for (auto* target : {&s.titles, &s.notes}) {
            Text& t = createUiNode(column, "Text").addComponent<Text>();
            t.setFontSize(30);
            t.setText("행 " + std::to_string(i));
            target->push_back(&t);
        }
        // A wrapping label: squeezed narrower, it grows taller.
        Node& button = createUiNode(row, "Button");
        button.addComponent<VerticalLayoutGroup>().setChildForceExpandHeight(false);
        Text& label = createUiNode(button, "Label").addComponent<Text>();
        label.setFontSize(24);
        label.setText("다시 듣기 버튼");
        auto& size = button.addComponent<LayoutElement>();
        size.setMinWidth(40);
        size.setPreferredWidth(120);
    }
    s.list = &list;
    return s;
}

std::vector<Rect> rectsOf(Node& root) {
    std::vector<Rect> out;
    root.walk([&](Node& n) {
        if (auto* r = RectTransform::of(n)) out.push_back(r->worldRect());
        return WalkResult::Continue;
    });
    return out;
}

TEST_F(IncrementalLayoutTest, AChangeLaysOutWhatItMovesAndMatchesAFullLayout) {
    ListScreen s = buildList(12);
    engine().runFrame();
    struct Case {
        const char* what;
        int row;
        bool note;
        const char* text;
    };
    const Case cases[] = {
        {"same width class", 3, false, "행 3!"},
        {"wraps to three lines: rows below move", 5, true,
         "출장 중에 거래처 담당자를 만나 인사하고 명함을 주고받는 표현을 배워 봅시다. 정중하게 말해요."},
        {"a long title squeezes the icon and the button", 0, false,
         "비즈니스한국어비즈니스한국어비즈니스한국어비즈니스한국어비즈니스한국어비즈니스한국어"},
        {"back to one line", 5, true, "짧게"},
        {"the last row", 11, true, "마지막 행의 메모가 조금 길어져서 두 줄이 됩니다. 두 줄이 됩니다."},
        {"empty", 7, false, ""},
    };
    for (const Case& c : cases) {
        (c.note ? s.notes : s.titles)[std::size_t(c.row)]->setText(c.text);
        engine().runFrame();
        const std::vector<Rect> incremental = rectsOf(*s.list);
        forceRebuildLayoutImmediate(rect(*s.list));
        const std::vector<Rect> full = rectsOf(*s.list);
        ASSERT_EQ(incremental.size(), full.size());
        for (std::size_t i = 0; i < full.size(); ++i) expectRect(incremental[i], full[i], c.what);
    }
}

TEST_F(IncrementalLayoutTest, OneTextInAFixedRowDoesNotLayOutTheOtherRows) {
    ListScreen s = buildList(30);
    engine().runFrame();
    auto& layout = *engine().findService<LayoutRebuilder>();
    // Count how often the rows' groups place their children: only the changed row's column runs.
    const Rect otherBefore = world(s.list->child(20).child(1));
    const auto rebuilds = layout.rebuildCount();
    s.titles[10]->setText("행 10!");
    engine().runFrame();
    EXPECT_EQ(layout.rebuildCount(), rebuilds + 1) << "one layout root";
    expectRect(world(s.list->child(20).child(1)), otherBefore, "an untouched row");
}

}  // namespace
}  // namespace engine::ui::test
