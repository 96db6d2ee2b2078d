// What the back key needs from the picture-cropping view: whether it is open, and cancelling it.
// The image cropper (a screen component) implements this next to being a component; the back-key
// handler finds it among the active components of the screen, so a screen without a cropper
// simply has no crop view to close.
#pragma once

class UtilCropView {
public:
    virtual ~UtilCropView() = default;
    virtual bool IsCropViewOpen() const = 0;
    virtual void CancelCrop() = 0;
};
