#include "app/layouts/SaveFailureNotice.h"

#include <string>

#include "app/layouts/LayoutKit.h"
#include "app/layouts/Theme.h"
#include "app/navigation/NodeNames.h"
#include "app/state/GlobalState.h"
#include "app/state/RecordStore.h"
#include "app/state/UtilGUILang.h"
#include "engine/core/Node.h"
#include "engine/core/SceneTree.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiNode.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace ui = engine::ui;

namespace {

// Until the interface texts have the key (or when the table itself is what failed).
constexpr const char* kFallback =
    "Your progress could not be saved. It stays until you close the app; please check the storage space on your "
    "device.";

// Above the screen and its dialogs, below an opened dropdown list.
constexpr int kSortOrder = 20000;
constexpr float kBorder = 3;
constexpr float kShadow = 6;

}  // namespace

void SaveFailureNotice::install(engine::Engine& engine) {
    auto& notice = engine.addService<SaveFailureNotice>();
    engine.addSystem(engine::FrameStage::Update, notice);
}

void SaveFailureNotice::runStage(engine::FrameStage stage, engine::Engine& engine) {
    if (stage != engine::FrameStage::Update || !RecordStore::isBound()) return;
    if (!RecordStore::bound().savesFailing()) {
        if (banner_) banner_->destroy();
        banner_ = {};
        return;
    }
    // A scene change takes the banner with the old screen; the new one gets its own.
    if (banner_ && !banner_->destroyPending()) return;
    engine::Node* canvas = engine.scenes().findByName(nodes::Canvas);
    if (canvas == nullptr) return;  // the next screen shows it
    std::string text = FindGUIText(GlobalState::gGUITextData, "n_save_failed", GlobalState::LearnerLanguage());
    if (text.empty()) text = kFallback;
    banner_ = build(*canvas, text).handle();
}

namespace {

// A picture-less layer of the banner that the column does not place: it covers the banner, grown
// by `grow` on each side and moved down by `down`.
ui::Image& layer(engine::Node& banner, const char* name, engine::Color color, float radius, float grow = 0,
                 float down = 0) {
    engine::Node& node = ui::createUiNode(banner, name);
    node.addComponent<ui::LayoutElement>().setIgnoreLayout(true);
    auto& rect = ui::RectTransform::required(node);
    rect.stretchToParent();
    rect.setOffsetMin({-grow, -down - grow});
    rect.setOffsetMax({grow, -down + grow});
    ui::Image& image = kit::panel(node, color, radius);
    image.setRaycastTarget(false);
    return image;
}

}  // namespace

engine::Node& SaveFailureNotice::build(engine::Node& canvas, const std::string& text) {
    engine::Node& banner = ui::createUiNode(canvas, kSaveFailureNoticeNode);
    auto& rect = ui::RectTransform::required(banner);
    rect.setAnchors({0, 1}, {1, 1});
    rect.setPivot({0.5f, 1});
    rect.setOffsetMin({theme::screenMargin, 0});
    rect.setOffsetMax({-theme::screenMargin, -(theme::headerHeight + theme::spaceS)});
    // Its own canvas: drawn over everything on the screen, and out of the way of every touch.
    auto& own = banner.addComponent<ui::Canvas>();
    own.setOverrideSorting(true);
    own.setSortOrder(kSortOrder);
    own.setTouchEnabled(false);
    auto& column = banner.addComponent<ui::VerticalLayoutGroup>();
    column.setPadding({theme::spaceM, theme::spaceM, theme::spaceS, theme::spaceS});
    column.setChildControlWidth(true);
    column.setChildControlHeight(true);
    column.setChildForceExpandHeight(false);
    banner.addComponent<ui::ContentSizeFitter>().setVerticalFit(ui::FitMode::PreferredSize);

    // A card lifted off the screen by a soft shadow, in the warning colours of the score badges.
    for (const float grow : {kShadow * 1.5f, kShadow * 0.5f})
        layer(banner, "Shadow", theme::hex(0x0B1220, 0.09f), theme::radiusM + grow, grow, kShadow);
    layer(banner, "Border", theme::warning, theme::radiusM);
    layer(banner, "Face", theme::warningSoft, theme::radiusM - kBorder, -kBorder);

    engine::Node& message = ui::createUiNode(banner, kSaveFailureNoticeMessage);
    auto& label = kit::label(message, text, theme::fontCaption, theme::ink, false, engine::text::HorizontalAlign::Left,
                             engine::text::VerticalAlign::Top);
    label.setLineSpacing(theme::lineHeightFactor);
    return banner;
}
