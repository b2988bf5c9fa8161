/*
 * Shows and removes the popup, with window_ doubling as the "is shown" flag: a second show() or
 * close() returns at once, and close() empties it so that the popup can be shown again.
 */
#include "personal/OVSignView.h"

#include "uikit/UIColor.h"
#include "uikit/UITapGestureRecognizer.h"
#include "uikit/UIScreen.h"
#include "uikit/UIWindow.h"

void OVSignView::show() {
    if (window_) return;
    window_ = New<UIWindow>(UIScreen::mainScreen()->bounds());
    window_->setWindowLevel(UIWindowLevelStatusBar - kWindowLevelBelowStatusBar);
    window_->setBackgroundColor(UIColor::colorWithWhite(0, 0.5));
    setFrame(window_->bounds());
    setAccessibilityIdentifier("signPopupBackground");
    setAccessibilityLabel("关闭");
    // The view keeps the recognizer and its block, so a strong capture would keep the popup alive
    // for good.
    Weak<OVSignView> weak = selfRef<OVSignView>();
    addGestureRecognizer(New<UITapGestureRecognizer>([weak](UIGestureRecognizer&) {
        if (auto popup = weak.lock()) popup->close();
    }));
    window_->addSubview(selfRef<UIView>());
    window_->setHidden(false);
}

void OVSignView::close() {
    if (!window_) return;
    removeFromSuperview();
    window_->setHidden(true);
    window_.reset();
}
