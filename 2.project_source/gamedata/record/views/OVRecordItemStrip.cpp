/*
 * Builds the shared parts of an item strip and switches its tip and busy indicator. A subclass
 * calls buildStrip once before anything else here, since the other methods use the views it
 * creates. After that the tip follows the item count: each count query passed through
 * itemCountShowingTip shows or hides it. The busy indicator is independent of both.
 */
#include "gamedata/record/views/OVRecordItemStrip.h"

#include "6_util/UIColor+HexString.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIColor.h"
#include "uikit/UICollectionView.h"
#include "uikit/UICollectionViewFlowLayout.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"
#include "uikit/UITapGestureRecognizer.h"

void OVRecordItemStrip::buildStrip(const Look& look) {
    auto layout = New<UICollectionViewFlowLayout>();
    layout->setItemSize(look.itemSize);
    layout->setSectionInset(UIEdgeInsets{0, 10, 0, 10});
    layout->setScrollDirection(UICollectionViewScrollDirection::Horizontal);
    collectionView_ = New<UICollectionView>(CGRect(), layout);
    collectionView_->setBackgroundColor(UIColor::clearColor());
    collectionView_->setShowsHorizontalScrollIndicator(false);
    collectionView_->setShowsVerticalScrollIndicator(false);
    // The strip owns the collection view, so it hands itself over weakly; a strong reference back
    // would keep both alive.
    collectionView_->setDataSource(weakSelf<OVRecordItemStrip>());
    collectionView_->setDelegate(weakSelf<OVRecordItemStrip>());
    addSubview(collectionView_);
    const auto self = selfRef<UIView>();
    makeConstraints(collectionView_, [&](ConstraintMaker& make) { make.edges().equalTo(self); });

    tipLabel_ = New<UILabel>();
    tipLabel_->setTextColor(UIColor::blackColor());
    tipLabel_->setFont(look.tipFont);
    tipLabel_->setTextAlignment(NSTextAlignment::Left);
    // Labels ignore touches by default in UIKit, so without this the tap recognizer would never
    // fire.
    tipLabel_->setUserInteractionEnabled(true);
    // The label holds the recognizer and the recognizer holds this closure, so capturing the strip
    // strongly would close an ownership cycle.
    const Weak<OVRecordItemStrip> weak = weakSelf<OVRecordItemStrip>();
    tipLabel_->addGestureRecognizer(New<UITapGestureRecognizer>([weak](UIGestureRecognizer&) {
        if (auto strip = weak.lock()) strip->tipTapped();
    }));
    addSubview(tipLabel_);
    makeConstraints(tipLabel_, [&](ConstraintMaker& make) {
        make.top().bottom().equalTo(self);
        make.left().equalTo(self).offset(10);
        make.right().equalTo(self).offset(-10);
    });
    tipLabel_->setHidden(true);
    // This ends in the subclass's defaultTip, which is pure virtual here, so buildStrip belongs in
    // didInit and not in this class's constructor.
    setTipTextDefault();

    indicatorView_ = New<UIActivityIndicatorView>(look.indicatorStyle);
    indicatorView_->setHidden(true);
    addSubview(indicatorView_);
    makeConstraints(indicatorView_, [&](ConstraintMaker& make) { make.center().equalTo(self); });
}

// Answers the count query and sets the tip as a side effect: 0 shows it, 5 hides it and returns 5.
NSInteger OVRecordItemStrip::itemCountShowingTip(std::size_t count) {
    if (count == 0) showtip();
    else hidetip();
    return static_cast<NSInteger>(count);
}

void OVRecordItemStrip::setTitleColor(const Ref<UIColor>& color) {
    titleColor_ = color;
    tipLabel_->setTextColor(UIColor_HexString::colorWithHexString("0x666666"));
}

// Calls are not counted: one hideHud ends the busy state however many times showHud ran before.
void OVRecordItemStrip::showHud() {
    indicatorView_->setHidden(false);
    indicatorView_->startAnimating();
}

void OVRecordItemStrip::hideHud() {
    indicatorView_->stopAnimating();
    indicatorView_->setHidden(true);
}

bool OVRecordItemStrip::isAnimal() const { return indicatorView_->isAnimating(); }

void OVRecordItemStrip::setTipText(const std::string& text) { tipLabel_->setText(text); }
void OVRecordItemStrip::setTipTextDefault() { tipLabel_->setText(defaultTip()); }
// The tip stays up until hidetip runs, which a later count query with items also does.
void OVRecordItemStrip::showTipWithText(const std::string& text) {
    setTipText(text);
    showtip();
}
void OVRecordItemStrip::showTipWithDefault() {
    setTipTextDefault();
    showtip();
}
void OVRecordItemStrip::showtip() { tipLabel_->setHidden(false); }
void OVRecordItemStrip::hidetip() { tipLabel_->setHidden(true); }
