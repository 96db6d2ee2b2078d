#include "app/layouts/StudyButtonLayout.h"

#include "app/layouts/LayoutKit.h"
#include "app/layouts/Theme.h"
#include "app/navigation/NodeNames.h"
#include "app/navigation/SceneController.h"
#include "app/study/StudyButtonController.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiNode.h"

namespace ui = engine::ui;
using namespace kit;

// How much of the white veil covers a locked step.
constexpr float kLockVeil = 0.35f;

void buildStudyButton(engine::Node& root) {
    constexpr float pad = 30;
    constexpr float symbol = 96;
    auto& geometry = ui::RectTransform::required(root);
    geometry.setSizeDelta(kStudyButtonSize);

    auto& card = panel(root, theme::surface, theme::radiusL);
    auto& press = root.addComponent<ui::Button>();
    press.setTargetGraphic(&card);
    auto& controller = root.addComponent<StudyButtonController>();
    auto& changer = root.addComponent<SceneController>();
    controller.button = press.handle<ui::Button>();

    engine::Node& symbolNode = box(root, "Symbol", {pad, pad, symbol, symbol});
    controller.Symbol = picture(symbolNode, "").handle<ui::Image>();

    engine::Node& name =
        box(root, "ButtonText", {pad * 2 + symbol, pad, kStudyButtonSize.x - pad * 3 - symbol, symbol});
    auto& nameText = label(name, "", theme::fontCaption + 4, theme::ink, true);
    nameText.setBestFit(true, 26, theme::fontCaption + 4);
    controller.ButtonText = nameText.handle<ui::Text>();

    // The scenario's eight story marks in a row along the bottom: an empty slot each, and the mark
    // that shows once its ending was reached. The row stops short of the lock in the corner.
    constexpr float mark = 34, gap = 6;
    engine::Node& marks = box(root, "PanelDoneCheck", {pad, kStudyButtonSize.y - pad - mark, 8 * mark + 7 * gap, mark});
    for (int i = 0; i < 8; ++i) {
        engine::Node& slot = box(marks, "StoryMark" + std::to_string(i), {i * (mark + gap), 0, mark, mark});
        picture(slot, "Images/Common/story_mark_off");
        engine::Node& on = fill(slot, nodes::On);
        picture(on, "Images/Common/story_mark");
        on.setActive(false);
        controller.onIcons[i] = on.handle();
    }
    marks.setActive(false);
    controller.panelDoneCheck = marks.handle();

    engine::Node& score = box(root, "PanelScore", {pad, kStudyButtonSize.y - pad - 56, 200, 56});
    panel(score, theme::warningSoft, theme::radiusPill).setRaycastTarget(false);
    engine::Node& scoreText = fill(score, "TxtScore");
    controller.txtScore =
        label(scoreText, "", theme::fontCaption, theme::ink, true, engine::text::HorizontalAlign::Center)
            .handle<ui::Text>();
    score.setActive(false);
    controller.panelScore = score.handle();

    // A veil over the whole card with the lock in the corner; it lets taps through, as a step not
    // reached yet still opens. Light enough that the step's name stays readable (about 5:1).
    engine::Node& lock = fill(root, "PanelLock");
    panel(lock, theme::hex(0xFFFFFF, kLockVeil), theme::radiusL).setRaycastTarget(false);
    engine::Node& lockIcon = box(lock, "Lock", {kStudyButtonSize.x - pad - 56, kStudyButtonSize.y - pad - 56, 56, 56});
    picture(lockIcon, "Images/Common/lock");
    lock.setActive(false);
    controller.panelLock = lock.handle();

    engine::Handle<SceneController> scene = changer.handle<SceneController>();
    press.onClick().addListener([scene] {
        if (scene) scene->CallSceneWithoutEffect();
    });
}
