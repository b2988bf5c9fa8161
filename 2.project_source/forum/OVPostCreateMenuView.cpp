/*
 * Lays a clear view over a host with a small two-entry box on it. didInit builds the box once,
 * showInView sizes the view to the host and places the box, and dismiss takes it off again. The
 * blocks are looked up at tap time, so they may be set or replaced after creation.
 */
#include "forum/OVPostCreateMenuView.h"

#include "6_util/UIColor+HexString.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"
#include "uikit/UITapGestureRecognizer.h"

// The empty frame is a placeholder; showInView gives the real one.
OVPostCreateMenuView::OVPostCreateMenuView() : UIView(CGRect()) {}

void OVPostCreateMenuView::didInit() {
    UIView::didInit();
    setBackgroundColor(UIColor::clearColor());
    Weak<OVPostCreateMenuView> weak = weakSelf<OVPostCreateMenuView>();
    addGestureRecognizer(New<UITapGestureRecognizer>([weak](UIGestureRecognizer&) {
        if (auto menu = weak.lock()) menu->dismiss();
    }));
    box_ = New<UIView>(CGRect{0, 0, kMenuWidth, kMenuHeight});
    box_->setBackgroundColor(UIColor_HexString::colorWithHexString("0x414649"));
    addSubview(box_);
    auto makeButton = [&](const char* title, CGFloat y, bool normal) {
        auto button = UIButton::buttonWithType(UIButtonType::Custom);
        button->setFrame(CGRect{0, y, kMenuWidth, kMenuHeight / 2});
        button->setTitle(title, UIControlStateNormal);
        button->titleLabel()->setFont(UIFont::systemFontOfSize(13));
        button->setTitleColor(UIColor_HexString::colorWithHexString("0xcccccc"), UIControlStateNormal);
        button->addTarget(weak, [weak, normal](UIControl&, UIEvent*) {
            auto menu = weak.lock();
            if (!menu) return;
            // The block is copied and the menu closed before it runs, so the block may replace the
            // menu's blocks or present something without the menu in the way.
            auto block = normal ? menu->createNormalPost_ : menu->createVotePost_;
            menu->dismiss();
            if (block) block();
        }, UIControlEventTouchUpInside);
        box_->addSubview(button);
        return button;
    };
    normalButton_ = makeButton("普通帖", 0, true);
    auto line = New<UIView>(CGRect{0, kMenuHeight / 2, kMenuWidth, 0.5});
    line->setBackgroundColor(UIColor_HexString::colorWithHexString("0x666666"));
    box_->addSubview(line);
    // Starts half a point lower, which leaves the line at 40 to 40.5 uncovered.
    voteButton_ = makeButton("投票帖", kMenuHeight / 2 + 0.5, false);
}

void OVPostCreateMenuView::showInView(const Ref<UIView>& host, CGPoint anchor) {
    if (!host) return;
    setFrame(host->bounds());
    // Kept inside the host, as a popover keeps to the screen.
    CGFloat x = anchor.x - kMenuWidth / 2;
    x = std::min(x, host->bounds().size.width - kMenuWidth - 5);
    box_->setFrame(CGRect{x, anchor.y, kMenuWidth, kMenuHeight});
    host->addSubview(selfRef<UIView>());
}

// Drops the host's reference too, so a caller who wants to show the menu again must hold its own.
void OVPostCreateMenuView::dismiss() { removeFromSuperview(); }
