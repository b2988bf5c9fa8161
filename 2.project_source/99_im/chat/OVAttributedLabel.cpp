/*
 * A label that can run a block on tap and show a copy and delete menu on long press. The long
 * press leads to showCopyMenu, which colours the label and watches for the menu to hide;
 * menuWillHide undoes both. isSelectedForMenu_ ties the two together, so each open is matched by
 * one close.
 */
#include "99_im/chat/OVAttributedLabel.h"

#include "6_util/UIColor+HexString.h"
#include "core/NSNotificationCenter.h"
#include "foundation/NSRegularExpression.h"
#include "uikit/UIColor.h"
#include "uikit/UILongPressGestureRecognizer.h"
#include "uikit/UIPasteboard.h"
#include "uikit/UITapGestureRecognizer.h"

OVAttributedLabel::OVAttributedLabel(const CGRect& frame)
    : AttributedLabel(frame), copyingColor_(UIColor_HexString::colorWithHexString("0xc0c1c2")) {}

// The observer added in showCopyMenu captures a plain this, so it must not outlive the label, even
// if the menu is still up.
OVAttributedLabel::~OVAttributedLabel() { NSNotificationCenter::defaultCenter().removeObserver(this); }

void OVAttributedLabel::setEnabledTextCheckingTypes(std::uint64_t types) {
    // The phone bit wins: with phone and link both set, only phone numbers are detected. Without
    // it links are enabled, even for 0.
    if (types & kTextCheckingTypePhoneNumber) {
        setPhoneNumberPattern(NSRegularExpression::regularExpressionWithPattern(kPhonePattern));
        AttributedLabel::setEnabledTextCheckingTypes(kTextCheckingTypePhoneNumber);
        return;
    }
    AttributedLabel::setEnabledTextCheckingTypes(kTextCheckingTypeLink);
}

void OVAttributedLabel::addTapBlock(LabelBlock block) {
    tapBlock_ = std::move(block);
    const Weak<OVAttributedLabel> weak = weakSelf<OVAttributedLabel>();
    // The label holds its recognizer, so a strong capture would keep the label alive for good.
    addGestureRecognizer(New<UITapGestureRecognizer>([weak](UIGestureRecognizer&) {
        auto self = weak.lock();
        if (self && self->tapBlock_) self->tapBlock_(*self);
    }));
}

void OVAttributedLabel::addLongPressForCopy() {
    isSelectedForMenu_ = false;
    const Weak<OVAttributedLabel> weak = weakSelf<OVAttributedLabel>();
    addGestureRecognizer(New<UILongPressGestureRecognizer>([weak](UIGestureRecognizer& recognizer) {
        // A long press reports several states; only its start may open the menu.
        if (recognizer.state() != UIGestureRecognizerState::Began) return;
        if (auto self = weak.lock()) self->showCopyMenu();
    }));
}

void OVAttributedLabel::addLongPressForCopyWithBGColor(const Ref<UIColor>& color) {
    copyingColor_ = color;
    addLongPressForCopy();
}

void OVAttributedLabel::showCopyMenu() {
    if (isSelectedForMenu_) return;
    isSelectedForMenu_ = true;
    NSNotificationCenter::defaultCenter().addObserver(this, UIMenuControllerWillHideMenuNotification,
                                                      [this](const NSNotification&) { menuWillHide(); });
    becomeFirstResponder();
    auto menu = UIMenuController::sharedMenuController();
    menu->setMenuItems({{"拷贝", UIMenuActionCopy}, {"删除", UIMenuActionDelete}});
    if (auto parent = superview()) menu->setTargetRect(frame(), parent);
    menu->setMenuVisible(true, true);
    setBackgroundColor(copyingColor_);
}

void OVAttributedLabel::menuWillHide() {
    if (!isSelectedForMenu_) return;
    isSelectedForMenu_ = false;
    setBackgroundColor(UIColor::clearColor());
    NSNotificationCenter::defaultCenter().removeObserver(this, UIMenuControllerWillHideMenuNotification);
}

// Delete is offered only while a delete block is set.
bool OVAttributedLabel::canPerformAction(const std::string& action) const {
    if (action == UIMenuActionCopy) return true;
    return action == UIMenuActionDelete && static_cast<bool>(deleteBlock_);
}

void OVAttributedLabel::performMenuAction(const std::string& action) {
    if (action == UIMenuActionCopy) {
        UIPasteboard::generalPasteboard()->setString(text());
    } else if (action == UIMenuActionDelete && deleteBlock_) {
        // Runs a copy, so the block may replace or clear deleteBlock_ while it is running.
        auto block = deleteBlock_;
        block(*this);
    }
}
