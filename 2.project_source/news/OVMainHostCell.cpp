/*
 * Shows one host and forwards taps to the delegate. didInit builds the views and their tap
 * handlers, setHostmodel stores the host and fills the views, and layoutSubviews computes the
 * frames from the cell's size and the current texts. The stored host is also what the tap handlers
 * send, so the card shows and reports the same one. Because widths and heights depend on the
 * texts, filling the card ends with a request for a new layout.
 */
#include "news/OVMainHostCell.h"

#include <algorithm>

#include "6_util/NSBundle+Orvyn.h"
#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "community/model/OVTweetMainHostModel.h"
#include "core/ClassRegistry.h"
#include "device/imagecache/UIImageView+WebCache.h"
#include "foundation/NSDate.h"
#include "foundation/NSDateFormatter.h"
#include "foundation/WholeNumber.h"
#include "news/OVHostCell.h"
#include "news/OVMainHostCellDelegate.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"
#include "uikit/UITapGestureRecognizer.h"

OV_REGISTER_CLASS(OVMainHostCell);

namespace {

Ref<UIImageView> mainHostImage(const char* name) {
    auto view = New<UIImageView>(UIImage_Orvyn::ovImageNamed(name));
    // When the picture cannot be found, its name is left on the view instead.
    if (!view->image()) view->setMissingImageName(name);
    return view;
}

}  // namespace

std::string OVMainHostCell::liveTimeText(double unixSeconds) {
    // One conversion, by the formatter in the device's zone (no offset added first).
    NSDateFormatter formatter("yyyy-MM-dd HH:mm");
    return formatter.stringFromDate(NSDate::dateWithTimeIntervalSince1970(unixSeconds));
}

Ref<UILabel> OVMainHostCell::label(double size, const char* hex) {
    auto l = New<UILabel>();
    l->setFont(UIFont::systemFontOfSize(size));
    l->setTextColor(UIColor_HexString::colorWithHexString(hex));
    return l;
}

