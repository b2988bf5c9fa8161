/*
 * Lays out a team header in two columns: the logo on the left, and on the right the name with two
 * title and value lines chained below it. The work happens once in didInit, and the labels and
 * button are then reached through the accessors.
 */
#include "social/corps/OVCorpsDetailHeader.h"

#include "6_util/UILabel+ChainSetters.h"
#include "6_util/UIImage+Orvyn.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

void OVCorpsDetailHeader::didInit() {
    OVView::didInit();
    setBackgroundColor(UIColor::whiteColor());
    const auto self = selfRef<UIView>();
    teamIcon_ = New<UIImageView>();
    addSubview(teamIcon_);
    makeConstraints(teamIcon_, [&](ConstraintMaker& make) {
        make.size().equalTo(CGSize{65, 36});
        make.top().equalTo(self).offset(15);
        make.left().equalTo(self).offset(16);
    });
    teamName_ = New<UILabel>();
    UILabel_ChainSetters::fontSize(teamName_, 15);
    UILabel_ChainSetters::titleColor(teamName_, "000000");
    addSubview(teamName_);
    makeConstraints(teamName_, [&](ConstraintMaker& make) {
        // The right column starts at 16 + 65 + 18 = 99; the titles below align to this edge, so
        // moving the name moves them too.
        make.left().equalTo(teamIcon_->layoutRight()).offset(18);
        make.right().equalTo(self).offset(-55);
        make.top().equalTo(teamIcon_);
    });
    // A fixed title with its value beside it, below `above`.
    auto titled = [&](const char* title, const Ref<UIView>& above, Ref<UILabel>& info) {
        // Adds the title and a value label, stores the latter in the field passed as `info`, and
        // returns the title so that the next line can be placed under it.
        auto label = New<UILabel>();
        label->setText(title);
        UILabel_ChainSetters::fontSize(label, 14);
        UILabel_ChainSetters::titleColor(label, "666666");
        addSubview(label);
        makeConstraints(label, [&](ConstraintMaker& make) {
            make.left().equalTo(teamName_);
            make.top().equalTo(above->layoutBottom()).offset(5);
        });
        info = New<UILabel>();
        UILabel_ChainSetters::fontSize(info, 13);
        UILabel_ChainSetters::titleColor(info, "666666");
        // The value may wrap to three lines; being centred on its title, it then grows up and down
        // alike.
        UILabel_ChainSetters::numberLines(info, 3);
        addSubview(info);
        makeConstraints(info, [&](ConstraintMaker& make) {
            make.left().equalTo(label->layoutRight()).offset(5);
            make.centerY().equalTo(label);
        });
        return label;
    };
    auto phone = titled("联系电话:", teamName_, phoneInfo_);
    // Hangs on the phone title and not on the phone value, so the gap between titles stays the
    // same however tall the value gets.
    titled("联系ZK:", phone, zkInfo_);
    moreInfoBtn_ = UIButton::buttonWithType(UIButtonType::Custom);
    moreInfoBtn_->setImage(UIImage_Orvyn::ovImageNamed("post_more_image.png"), UIControlStateNormal);
    moreInfoBtn_->setBackgroundColor(UIColor::clearColor());
    // The button has an image but no title, so screen readers need this text.
    moreInfoBtn_->setAccessibilityLabel("更多");
    addSubview(moreInfoBtn_);
    makeConstraints(moreInfoBtn_, [&](ConstraintMaker& make) {
        make.size().equalTo(CGSize{44, 44});
        make.top().equalTo(self).offset(2);
        make.right().equalTo(self).offset(-15);
    });
}
