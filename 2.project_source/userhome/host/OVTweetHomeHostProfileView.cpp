/*
 * Builds and fills a profile header on top of the base header. Subviews are made lazily by their
 * accessors and placed by setupLayout, which also moves several of the base's views. New data
 * arrives through setUserData, which first restyles the base's views and then writes the host
 * fields from homeModel(). setIsOtherHome rearranges the button column for a visitor and takes the
 * subscription state from that same model, so it has to run again after the model changes. Taps go
 * to a weakly held delegate and are dropped when enableTap_ is off or the delegate is gone.
 */
#include "userhome/host/OVTweetHomeHostProfileView.h"

#include "foundation/WholeNumber.h"

#include <cstdio>
#include <cstdlib>

#include "6_util/NSBundle+Orvyn.h"
#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "6_util/UILabel+ChainSetters.h"
#include "community/model/OVTweetUserHomeModel.h"
#include "device/imagecache/ImageCache.h"
#include "foundation/NSDate.h"
#include "foundation/NSDateFormatter.h"
#include "medal/OVUserMedalsView.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/NSMutableAttributedString.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"
#include "uikit/UITapGestureRecognizer.h"

namespace {

// The model type showHostFields accepts; a model of another type leaves the host views as they
// are.
constexpr std::int64_t kHostHeaderUserType = 2;
// Used for both the row's height constraint and the size its background image is drawn at, so the
// two stay equal.
constexpr double kHostInfoRowHeight = 35;

std::string hostHeaderText(const char* key) { return NSBundle_Orvyn::ovLocalizedString(key); }

}  // namespace

// ---- host subviews, each made on first access ----

const Ref<UIView>& OVTweetHomeHostProfileView::infoView() {
    // Making the row also makes both labels and adds them as its children, so setupLayout can
    // constrain hostTitle and hostInfo against it without adding them itself.
    if (!infoView_) {
        infoView_ = New<UIView>();
        // A pattern colour repeats its image, so the image is first resized to the screen's width
        // by 35 points; at another size it could tile or be cut off inside the row.
        const CGSize rowSize{UIScreen::mainScreen()->bounds().width(), kHostInfoRowHeight};
        infoView_->setBackgroundColor(UIColor::colorWithPatternImage(
            UIImage_Orvyn::reSizeImage(UIImage_Orvyn::ovImageNamed("host_main_bottom"), rowSize)));
        // The row holds the recognizer and this view holds the row, so a strong capture would
        // close a cycle and keep the header alive.
        Weak<OVTweetHomeHostProfileView> weakSelf = selfRef<OVTweetHomeHostProfileView>();
        infoView_->addGestureRecognizer(New<UITapGestureRecognizer>([weakSelf](UIGestureRecognizer&) {
            if (auto self = weakSelf.lock()) self->jumpToHostRoom();
        }));
        infoView_->addSubview(hostTitle());
        infoView_->addSubview(hostInfo());
    }
    return infoView_;
}

const Ref<UILabel>& OVTweetHomeHostProfileView::hostTitle() {
    if (!hostTitle_) {
        hostTitle_ = New<UILabel>();
        hostTitle_->setText(hostHeaderText("TV_host_live_notice") + ":");
        UILabel_ChainSetters::fontSize(UILabel_ChainSetters::titleColor(hostTitle_, "0x621971"), 14);
    }
    return hostTitle_;
}

const Ref<UILabel>& OVTweetHomeHostProfileView::hostInfo() {
    // No text is set here; the label stays empty until showHostFields gets a model with a
    // live_time.
    if (!hostInfo_) {
        hostInfo_ = New<UILabel>();
        UILabel_ChainSetters::fontSize(UILabel_ChainSetters::titleColor(hostInfo_, "0xecdbf4"), 14);
    }
    return hostInfo_;
}

const Ref<UIImageView>& OVTweetHomeHostProfileView::allFocusBgImageView() {
    if (!allFocusBgImageView_) {
        allFocusBgImageView_ = New<UIImageView>();
        allFocusBgImageView_->setBackgroundColor(UIColor::colorWithWhite(1, 0.5));
        // Half of the pill's height: the label is 27 high and setupLayout lets this view stand out
        // 3 above and below it, 33 in all. The inner view is inset by 3 on each side, which leaves
        // 27 and a radius of 13.5. A change to the label's height means changing both radii.
        allFocusBgImageView_->layer()->setCornerRadius(16.5);
        auto inner = New<UIImageView>();
        inner->setBackgroundColor(UIColor_HexString::colorWithHexString("0xf8e8f4"));
        inner->layer()->setCornerRadius(13.5);
        allFocusBgImageView_->addSubview(inner);
        makeConstraints(inner, [&](ConstraintMaker& make) {
            make.edges().equalTo(allFocusBgImageView_).insets(UIEdgeInsets{3, 3, 3, 3});
        });
    }
    return allFocusBgImageView_;
}