void OVMainHostCell::didInit() {
    OVBaseCollectionCell::didInit();
    auto content = contentView();
    // The handlers below are held by views that the cell owns; a strong reference in them would
    // form a cycle and the cell would never be freed.
    Weak<OVMainHostCell> weak = weakSelf<OVMainHostCell>();
    auto tapToRoom = [weak](UIGestureRecognizer&) {
        if (auto self = weak.lock()) self->jumpToHostRoom();
    };
    back_ = mainHostImage("host_main_back");
    avator_ = New<UIView>();
    avator_->setBackgroundColor(UIColor_HexString::colorWithHexString("0xffffff"));
    avator_->setClipsToBounds(true);
    header_ = New<UIImageView>();
    header_->setContentMode(UIViewContentMode::ScaleAspectFill);
    header_->setClipsToBounds(true);
    // The photo sits inside the white view, whose uncovered edge forms the frame.
    avator_->addSubview(header_);
    livingImageView_ = New<UIImageView>();
    livingImageView_->setAccessibilityLabel(NSBundle_Orvyn::ovLocalizedString("TV_host_joinlive"));
    livingImageView_->setBackgroundColor(UIColor::whiteColor());
    livingImageView_->setHidden(true);
    // Image views ignore touches by default, so without this the tap on the badge would not
    // arrive.
    livingImageView_->setUserInteractionEnabled(true);
    livingImageView_->addGestureRecognizer(New<UITapGestureRecognizer>(tapToRoom));
    cornerImg_ = mainHostImage("host_main_corner");
    cornerImg_->setClipsToBounds(true);
    title_ = label(15, "0xecdbf4");
    name_ = label(22, "0xffffff");
    ageAndGender_ = label(14, "0xecdbf4");
    desc_ = label(13, "0xffffff");
    // 0 lifts the line limit; layoutSubviews bounds the height instead.
    desc_->setNumberOfLines(0);
    subscriberButton_ = UIButton::buttonWithType(UIButtonType::Custom);
    subscriberButton_->addTarget(
        selfRef<OVMainHostCell>(),
        [weak](UIControl&, UIEvent*) {
            if (auto self = weak.lock()) self->subscriberButtonClicked();
        },
        UIControlEventTouchUpInside);
    liveView_ = New<UIView>();
    liveView_->setUserInteractionEnabled(true);
    liveView_->addGestureRecognizer(New<UITapGestureRecognizer>(tapToRoom));
    liveLabel_ = label(13, "0xe8b20c");
    liveLabel_->setText(NSBundle_Orvyn::ovLocalizedString("TV_host_joinlive"));
    liveView_->addSubview(liveLabel_);
    infoView_ = New<UIView>();
    // The band picture, on which both the dark caption and the light notice read.
    const CGSize barSize{UIScreen::mainScreen()->bounds().width(), 35};
    // A pattern colour repeats its image, so the picture is first resized to the screen's width
    // and to 35, the strip's height in layoutSubviews, to fill the strip with one copy.
    infoView_->setBackgroundColor(UIColor::colorWithPatternImage(
        UIImage_Orvyn::reSizeImage(UIImage_Orvyn::ovImageNamed("host_main_bottom"), barSize)));
    infoView_->addGestureRecognizer(New<UITapGestureRecognizer>(tapToRoom));
    hostTitle_ = label(14, "0x621971");
    hostTitle_->setText(NSBundle_Orvyn::ovLocalizedString("TV_host_live_notice") + ":");
    hostInfo_ = label(14, "0xecdbf4");
    infoView_->addSubview(hostTitle_);
    infoView_->addSubview(hostInfo_);
    // Later subviews lie on top: the background goes in first, while the corner picture and the
    // live strip come last and cover what they overlap.
    for (const Ref<UIView>& v : {Ref<UIView>(back_), avator_, Ref<UIView>(livingImageView_), Ref<UIView>(name_),
                                 Ref<UIView>(subscriberButton_), Ref<UIView>(title_), Ref<UIView>(ageAndGender_),
                                 Ref<UIView>(desc_), infoView_, Ref<UIView>(cornerImg_), liveView_}) {
        content->addSubview(v);
    }
}

void OVMainHostCell::layoutSubviews() {
    OVBaseCollectionCell::layoutSubviews();
    const CGRect c = contentView()->bounds();
    back_->setFrame(c);
    // The square photo takes the height less 100. For a cell 250 high, side is 150 and the box
    // runs from 20 to 170; the live strip then spans 171 to 199 and the notice strip 200 to 235,
    // leaving 15 below. A cell under 100 high gives 0, not a negative size.
    const double side = std::max(0.0, c.height() - 100);
    const CGRect box{15, 20, side, side};
    avator_->setFrame(box);
    // Inset by 5 on each side, hence the 10 off the side.
    header_->setFrame(CGRect{5, 5, std::max(0.0, side - 10), std::max(0.0, side - 10)});
    livingImageView_->setFrame(CGRect{box.minX(), box.maxY() - 22, 88, 22});
    cornerImg_->setFrame(CGRect{box.minX() - 14, box.minY() - 14, 52, 52});
    const double left = box.maxX() + 10, right = c.width() - 15;
    const auto line = [](const Ref<UILabel>& l) { return l->font()->lineHeight(); };
    title_->setFrame(CGRect{left, box.minY(), right - left, line(title_)});
    const CGSize button = subscriberButton_->intrinsicContentSize();
    const double nameTop = title_->frame().maxY() + 5;
    // Placed before the name, because the name's width is whatever remains up to 5 points left of
    // the button.
    subscriberButton_->setFrame(CGRect{c.width() - 5 - button.width, nameTop, button.width, button.height});
    name_->setFrame(CGRect{left, nameTop, std::max(0.0, subscriberButton_->frame().minX() - 5 - left), line(name_)});
    ageAndGender_->setFrame(CGRect{left, name_->frame().maxY() + 3, right - left, line(ageAndGender_)});
    const double descTop = ageAndGender_->frame().maxY() + 3;
    // 1e6 stands for unlimited height when measuring. The cap c.height() - 80 is the photo's lower
    // edge, so a long text is cut there; if the lines above already pass it, the difference is
    // negative and the frame below gets height 0.
    const double descHeight = std::min(desc_->sizeThatFits(CGSize{right - left, 1e6}).height, c.height() - 80 - descTop);
    desc_->setFrame(CGRect{left, descTop, right - left, std::max(0.0, descHeight)});
    liveView_->setFrame(CGRect{c.width() - 263, box.maxY() + 1, 263, 28});
    const double liveTextWidth = liveLabel_->intrinsicContentSize().width;
    // The text is right-aligned by hand, ending 30 points before the strip's right edge.
    liveLabel_->setFrame(CGRect{263 - 30 - liveTextWidth, 0, liveTextWidth, 28});
    infoView_->setFrame(CGRect{0, box.maxY() + 30, c.width(), 35});
    const double titleWidth = hostTitle_->intrinsicContentSize().width;
    hostTitle_->setFrame(CGRect{10, 0, titleWidth, 35});
    // Starts 10 points after the caption and ends 10 before the edge: with a caption 70 wide in a
    // cell of 375, it runs from 90 to 365.
    hostInfo_->setFrame(CGRect{20 + titleWidth, 0, std::max(0.0, c.width() - 30 - titleWidth), 35});
}

