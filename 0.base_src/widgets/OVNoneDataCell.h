#pragma once
// The only row of an empty list section: an icon and a one-line tip, centred
// as a group in the cell.
#include <string>

#include "base/OVBaseCell.h"

class UIImage;
class UIImageView;
class UILabel;

class OVNoneDataCell : public OVBaseCell {
public:
    static constexpr CGFloat kEmptyIconWidth = 30;

    using OVBaseCell::OVBaseCell;

    // The icon takes the image's size.
    void setTipImage(const Ref<UIImage>& image);
    void setTipText(const std::string& text);

    Ref<UIView> contentBackView() const { return contentBackView_; }
    Ref<UIView> backView() const { return backView_; }
    Ref<UIImageView> tipIcon() const { return tipIcon_; }
    Ref<UILabel> tipLabel() const { return tipLabel_; }

protected:
    void didInit() override;

private:
    Ref<UIView> contentBackView_;
    Ref<UIView> backView_;
    Ref<UIImageView> tipIcon_;
    Ref<UILabel> tipLabel_;
};
