#pragma once
// The hosts and experts who backed each team of a match: a VS mark in the
// middle, up to three round avatars a side (the third a "more" picture past
// three), "暂无支持达人" on a side without supporters, and a tap area per
// half through which the owner opens that side's list. Left is red, right
// blue.
#include <functional>
#include <vector>

#include "base/OVBaseCell.h"

class OVEsportOrderModel;
class UIButton;
class UIImageView;
class UILabel;

class OVEsportHostSupportCell : public OVBaseCell {
public:
    explicit OVEsportHostSupportCell(UITableViewCellStyle style = UITableViewCellStyle::Default,
                                     std::string reuseIdentifier = "");

    // 70 on a screen 320 points wide, else 75.
    static float cellHeight();
    // The avatar side: 35 on a 320-point screen, else 40.
    static CGFloat avatarSize(CGFloat screenWidth);
    // The width of a side's avatar strip for n supporters.
    static CGFloat stripWidth(std::size_t count, CGFloat screenWidth);
    // "99+" for exactly 100 (the owner asks for at most 100), else n.
    static std::string countText(std::size_t count);

    void setupLayout() override;
    void setLeftSupport(const std::vector<Ref<OVEsportOrderModel>>& orders);
    void setRightSupport(const std::vector<Ref<OVEsportOrderModel>>& orders);
    std::function<void()> leftTapBlock;
    std::function<void()> rightTapBlock;
    void leftbtnAction();
    void rightbtnAction();

    const std::vector<Ref<OVEsportOrderModel>>& leftSupport() const { return leftSupport_; }
    const std::vector<Ref<OVEsportOrderModel>>& rightSupport() const { return rightSupport_; }
    const Ref<UIView>& leftview() const { return leftview_; }
    const Ref<UIView>& rightview() const { return rightview_; }
    const std::vector<Ref<UIImageView>>& leftArray() const { return leftArray_; }
    const std::vector<Ref<UIImageView>>& rightArray() const { return rightArray_; }
    const Ref<UILabel>& leftTipLabel() const { return leftTipLabel_; }
    const Ref<UILabel>& rightTipLabel() const { return rightTipLabel_; }
    const Ref<UILabel>& leftLabel() const { return leftLabel_; }
    const Ref<UILabel>& rightLabel() const { return rightLabel_; }
    const Ref<UIButton>& leftButton() const { return leftButton_; }
    const Ref<UIButton>& rightButton() const { return rightButton_; }

private:
    struct Side {
        Ref<UIView>* strip;
        std::vector<Ref<UIImageView>>* slots;
        Ref<UILabel>* tip;
        Ref<UILabel>* count;
        const char* color;
        const char* more;
    };
    Side side(bool left);
    void fillSide(bool left, const std::vector<Ref<OVEsportOrderModel>>& orders);

    std::vector<Ref<OVEsportOrderModel>> leftSupport_;
    std::vector<Ref<OVEsportOrderModel>> rightSupport_;
    Ref<UIImageView> vsImg_;
    Ref<UIView> leftview_;
    Ref<UIView> rightview_;
    std::vector<Ref<UIImageView>> leftArray_;
    std::vector<Ref<UIImageView>> rightArray_;
    Ref<UILabel> leftTipLabel_;
    Ref<UILabel> rightTipLabel_;
    Ref<UILabel> leftLabel_;
    Ref<UILabel> rightLabel_;
    Ref<UIButton> leftButton_;
    Ref<UIButton> rightButton_;
};
