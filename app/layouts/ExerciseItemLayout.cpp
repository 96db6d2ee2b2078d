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
    constexpr float s = kChoiceScale;
    constexpr float width = (theme::canvasWidth - 2 * theme::screenMargin - 2 * theme::spaceM) / s;
    constexpr float height = ExerciseController::kItemHeight - 6;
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
    panel(chosen, theme::primary, theme::radiusM / s).setRaycastTarget(false);
    engine::Node& inner = fill(chosen, "Inner");
    rectOf(inner).setOffsetMin({2.5f, 2.5f});
    rectOf(inner).setOffsetMax({-2.5f, -2.5f});
    panel(inner, theme::primarySoft, theme::radiusM / s - 2).setRaycastTarget(false);
    engine::Node& notChosen = fill(root, "NotChosen");
    panel(notChosen, theme::background, theme::radiusM / s).setRaycastTarget(false);

    engine::Node& text = box(root, "Text", {12, 0, width - 12 - 36, height});
    label(text, "", theme::fontBody / s * 0.9f, theme::ink).setBestFit(true, 11, theme::fontBody / s * 0.9f);
    engine::Node& point = box(root, "Point", {width - 34, (height - 26) / 2, 26, 26});
    picture(point, "Images/Common/check");
    point.setActive(false);
}
