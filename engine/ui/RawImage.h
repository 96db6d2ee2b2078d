// A picture drawn as it is (camera shots, downloaded profile pictures, crops), with a uv rectangle
// choosing the part shown, tinted by the graphic's colour.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/ui/Graphic.h"

namespace engine {
class Picture;
}

namespace engine::ui {

class RawImage : public ComponentOf<RawImage, Graphic> {
public:
    const std::shared_ptr<const Picture>& texture() const { return picture_; }
    // Also bumps the content revision, so a picture replaced in place is drawn again.
    void setTexture(std::shared_ptr<const Picture> picture);
    Rect uvRect() const { return uv_; }
    void setUvRect(Rect uv);

    void draw(std::vector<DrawCommand>& out, const Rect& world) override;

private:
    std::shared_ptr<const Picture> picture_;
    std::uint64_t revision_ = 0;
    Rect uv_{0, 0, 1, 1};
};

}  // namespace engine::ui
