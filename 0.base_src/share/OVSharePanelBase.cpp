/*
 * Builds and drives the sheet that both share panels extend. didInit lays out the cancel row, the
 * hair line and the row of targets; setShareTitle then stores what is to be shared, and a tap runs
 * through targetTapped. That closes the panel and either opens the thread editor or calls the
 * subclass's shareToTarget, whose callback reports through showShareOutcome. The icon list, the
 * caption list, the visibility flags and the target table share one index, the Target value, so
 * their orders must stay the same.
 */
#include "share/OVSharePanelBase.h"

#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "device/share/SocialShareClient.h"
#include "editor/post/OVPostCreateViewController.h"
#include "hud/ProgressHUD+OVAdd.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIApplication.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIScreen.h"
#include "uikit/UITapGestureRecognizer.h"
#include "uikit/UIWindow.h"

OVSharePanelBase::OVSharePanelBase(CGFloat panelHeight, Visibility visibility)
    : OVBottomSheetView(panelHeight), visibility_(visibility) {}

void OVSharePanelBase::didInit() {
    OVBottomSheetView::didInit();
    auto content = contentView();
    content->setBackgroundColor(UIColor::whiteColor());

    line_ = New<UIView>();
    line_->setBackgroundColor(UIColor_HexString::colorWithHexString("0x777777"));
    cancelBtn_ = makeSheetButton(mainBundleText("取消"));
    cancelBtn_->titleLabel()->setFont(UIFont::systemFontOfSize(13));
    // The button's handler lives as long as the panel's views, so it holds the panel weakly to
    // avoid an ownership cycle.
    Weak<OVSharePanelBase> weak = weakSelf<OVSharePanelBase>();
    cancelBtn_->addTarget(weak.lock(), [weak](UIControl&, UIEvent*) {
        if (auto self = weak.lock()) self->dismissShare();
    }, UIControlEventTouchUpInside);
    content->addSubview(line_);
    content->addSubview(cancelBtn_);
    makeConstraints(cancelBtn_, [&](ConstraintMaker& make) {
        make.left().right().bottom().equalTo(content);
        make.height().equalTo(kCancelHeight);
    });
    makeConstraints(line_, [&](ConstraintMaker& make) {
        make.left().right().equalTo(content);
        make.height().equalTo(0.5);
        // The line rests on the cancel row, so its place follows from kCancelHeight.
        make.bottom().equalTo(cancelBtn_->layoutTop());
    });
    buildTargets();
}

CGFloat OVSharePanelBase::rowGap() {
    // On a screen 375 points wide this gives (375 − 6 × 50) / 6 = 12.5. The count is that of all
    // targets, hidden ones included, so the gap stays the same whichever apps are installed.
    return (UIScreen::mainScreen()->bounds().size.width - static_cast<CGFloat>(OVShareTargets::kTargetCount) * kIconSide) / 6;
}

void OVSharePanelBase::buildTargets() {
    auto content = contentView();
    const CGFloat gap = rowGap();
    Weak<OVSharePanelBase> weak = weakSelf<OVSharePanelBase>();
    for (int i = 0; i < OVShareTargets::kTargetCount; ++i) {
        const auto& info = OVShareTargets::targets()[static_cast<size_t>(i)];
        auto icon = New<UIImageView>(UIImage_Orvyn::ovImageNamed(info.icon));
        icon->setUserInteractionEnabled(true);
        icon->setAccessibilityIdentifier(info.icon);
        icon->setAccessibilityLabel(info.caption);
        // The loop index becomes the Target value, which holds only while the table is in enum
        // order.
        const auto target = static_cast<OVShareTargets::Target>(i);
        icon->addGestureRecognizer(New<UITapGestureRecognizer>([weak, target](UIGestureRecognizer&) {
            if (auto self = weak.lock()) self->targetTapped(target);
        }));
        auto caption = New<UILabel>();
        caption->setText(info.caption);
        caption->setFont(UIFont::systemFontOfSize(11));
        caption->setTextAlignment(NSTextAlignment::Center);
        shareImgs_.push_back(icon);
        shareLabels_.push_back(caption);
    }
    // Icons and captions join the content view before the constraints below, which tie them to it
    // and to each other.
    for (const auto& icon : shareImgs_) content->addSubview(icon);
    for (const auto& caption : shareLabels_) content->addSubview(caption);

    // The icon the next one is placed against. A hidden icon gets a position too but does not
    // become the anchor, so the next icon takes the same place. With the chat app missing and a
    // gap of 12.5, the micro-blog starts at 12.5 and indexes 1, 2 and 3 all start at 75, where
    // just the IM icon can show.
    Ref<UIImageView> lastVisible;
    for (size_t i = 0; i < shareImgs_.size(); ++i) {
        const auto& icon = shareImgs_[i];
        const auto& caption = shareLabels_[i];
        makeConstraints(icon, [&](ConstraintMaker& make) {
            make.size().equalTo(CGSize{kIconSide, kIconSide});
            make.top().equalTo(content->layoutTop()).offset(gap);
            if (lastVisible) {
                make.left().equalTo(lastVisible->layoutRight()).offset(gap);
            } else {
                make.left().equalTo(content->layoutLeft()).offset(gap);
            }
        });
        makeConstraints(caption, [&](ConstraintMaker& make) {
            make.top().equalTo(icon->layoutBottom()).offset(5);
            make.centerX().equalTo(icon);
        });
        // The anchor moves on after the icon's own constraints are made; earlier, the icon would
        // be tied to itself.
        if (visibility_[i]) {
            lastVisible = icon;
        } else {
            icon->setHidden(true);
            caption->setHidden(true);
        }
    }
}

