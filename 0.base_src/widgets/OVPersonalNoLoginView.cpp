/*
 * Builds the signed-out placeholder once, from the type given at construction. The constructor
 * stores the type, didInit hands over to setuplayout, and that creates the views, adds them and
 * ties them into one vertical chain from the top edge to the bottom edge. kGameRecords is the only
 * type with its own picture, an extra icon and text that is not centred. A tap on the button runs
 * loginAction, which works on the shared session and leaves the view itself unchanged.
 */
#include "widgets/OVPersonalNoLoginView.h"

#include "6_util/UIColor+HexString.h"
#include "session/OVSession.h"
#include "storage/NSBundle.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "widgets/OVBundleImage.h"

// The type has to be in place before didInit runs, because setuplayout reads it to choose
// pictures, text and constraints.
OVPersonalNoLoginView::OVPersonalNoLoginView(NSInteger type) : type_(type) {}

// kCommunity has no case of its own: it takes the default branch, so 1 and an unknown value such
// as 99 give the same text.
std::string OVPersonalNoLoginView::descriptionForType(NSInteger type) {
    switch (type) {
    case kGameRecords: return "登录后可以看到自己的战绩、个人能力和个人资产哦！";
    case kGuessing: return "登录之后可以参与赛事竞猜哦～";
    case kHostList: return "登录之后可以与主播互动哦～";
    case kProfessionalMatch: return "登录之后可以查看职业赛事赛况哦～";
    case kEsports:
        return "登录之后可以查看职业赛事赛况赛程、报名参加全民赛事、参与赛事竞猜、与附近的玩家互动哦～";
    default: return "登录之后可以在社区发帖、点赞、评论等，与小伙伴一起讨论关于苍穹战纪的一切事情！";
    }
}

void OVPersonalNoLoginView::didInit() {
    OVView::didInit();
    setuplayout();
}

void OVPersonalNoLoginView::setuplayout() {
    const bool records = type_ == kGameRecords;
    imageView_ = New<UIImageView>();
    OVBundleImage::show(imageView_, records ? "person_no_login_image.png" : "post_no_login_image.png");
    // iconView_ stays null for the other types, and the null checks further down rely on that to
    // leave out the icon and its constraints.
    if (records) {
        iconView_ = New<UIImageView>();
        OVBundleImage::show(iconView_, "person_no_login_icon.png");
    }
    descLabel_ = New<UILabel>();
    descLabel_->setFont(UIFont::systemFontOfSize(14));
    descLabel_->setTextColor(UIColor_HexString::colorWithHexString("0x666666"));
    // Zero means no line limit, so a long text such as the kEsports one wraps and pushes the
    // button down.
    descLabel_->setNumberOfLines(0);
    if (!records) descLabel_->setTextAlignment(NSTextAlignment::Center);
    descLabel_->setText(descriptionForType(type_));

    loginBtn_ = New<UIButton>();
    loginBtn_->setBackgroundColor(UIColor_HexString::colorWithHexString("0x4487c2"));
    loginBtn_->layer()->setCornerRadius(2);
    loginBtn_->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
    auto bundle = NSBundle::mainBundle();
    loginBtn_->setTitle(bundle ? bundle->localizedString("登录", "", "") : "登录", UIControlStateNormal);
    loginBtn_->titleLabel()->setFont(UIFont::systemFontOfSize(15));
    // The view holds the button and the button holds this handler, so a strong capture would form
    // a cycle that keeps the view alive.
    Weak<OVPersonalNoLoginView> weak = weakSelf<OVPersonalNoLoginView>();
    loginBtn_->addTarget(weak, [weak](UIControl&, UIEvent*) {
        if (auto view = weak.lock()) view->loginAction();
    }, UIControlEventTouchUpInside);

    // The constraints below link these views to each other and to this view, so they must be in
    // the hierarchy first.
    addSubview(imageView_);
    if (iconView_) addSubview(iconView_);
    addSubview(descLabel_);
    addSubview(loginBtn_);

    auto self = selfRef<UIView>();
    auto image = imageView_;
    // The picture's own size (none while the artwork is missing), so that
    // the view's height follows from its content.
    const CGSize imageSize = image->image() ? image->image()->size() : CGSize{};
    makeConstraints(image, [&](ConstraintMaker& make) {
        make.top().equalTo(self->layoutTop());
        make.centerX().equalTo(self);
        make.size().equalTo(imageSize);
    });
    if (iconView_) {
        const CGFloat iconHeight = iconView_->image() ? iconView_->image()->size().height : 0;
        makeConstraints(iconView_, [&](ConstraintMaker& make) {
            make.top().equalTo(image->layoutBottom());
            make.left().equalTo(self->layoutLeft()).offset(20);
            make.width().equalTo(83.5);
            make.height().equalTo(iconHeight);
        });
    }
    auto icon = iconView_;
    // The text starts right of the icon when there is one: 20 + 83.5 + 5 = 108.5 points from the
    // left, otherwise 20. In a view 375 wide that leaves 246.5 or 335 points for the lines.
    makeConstraints(descLabel_, [&](ConstraintMaker& make) {
        make.top().equalTo(image->layoutBottom()).offset(75);
        if (icon) {
            make.left().equalTo(icon->layoutRight()).offset(5);
        } else {
            make.left().equalTo(self->layoutLeft()).offset(20);
        }
        make.right().equalTo(self->layoutRight()).offset(-20);
    });
    auto desc = descLabel_;
    // The bottom pin closes the chain and gives the view its height: picture + 75 + text + 20 +
    // 40. With a picture 100 high and a text of 34 that is 269.
    makeConstraints(loginBtn_, [&](ConstraintMaker& make) {
        make.top().equalTo(desc->layoutBottom()).offset(20);
        make.left().equalTo(self->layoutLeft()).offset(50);
        make.right().equalTo(self->layoutRight()).offset(-50);
        make.height().equalTo(40);
        make.bottom().equalTo(self->layoutBottom());
    });
}

void OVPersonalNoLoginView::loginAction() { OVSession::sharedInstance()->logout(); }
