/*
 * Lays out a league row from one table of measures and fills it from a model. setupLayout() builds
 * the views and ends with setAttr(), which sets the fonts; setData() can then be called again for
 * each league the cell shows. The text and mark choices are static functions that need no cell.
 */
#include "esports/league/OVMatchListCell.h"

#include "6_util/UIColor+HexString.h"
#include "6_util/UIDevice+Category.h"
#include "6_util/UIImage+Orvyn.h"
#include "device/imagecache/UIImageView+WebCache.h"
#include "gamedata/OVRplMatchListModel.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

// The values follow the field order of Metrics, so a new field must be added at the same place in
// each row. Classes other than 6 and 7 share the smallest set: an 85-point row with a 68 by 51
// logo.
OVMatchListCell::Metrics OVMatchListCell::metricsForResolution(unsigned resolution) {
    if (resolution == 6) return {99, 11, {79, 59}, 18, 5, 17, 12, 14};
    if (resolution == 7) return {110, 12, {88, 66}, 20, 6, 18, 13, 15};
    return {85, 10, {68, 51}, 16, 5, 15, 11, 12};
}

float OVMatchListCell::getHeight() { return metricsForResolution(UIDevice_Category::currentResolution()).rowHeight; }

// The empty name for other states matters to setData(), which takes it as the sign to hide the
// mark.
std::string OVMatchListCell::markImageNameForState(std::int64_t state) {
    if (state == 1) return "match_being_icon.png";
    if (state == 2) return "match_end_icon.png";
    return {};
}

std::string OVMatchListCell::timeTextOf(const OVRplMatchListModel& league) {
    return "常规赛:" + league.regular_season_duration + "  季后赛:" + league.playoffs_duration;
}

void OVMatchListCell::setupLayout() {
    using UIColor_HexString::colorWithHexString;
    const Metrics m = metricsForResolution(UIDevice_Category::currentResolution());
    hidenBottomLine(false);
    setBottomLineColor(colorWithHexString("0xafb7bf"));
    imgView1_ = New<UIImageView>();
    imgView1_->setBackgroundColor(UIColor::redColor());
    tipImg_ = New<UIImageView>();
    labelTitle_ = New<UILabel>();
    labelTitle_->setNumberOfLines(1);
    labelTitle_->setTextColor(colorWithHexString("0x000000"));
    summaryLabel_ = New<UILabel>();
    summaryLabel_->setNumberOfLines(2);
    summaryLabel_->setTextColor(colorWithHexString("0x666666"));
    labelTime_ = New<UILabel>();
    labelTime_->setTextColor(colorWithHexString("0xcc9900"));
    const auto& content = contentView();
    content->addSubview(imgView1_);
    content->addSubview(summaryLabel_);
    content->addSubview(labelTime_);
    content->addSubview(labelTitle_);
    // The mark is a child of the logo, so its -3 offsets below place it 3 points beyond the logo's
    // upper left corner.
    imgView1_->addSubview(tipImg_);
    makeConstraints(imgView1_, [&](ConstraintMaker& make) {
        make.left().top().equalTo(m.margin);
        make.size().equalTo(m.logo);
    });
    makeConstraints(tipImg_, [&](ConstraintMaker& make) {
        make.left().top().equalTo(-3);
        make.size().equalTo(CGSize{39, 39});
    });
    makeConstraints(labelTitle_, [&](ConstraintMaker& make) {
        make.left().equalTo(imgView1_->layoutRight()).offset(m.margin);
        make.right().equalTo(-m.margin);
        make.top().equalTo(imgView1_->layoutTop());
    });
    makeConstraints(summaryLabel_, [&](ConstraintMaker& make) {
        make.left().right().equalTo(labelTitle_);
        make.top().equalTo(labelTitle_->layoutBottom()).offset(3);
    });
    // Tied to the row's bottom rather than to the summary, so the periods stay in place whether
    // the description takes one line or two.
    makeConstraints(labelTime_, [&](ConstraintMaker& make) {
        make.left().right().equalTo(labelTitle_);
        make.height().equalTo(m.timeHeight);
        make.bottom().equalTo(-m.timeBottomGap);
    });
    setAttr();
}

// Needs the labels that setupLayout() creates.
void OVMatchListCell::setAttr() {
    const Metrics m = metricsForResolution(UIDevice_Category::currentResolution());
    labelTitle_->setFont(UIFont::systemFontOfSize(m.titleFont));
    labelTime_->setFont(UIFont::systemFontOfSize(m.timeFont));
    summaryLabel_->setFont(UIFont::systemFontOfSize(m.descFont));
}

void OVMatchListCell::setData(const Ref<OVRplMatchListModel>& league) {
    // A null league leaves the cell's former contents as they were.
    if (!league) return;
    labelTitle_->setText(league->name);
    summaryLabel_->setText(league->desc);
    UIImageView_WebCache::setImageWithURL(imgView1_, league->logo, UIImage_Orvyn::ovImageNamed("default_info_img"));
    labelTime_->setText(timeTextOf(*league));
    const std::string mark = markImageNameForState(league->state);
    // Image and visibility are both set on each call, because a reused cell may still carry the
    // previous league's mark.
    tipImg_->setImage(mark.empty() ? nullptr : UIImage_Orvyn::ovImageNamed(mark));
    tipImg_->setHidden(mark.empty());
}
