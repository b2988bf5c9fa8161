/*
 * Builds a row of four tappable items from one table and forwards each tap to a delegate. Every
 * item hangs on the right edge of the one before it, so changing the widths is enough to move the
 * whole row. The fourth item always exists; setIsStoreOpen shows or hides it and picks three or
 * four shares of the screen width.
 */
#include "esports/guess/OVEsportGuessFuncView.h"

#include "6_util/UIImage+Orvyn.h"
#include "esports/guess/OVEsportGuessFuncBaseView.h"
#include "esports/guess/OVEsportGuessFuncViewDelegate.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"

OVEsportGuessFuncView::OVEsportGuessFuncView(const CGRect& frame) : OVView(frame) {}

void OVEsportGuessFuncView::didInit() {
    OVView::didInit();
    guessOrder_ = New<OVEsportGuessFuncBaseView>();
    guessRecord_ = New<OVEsportGuessFuncBaseView>();
    guessRule_ = New<OVEsportGuessFuncBaseView>();
    guessStore_ = New<OVEsportGuessFuncBaseView>();
    guessStore_->setHidden(true);
    // The items belong to this view and hold these closures, so a strong reference would form a
    // cycle.
    Weak<OVEsportGuessFuncView> weak = weakSelf<OVEsportGuessFuncView>();
    const struct {
        Ref<OVEsportGuessFuncBaseView> item;
        void (OVEsportGuessFuncView::*action)();
        const char* text;
        const char* image;
    } items[] = {
        {guessOrder_, &OVEsportGuessFuncView::tapGuessOrder, "竞猜排行榜", "match_guess_rank_new"},
        {guessRecord_, &OVEsportGuessFuncView::tapGuessRecord, "竞猜记录", "match_guess_recode_new"},
        {guessRule_, &OVEsportGuessFuncView::tapGuessRule, "竞猜规则", "match_guess_rule_new"},
        {guessStore_, &OVEsportGuessFuncView::tapGuessStore, "魂币商店", "match_guess_store_new"},
    };
    // On a 375-point screen each item gets 125 points, so the hidden store item starts at 375,
    // just past the right edge.
    const double third = UIScreen::mainScreen()->bounds().size.width / 3;
    Ref<UIView> previous;
    for (const auto& entry : items) {
        // The member pointer is copied because the table is gone once didInit returns, while the
        // closure lives on.
        auto action = entry.action;
        entry.item->addtarget([weak, action] {
            if (auto self = weak.lock()) ((*self).*action)();
        });
        entry.item->label()->setText(entry.text);
        entry.item->setAccessibilityLabel(entry.text);
        entry.item->img()->setImage(UIImage_Orvyn::ovImageNamed(entry.image));
        addSubview(entry.item);
        makeConstraints(entry.item, [&](ConstraintMaker& make) {
            make.top().bottom().equalTo(selfRef<UIView>());
            // The first item starts at the view's left edge; table order is therefore the order on
            // screen.
            if (previous) {
                make.left().equalTo(previous->layoutRight());
            } else {
                make.left().equalTo(selfRef<UIView>());
            }
            make.width().equalTo(third);
        });
        previous = entry.item;
    }
}

void OVEsportGuessFuncView::setIsStoreOpen(bool open) {
    isStoreOpen_ = open;
    // At 375 points an open store gives 93.75 each, a closed one 125.
    const double width = UIScreen::mainScreen()->bounds().size.width / (open ? 4 : 3);
    guessStore_->setHidden(!open);
    for (const auto& item : {guessOrder_, guessRecord_, guessRule_, guessStore_}) {
        // Only the width constraint made in didInit is changed; the left edges follow through the
        // chain.
        updateConstraints(item, [&](ConstraintMaker& make) { make.width().equalTo(width); });
    }
}

void OVEsportGuessFuncView::tapGuessOrder() {
    // The delegate is weak, so a tap after it has gone is dropped.
    if (auto delegate = delegate_.lock()) delegate->guessFuncViewTapGuessOrder(*this);
}

void OVEsportGuessFuncView::tapGuessRecord() {
    if (auto delegate = delegate_.lock()) delegate->guessFuncViewTapGuessRecord(*this);
}

void OVEsportGuessFuncView::tapGuessRule() {
    if (auto delegate = delegate_.lock()) delegate->guessFuncViewTapGuessRule(*this);
}

void OVEsportGuessFuncView::tapGuessStore() {
    if (auto delegate = delegate_.lock()) delegate->guessFuncViewTapGuessStore(*this);
}