void OVMainHostCell::setHostmodel(const Ref<OVTweetMainHostModel>& host) {
    hostmodel_ = host;
    // A null host is stored before this return, so jumpToHostRoom then does nothing.
    if (!host) return;
    UIImageView_WebCache::setImageWithURL(header_, host->avatar);
    title_->setText(NSBundle_Orvyn::ovLocalizedString("TV_host_info"));
    name_->setText(host->nickname);
    desc_->setText(host->bio);
    ageAndGender_->setText(std::to_string(host->age) + NSBundle_Orvyn::ovLocalizedString("age") + host->gender_name);
    if (!host->live_time.empty()) {
        // A number of Unix seconds, or a text shown as it is.
        const auto seconds = str::wholeNumber<std::uint64_t>(host->live_time, 0, 999999999999999);
        // The upper limit of 15 digits lies below 2^53, so the conversion to double is exact. A
        // text that gives no number in the range is shown unchanged.
        hostInfo_->setText(seconds ? liveTimeText(static_cast<double>(*seconds)) : host->live_time);
    }
    livingImageView_->setHidden(host->live_status != 1);
    OVHostCell::showLiveBadge(livingImageView_, host->live_status == 1);
    // A sub_status of 1 selects the cancel picture and the unsubscribe label, any other value the
    // subscribe pair; picture and label have to change together.
    const char* image = host->sub_status == 1 ? "host_main_subscriber_cancle.png" : "host_main_subscriber.png";
    subscriberButton_->setImage(UIImage_Orvyn::ovImageNamed(image), UIControlStateNormal);
    subscriberButton_->setAccessibilityLabel(
        NSBundle_Orvyn::ovLocalizedString(host->sub_status == 1 ? "unsubscribe" : "subscribe"));
    // The button's size, the caption widths and the description's height are measured in
    // layoutSubviews, so new content needs another pass.
    setNeedsLayout();
}

void OVMainHostCell::jumpToHostRoom() {
    auto d = delegate();
    if (d && hostmodel_) d->mainHostCellJumpToLive(*this, hostmodel_->live_room);
}

void OVMainHostCell::subscriberButtonClicked() {
    // Unlike jumpToHostRoom, this does not test the host, so the delegate receives null if none
    // has been set.
    if (auto d = delegate()) d->mainHostCellSubscriber(*this, hostmodel_);
}
