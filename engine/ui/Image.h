// A sprite picture tinted by the graphic's colour, or without a picture a plain panel (optionally
// with rounded corners). Simple images stretch the sprite over the rectangle, or with preserve
// aspect fit it inside, centred; filled images show only `fillAmount` of it, growing from the fill
// origin (progress bars, radial timers). The sprite's natural size is its preferred layout size.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"

namespace engine {
class Picture;
}

namespace engine::ui {

enum class ImageType { Simple, Filled };

// A picture, or a part of one (pixel rectangle, y down), drawn by an Image.
struct Sprite {
    std::shared_ptr<const Picture> picture;
    Rect pixelRect{};  // empty: the whole picture
    explicit operator bool() const { return picture != nullptr; }
};

class Image : public ComponentOf<Image, Graphic>, public ILayoutElement {
public:
    const Sprite& sprite() const { return sprite_; }
    void setSprite(Sprite sprite);
    void setPicture(std::shared_ptr<const Picture> picture) { setSprite(Sprite{std::move(picture), {}}); }
    const Picture* picture() const { return sprite_.picture.get(); }

    ImageType type() const { return type_; }
    void setType(ImageType type);
    bool preserveAspect() const { return preserveAspect_; }
    void setPreserveAspect(bool value);
    FillMethod fillMethod() const { return fillMethod_; }
    void setFillMethod(FillMethod method);
    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float amount);
    // false: fill from the left / bottom / top start; true: from the right / top.
    bool fillFromEnd() const { return fillFromEnd_; }
    void setFillFromEnd(bool value);
    float cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(float radius);

    // Size of the sprite in pixels (0 x 0 without one).
    Vector2 naturalSize() const;
    // Resizes the node to the sprite's natural size.
    void setNativeSize();

    void draw(std::vector<DrawCommand>& out, const Rect& world) override;

    void calculateLayoutInputHorizontal() override {}
    void calculateLayoutInputVertical() override {}
    float minWidth() const override { return 0; }
    float preferredWidth() const override { return naturalSize().x; }
    float flexibleWidth() const override { return -1; }
    float minHeight() const override { return 0; }
    float preferredHeight() const override { return naturalSize().y; }
    float flexibleHeight() const override { return -1; }
    int layoutPriority() const override { return 0; }

private:
    void markLayout();

    Sprite sprite_;
    std::uint64_t spriteRevision_ = 0;
    ImageType type_ = ImageType::Simple;
    bool preserveAspect_ = false;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    float fillAmount_ = 1;
    bool fillFromEnd_ = false;
    float cornerRadius_ = 0;
};

// The rectangle and uv that fit a picture part of `naturalSize` inside `world`, centred, keeping
// its aspect ratio. Shared with RawImage.
Rect fitPreservingAspect(const Rect& world, Vector2 naturalSize);

}  // namespace engine::ui
