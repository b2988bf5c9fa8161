/*
 * Shows one host in a grid cell and passes taps on to two callbacks. didInit creates the views
 * once, setHostmodel fills them for each host, and layoutSubviews places them by hand from the
 * text widths and the host's gender. Since a cell is reused, setHostmodel sets or clears every
 * picture and text that depends on the host and then asks for a new layout. The badge code is
 * static and needs only an image view, so it works without a cell.
 */
#include "news/OVHostCell.h"

#include <algorithm>
#include <filesystem>

#include "6_util/NSBundle+Orvyn.h"
#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "community/model/OVTweetHostModel.h"
#include "core/ClassRegistry.h"
#include "core/Value.h"
#include "device/gif/UIImageView+AnimatedGif.h"
#include "device/imagecache/UIImageView+WebCache.h"
#include "foundation/IntegerPart.h"
#include "foundation/StringUtil.h"
#include "network/cache/ImageDownloader.h"
#include "uikit/CALayer.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITapGestureRecognizer.h"

OV_REGISTER_CLASS(OVHostCell);

std::string OVHostCell::ageText(const Value& age) {
    if (age.is_string()) return NSBundle_Orvyn::ovLocalizedString("ages") + ":" + age.get<std::string>();
    // An integer as written (an unsigned one too), a fraction without it; a
    // number no integer holds (1e300) shows no age.
    if (age.is_number_integer()) return age.dump() + NSBundle_Orvyn::ovLocalizedString("age");
    if (!age.is_number()) return "";
    const auto whole = num::integerPartOf<std::int64_t>(age.get<double>());
    return whole ? std::to_string(*whole) + NSBundle_Orvyn::ovLocalizedString("age") : "";
}

void OVHostCell::didInit() {
    OVBaseCollectionCell::didInit();
    auto content = contentView();
    content->setBackgroundColor(UIColor::whiteColor());
    content->layer()->setBorderColor(UIColor_HexString::colorWithHexString("0xdbdbdb"));
    content->layer()->setBorderWidth(0.5);
    avator_ = New<UIImageView>();
    avator_->setContentMode(UIViewContentMode::ScaleAspectFill);
    avator_->setClipsToBounds(true);
    subBgImageView_ = New<UIImageView>(UIImage_Orvyn::ovImageNamed("host_subscriber_bg.png"));
    subscriberButton_ = UIButton::buttonWithType(UIButtonType::Custom);
    // The cell owns the button and the badge, which own these handlers; a strong reference would
    // keep the cell alive for good.
    Weak<OVHostCell> weak = weakSelf<OVHostCell>();
    subscriberButton_->addTarget(
        selfRef<OVHostCell>(),
        [weak](UIControl&, UIEvent*) {
            if (auto self = weak.lock()) self->subscriberButtonClicked();
        },
        UIControlEventTouchUpInside);
    livingImageView_ = New<UIImageView>();
    livingImageView_->setBackgroundColor(UIColor::whiteColor());
    // Image views ignore touches by default, so the tap would not arrive without this.
    livingImageView_->setUserInteractionEnabled(true);
    livingImageView_->addGestureRecognizer(New<UITapGestureRecognizer>([weak](UIGestureRecognizer&) {
        if (auto self = weak.lock()) self->livingImageViewTap();
    }));
    backContentView_ = New<UIView>();
    // Cuts off a long name, and the gender and age after it, at the row's edge.
    backContentView_->setClipsToBounds(true);
    name_ = New<UILabel>();
    name_->setFont(UIFont::systemFontOfSize(12));
    name_->setTextColor(UIColor_HexString::colorWithHexString("0x635959"));
    gender_ = New<UIImageView>();
    age_ = New<UILabel>();
    age_->setFont(UIFont::systemFontOfSize(11));
    age_->setTextColor(UIColor_HexString::colorWithHexString("0x635959"));
    interse_ = New<UILabel>();
    interse_->setFont(UIFont::systemFontOfSize(12));
    interse_->setNumberOfLines(2);
    interse_->setTextColor(UIColor_HexString::colorWithHexString("0xf56c7b"));
    for (const Ref<UIView>& v : {Ref<UIView>(name_), Ref<UIView>(gender_), Ref<UIView>(age_)}) {
        backContentView_->addSubview(v);
    }
    // Later views lie on top: the button over its corner background, the badge over the avatar's
    // lower edge.
    for (const Ref<UIView>& v : {Ref<UIView>(avator_), Ref<UIView>(subBgImageView_), Ref<UIView>(subscriberButton_),
                                 Ref<UIView>(livingImageView_), backContentView_, Ref<UIView>(interse_)}) {
        content->addSubview(v);
    }
}