const Ref<UILabel>& OVTweetHomeHostProfileView::allFocusLabel() {
    if (!allFocusLabel_) {
        allFocusLabel_ = New<UILabel>();
        allFocusLabel_->setTextAlignment(NSTextAlignment::Right);
        allFocusLabel_->setTextColor(UIColor_HexString::colorWithHexString("0x6b4b84"));
        allFocusLabel_->setFont(UIFont::systemFontOfSize(13));
        // setupLayout keeps the label's left edge at least 8 points inside the header, so a long
        // count shrinks its font instead of being cut short.
        allFocusLabel_->setAdjustsFontSizeToFitWidth(true);
        allFocusLabel_->setBackgroundColor(UIColor::clearColor());
    }
    return allFocusLabel_;
}

const Ref<UIButton>& OVTweetHomeHostProfileView::activityButton() {
    if (!activityButton_) {
        activityButton_ = New<UIButton>();
        // The button is given an image but no title, so this is the text a screen reader has to go
        // on.
        activityButton_->setAccessibilityLabel("活动");
        Weak<OVTweetHomeHostProfileView> weakSelf = selfRef<OVTweetHomeHostProfileView>();
        activityButton_->addTarget(
            Weak<NSObject>(weakSelf),
            [weakSelf](UIControl&, UIEvent*) {
                if (auto self = weakSelf.lock()) self->activityButtonClick();
            },
            UIControlEventTouchUpInside);
    }
    return activityButton_;
}

// ---- layout ----

void OVTweetHomeHostProfileView::setupLayout() {
    // The base lays out first, so that the remakeConstraints calls below replace its constraints
    // on the shared views. The views added here have none yet and use makeConstraints.
    OVTweetHomeBaseProfileView::setupLayout();
    auto self = selfRef<UIView>();
    // The order is also the stacking order: the pill's background comes before its label,
    // otherwise it would cover the text. The views must be in the hierarchy before constraints tie
    // them to the header.
    for (const Ref<UIView>& view : std::vector<Ref<UIView>>{infoView(), allFocusBgImageView(), allFocusLabel(),
                                                             activityButton()}) {
        addSubview(view);
    }
    auto avatar = profileImageView();
    remakeConstraints(avatar, [&](ConstraintMaker& make) {
        make.top().equalTo(self->layoutTop()).offset(19);
        make.centerX().equalTo(self);
        make.size().equalTo(CGSize{102, 102});
    });
    remakeConstraints(titleLabel(), [&](ConstraintMaker& make) {
        make.centerX().equalTo(self);
        make.top().equalTo(avatar->layoutBottom()).offset(10);
    });
    // The right edge is fixed and the left one only limited, so the label grows leftwards with its
    // text. It ends 4 points past the avatar's left edge and the pill adds 8 more, so the pill
    // reaches 12 points into the avatar's frame.
    makeConstraints(allFocusLabel(), [&](ConstraintMaker& make) {
        make.top().equalTo(self->layoutTop()).offset(19);
        make.height().equalTo(27);
        make.right().equalTo(avatar->layoutLeft()).offset(4);
        make.left().greaterThanOrEqualTo(self->layoutLeft()).offset(8);
    });
    // Negative insets push the edges outward. With the label at 19 to 46 from the top, the pill
    // runs from 16 to 49 and the medals start at 54.
    makeConstraints(allFocusBgImageView(), [&](ConstraintMaker& make) {
        make.edges().equalTo(allFocusLabel()).insets(UIEdgeInsets{-3, -8, -3, -8});
    });
    remakeConstraints(medalsView(), [&](ConstraintMaker& make) {
        make.left().equalTo(self->layoutLeft()).offset(5);
        make.top().equalTo(allFocusBgImageView()->layoutBottom()).offset(5);
        make.height().equalTo(14);
        make.right().equalTo(avatar->layoutLeft()).offset(-5);
    });
    remakeConstraints(honorView(), [&](ConstraintMaker& make) {
        make.centerX().equalTo(self);
        make.size().equalTo(CGSize{150, 27});
        make.top().equalTo(titleLabel()->layoutBottom()).offset(12);
    });
    remakeConstraints(signLabel(), [&](ConstraintMaker& make) {
        make.top().equalTo(honorView()->layoutBottom()).offset(14);
        make.left().equalTo(self->layoutLeft()).offset(30);
        make.right().equalTo(self->layoutRight()).offset(-30);
    });
    makeConstraints(activityButton(), [&](ConstraintMaker& make) {
        make.size().equalTo(CGSize{47, 47});
        make.right().equalTo(self->layoutRight()).offset(-15);
        make.bottom().equalTo(honorView()->layoutBottom()).offset(5);
    });
    // In a header 320 points high the row covers 241 to 276 and leaves the last 44 points free.
    makeConstraints(infoView(), [&](ConstraintMaker& make) {
        make.left().right().equalTo(self);
        make.height().equalTo(kHostInfoRowHeight);
        make.bottom().equalTo(self->layoutBottom()).offset(-44);
    });
    makeConstraints(hostTitle(), [&](ConstraintMaker& make) {
        make.left().equalTo(infoView()->layoutLeft()).offset(10);
        make.top().bottom().equalTo(infoView());
    });
    // The right edge is a limit, not a position: a short notice keeps its own width, a long one
    // stops 10 points before the row's end.
    makeConstraints(hostInfo(), [&](ConstraintMaker& make) {
        make.left().equalTo(hostTitle()->layoutRight()).offset(10);
        make.top().bottom().equalTo(infoView());
        make.right().lessThanOrEqualTo(infoView()->layoutRight()).offset(-10);
    });
}

