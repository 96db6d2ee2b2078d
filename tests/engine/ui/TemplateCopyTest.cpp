// Copies of UI templates: geometry, layout, widget wiring and actions belong to the copy.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDriver.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine::ui::test {
namespace {

using TemplateCopyTest = UiFixture;

// Two rows come from one template, and only the second one's button is tapped. A listener tied to
// the wrong label would show up as a changed count in the first row.
TEST_F(TemplateCopyTest, CopiedButtonActsOnTheCopy) {
    engine().resources().registerTemplate("Prefabs/Test/Row", [](Node& root) {
        auto& rt = root.addComponent<RectTransform>();
        rt.setSizeDelta({600, 100});
        auto& row = root.addComponent<HorizontalLayoutGroup>();
        // Without forced expansion the children keep their preferred widths, 400 + 200, which fill
        // the row's 600 exactly.
        row.setChildForceExpandWidth(false);
        Node& label = createUiNode(root, "Label");
        auto& text = label.addComponent<Text>();
        text.setText("0");
        label.addComponent<LayoutElement>().setPreferredWidth(400);
        Node& button = createUiNode(root, "BtnAdd");
        button.addComponent<Image>();
        button.addComponent<LayoutElement>().setPreferredWidth(200);
        // The listener keeps a handle and looks the label up at each click, so a label that is
        // gone is skipped. The text must stay a number, because std::stoi throws on anything else.
        Handle<Text> target = text.handle<Text>();
        button.addComponent<Button>().onClick().addListener([target] {
            if (Text* t = target.get()) t->setText(std::to_string(std::stoi(t->text()) + 1));
        });
    });
    Node& list = node(canvas(), "List", {0, 1}, {0, 1}, {600, 1000}, {0, 0}, {0, 1});
    auto& v = list.addComponent<VerticalLayoutGroup>();
    v.setChildForceExpandHeight(false);
    // The list leaves the rows' heights alone, so each keeps the 100 from its template and the
    // second row starts at y 100.
    v.setChildControlHeight(false);
    Node* first = engine().instantiate("Prefabs/Test/Row", &list);
    Node* second = engine().instantiate("Prefabs/Test/Row", &list);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->name(), "Row(Clone)");
    engine().runFrame();
    expectRect(world(*second), {0, 100, 600, 100}, "second row below the first");
    expectRect(world(*second->find("BtnAdd")), {400, 100, 200, 100}, "copy laid out by its own group");

    EXPECT_TRUE(tap(engine(), *second->find("BtnAdd")));
    EXPECT_TRUE(tap(engine(), *second->find("BtnAdd")));
    // Two taps count 0, 1, 2 on the second row, while the first row's label keeps its own 0.
    EXPECT_EQ(second->find<Text>("Label")->text(), "2");
    EXPECT_EQ(first->find<Text>("Label")->text(), "0");
    EXPECT_EQ(findNodeByText(engine(), "2"), second->find("Label"));
}

// A list that, like a chat view, places its children itself and sizes its own rectangle from
// them while the toolkit asks for its horizontal inputs.
class StackingList : public ComponentOf<StackingList, LayoutGroup> {
public:
    // Does the whole layout in this one call: it stacks the children from the top at their
    // preferred heights, then fits its own rectangle to the total. The other layout steps are
    // empty so that they do not move anything again.
    void calculateLayoutInputHorizontal() override {
        float width = rectTransform().size().x;
        float y = 0;
        for (RectTransform* child : rectChildren()) {
            float h = LayoutUtility::preferredHeight(*child);
            setChildAlongAxis(*child, 0, 0, width);
            setChildAlongAxis(*child, 1, y, h);
            y += h;
        }
        rectTransform().setOffsetMax({rectTransform().offsetMax().x, 0});
        // Works only with vertical stretch anchors in a parent 1000 high, like the test's
        // viewport. The top offset is 0, so children adding up to 1200 give a bottom offset of
        // -200 and a height of 1200. The x offsets are written back unchanged.
        rectTransform().setOffsetMin({rectTransform().offsetMin().x, 1000 - y});
    }
    void calculateLayoutInputVertical() override {}
    void setLayoutHorizontal() override {}
    void setLayoutVertical() override {}
};

// A layout that resizes itself while being laid out could keep asking for new rebuilds. The test
// wants it right after one frame and quiet from then on.
TEST_F(TemplateCopyTest, SelfSizingCustomLayoutSettlesAndStaysIdle) {
    Node& viewport = node(canvas(), "Viewport", {0, 1}, {0, 1}, {500, 1000}, {0, 0}, {0, 1});
    Node& content = node(viewport, "Content", {0, 0}, {1, 1}, {0, 0}, {0, 0}, {0.5f, 1});
    content.addComponent<StackingList>();
    for (float h : {300.f, 500.f, 400.f})
        createUiNode(content, "Bubble").addComponent<LayoutElement>().setPreferredHeight(h);
    engine().runFrame();
    EXPECT_FLOAT_EQ(world(content).height, 1200);
    // The third bubble starts below the first two: 300 + 500 = 800.
    EXPECT_FLOAT_EQ(world(content.child(2)).y, 800);

    auto& layout = *engine().findService<LayoutRebuilder>();
    auto rebuilds = layout.rebuildCount();
    engine().runFrames(3);
    // With nothing changed, three more frames must not add a single rebuild.
    EXPECT_EQ(layout.rebuildCount(), rebuilds);

    // Being idle must not make it deaf to changes: a new child of 100 has to bring the height from
    // 1200 to 1300 within one frame.
    createUiNode(content, "Bubble").addComponent<LayoutElement>().setPreferredHeight(100);
    engine().runFrame();
    EXPECT_FLOAT_EQ(world(content).height, 1300);
}

}  // namespace
}  // namespace engine::ui::test
