#pragma once
// A row of two app menu tiles side by side under the recommend carousel.
// Each tile scales its picture to fit and runs its own tap handler. The row
// height follows the taller picture, fitted to the tile's width.
#include <functional>
#include <string>

#include "uikit/UITableViewCell.h"

class OVMatchAppMenuItemModel;
class UIImageView;

class OVInfoMatchMenuCell : public UITableViewCell {
public:
    using Click = std::function<void()>;

    using UITableViewCell::UITableViewCell;

    static std::string cellReuseIdentifier() { return "OVInfoMatchMenuCell"; }
    // The larger fitted picture height of the two entries, plus 20.
    static double cellHeightWithLeft(const Ref<OVMatchAppMenuItemModel>& left,
                                     const Ref<OVMatchAppMenuItemModel>& right);

    const Ref<UIImageView>& leftImageView() const { return leftImageView_; }
    const Ref<UIImageView>& rightImageView() const { return rightImageView_; }
    void setLeftImageViewClick(Click click) { leftImageViewClick_ = std::move(click); }
    void setRightImageViewClick(Click click) { rightImageViewClick_ = std::move(click); }
    void tapLeft();
    void tapRight();

    void prepareForReuse() override;
    void layoutSubviews() override;

protected:
    void didInit() override;

private:
    Ref<UIImageView> makeTile(bool left);

    Ref<UIImageView> leftImageView_;
    Ref<UIImageView> rightImageView_;
    Ref<UIView> separator_;
    Click leftImageViewClick_;
    Click rightImageViewClick_;
};