Ref<UIImageView> OVSharePanelBase::lastVisibleIcon() const {
    // The test comes before the decrement, so six icons are visited from 5 down to 0, and an empty
    // list ends at once without the unsigned index wrapping.
    for (size_t i = shareImgs_.size(); i-- > 0;) {
        if (visibility_[i]) return shareImgs_[i];
    }
    return nullptr;
}

void OVSharePanelBase::setShareTitle(const std::string& title, const std::string& content, const std::string& url,
                                     const Ref<UIImage>& image, const Ref<UIViewController>& presentedController) {
    shareTitle_ = title;
    shareContent_ = content.empty() ? title : content;
    shareUrl_ = url;
    shareImage_ = image;
    presentedController_ = presentedController;
    // Keeps the kind of an earlier share from leaking into this one; a caller that wants another
    // kind sets it after this call.
    shareIdentifierType_ = 0;
}

void OVSharePanelBase::setSocaDataWithIdentifierType() {
    // The tag is state of the shared client, not part of the message, so it has to be set before
    // each share is handed over.
    SocialShareClient::shared()->setChannelTag(OVShareTargets::channelTagForKind(shareIdentifierType_));
}

void OVSharePanelBase::targetTapped(OVShareTargets::Target target) {
    dismiss();
    // The community target has no platform code, so it is dealt with here and does not reach
    // shareToTarget.
    if (target == OVShareTargets::kCommunity) {
        openThreadEditor(threadEditorPicture());
        return;
    }
    shareToTarget(target);
}

void OVSharePanelBase::openThreadEditor(const Ref<UIImage>& attachedPicture) {
    auto editor = New<OVPostCreateViewController>();
    editor->setFid(kCommunityBoardId);
    if (attachedPicture) editor->setShareImage(attachedPicture);
    auto presented = presentedController();
    // The controller is held weakly and may be gone by now; then nothing is opened.
    if (!presented) return;
    // The presenting controller may itself be a navigation controller, so that is tried before the
    // one that contains it. With neither, the editor is not pushed.
    auto navigation = std::dynamic_pointer_cast<UINavigationController>(presented);
    if (!navigation) navigation = presented->navigationController();
    if (navigation) navigation->pushViewController(editor, true);
}

void OVSharePanelBase::showShareOutcome(const Ref<NSError>& error) {
    // The panel is already closed when a share is answered, so the message goes to the window that
    // is key at that moment.
    auto window = UIApplication::sharedApplication()->keyWindow();
    if (error) {
        ProgressHUD_OVAdd::showError(kShareFailedText, window);
    } else {
        ProgressHUD_OVAdd::showSuccess(kShareSucceededText, window);
    }
}

void OVSharePanelBase::layoutSubviews() {
    const CGRect screen = UIScreen::mainScreen()->bounds();
    const CGRect now = frame();
    // The frame is set only when it differs from the screen, so that a layout pass does not keep
    // causing another one. The base class lays out afterwards, against the corrected frame.
    if (now.origin.x != screen.origin.x || now.origin.y != screen.origin.y || now.size.width != screen.size.width ||
        now.size.height != screen.size.height) {
        setFrame(screen);
    }
    OVBottomSheetView::layoutSubviews();
}
