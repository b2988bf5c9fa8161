/*
 * Builds the card's subviews once, in didInit, and afterwards only swaps their contents through
 * setProfileImg. Image views and labels get a tap recognizer and the buttons a touch-up action,
 * but both routes end in one helper that calls a delegate method through a member pointer. The
 * helper looks the delegate up at the moment of the tap, so it may be set or replaced after the
 * views are built.
 */
#include "personal/OVPersonalCardView.h"

#include "6_util/UIColor+HexString.h"
#include "storage/NSBundle.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UILabel.h"
#include "uikit/UITapGestureRecognizer.h"

namespace {

using PersonalCardTap = void (OVPersonalCardDelegate::*)();

// Falls back to the system font of the same size when the named font is not available.
Ref<UIFont> personalCardFont(CGFloat size) {
    auto font = UIFont::fontWithName("HelveticaNeue-Light", size);
    return font ? font : UIFont::systemFontOfSize(size);
}

}  // namespace

OVPersonalCardView::OVPersonalCardView(const CGRect& frame) : UIImageView(frame) {}

// The subviews are made here and not in the constructor, because weakSelf and selfRef need an
// object that a Ref already owns.
void OVPersonalCardView::didInit() {
    UIImageView::didInit();
    setupView();
}

void OVPersonalCardView::setupView() {
    // Image views ignore touches by default, and a parent that ignores them also keeps them from
    // its subviews, buttons included.
    setUserInteractionEnabled(true);
    const Weak<OVPersonalCardView> weak = weakSelf<OVPersonalCardView>();
    // Holds the card weakly, since the card owns the views that keep these blocks. A tap is
    // dropped when the card or its delegate is gone.
    const auto tellDelegate = [weak](PersonalCardTap tap) {
        auto self = weak.lock();
        if (!self) return;
        if (auto delegate = self->delegate_.lock()) ((*delegate).*tap)();
    };
    const auto tappable = [&](const Ref<UIView>& view, PersonalCardTap tap) {
        // Labels and image views are both deaf to touches until this is switched on.
        view->setUserInteractionEnabled(true);
        view->addGestureRecognizer(New<UITapGestureRecognizer>([tellDelegate, tap](UIGestureRecognizer&) { tellDelegate(tap); }));
    };
    const auto label = [&] {
        auto made = New<UILabel>();
        made->setFont(personalCardFont(14));
        made->setTextColor(UIColor::whiteColor());
        return made;
    };
    const auto button = [&](const std::string& key, const std::string& background, PersonalCardTap tap) {
        auto made = UIButton::buttonWithType(UIButtonType::Custom);
        made->setTitle(NSBundle::mainBundle()->localizedString(key), UIControlStateNormal);
        made->titleLabel()->setFont(personalCardFont(13));
        made->setTitleColor(UIColor::blackColor(), UIControlStateNormal);
        made->setBackgroundImage(UIImage::imageNamed(background), UIControlStateNormal);
        made->addTarget(
            Weak<NSObject>(), [tellDelegate, tap](UIControl&, UIEvent*) { tellDelegate(tap); },
            UIControlEventTouchUpInside);
        return made;
    };

    // The cover goes in first so that the views added later lie above it and get their own taps;
    // only the uncovered area reports coverPhotoTap.
    coverImageView_ = New<UIImageView>();
    tappable(coverImageView_, &OVPersonalCardDelegate::coverPhotoTap);
    addSubview(coverImageView_);
    // Constraints to the card come after addSubview, as both views must be in one hierarchy.
    makeConstraints(coverImageView_, [&](ConstraintMaker& make) { make.edges().equalTo(selfRef<UIView>()); });

    profileImageView_ = New<UIImageView>();
    profileImageView_->setBackgroundColor(UIColor_HexString::colorWithHexString("0xefefef"));
    tappable(profileImageView_, &OVPersonalCardDelegate::profilePhotoTap);
    addSubview(profileImageView_);
    // In a card 200 high the avatar spans 130 to 190 from the top and 15 to 75 from the left.
    makeConstraints(profileImageView_, [&](ConstraintMaker& make) {
        make.left().equalTo(selfRef<UIView>()).offset(15);
        make.bottom().equalTo(selfRef<UIView>()).offset(-10);
        make.size().equalTo(CGSize{60, 60});
    });
    titleLabel_ = label();
    tappable(titleLabel_, &OVPersonalCardDelegate::nameTap);
    addSubview(titleLabel_);
    // Name and signature hang on the avatar, so moving it moves them too: with its top at 130, the
    // name starts at 140 and the signature ends at 185.
    makeConstraints(titleLabel_, [&](ConstraintMaker& make) {
        make.left().equalTo(profileImageView_->layoutRight()).offset(5);
        make.top().equalTo(profileImageView_).offset(10);
    });
    signLabel_ = label();
    tappable(signLabel_, &OVPersonalCardDelegate::signTap);
    addSubview(signLabel_);
    makeConstraints(signLabel_, [&](ConstraintMaker& make) {
        make.left().equalTo(profileImageView_->layoutRight()).offset(5);
        make.bottom().equalTo(profileImageView_).offset(-5);
    });
    settingBtn_ = button("设置", "u164", &OVPersonalCardDelegate::settingTap);
    addSubview(settingBtn_);
    makeConstraints(settingBtn_, [&](ConstraintMaker& make) {
        make.right().equalTo(selfRef<UIView>()).offset(-15);
        make.top().equalTo(selfRef<UIView>()).offset(15);
        make.height().lessThanOrEqualTo(32);
    });
    messageBtn_ = button("消息", "u287", &OVPersonalCardDelegate::messageTap);
    // Nothing in this class shows the button again; an owner can do so through messageBtn().
    messageBtn_->setHidden(true);
    addSubview(messageBtn_);
    makeConstraints(messageBtn_, [&](ConstraintMaker& make) {
        make.right().equalTo(selfRef<UIView>());
        // Placed from the settings button, which therefore has to be made and added first.
        make.top().equalTo(settingBtn_->layoutBottom()).offset(20);
        make.height().lessThanOrEqualTo(31);
    });
}

// Replaces all four contents together and needs the subviews, so call it only after didInit has
// run.
void OVPersonalCardView::setProfileImg(const Ref<UIImage>& avatar, const std::string& nickName,
                                       const std::string& signText, const Ref<UIImage>& backGroundImg) {
    profileImageView_->setImage(avatar);
    coverImageView_->setImage(backGroundImg);
    titleLabel_->setText(nickName);
    signLabel_->setText(signText);
}
