/*
 * Takes a new learner's nickname, creates the learner from it and moves on to the scene that the
 * storage call returns. It also sizes the crop view's picture holder so that a picture fits the
 * canvas in proportion. start reads the canvas size into canvasResolution, and the sizing methods
 * rely on it, so they have to run after start.
 */
#include "app/account/ProfileController.h"

#include <exception>
#include <string>

#include "app/navigation/NodeNames.h"
#include "app/navigation/SceneController.h"
#include "app/state/UtilLocalStorage.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneTree.h"
#include "engine/media/Picture.h"
#include "engine/ui/RectTransform.h"

namespace {

// Names the canvas side that the picture is made to fill; the other side follows from the
// picture's proportions.
enum class Rule { Width, Height };

// One rule, and at most one hand-over to the other: with exact numbers one is always enough,
// and rounding must not make the two rules pass the size back and forth.
engine::Vector2 fit(engine::Vector2 canvas, engine::Vector2 size, Rule rule, bool mayHandOver) {
    // A 400 x 400 picture on a 1000 x 500 canvas would become 1000 x 1000 here. That is too high,
    // so the height rule takes over and gives 500 x 500.
    if (rule == Rule::Width) {
        const float height = size.y / size.x * canvas.x;
        if (mayHandOver && canvas.y < height) return fit(canvas, {canvas.x, height}, Rule::Height, false);
        return {canvas.x, height};
    }
    // The mirror case: 300 x 400 on a 500 x 1000 canvas would be 750 wide, so the width rule takes
    // over and gives about 500 x 667.
    const float width = size.x / size.y * canvas.y;
    if (mayHandOver && canvas.x < width) return fit(canvas, {width, canvas.y}, Rule::Width, false);
    return {width, canvas.y};
}

} // namespace

void ProfileController::start() {
    if (validation) validation->setActive(false);
    engine::Node* canvas = engine().scenes().findByName(nodes::Canvas, engine::IncludeInactive::Yes);
    if (isInModal && cropPanel && canvas != nullptr) {
        // The cropping view covers the whole screen, not just the dialog it was laid out in.
        cropPanel->setParent(canvas);
        if (auto* rect = engine::ui::RectTransform::of(*cropPanel)) rect->stretchToParent();
        cropPanel->setActive(false);
    }
    if (canvas != nullptr) {
        if (const auto* rect = engine::ui::RectTransform::of(*canvas)) {
            const engine::Vector2 size = rect->size();
            canvasResolution = {size.x, size.y};
        }
    }
}

// Only ever hides the notice; showing it is left to OnSubmit, so a half-typed name brings no
// complaint.
void ProfileController::OnNicknameChanged(const std::string& typed) {
    if (validation && IsValidNickname(typed)) validation->setActive(false);
}

// A missing nickname field is treated as an empty name and goes through the same check. The scene
// changes only after the learner has been created without an exception.
void ProfileController::OnSubmit() {
    const std::string typed = nickname ? nickname->text() : std::string();
    if (!IsValidNickname(typed)) {
        if (validation) validation->setActive(true);
        return;
    }
    if (validation) validation->setActive(false);
    int scene = 0;
    try {
        scene = UtilLocalStorage::InitAuthProgressAndGetScene(NetworkStatus::offline, std::nullopt, typed);
    } catch (const std::exception& e) {
        // Nothing was confirmed: the learner stays in the dialog and can try again.
        engine::Log::error(std::string("The new learner cannot be saved: ") + e.what());
        return;
    }
    auto& scenes = node().addComponent<SceneController>();
    scenes.CallSceneWithoutEffect(scene);
}

// Picks the first rule by the picture's shape: upright starts from the height, wide or square from
// the width. A side of zero or less gives a size of 0 x 0 instead of a division by zero.
engine::Vector2 ProfileController::FitToCanvas(engine::Vector2 canvas, engine::Vector2 picture) {
    if (picture.x <= 0 || picture.y <= 0) return {0, 0};
    return fit(canvas, picture, picture.x < picture.y ? Rule::Height : Rule::Width, true);
}

// Resizes the holder as a side effect and hands the same picture back unchanged, even when there
// is nothing to fit.
std::shared_ptr<const engine::Picture> ProfileController::GetImgToCropHandler(
    std::shared_ptr<const engine::Picture> texture) {
    if (!texture || texture->width() <= 0 || texture->height() <= 0) {
        engine::Log::warning("GetImgToCropHandler: no picture to fit");
        return texture;
    }
    const auto width = static_cast<float>(texture->width());
    const auto height = static_cast<float>(texture->height());
    if (width < height) DeviceHeightControlsImgWidth(width, height);
    else DeviceWidthControlsImgHeight(width, height);
    return texture;
}

void ProfileController::DeviceWidthControlsImgHeight(float imgWidth, float imgHeight) {
    // Also checked here because this method can be called without GetImgToCropHandler, and fit
    // divides by these sides.
    if (imgWidth <= 0 || imgHeight <= 0) return;
    setHolderSize(fit({canvasResolution[0], canvasResolution[1]}, {imgWidth, imgHeight}, Rule::Width, true));
}

void ProfileController::DeviceHeightControlsImgWidth(float imgWidth, float imgHeight) {
    if (imgWidth <= 0 || imgHeight <= 0) return;
    setHolderSize(fit({canvasResolution[0], canvasResolution[1]}, {imgWidth, imgHeight}, Rule::Height, true));
}

void ProfileController::setHolderSize(engine::Vector2 size) {
    if (!croppedImageHolder) return;
    if (auto* rect = engine::ui::RectTransform::of(croppedImageHolder->node())) rect->setSizeDelta(size);
}
