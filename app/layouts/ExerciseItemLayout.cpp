/*
 * Builds the template of one answer row. The root carries the component, the touch face and the
 * Button, while its children are only the looks drawn over it. Both looks ignore raycasts, so a
 * touch goes through them to the root's invisible face. The order in which children are made is
 * their drawing order, so the text and the marker must come after the looks.
 */
#include "app/layouts/ExerciseItemLayout.h"

#include "app/layouts/LayoutKit.h"
#include "app/layouts/Theme.h"
#include "app/study/ExerciseController.h"
#include "app/study/ExerciseItem.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace ui = engine::ui;
using namespace kit;

void buildExerciseItem(engine::Node& root) {
    constexpr float width = theme::canvasWidth - 2 * theme::screenMargin - 2 * theme::spaceM;
    constexpr float height = ExerciseController::kItemHeight - theme::spaceXs;
    auto& rect = rectOf(root);
    rect.setAnchors({0, 1}, {0, 1});
    rect.setPivot({0, 1});
    rect.setSizeDelta({width, height});
    root.setTag(ExerciseItem::kTag);
    root.addComponent<ExerciseItem>();
    auto& hit = panel(root, theme::hex(0xFFFFFF, 0));
    auto& button = root.addComponent<ui::Button>();
    button.setTargetGraphic(&hit);

    // Chosen: a blue outline on the soft blue; the not-chosen look covers it until a touch.
    engine::Node& chosen = fill(root, "Chosen");
    panel(chosen, theme::primary, theme::radiusM).setRaycastTarget(false);
    engine::Node& inner = fill(chosen, "Inner");
    // An inset of 5 on each side leaves a ring of the primary colour around the soft face.
    rectOf(inner).setOffsetMin({5, 5});
    rectOf(inner).setOffsetMax({-5, -5});
    panel(inner, theme::primarySoft, theme::radiusM - 4).setRaycastTarget(false);
    engine::Node& notChosen = fill(root, "NotChosen");
    panel(notChosen, theme::background, theme::radiusM).setRaycastTarget(false);

    engine::Node& text = box(root, "Text", {theme::spaceM, 0, width - theme::spaceM - 96, height});
    // The text ends at width - 96 and the marker starts at width - 84, which keeps 12 units
    // between them.
    label(text, "", theme::fontBody * 0.85f, theme::ink).setBestFit(true, 24, theme::fontBody * 0.85f);
    engine::Node& point = box(root, "Point", {width - 84, (height - 60) / 2, 60, 60});
    picture(point, "Images/Common/check");
    point.setActive(false);
}
