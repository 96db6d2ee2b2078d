#include "app/layouts/PictureFolderChooserLayout.h"

#include <algorithm>
#include <memory>
#include <system_error>

#include "app/navigation/NodeNames.h"
#include "app/state/UtilGUILang.h"
#include "app/layouts/Theme.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/SceneTree.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiNode.h"

namespace {

namespace fs = std::filesystem;

constexpr float kCardWidth = 960;
constexpr float kRow = 120;
constexpr float kTitle = 150;

engine::ui::Text& text(engine::Node& node, const std::string& value, float size, engine::Color color) {
    auto& label = node.addComponent<engine::ui::Text>();
    label.setText(value);
    label.setFontSize(size);
    label.setColor(color);
    label.setRichText(false);
    label.setRaycastTarget(false);
    label.setAlignment(engine::text::HorizontalAlign::Left, engine::text::VerticalAlign::Middle);
    return label;
}

engine::ui::RectTransform& place(engine::Node& node, float top, float height, float inset) {
    auto& rect = *engine::ui::RectTransform::of(node);
    rect.setAnchors({0, 1}, {1, 1});
    rect.setPivot({0.5f, 1});
    rect.setOffsetMin({inset, -top - height});
    rect.setOffsetMax({-inset, -top});
    return rect;
}

void translate(engine::Node& node, const char* key) {
    auto& lang = node.addComponent<UtilGUILang>();
    lang.key = key;
    lang.textComp = node.getComponent<engine::ui::Text>()->handle<engine::ui::Text>();
}

} // namespace

void ShowPictureFolderChooser(engine::Engine& engine, const fs::path& folder, std::vector<fs::path> files,
                              std::function<void(std::optional<std::string>)> done) {
    engine::Node* canvas = engine.scenes().findByName(nodes::Canvas);
    if (!canvas) {
        if (done) done(std::nullopt);
        return;
    }
    // Newest first: the picture just taken or saved is the one most likely wanted.
    std::error_code ec;
    std::sort(files.begin(), files.end(), [&](const fs::path& a, const fs::path& b) {
        return fs::last_write_time(a, ec) > fs::last_write_time(b, ec);
    });
    if (files.size() > kChooserPictures) files.resize(kChooserPictures);

    engine::Node& root = engine::ui::createUiNode(*canvas, "PictureChooser");
    engine::ui::RectTransform::of(root)->stretchToParent();
    root.addComponent<engine::ui::Image>().setColor(theme::scrim);
    const float height = kTitle + (files.empty() ? kRow : kRow * static_cast<float>(files.size())) + theme::buttonHeight +
                         theme::spaceL * 2;
    engine::Node& card = engine::ui::createUiNode(root, "Card");
    engine::ui::RectTransform::of(card)->setSizeDelta({kCardWidth, height});
    auto& face = card.addComponent<engine::ui::Image>();
    face.setColor(theme::surface);
    face.setCornerRadius(theme::radiusL);

    engine::Node& title = engine::ui::createUiNode(card, "Title");
    place(title, theme::spaceM, kTitle - theme::spaceM, theme::spaceL);
    text(title, "Pictures folder", theme::fontHeading, theme::ink).setBold(true);
    translate(title, "n_pictures_folder");

    // One answer: the first tap wins, and the list goes with it.
    auto answered = std::make_shared<bool>(false);
    auto rootHandle = root.handle();
    auto finish = [done, answered, rootHandle](std::optional<std::string> path) {
        if (*answered) return;
        *answered = true;
        if (rootHandle) rootHandle->destroy();
        if (done) done(std::move(path));
    };

    float top = kTitle;
    if (files.empty()) {
        engine::Node& empty = engine::ui::createUiNode(card, "Empty");
        place(empty, top, kRow, theme::spaceL);
        text(empty, "There are no PNG or JPEG pictures in " + folder.string(), theme::fontCaption, theme::inkSecondary)
            .setHorizontalOverflow(engine::text::Overflow::Wrap);
        translate(empty, "n_pictures_empty");
        top += kRow;
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        engine::Node& row = engine::ui::createUiNode(card, "Picture" + std::to_string(i));
        place(row, top, kRow - theme::spaceXs, theme::spaceL);
        auto& rowFace = row.addComponent<engine::ui::Image>();
        rowFace.setColor(theme::background);
        rowFace.setCornerRadius(theme::radiusM);
        engine::Node& name = engine::ui::createUiNode(row, "Text");
        auto& nameRect = *engine::ui::RectTransform::of(name);
        nameRect.stretchToParent();
        nameRect.setOffsetMin({theme::spaceM, 0});
        nameRect.setOffsetMax({-theme::spaceM, 0});
        text(name, files[i].filename().string(), theme::fontBody, theme::ink);
        const std::string path = files[i].string();
        row.addComponent<engine::ui::Button>().onClick().addListener([finish, path] { finish(path); });
        top += kRow;
    }

    engine::Node& cancel = engine::ui::createUiNode(card, "BtnCancel");
    place(cancel, top + theme::spaceL, theme::buttonHeight, theme::spaceL);
    auto& cancelFace = cancel.addComponent<engine::ui::Image>();
    cancelFace.setColor(theme::primarySoft);
    cancelFace.setCornerRadius(theme::radiusM);
    engine::Node& cancelText = engine::ui::createUiNode(cancel, "Text");
    engine::ui::RectTransform::of(cancelText)->stretchToParent();
    text(cancelText, "Cancel", theme::fontButton, theme::primaryStrong)
        .setAlignment(engine::text::HorizontalAlign::Center, engine::text::VerticalAlign::Middle);
    translate(cancelText, "n_cancel");
    cancel.addComponent<engine::ui::Button>().onClick().addListener([finish] { finish(std::nullopt); });
}
