#pragma once
// A three-column row of the honour pages: picture and name on the left, a
// centred text in the middle, a picture and text centred on the right.
#include "base/OVBaseCell.h"

class UIImageView;
class UILabel;

class OVGameRaidHonorDescCell : public OVBaseCell {
public:
    explicit OVGameRaidHonorDescCell(UITableViewCellStyle style = UITableViewCellStyle::Default,
                                     std::string reuseIdentifier = "")
        : OVBaseCell(style, std::move(reuseIdentifier)) {}

    void setupLayout() override;
    void setupAttr();
    // Places the left picture at its column's left edge and the name after it.
    void setLeftImgAtLeft();

    const Ref<UIView>& leftView() const { return leftView_; }
    const Ref<UIView>& centerView() const { return centerView_; }
    const Ref<UIView>& rightView() const { return rightView_; }
    const Ref<UIImageView>& leftImg() const { return leftImg_; }
    const Ref<UILabel>& leftLabel() const { return leftLabel_; }
    const Ref<UILabel>& centerLabel() const { return centerLabel_; }
    const Ref<UIImageView>& rightImg() const { return rightImg_; }
    const Ref<UILabel>& rightLabel() const { return rightLabel_; }

protected:
    void didInit() override;

private:
    Ref<UIView> leftView_;
    Ref<UIView> centerView_;
    Ref<UIView> rightView_;
    Ref<UIImageView> leftImg_;
    Ref<UILabel> leftLabel_;
    Ref<UILabel> centerLabel_;
    Ref<UIImageView> rightImg_;
    Ref<UILabel> rightLabel_;
};
