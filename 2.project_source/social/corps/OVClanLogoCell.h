#pragma once
// The create forms' logo row: "战队LOGO" and the logo view, which shows
// "点击放入图片" while it holds no picture.
#include "base/OVBaseCell.h"

class UIImage;
class UIImageView;
class UILabel;

class OVClanLogoCell : public OVBaseCell {
public:
    using OVBaseCell::OVBaseCell;
    static float cellHeight() { return 72; }

    void setlogoImage(const Ref<UIImage>& image);
    const Ref<UIImageView>& logoView() const { return logoView_; }
    const Ref<UILabel>& tipLabel() const { return tipLabel_; }

    void setupLayout() override;

private:
    Ref<UIImageView> logoView_;
    Ref<UILabel> tipLabel_;
};
