#pragma once
// An image view that calls a block when tapped.
#include <functional>
#include <string>

#include "uikit/UIImageView.h"

class OVTapImageView : public UIImageView {
public:
    using TapAction = std::function<void(OVTapImageView&)>;

    explicit OVTapImageView(const CGRect& frame = CGRect());

    const TapAction& tapAction() const { return tapAction_; }
    // Keeps the block; the first call also turns interaction on and adds the
    // one tap recogniser, later calls only replace the block.
    void addTapBlock(TapAction block);
    // Loads the URL through the image cache with the placeholder, then addTapBlock.
    void setImageWithUrl(const std::string& url, const Ref<UIImage>& placeholder, TapAction block);

private:
    TapAction tapAction_;
    bool hasRecognizer_ = false;
};