void OVTweetHomeHostProfileView::setUserData() {
    // The styling does not depend on the model, so it is applied even when showHostFields returns
    // early.
    restyle();
    showHostFields();
}

void OVTweetHomeHostProfileView::restyle() {
    backImageView()->setImage(UIImage_Orvyn::ovImageNamed("host_main_back"));
    if (UIScreen::mainScreen()->bounds().width() <= 320) {
        UILabel_ChainSetters::fontSize(titleLabel(), 20);
    } else {
        titleLabel()->setFont(UIFont::systemFontOfSize(26));
    }
    auto avatar = profileImageView();
    // Half of the 102-point side set in setupLayout, which makes the avatar a circle.
    avatar->layer()->setCornerRadius(51);
    avatar->layer()->setBorderColor(UIColor::whiteColor());
    avatar->layer()->setBorderWidth(2);
    signLabel()->setTextColor(UIColor::whiteColor());
    signLabel()->setTextAlignment(NSTextAlignment::Center);

    // The image serves as a colour, so the same pattern paints the button titles and their
    // borders.
    const auto gradient = UIColor::colorWithPatternImage(UIImage_Orvyn::ovImageNamed("text_gradu_color@2x"));
    for (const auto& button : {messageButton(), gainsBtn(), memberBtn(), othersMatchBtn()}) {
        button->setBackgroundColor(UIColor::clearColor());
        // A background image would be drawn over the clear background colour, so it is taken away.
        button->setBackgroundImage(nullptr, UIControlStateNormal);
        button->setTitleColor(gradient, UIControlStateNormal);
        button->layer()->setBorderColor(gradient);
        button->titleLabel()->setFont(UIFont::systemFontOfSize(13));
        button->layer()->setCornerRadius(13.5);
        button->layer()->setBorderWidth(1);
    }
    honorProgressBackImgView()->setImage(UIImage_Orvyn::ovImageNamed("personal_exp_progress_back_new"));
    honorProgressFreImgView()->setImage(UIImage_Orvyn::ovImageNamed("personal_exp_progress_fre_new"));
    honorNameLabel()->setTextColor(UIColor_HexString::colorWithHexString("0xecdbf4"));
    defaultServer()->setTextColor(UIColor::whiteColor());
    honorView()->setBackgroundColor(UIColor_HexString::colorWithHexString("674261", 0.4f));
    honorView()->layer()->setCornerRadius(3);
}

// ---- host data ----

std::string OVTweetHomeHostProfileView::liveTimeText(const std::string& liveTime, bool isSeconds) {
    if (!isSeconds) return liveTime;
    // Seconds that are not a whole number ("1500000000abc") are no date.
    const auto seconds = str::wholeNumber<std::int64_t>(liveTime);
    // The empty result blanks the notice in the row, since showHostFields sets whatever comes
    // back.
    if (!seconds) return {};
    // One conversion, by the formatter in the device's zone: shifting the date
    // by the zone's offset first would count the offset twice.
    NSDateFormatter formatter("yyyy-MM-dd HH:mm");
    // The text stops at minutes: 1500000000 has the time part 02:40 on a device in UTC and 10:40
    // in UTC+8.
    return formatter.stringFromDate(
        NSDate::dateWithTimeIntervalSince1970(static_cast<double>(*seconds)));
}

std::string OVTweetHomeHostProfileView::watcherCountText(std::int64_t watchNum) {
    // Exactly 10000 is still written in full; 10001 is the first count to be shortened, to "1.0"
    // and the unit word.
    if (watchNum <= 10000) return std::to_string(watchNum);
    char number[32];
    // One decimal, rounded: 12345 gives "1.2" and 99999 gives "10.0". The largest 64-bit count
    // needs 17 characters here, so 32 bytes are enough.
    std::snprintf(number, sizeof number, "%.1f", static_cast<double>(watchNum) / 10000.0);
    return number + hostHeaderText("ten_thousand");
}

