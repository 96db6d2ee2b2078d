/*
 * Shows a list of pictures over the current screen and reports the choice through a callback. The
 * files are cut down to the newest few first, since the card's height and rows both follow from
 * that count. Each row and the cancel button end in the same finish function, which removes the
 * list and then passes on a path, or nothing for cancel.
 */
#include "app/layouts/PictureFolderChooserLayout.h"

#include <memory>
#include <utility>

#include "app/layouts/LayoutKit.h"
#include "app/layouts/Theme.h"
#include "app/navigation/NodeNames.h"
#include "app/settings/NewestPictures.h"
#include "app/state/UtilGUILang.h"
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

}  // namespace

void ShowPictureFolderChooser(engine::Engine& engine, const fs::path& folder, std::vector<fs::path> files,
                              std::function<void(std::optional<std::string>)> done) {
    // Without a canvas there is nowhere to draw, so the caller gets the same empty answer as from
    // a cancel, before this function returns.
    engine::Node* canvas = engine.scenes().findByName(nodes::Canvas);
    if (!canvas) {
        if (done) done(std::nullopt);
        return;
    }
    files = NewestPictures(std::move(files), kChooserPictures);

    engine::Node& root = kit::fill(*canvas, "PictureChooser");
    kit::panel(root, theme::scrim);
    // An empty list still takes one row, for the note that replaces it. Three pictures give 150 +
    // 360 = 510 and none give 150 + 120 = 270, each plus the cancel button and a margin above and
    // below it.
    const float height = kTitle + (files.empty() ? kRow : kRow * static_cast<float>(files.size())) +
                         theme::buttonHeight + theme::spaceL * 2;
    engine::Node& card = engine::ui::createUiNode(root, "Card");
    engine::ui::RectTransform::of(card)->setSizeDelta({kCardWidth, height});
    kit::panel(card, theme::surface, theme::radiusL);

    engine::Node& title = engine::ui::createUiNode(card, "Title");
    kit::topBand(title, theme::spaceM, kTitle - theme::spaceM, theme::spaceL, theme::spaceL);
    kit::translate(title, kit::label(title, "Pictures folder", theme::fontHeading, theme::ink, true),
                   "n_pictures_folder");

    // One answer: the first tap wins, and the list goes with it.
    auto answered = std::make_shared<bool>(false);
    // Shared, because every listener holds its own copy of finish; a plain bool would be copied
    // along and each button could answer once.
    auto rootHandle = root.handle();
    auto finish = [done, answered, rootHandle](std::optional<std::string> path) {
        if (*answered) return;
        *answered = true;
        // The flag is already set here, so a second call made while the list goes or while done
        // runs returns at once. The list is told to go before done is called.
        if (rootHandle) rootHandle->destroy();
        if (done) done(std::move(path));
    };

    float top = kTitle;
    if (files.empty()) {
        engine::Node& empty = engine::ui::createUiNode(card, "Empty");
        kit::topBand(empty, top, kRow, theme::spaceL, theme::spaceL);
        auto& note = kit::label(empty, "There are no PNG or JPEG pictures in " + folder.string(), theme::fontCaption,
                                theme::inkSecondary);
        note.setHorizontalOverflow(engine::text::Overflow::Wrap);
        kit::translate(empty, note, "n_pictures_empty");
        top += kRow;
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        engine::Node& row = engine::ui::createUiNode(card, "Picture" + std::to_string(i));
        // The row is drawn a little shorter than the step of 120 that top advances by; the
        // difference is the gap between rows.
        kit::topBand(row, top, kRow - theme::spaceXs, theme::spaceL, theme::spaceL);
        kit::panel(row, theme::background, theme::radiusM);
        engine::Node& name = kit::fill(row, "Text");
        engine::ui::RectTransform::of(name)->setOffsetMin({theme::spaceM, 0});
        engine::ui::RectTransform::of(name)->setOffsetMax({-theme::spaceM, 0});
        // A file name is shown as it is, markup characters included.
        kit::label(name, files[i].filename().string(), theme::fontBody, theme::ink).setRichText(false);
        // Copied into the listener as a string, since files is local to this function and is gone
        // by the time of a tap.
        const std::string path = files[i].string();
        row.addComponent<engine::ui::Button>().onClick().addListener([finish, path] { finish(path); });
        top += kRow;
    }

    engine::Node& cancel = engine::ui::createUiNode(card, "BtnCancel");
    // One margin below the last row; with the button's height and the second margin this uses up
    // the card height worked out above.
    kit::topBand(cancel, top + theme::spaceL, theme::buttonHeight, theme::spaceL, theme::spaceL);
    kit::panel(cancel, theme::primarySoft, theme::radiusM);
    engine::Node& cancelText = kit::fill(cancel, "Text");
    kit::translate(cancelText, kit::centredLabel(cancelText, "Cancel", theme::fontButton, theme::primaryStrong),
                   "n_cancel");
    cancel.addComponent<engine::ui::Button>().onClick().addListener([finish] { finish(std::nullopt); });
}
