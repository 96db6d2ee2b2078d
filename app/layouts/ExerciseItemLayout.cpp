#include "app/layouts/ExerciseItemLayout.h"

#include <string>

#include "app/layouts/LayoutKit.h"
#include "app/layouts/Theme.h"
#include "app/navigation/NodeNames.h"
#include "app/study/ExerciseController.h"
#include "app/study/ExerciseItem.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace ui = engine::ui;
using namespace kit;

namespace {

// A rounded outline `width` thick in `edge` around a `face` fill, inset by `inset` in its parent.
engine::Node& outlined(engine::Node& parent, std::string name, engine::Color edge, engine::Color face, float width,
                       float inset = 0) {
    engine::Node& look = fillInset(parent, std::move(name), inset);
    panel(look, edge, theme::radiusM - inset).setRaycastTarget(false);
    engine::Node& inner = fillInset(look, "Inner", width);
    panel(inner, face, theme::radiusM - inset - width).setRaycastTarget(false);
    return look;
}

}  // namespace

void buildExerciseItem(engine::Node& root) {
    constexpr float width = theme::canvasWidth - 2 * theme::screenMargin - 2 * theme::spaceM;
    constexpr float height = ExerciseController::kItemHeight - theme::spaceXs;
    auto& rect = rectOf(root);
    rect.setAnchors({0, 1}, {0, 1});
    rect.setPivot({0, 1});
    rect.setSizeDelta({width, height});
    root.setTag(ExerciseItem::kTag);
    root.addComponent<ExerciseItem>();
    faceButton(root, theme::hex(0xFFFFFF, 0));

    // Chosen: a blue outline on the soft blue; the not-chosen look, a quiet outline all round,
    // covers it until a touch. The chosen look lies a little inside, so that no sliver of its
    // blue edge shows at the not-chosen look's rounded corners.
    outlined(root, "Chosen", theme::primary, theme::primarySoft, 5, 3);
    outlined(root, "NotChosen", theme::line, theme::background, 3);
    // After a wrong answer: the right row in green, the chosen wrong one in red.
    outlined(root, nodes::Right, theme::success, theme::successSoft, 5).setActive(false);
    outlined(root, nodes::Wrong, theme::error, theme::errorSoft, 5).setActive(false);

    engine::Node& text = box(root, "Text", {theme::spaceM, 0, width - theme::spaceM - 96, height});
    label(text, "", theme::fontBody * 0.85f, theme::ink).setBestFit(true, 24, theme::fontBody * 0.85f);
    engine::Node& point = box(root, nodes::Point, {width - 84, (height - 60) / 2, 60, 60});
    picture(point, "Images/Common/check");
    point.setActive(false);
}
