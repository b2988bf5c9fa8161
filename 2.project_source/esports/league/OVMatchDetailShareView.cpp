/*
 * Builds the whole sheet once in didInit, with the panel parked just below the bottom edge, and
 * afterwards moves it only by changing the constant of one constraint, panelTop_. show() puts the
 * view into the key window and dismiss() takes it out again when its animation has ended, so the
 * same object can go through many rounds. Both targets pass through dismiss() before they report
 * through shareClick. Closures kept by the subviews hold the sheet weakly, because the sheet owns
 * those subviews.
 */
#include "esports/league/OVMatchDetailShareView.h"

#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "layout/LayoutConstraint.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIApplication.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"
#include "uikit/UITapGestureRecognizer.h"
#include "uikit/UIWindow.h"

OVMatchDetailShareView::OVMatchDetailShareView() : UIView(UIScreen::mainScreen()->bounds()) {}

void OVMatchDetailShareView::didInit() {
    UIView::didInit();
    addSubViewWithAutoLayout();
}

// Built on the first call and kept, so show() and dismiss() fade the same view. The tap closure is
// owned by the sheet through this view; a strong reference in it would form a cycle and the sheet
// would never be freed.
const Ref<UIView>& OVMatchDetailShareView::background() {
    if (background_) return background_;
    background_ = New<UIView>();
    background_->setBackgroundColor(UIColor::blackColor());
    background_->setAccessibilityLabel("关闭分享");
    Weak<OVMatchDetailShareView> weak = weakSelf<OVMatchDetailShareView>();
    background_->addGestureRecognizer(New<UITapGestureRecognizer>([weak](UIGestureRecognizer&) {
        if (auto self = weak.lock()) self->dismiss();
    }));
    return background_;
}

const Ref<UIView>& OVMatchDetailShareView::contentView() {
    if (!contentView_) {
        contentView_ = New<UIView>();
        contentView_->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
    }
    return contentView_;
}

// The title serves only as the accessibility label here; the visible caption is a separate label
// added in addSubViewWithAutoLayout(). The button keeps a copy of action for its whole life, so
// callers must capture the sheet weakly in it.
Ref<UIButton> OVMatchDetailShareView::targetButton(const std::string& image, const std::string& title,
                                                   std::function<void()> action) {
    auto button = UIButton::buttonWithType(UIButtonType::Custom);
    button->setBackgroundColor(UIColor::whiteColor());
    button->setImage(UIImage_Orvyn::ovImageNamed(image), UIControlStateNormal);
    button->layer()->setCornerRadius(2);
    button->setAccessibilityLabel(title);
    button->addTarget(
        Weak<NSObject>(), [action](UIControl&, UIEvent*) { action(); }, UIControlEventTouchUpInside);
    return button;
}

