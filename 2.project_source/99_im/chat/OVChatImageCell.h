#pragma once
// A picture message: the picture fills the bubble; from the message's image,
// the chat folder or its address (saved to the folder once loaded). A tap
// opens it in the photo browser.
#include <functional>

#include "99_im/chat/OVChatBaseCell.h"

class UIImage;
class UIImageView;

class OVChatImageCell : public OVChatBaseCell {
public:
    static constexpr const char* kReuseIdentifier = "imageCellIdentifier";

    OVChatImageCell() : OVChatBaseCell(kReuseIdentifier) {}

    // The row height; caches the base height in the message's cellHeight.
    static double cellHeightWithObj(const Ref<OVChatMessageEntity>& message, const Ref<OVChatMessageEntity>& previous);
    // The display size: at most 160 wide and half the screen high.
    static CGSize getImageCGsize(const Ref<UIImage>& image);
    using ImageDownloadFinish = std::function<void()>;
    void setImageDownloadFinish(ImageDownloadFinish block) { imageDownloadFinish_ = std::move(block); }
    const Ref<UIImageView>& imageTypeView();
    void imageTypeViewTap();

private:
    ImageDownloadFinish imageDownloadFinish_;
    Ref<UIImageView> imageTypeView_;
protected:
    void didInit() override;
    void configure(const Ref<OVChatUserInfoEntity>& contact) override;
};
