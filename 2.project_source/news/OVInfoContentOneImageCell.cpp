/*
 * Builds, places and fills a feed row with one picture, a title, a summary and a badge. The views
 * are created once in setupLayout, and filling and layout both use them, so it has to run first.
 * Filling also looks up whether the item was opened and picks the text colours from that.
 */
#include "news/OVInfoContentOneImageCell.h"

#include <algorithm>

#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "8_db/news/OVDBNewsService.h"
#include "core/ClassRegistry.h"
#include "device/imagecache/UIImageView+WebCache.h"
#include "news/OVInfoTypeLabel.h"
#include "news/OVInformationModel.h"
#include "uikit/CALayer.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

OV_REGISTER_CLASS(OVInfoContentOneImageCell);

void OVInfoContentOneImageCell::setupLayout() {
    OVInfoContentCell::setupLayout();
    const Metrics m = metrics();
    labelTitle()->setNumberOfLines(1);
    imgView1_ = New<UIImageView>();
    imgView1_->setClipsToBounds(true);
    summaryLabel_ = New<UILabel>();
    summaryLabel_->setNumberOfLines(2);
    summaryLabel_->setTextColor(UIColor_HexString::colorWithHexString("0x666666"));
    kindBackView_ = New<UIView>();
    kindBackView_->layer()->setCornerRadius(3);
    tipImg_ = New<UIImageView>();
    auto content = contentView();
    content->addSubview(imgView1_);
    content->addSubview(summaryLabel_);
    content->addSubview(kindBackView_);
    content->addSubview(tipImg_);
    // The type label moves from its former parent into the badge, so its frame in layoutContent is
    // relative to the badge and it hides along with it.
    labelInfotype()->removeFromSuperview();
    kindBackView_->addSubview(labelInfotype());
    labelTitle()->setFont(UIFont::systemFontOfSize(m.titleFont));
    summaryLabel_->setFont(UIFont::systemFontOfSize(m.summaryFont));
    for (const Ref<UILabel>& label : {labelTime(), labelComment(), Ref<UILabel>(labelInfotype())}) {
        label->setFont(UIFont::systemFontOfSize(m.smallFont));
    }
}

// Works from the picture rightwards and from the badge leftwards. The order matters: the summary
// hangs 3 points under the title's frame, and the comment label ends 10 points left of the badge's
// frame.
void OVInfoContentOneImageCell::layoutContent(const CGRect& content) {
    const Metrics m = metrics();
    const CGRect picture{content.minX() + m.margin, content.minY() + m.margin, m.pictureWidth, m.pictureHeight};
    imgView1_->setFrame(picture);
    tipImg_->setFrame(CGRect{picture.minX() - 3, picture.minY() - 3, 39, 39});
    const double textLeft = picture.maxX() + m.margin;
    // A content area too narrow for picture and margins gives width 0, not a negative one.
    const double textWidth = std::max(0.0, content.maxX() - m.margin - textLeft);
    const double titleHeight = labelTitle()->font()->lineHeight();
    labelTitle()->setFrame(CGRect{textLeft, picture.minY(), textWidth, titleHeight});
    // The huge height leaves the summary limited by its two lines alone.
    const CGSize summary = summaryLabel_->sizeThatFits(CGSize{textWidth, 1e6});
    summaryLabel_->setFrame(CGRect{textLeft, labelTitle()->frame().maxY() + 3, textWidth, summary.height});
    const double labelsTop = content.maxY() - m.bottomGap - m.labelHeight;
    labelTime()->setFrame(CGRect{textLeft, labelsTop, labelTime()->intrinsicContentSize().width, m.labelHeight});
    // The badge grows with its text but keeps a minimum: with minimum 30, inset 4 and text 20
    // wide, 28 is raised to 30 and the label inside gets 22.
    const double badgeWidth =
        std::max(m.minBadgeWidth, labelInfotype()->intrinsicContentSize().width + 2 * m.badgeInset);
    kindBackView_->setFrame(CGRect{content.maxX() - m.margin - badgeWidth, labelsTop, badgeWidth, m.labelHeight});
    labelInfotype()->setFrame(CGRect{m.badgeInset, 0, badgeWidth - 2 * m.badgeInset, m.labelHeight});
    const double commentWidth = labelComment()->intrinsicContentSize().width;
    labelComment()->setFrame(
        CGRect{kindBackView_->frame().minX() - 10 - commentWidth, labelsTop, commentWidth, m.labelHeight});
}

void OVInfoContentOneImageCell::setInformationModel(const Ref<OVInformationModel>& item) {
    OVInfoContentCell::setInformationModel(item);
    UIImageView_WebCache::setImageWithURL(imgView1_, item ? item->newspic : std::string(),
                                          UIImage_Orvyn::ovImageNamed(kPlaceholderImage));
    summaryLabel_->setText(item ? item->newslead : std::string());
    // A missing item or an empty id counts as unread, without a lookup.
    const bool read = item && !item->newsid.empty() && OVDBNewsService::isNewsExist(item->newsid);
    // Both colours are set on every fill, since a reused row may still carry the grey of an opened
    // item.
    labelTitle()->setTextColor(UIColor_HexString::colorWithHexString(read ? "0xa0a0a0" : "0x000000"));
    summaryLabel_->setTextColor(UIColor_HexString::colorWithHexString(read ? "0xafafaf" : "0x666666"));
    labelTime()->setText("");
    labelComment()->setText("");
    labelInfotype()->setText("");
    kindBackView_->setBackgroundColor(nullptr);
}

void OVInfoContentOneImageCell::setInformationModel(const Ref<OVInformationModel>& item, bool forReCommand) {
    OVInfoContentCell::setInformationModel(item, forReCommand);
    kindBackView_->setHidden(true);
}
