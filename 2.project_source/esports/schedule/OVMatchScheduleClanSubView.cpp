/*
 * Shows one team as logo, name and state mark. didInit puts up the placeholders, and fill replaces
 * all three parts together, so a reused view keeps nothing of its previous team.
 */
#include "esports/schedule/OVMatchScheduleClanSubView.h"

#include "6_util/UIImage+Orvyn.h"
#include "device/imagecache/UIImageView+WebCache.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

void OVMatchScheduleClanSubView::didInit() {
    OVView::didInit();
    clanIcon_ = New<UIImageView>();
    clanIcon_->setImage(UIImage_Orvyn::ovImageNamed(kPlaceholderLogo));
    scheduleStatu_ = New<UIImageView>();
    clanName_ = New<UILabel>();
    clanName_->setTextAlignment(NSTextAlignment::Center);
    clanName_->setFont(UIFont::systemFontOfSize(10));
    clanName_->setText("-");
    addSubview(clanIcon_);
    addSubview(scheduleStatu_);
    addSubview(clanName_);
}

void OVMatchScheduleClanSubView::fill(const std::string& name, const std::string& logo, const std::string& mark) {
    clanName_->setText(name.empty() ? "-" : name);
    UIImageView_WebCache::setImageWithURL(clanIcon_, logo, UIImage_Orvyn::ovImageNamed(kPlaceholderLogo));
    // Setting a null picture takes away the mark left by an earlier fill.
    scheduleStatu_->setImage(mark.empty() ? nullptr : UIImage_Orvyn::ovImageNamed(mark));
}

void OVMatchScheduleClanSubView::layoutSubviews() {
    OVView::layoutSubviews();
    const CGRect b = bounds();
    // The logo has a fixed size at the left edge, whatever the bounds. Its centre is at 27.5, and
    // so is that of the name below, which runs from -10 to 65.
    clanIcon_->setFrame(CGRect{0, 15, 55, 30});
    scheduleStatu_->setFrame(CGRect{b.width() - 25, 0, 25, 25});
    // The name reaches 10 beyond the logo on each side; the mark does not clip.
    clanName_->setFrame(CGRect{-10, b.height() - 20, 75, 20});
}