void OVMatchDetailShareView::addSubViewWithAutoLayout() {
    using UIColor_HexString::colorWithHexString;
    auto self = selfRef<UIView>();
    addSubview(background());
    addSubview(contentView());
    makeConstraints(background_, [&](ConstraintMaker& make) { make.edges().equalTo(self); });
    // The panel's top is tied to the sheet's own bottom edge, so with a constant of 0 the panel
    // lies wholly outside the visible area.
    const auto panel = makeConstraints(contentView_, [&](ConstraintMaker& make) {
        make.left().right().equalTo(self);
        make.height().equalTo(contentHeight_);
        make.top().equalTo(self->layoutBottom());
    });
    // The result also holds the left, right and height constraints, so the one to move is picked
    // out by its attribute. Without it placePanel() would do nothing.
    for (const auto& constraint : panel) {
        if (constraint->firstAttribute() == NSLayoutAttribute::Top) panelTop_ = constraint;
    }
    Weak<OVMatchDetailShareView> weak = weakSelf<OVMatchDetailShareView>();
    auto cancel = UIButton::buttonWithType(UIButtonType::Custom);
    cancel->setBackgroundColor(UIColor::whiteColor());
    cancel->setTitle("取消", UIControlStateNormal);
    cancel->setTitleColor(UIColor::blackColor(), UIControlStateNormal);
    cancel->addTarget(
        Weak<NSObject>(), [weak](UIControl&, UIEvent*) { if (auto s = weak.lock()) s->dismiss(); },
        UIControlEventTouchUpInside);
    auto title = New<UILabel>();
    title->setText("分享到");
    title->setTextColor(colorWithHexString("0x666666"));
    title->setFont(UIFont::systemFontOfSize(15));
    auto friendButton = targetButton("match_detail_share_friend.png", "随纪好友", [weak] {
        if (auto s = weak.lock()) s->friendClick();
    });
    auto tweetButton = targetButton("match_detail_share_tweet.png", "动态", [weak] {
        if (auto s = weak.lock()) s->tweetClick();
    });
    // The tour and tests reach the targets by these names.
    friendButton->setAccessibilityIdentifier("matchShareFriend");
    tweetButton->setAccessibilityIdentifier("matchShareTweet");
    const auto& panelView = contentView_;
    for (const auto& view : {Ref<UIView>(cancel), Ref<UIView>(title), Ref<UIView>(friendButton), Ref<UIView>(tweetButton)}) {
        panelView->addSubview(view);
    }
    // The cancel button takes the lowest 40 of the panel's 170 points, which leaves 130 for the
    // title, targets and captions.
    makeConstraints(cancel, [&](ConstraintMaker& make) {
        make.left().right().bottom().equalTo(panelView);
        make.height().equalTo(40);
    });
    makeConstraints(title, [&](ConstraintMaker& make) {
        make.top().equalTo(15);
        make.left().equalTo(10);
    });
    makeConstraints(friendButton, [&](ConstraintMaker& make) {
        make.left().equalTo(title->layoutLeft());
        make.top().equalTo(title->layoutBottom()).offset(10);
        make.size().equalTo(CGSize{55, 55});
    });
    // The first target spans x 10 to 65, as it starts at the title's left edge, so this one starts
    // at 75.
    makeConstraints(tweetButton, [&](ConstraintMaker& make) {
        make.left().equalTo(friendButton->layoutRight()).offset(10);
        make.top().equalTo(friendButton->layoutTop());
        make.size().equalTo(CGSize{55, 55});
    });
    for (const auto& entry : {std::pair{friendButton, "随纪好友"}, std::pair{tweetButton, "动态"}}) {
        // A named copy: clang 14 (the fuzz build) cannot capture a structured binding.
        const auto& button = entry.first;
        auto caption = New<UILabel>();
        caption->setText(entry.second);
        caption->setTextColor(colorWithHexString("0x666666"));
        caption->setFont(UIFont::systemFontOfSize(12));
        caption->setTextAlignment(NSTextAlignment::Center);
        panelView->addSubview(caption);
        // Tying both sides to the button makes the caption exactly 55 points wide, and the centred
        // text then sits under the picture.
        makeConstraints(caption, [&](ConstraintMaker& make) {
            make.top().equalTo(button->layoutBottom()).offset(5);
            make.left().right().equalTo(button);
        });
    }
}

// Shown, the constant is -170, which lifts the panel by its full height until its bottom meets the
// sheet's bottom. This only changes the constraint; the callers' layoutIfNeeded() inside the
// animation turns it into movement.
void OVMatchDetailShareView::placePanel(bool shown) {
    if (panelTop_) panelTop_->setConstant(shown ? -contentHeight_ : 0);
}

void OVMatchDetailShareView::show() {
    auto window = UIApplication::sharedApplication()->keyWindow();
    // Without a key window there is nothing to cover, so the call ends with no change to the
    // sheet.
    if (!window) return;
    window->addSubview(selfRef<UIView>());
    // Lays the panel out at its hidden place first. Without this pass the slide would have no
    // settled starting frame to animate from.
    layoutIfNeeded();
    background()->setAlpha(0);
    placePanel(true);
    auto self = selfRef<OVMatchDetailShareView>();
    UIView::animateWithDuration(kAnimationDuration, [self] {
        self->background()->setAlpha(kBackdropAlpha);
        self->layoutIfNeeded();
    });
}

// The reverse of show(): the panel goes down and the backdrop fades over the same 0.4 seconds.
// Removal waits for the completion block, since taking the view out earlier would cut the slide
// short.
void OVMatchDetailShareView::dismiss() {
    placePanel(false);
    Weak<OVMatchDetailShareView> weak = weakSelf<OVMatchDetailShareView>();
    auto self = selfRef<OVMatchDetailShareView>();
    UIView::animateWithDuration(
        kAnimationDuration,
        [self] {
            self->background()->setAlpha(0);
            self->layoutIfNeeded();
        },
        [weak](bool) {
            if (auto sheet = weak.lock()) sheet->removeFromSuperview();
        });
}

// dismiss() only starts the animation, so shareClick runs at once, while the sheet is still
// sliding out. An unset shareClick is allowed and simply reports nothing.
void OVMatchDetailShareView::friendClick() {
    dismiss();
    if (shareClick) shareClick(0);
}

void OVMatchDetailShareView::tweetClick() {
    dismiss();
    if (shareClick) shareClick(1);
}
