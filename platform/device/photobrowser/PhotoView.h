#pragma once
// One picture of the photo browser: shown whole (aspect fit) on black; a long
// press tells the browser, which hands it to the long-tap handler.
#include <functional>

#include "uikit/UIImageView.h"

class PhotoView : public UIImageView {
public:
    using LongPressBlock = std::function<void(PhotoView& photoView)>;

    explicit PhotoView(const Ref<UIImage>& photo);

    // The picture this view stands for (what a long press is about).
    const Ref<UIImage>& photo() const { return photo_; }
    void setLongPressBlock(LongPressBlock block) { longPress_ = std::move(block); }

protected:
    void didInit() override;

private:
    Ref<UIImage> photo_;
    LongPressBlock longPress_;
};
