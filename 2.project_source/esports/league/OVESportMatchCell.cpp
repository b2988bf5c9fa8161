/*
 * Builds a picture row with two buttons and passes their taps on to blocks. setInformationModel
 * stores the item and loads its picture; each button calls its click method, which gives the
 * stored item to the matching block. The views are made on first use, so the item can be set
 * before or after the layout.
 */
#include "esports/league/OVESportMatchCell.h"

#include "6_util/UIImage+Orvyn.h"
#include "device/imagecache/UIImageView+WebCache.h"
#include "esports/league/OVESportMatchBtn.h"
#include "news/OVInformationModel.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIImageView.h"

const Ref<UIImageView>& OVESportMatchCell::bakcImageView() {
    if (!bakcImageView_) bakcImageView_ = New<UIImageView>();
    return bakcImageView_;
}

const Ref<OVESportMatchBtn>& OVESportMatchCell::matchOutsBtn() {
    if (!matchOutsBtn_) {
        // The cell owns the button and the button keeps this closure, so a strong reference would
        // form a cycle and the cell would not be freed.
        Weak<OVESportMatchCell> weak = weakSelf<OVESportMatchCell>();
        matchOutsBtn_ = New<OVESportMatchBtn>("match_outs_back", "赛 况", [weak] {
            if (auto self = weak.lock()) self->matchOutsClick();
        });
    }
    return matchOutsBtn_;
}

const Ref<OVESportMatchBtn>& OVESportMatchCell::matchScheBtn() {
    if (!matchScheBtn_) {
        Weak<OVESportMatchCell> weak = weakSelf<OVESportMatchCell>();
        matchScheBtn_ = New<OVESportMatchBtn>("match_sche_back", "赛 程", [weak] {
            if (auto self = weak.lock()) self->matchScheClick();
        });
    }
    return matchScheBtn_;
}

void OVESportMatchCell::setupLayout() {
    const auto& content = contentView();
    content->addSubview(bakcImageView());
    makeConstraints(bakcImageView(), [&](ConstraintMaker& make) { make.edges().equalTo(content); });
    content->addSubview(matchOutsBtn());
    makeConstraints(matchOutsBtn(), [&](ConstraintMaker& make) {
        make.right().equalTo(-6);
        make.top().equalTo(0);
        make.size().equalTo(CGSize{OVESportMatchBtn::kWidth, OVESportMatchBtn::kHeight});
    });
    content->addSubview(matchScheBtn());
    makeConstraints(matchScheBtn(), [&](ConstraintMaker& make) {
        // Placed from the left side of the other button, which therefore has to be added to the
        // content view first.
        make.right().equalTo(matchOutsBtn()->layoutLeft()).offset(-5);
        make.top().equalTo(0);
        make.size().equalTo(CGSize{OVESportMatchBtn::kWidth, OVESportMatchBtn::kHeight});
    });
}

void OVESportMatchCell::setInformationModel(const Ref<OVInformationModel>& item) {
    informationModel_ = item;
    // A null item passes an empty address, with the default picture as the placeholder.
    UIImageView_WebCache::setImageWithURL(bakcImageView(), item ? item->newspic : std::string(),
                                          UIImage_Orvyn::ovImageNamed("info_ads_default"));
}

void OVESportMatchCell::matchOutsClick() {
    // The item is the one set last and may be null, so a block has to allow for that.
    if (didTapOutsItem) didTapOutsItem(informationModel_);
}

void OVESportMatchCell::matchScheClick() {
    if (didTapScheItem) didTapScheItem(informationModel_);
}
