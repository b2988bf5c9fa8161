#pragma once
// One certificate picture slot: the picture (a tap chooses an image) and a
// delete button in its top-right corner, hidden until there is a picture.
#include <functional>

#include "base/OVView.h"

class UIButton;
class UIImage;
class UIImageView;

class OVCertificateBaseView : public OVView {
public:
    explicit OVCertificateBaseView(const CGRect& frame = CGRect());

    std::function<void()> chooseImageClick;
    std::function<void()> deleteImageClick;

    const Ref<UIImageView>& iconView() const { return iconView_; }
    const Ref<UIButton>& cancelBtn() const { return cancelBtn_; }
    // The picture, or the "add" picture without one (delete hidden).
    void showImage(const Ref<UIImage>& image);
    void chooseImage();
    void deleteImage();

protected:
    void didInit() override;

private:
    Ref<UIImageView> iconView_;
    Ref<UIButton> cancelBtn_;
};
