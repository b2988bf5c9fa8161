/*
 * Lays out and fills a row with a centred caption button, and on each side a logo and an info
 * label that share one spot. setupLayout creates the views, so it has to run before a setter,
 * because the setters use them unchecked. A row is then filled either by setUnselTitle alone or by
 * setTitle with setLeftImage or setRightImg. Each side setter shows one logo and blanks the label
 * under it, so a reused cell does not keep its former side.
 */
#include "esports/matchdata/OVEsportGameTeamDataCell.h"

#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "core/ClassRegistry.h"
#include "device/imagecache/UIImageView+WebCache.h"
#include "uikit/CALayer.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

OV_REGISTER_CLASS(OVEsportGameTeamDataCell);

namespace {
// The grey is only the starting colour; the setters recolour an info label when they give it text.
Ref<UILabel> teamDataInfoLabel(CGFloat size) {
    auto label = New<UILabel>();
    label->setFont(UIFont::systemFontOfSize(size));
    label->setTextColor(UIColor_HexString::colorWithHexString("0x666666"));
    label->setTextAlignment(NSTextAlignment::Center);
    return label;
}

Ref<UIImageView> teamDataLogoView() {
    auto imageView = New<UIImageView>();
    imageView->layer()->setCornerRadius(2);
    // The corner radius of 2 rounds the picture itself only because the layer masks its contents.
    imageView->layer()->setMasksToBounds(true);
    imageView->setClipsToBounds(true);
    return imageView;
}
}  // namespace

OVEsportGameTeamDataCell::OVEsportGameTeamDataCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : OVBaseCell(style, std::move(reuseIdentifier)) {}

void OVEsportGameTeamDataCell::setupLayout() {
    centerBtn_ = New<UIButton>();
    centerBtn_->titleLabel()->setFont(UIFont::systemFontOfSize(13));
    leftInfoLabel_ = teamDataInfoLabel(13);
    rightInfoLabel_ = teamDataInfoLabel(13);
    leftImg_ = teamDataLogoView();
    rightImg_ = teamDataLogoView();
    timeLabel_ = teamDataInfoLabel(12);

    const auto& content = contentView();
    // The views join the content view before any constraint is made, since constraints need a
    // common ancestor.
    for (const Ref<UIView>& view : std::initializer_list<Ref<UIView>>{
             centerBtn_, leftInfoLabel_, rightInfoLabel_, leftImg_, rightImg_, timeLabel_}) {
        content->addSubview(view);
    }
    makeConstraints(centerBtn_, [&](ConstraintMaker& make) { make.center().equalTo(content); });
    // The sides sit at a quarter and three quarters of the width.
    makeConstraints(leftInfoLabel_, [&](ConstraintMaker& make) {
        make.centerY().equalTo(content);
        // The factor applies to the content's centre, not its width: at a width of 320 the centre
        // is 160, so the sides sit at 80 and 240.
        make.centerX().equalTo(content).multipliedBy(0.5);
    });
    makeConstraints(rightInfoLabel_, [&](ConstraintMaker& make) {
        make.centerY().equalTo(content);
        make.centerX().equalTo(content).multipliedBy(1.5);
    });
    makeConstraints(leftImg_, [&](ConstraintMaker& make) {
        // The logo lies right on top of its info label, so only one of the two may show at a time.
        make.center().equalTo(leftInfoLabel_);
        make.size().equalTo(CGSize{64, 32});
    });
    makeConstraints(rightImg_, [&](ConstraintMaker& make) {
        make.center().equalTo(rightInfoLabel_);
        make.size().equalTo(CGSize{64, 32});
    });
    makeConstraints(timeLabel_, [&](ConstraintMaker& make) {
        make.centerX().equalTo(content);
        make.top().equalTo(centerBtn_->layoutBottom());
    });
}

void OVEsportGameTeamDataCell::loadLogo(const Ref<UIImageView>& imageView, const std::optional<std::string>& logoUrl) {
    const auto placeholder = UIImage_Orvyn::ovImageNamed("default_info_img");
    if (!logoUrl || logoUrl->empty()) {
        // Stops a load still running for this image view; otherwise the logo of the row that used
        // the cell before could arrive late and replace the placeholder.
        UIImageView_WebCache::cancelCurrentImageLoad(imageView);
        imageView->setImage(placeholder);
        return;
    }
    UIImageView_WebCache::setImageWithURL(imageView, *logoUrl, placeholder);
}

void OVEsportGameTeamDataCell::setTitle(const std::string& title, const std::string& imageName) {
    centerBtn_->setTitle(title, UIControlStateNormal);
    centerBtn_->setImage(UIImage_Orvyn::ovImageNamed(imageName), UIControlStateNormal);
    centerBtn_->setTitleColor(UIColor_HexString::colorWithHexString("0x333333"), UIControlStateNormal);
}

void OVEsportGameTeamDataCell::setUnselTitle(const std::string& title, const std::string& imageName) {
    centerBtn_->setTitle(title, UIControlStateNormal);
    centerBtn_->setImage(UIImage_Orvyn::ovImageNamed(imageName), UIControlStateNormal);
    centerBtn_->setTitleColor(UIColor_HexString::colorWithHexString("0x999999"), UIControlStateNormal);
    leftImg_->setHidden(true);
    rightImg_->setHidden(true);
    leftInfoLabel_->setText("");
    rightInfoLabel_->setText("无");
    // This grey stays on the label when the cell is reused, which is why setLeftImage sets the
    // colour again along with its text.
    rightInfoLabel_->setTextColor(UIColor_HexString::colorWithHexString("0x999999"));
}

// Leaves the left label's colour alone, as its text is empty here; setRightImg does the same with
// the right label.
void OVEsportGameTeamDataCell::setLeftImage(const std::optional<std::string>& logoUrl, const std::string& info) {
    leftImg_->setHidden(false);
    loadLogo(leftImg_, logoUrl);
    rightImg_->setHidden(true);
    leftInfoLabel_->setText("");
    rightInfoLabel_->setText(info);
    rightInfoLabel_->setTextColor(UIColor_HexString::colorWithHexString("0x666666"));
}

void OVEsportGameTeamDataCell::setRightImg(const std::optional<std::string>& logoUrl, const std::string& info) {
    leftImg_->setHidden(true);
    rightImg_->setHidden(false);
    loadLogo(rightImg_, logoUrl);
    leftInfoLabel_->setText(info);
    leftInfoLabel_->setTextColor(UIColor_HexString::colorWithHexString("0x333333"));
    rightInfoLabel_->setText("");
}

// No other setter touches the time label, so on a reused cell the last choice holds until this is
// called again.
void OVEsportGameTeamDataCell::setTimeHidden(bool hidden) { timeLabel_->setHidden(hidden); }