void OVHostCell::layoutSubviews() {
    OVBaseCollectionCell::layoutSubviews();
    const CGRect c = contentView()->bounds();
    // A cell narrower than 20 gets a side of 0, not a negative one. With a width of 150 the side
    // is 130: avatar from 10 to 140, badge from 118 to 140, name row to 160, interest to 195. The
    // content thus needs a height of the width plus 45.
    const double side = std::max(0.0, c.width() - 20);
    avator_->setFrame(CGRect{10, 10, side, side});
    const CGSize bg = subBgImageView_->intrinsicContentSize();
    subBgImageView_->setFrame(CGRect{c.width() - bg.width, 0, bg.width, bg.height});
    const CGSize button = subscriberButton_->intrinsicContentSize();
    subscriberButton_->setFrame(CGRect{c.width() - button.width, 0, button.width, button.height});
    livingImageView_->setFrame(CGRect{10, avator_->frame().maxY() - 22, 88, 22});
    backContentView_->setFrame(CGRect{10, avator_->frame().maxY(), side, 20});
    const double nameWidth = name_->intrinsicContentSize().width;
    name_->setFrame(CGRect{0, 0, nameWidth, 20});
    // Without a gender there is no picture, and the 2 points only leave a gap. For gender 2 and a
    // name 40 wide, the picture starts at 45 and the age at 40 + 5 + 11.5 + 5 = 61.5.
    CGSize genderSize{2, 10};
    if (hostmodel_ && hostmodel_->gender == 2) {
        genderSize = {11.5, 16};
    } else if (hostmodel_ && hostmodel_->gender != 0) {
        genderSize = {15, 15};
    }
    gender_->setFrame(CGRect{nameWidth + 5, (20 - genderSize.height) / 2, genderSize.width, genderSize.height});
    age_->setFrame(CGRect{gender_->frame().maxX() + 5, 0, age_->intrinsicContentSize().width, 20});
    interse_->setFrame(CGRect{10, backContentView_->frame().maxY(), side, 35});
}

void OVHostCell::setHostmodel(const Ref<OVTweetHostModel>& host) {
    hostmodel_ = host;
    // A null host is kept, but the views stay as they are.
    if (!host) return;
    UIImageView_WebCache::setImageWithURL(avator_, host->avatar);
    subscriberImageName_ = host->sub_status == 1 ? "host_subscriber_cancle.png" : "host_subscriber.png";
    subscriberButton_->setImage(UIImage_Orvyn::ovImageNamed(subscriberImageName_), UIControlStateNormal);
    livingImageView_->setHidden(host->live_status != 1);
    showLiveBadge(livingImageView_, host->live_status == 1);
    name_->setText(host->nickname);
    // 0 means no picture, 2 the women's one, and other values the men's.
    const char* genderImage = host->gender == 0 ? "" : host->gender == 2 ? "women" : "man";
    gender_->setImage(*genderImage ? UIImage_Orvyn::ovImageNamed(genderImage) : nullptr);
    age_->setText(ageText(host->age));
    interse_->setTextColor(UIColor_HexString::colorWithHexString("0x621971"));
    interse_->setText(NSBundle_Orvyn::ovLocalizedString("interest") + ": " + host->interest);
    // The name's width and the gender picture's size may have changed; without a new layout a
    // reused cell would keep the last host's frames.
    setNeedsLayout();
}

void OVHostCell::showLiveBadge(const Ref<UIImageView>& badge, bool live) {
    if (!badge) return;
    const auto path = live ? NSBundle_Orvyn::ovGameBundlePathForResource("host_live_ing", "gif") : std::nullopt;
    if (path) {
        // The badge is one of the app's own files; picture URLs of outside content stay refused.
        ImageDownloader::shared().allowLocalFolder(std::filesystem::path(*path).parent_path().string());
        // The path is encoded for use in a URL, with its slashes kept. The folder has to be
        // allowed before this load starts.
        UIImageView_WebCache::setImageWithURL(badge, "file://" + str::percentEncode(*path, "/"));
        return;
    }
    // Reached when the host is not live, or when the bundle has no such file. The load is
    // cancelled first, so that a late result cannot bring the badge back after it is cleared.
    UIImageView_WebCache::cancelCurrentImageLoad(badge);
    UIImageView_AnimatedGif::clearAnimation(badge);
    badge->setImage(nullptr);
}

void OVHostCell::subscriberButtonClicked() {
    // The host is passed on as it is, so the callback may receive null.
    if (subscriberClick_) subscriberClick_(hostmodel_);
}

void OVHostCell::livingImageViewTap() {
    // Needs a host, because the room is read from it.
    if (livingRoomClick_ && hostmodel_) livingRoomClick_(hostmodel_->live_room);
}