void OVTweetHomeHostProfileView::showHostFields() {
    const auto& model = homeModel();
    if (!model || model->type != kHostHeaderUserType) return;
    if (!model->live_time.empty()) hostInfo()->setText(liveTimeText(model->live_time, model->live_time_is_seconds));

    const std::string count = watcherCountText(model->watch_num);
    auto text = NSMutableAttributedString::withString(count + hostHeaderText("Home_muchstar"));
    NSTextAttributes numberColour;
    numberColour.foregroundColor = UIColor_HexString::colorWithHexString("0xff3343");
    // The range covers the number and its unit word but not the suffix. It is measured in the
    // attributed string's own units, because count.size() counts bytes and a localized unit word
    // may take several bytes per character.
    text->addAttributes(numberColour, NSRange{0, NSAttributedString(count).length()});
    allFocusLabel()->setAttributedText(text);

    if (!model->act_icon.empty()) {
        activityButton()->setHidden(false);
        loadActivityIcon(model->act_icon);
    }
}

void OVTweetHomeHostProfileView::loadActivityIcon(const std::string& url) {
    if (auto cached = ImageCache_WebImage::imageFromCacheForKey(url)) {
        activityButton()->setImage(cached, UIControlStateNormal);
        return;
    }
    Weak<OVTweetHomeHostProfileView> weakSelf = selfRef<OVTweetHomeHostProfileView>();
    ImageCache_WebImage::prefetch({url}, [weakSelf, url](std::size_t, std::size_t) {
        auto self = weakSelf.lock();
        // A newer model may carry another icon by now.
        if (!self || !self->homeModel() || self->homeModel()->act_icon != url) return;
        // The callback brings no image, so the cache is asked again; if the load failed, nothing
        // is found and the button keeps what it shows.
        if (auto image = ImageCache_WebImage::imageFromCacheForKey(url))
            self->activityButton()->setImage(image, UIControlStateNormal);
    });
}

void OVTweetHomeHostProfileView::setIsOtherHome(bool other, bool isMainHome) {
    OVTweetHomeBaseProfileView::setIsOtherHome(other, isMainHome);
    if (!other) return;
    auto gains = gainsBtn();
    // The handler added below is registered under this same object, so removing it first keeps
    // repeated calls from stacking handlers and sending one tap several times.
    gains->removeTarget(this, UIControlEventTouchUpInside);
    gains->setHidden(false);
    Weak<OVTweetHomeHostProfileView> weakSelf = selfRef<OVTweetHomeHostProfileView>();
    gains->addTarget(
        Weak<NSObject>(weakSelf),
        [weakSelf](UIControl&, UIEvent*) {
            if (auto self = weakSelf.lock()) self->clickSubscriberBtn();
        },
        UIControlEventTouchUpInside);
    const bool subscribed = homeModel() && homeModel()->sub_status != 0;
    gains->setTitle(hostHeaderText(subscribed ? "unsubscribe" : "clicksubscribe"), UIControlStateNormal);
    // Subscribing takes the records button's place at the top of the column;
    // the other player's matches follow under it.
    auto records = messageButton();
    // Hidden but left in the hierarchy: the subscribe button takes its top, right edge and size
    // from this button's constraints.
    records->setHidden(true);
    remakeConstraints(gains, [&](ConstraintMaker& make) {
        make.top().equalTo(records);
        make.right().equalTo(records);
        make.size().equalTo(records);
    });
    othersMatchBtn()->setHidden(false);
    remakeConstraints(othersMatchBtn(), [&](ConstraintMaker& make) {
        make.top().equalTo(gains->layoutBottom()).offset(10);
        make.right().equalTo(gains);
        make.size().equalTo(gains);
    });
}

// ---- taps ----

void OVTweetHomeHostProfileView::jumpToHostRoom() {
    auto delegate = this->delegate().lock();
    if (!enableTap_ || !delegate) return;
    // Without a model the room is an empty string, which the page's openLiveRoom ignores.
    delegate->profileViewJumpToLive(*this, homeModel() ? homeModel()->live_room : std::string());
}

void OVTweetHomeHostProfileView::clickSubscriberBtn() {
    auto delegate = this->delegate().lock();
    // The tap carries no direction; the page decides from its own model whether to subscribe or
    // unsubscribe.
    if (enableTap_ && delegate) delegate->tapSubscriberAtProfileView(*this);
}

void OVTweetHomeHostProfileView::activityButtonClick() {
    auto delegate = this->delegate().lock();
    if (enableTap_ && delegate) delegate->tapActivityAtProfileView(*this);
}
