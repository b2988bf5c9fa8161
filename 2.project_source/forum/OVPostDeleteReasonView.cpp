/*
 * Builds a bottom sheet that lists fixed reasons and hands the chosen one to deleteClickBlock. The
 * list view is created from reasons_, and deleteClick uses its selected index to look the text up
 * in the same vector, so the two must keep the same order. Closing only hides the view; nothing is
 * torn down.
 */
#include "forum/OVPostDeleteReasonView.h"

#include "6_util/UIColor+HexString.h"
#include "forum/OVPostReportView.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UILabel.h"
#include "uikit/UITapGestureRecognizer.h"

namespace {
constexpr CGFloat kDeleteReasonButtonHeight = 40;
constexpr CGFloat kDeleteReasonTitleHeight = 20;
}  // namespace

void OVPostDeleteReasonView::didInit() {
    UIView::didInit();
    setBackgroundColor(UIColor::colorWithWhite(0, 0.5));
    backgroundPanel_ = New<UIView>();
    backgroundPanel_->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
    addSubview(backgroundPanel_);
    titleLabel_ = New<UILabel>();
    titleLabel_->setText("删除帖子");
    titleLabel_->setTextColor(UIColor_HexString::colorWithHexString("0x666666"));
    addSubview(titleLabel_);
    reportView_ = New<OVPostReportView>(reasons_);
    addSubview(reportView_);
    deleteButton_ = UIButton::buttonWithType(UIButtonType::Custom);
    deleteButton_->setBackgroundColor(UIColor::whiteColor());
    deleteButton_->setTitle("删除", UIControlStateNormal);
    deleteButton_->setTitleColor(UIColor::blackColor(), UIControlStateNormal);
    Weak<OVPostDeleteReasonView> weakSelf = selfRef<OVPostDeleteReasonView>();
    deleteButton_->addTarget(Weak<NSObject>(), [weakSelf](UIControl&, UIEvent*) {
        if (auto self = weakSelf.lock()) self->deleteClick();
    }, UIControlEventTouchUpInside);
    addSubview(deleteButton_);

    auto tap = New<UITapGestureRecognizer>([weakSelf](UIGestureRecognizer&) {
        if (auto self = weakSelf.lock()) self->hide();
    });
    // Touches still reach the views below the recognizer, so it does not take taps away from the
    // list or the button.
    tap->setCancelsTouchesInView(false);
    tap->setDelegate(Weak<UIGestureRecognizerDelegate>(std::static_pointer_cast<UIGestureRecognizerDelegate>(
        selfRef<OVPostDeleteReasonView>())));
    addGestureRecognizer(tap);
}

void OVPostDeleteReasonView::hide() { setHidden(true); }

// Without a block or a valid selection the tap does nothing. The panel is not hidden here; that is
// left to the owner.
void OVPostDeleteReasonView::deleteClick() {
    if (!deleteClickBlock) return;
    const auto index = reportView_->selectedIndex();
    if (index < 0 || index >= static_cast<std::int64_t>(reasons_.size())) return;
    deleteClickBlock(reasons_[static_cast<std::size_t>(index)]);
}

// The grey panel is a view of its own, so a tap between the controls hits it rather than this view
// and does not close the sheet.
bool OVPostDeleteReasonView::gestureRecognizerShouldReceiveTouch(UIGestureRecognizer&, CGPoint windowPoint) {
    // Only the dimmed area itself closes the panel.
    return hitTest(convertPointFromWindow(windowPoint), nullptr).get() == this;
}

void OVPostDeleteReasonView::layoutSubviews() {
    UIView::layoutSubviews();
    const CGRect b = bounds();
    const CGFloat panelTop = b.height() - kDeletePanelHeight;
    backgroundPanel_->setFrame(CGRect{0, panelTop, b.width(), kDeletePanelHeight});
    titleLabel_->setFrame(CGRect{10, panelTop + 10, std::max<CGFloat>(0, b.width() - 20), kDeleteReasonTitleHeight});
    deleteButton_->setFrame(CGRect{0, b.height() - kDeleteReasonButtonHeight, b.width(), kDeleteReasonButtonHeight});
    const CGFloat listTop = panelTop + 10 + kDeleteReasonTitleHeight + 10;
    // The list fills what is left between title and button. At height 568 the sheet starts at 368,
    // the list at 408 and the button at 528, so the list gets 120.
    reportView_->setFrame(CGRect{0, listTop, b.width(), std::max<CGFloat>(0, deleteButton_->frame().minY() - listTop)});
}
