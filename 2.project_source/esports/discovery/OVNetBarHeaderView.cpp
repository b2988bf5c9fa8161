/*
 * Lays out a bar's backdrop, logo, name and hourly fee, and fills them from the model. didInit
 * adds and pins the four views without needing a bar; setNetBar can then run repeatedly, changing
 * contents but not layout. The getters create each view once and return the same instance
 * afterwards, so layout and filling work on the same objects.
 */
#include "esports/discovery/OVNetBarHeaderView.h"

#include "6_util/UIImage+Orvyn.h"
#include "device/imagecache/UIImageView+WebCache.h"
#include "esports/model/OVEsportNetBarModel.h"
#include "foundation/StringFormat.h"
#include "foundation/ValueAccess.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

void OVNetBarHeaderView::didInit() {
    OVView::didInit();
    setupLayout();
}

const Ref<UIImageView>& OVNetBarHeaderView::bgView() {
    if (!bgView_) bgView_ = New<UIImageView>(UIImage_Orvyn::ovImageNamed("esport_net_bar_detail_bg"));
    return bgView_;
}

const Ref<UIImageView>& OVNetBarHeaderView::netBarImgView() {
    if (!netBarImgView_) netBarImgView_ = New<UIImageView>();
    return netBarImgView_;
}

const Ref<UILabel>& OVNetBarHeaderView::nameLabel() {
    if (!nameLabel_) {
        nameLabel_ = New<UILabel>();
        nameLabel_->setFont(UIFont::systemFontOfSize(18));
        nameLabel_->setTextColor(UIColor::whiteColor());
    }
    return nameLabel_;
}

const Ref<UILabel>& OVNetBarHeaderView::priceLabel() {
    if (!priceLabel_) {
        priceLabel_ = New<UILabel>();
        priceLabel_->setFont(UIFont::systemFontOfSize(16));
        priceLabel_->setTextColor(UIColor::whiteColor());
    }
    return priceLabel_;
}

void OVNetBarHeaderView::setupLayout() {
    auto self = selfRef<UIView>();
    // The order of adding is the stacking order: the backdrop goes first, or it would cover the
    // logo and the labels. These calls also fill the fields that the constraints below use
    // directly.
    addSubview(bgView());
    addSubview(netBarImgView());
    addSubview(nameLabel());
    addSubview(priceLabel());
    makeConstraints(bgView_, [&](ConstraintMaker& make) { make.edges().equalTo(self); });
    // The logo anchors both labels. In the detail page's 128-point header it spans 29.75 to 98.25
    // vertically, so the name starts at 39.75 and the fee ends at 88.25; both labels begin at 18 +
    // 108 + 10 = 136.
    makeConstraints(netBarImgView_, [&](ConstraintMaker& make) {
        make.centerY().equalTo(self);
        make.leading().equalTo(self).offset(18);
        make.size().equalTo(CGSize{108, 68.5});
    });
    makeConstraints(nameLabel_, [&](ConstraintMaker& make) {
        make.leading().equalTo(netBarImgView_->layoutTrailing()).offset(10);
        make.top().equalTo(netBarImgView_).offset(10);
    });
    makeConstraints(priceLabel_, [&](ConstraintMaker& make) {
        make.leading().equalTo(nameLabel_);
        make.bottom().equalTo(netBarImgView_).offset(-10);
    });
}

// A highest fee of 0 means no fee is known and gives an empty text. The lowest fee is not tested:
// 3 and 5 give "3-5元/小时", 0 and 5 give "0-5元/小时".
std::string OVNetBarHeaderView::feeTextOfBar(const OVEsportNetBarModel& bar) {
    if (bar.maxFee == 0) return "";
    return format("%zd-%zd元/小时", bar.minFee, bar.maxFee);
}

void OVNetBarHeaderView::setNetBar(const Ref<OVEsportNetBarModel>& bar) {
    netBar_ = bar;
    // A null bar is stored, but the picture and labels keep what they showed.
    if (!bar) return;
    const std::string url = stringForKey(bar->logo, "url");
    const auto placeholder = UIImage_Orvyn::ovImageNamed("default_info_img");
    // Without an address the placeholder is set directly, which also replaces the logo of a bar
    // shown earlier.
    if (url.empty()) {
        netBarImgView()->setImage(placeholder);
    } else {
        UIImageView_WebCache::setImageWithURL(netBarImgView(), url, placeholder);
    }
    nameLabel()->setText(bar->name);
    priceLabel()->setText(feeTextOfBar(*bar));
}
