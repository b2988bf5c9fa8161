/*
 * Keeps a row of tappable labels and an indicator bar inside a scroll view. setItemTitleArray
 * creates them and layoutSubviews gives the labels their frames, so positions are valid only after
 * a layout pass. A tap goes through the label's tag to the delegate and changes nothing here; the
 * owner answers with setItemTextColor, which records currentIndex_ and restyles the labels. Label
 * order, tags and currentIndex_ must agree, which moveItemFromIndex restores after a reorder.
 */
#include "widgets/OVScrollMenuView.h"

#include <algorithm>
#include <limits>

#include "uikit/CALayer.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"
#include "uikit/UIScrollView.h"
#include "uikit/UITapGestureRecognizer.h"

namespace {
// Used above and below the labels: a strip 44 high gives labels 24 high.
constexpr CGFloat kItemTop = 10;
constexpr CGFloat kItemCornerRadius = 5;
// Added to the measured text width; with centred text it leaves 10 points on each side.
constexpr CGFloat kVariableWidthPadding = 20;
// Only the height offered when measuring a label's text; the label's real height comes from the
// strip.
constexpr CGFloat kFittingHeight = 30;
constexpr CGFloat kOrderButtonWidth = 44;
constexpr double kSelectFadeDuration = 0.75;
constexpr double kIndicatorSlideDuration = 0.3;
}  // namespace

OVScrollMenuView::OVScrollMenuView(const CGRect& frame) : OVView(frame) {}

// Sets the default look and creates the scroll view, which the title setter and the layout use
// without a null check. The scroll view takes its height from the bounds at this moment;
// layoutSubviews later changes only its x and width.
void OVScrollMenuView::didInit() {
    OVView::didInit();
    viewbackgroudColor_ = UIColor::whiteColor();
    itemfont_ = UIFont::systemFontOfSize(14);
    menuItemSelectedFont_ = UIFont::systemFontOfSize(16);
    itemTitleColor_ = UIColor::colorWithRed(0.866667, 0.866667, 0.866667, 1);
    itemSelectedTitleColor_ = UIColor::colorWithRed(0.333333, 0.333333, 0.333333, 1);
    itemIndicatorColor_ = UIColor::colorWithRed(0.168627, 0.498039, 0.839216, 1);
    titleSelectedBackColor_ = UIColor::whiteColor();
    titleunSelectedBackColor_ = UIColor::clearColor();
    setBackgroundColor(viewbackgroudColor_);

    scrollView_ = New<UIScrollView>(CGRect{0, 0, bounds().width(), bounds().height()});
    scrollView_->setShowsHorizontalScrollIndicator(false);
    addSubview(scrollView_);
}

// The size is cast to signed so that a negative index compares correctly. In an empty menu no
// index is valid.
bool OVScrollMenuView::validIndex(std::int64_t index) const {
    return index >= 0 && index < static_cast<std::int64_t>(itemViewArray_.size());
}

void OVScrollMenuView::setItemTitleArray(const std::vector<std::string>& titles) {
    // The flag lets a first, empty list through, although it equals the initial array, so that the
    // indicator still gets built.
    if (hasTitles_ && titles == itemTitleArray_) return;
    itemTitleArray_ = titles;
    hasTitles_ = true;
    // Iterates over a copy, because removing a view changes the scroll view's own list. The old
    // indicator is a subview as well and goes with the labels.
    auto subviews = scrollView_->subviews();
    for (const auto& subview : subviews) subview->removeFromSuperview();
    scrollView_->setContentOffset(CGPoint{0, 0});

    Weak<OVScrollMenuView> weak = selfRef<OVScrollMenuView>();
    const CGFloat height = bounds().height();
    std::vector<Ref<UILabel>> labels;
    for (std::size_t i = 0; i < titles.size(); ++i) {
        // The x of 0 is provisional: layoutSubviews spreads the labels out. They start in the
        // unselected look, and the owner selects one afterwards.
        auto label = New<UILabel>(CGRect{0, kItemTop, itemWidth_, height - 2 * kItemTop});
        scrollView_->addSubview(label);
        label->setTag(static_cast<std::int64_t>(i));
        label->setText(titles[i]);
        label->setUserInteractionEnabled(true);
        label->setBackgroundColor(titleunSelectedBackColor_);
        label->setTextAlignment(NSTextAlignment::Center);
        label->setFont(itemfont_);
        label->setTextColor(itemTitleColor_);
        label->layer()->setCornerRadius(kItemCornerRadius);
        label->setClipsToBounds(true);
        auto tap = New<UITapGestureRecognizer>();
        Weak<UILabel> weakLabel = label;
        // Weak captures avoid a cycle from the menu through label and recognizer back to the menu.
        // The tag is read at the time of the tap, so it is still right after items have been
        // moved.
        tap->addTarget(weak, [weak, weakLabel](UIGestureRecognizer& recognizer) {
            auto self = weak.lock();
            auto tapped = weakLabel.lock();
            if (self && tapped && recognizer.state() == UIGestureRecognizerState::Recognized) {
                self->itemViewTapAction(tapped->tag());
            }
        });
        label->addGestureRecognizer(tap);
        labels.push_back(label);
    }
    itemViewArray_ = std::move(labels);

    indicatorView_ = New<UIView>(
        CGRect{leadingMargin_, scrollView_->bounds().height() - kIndicatorHeight, itemWidth_, kIndicatorHeight});
    indicatorView_->setBackgroundColor(itemIndicatorColor_);
    scrollView_->addSubview(indicatorView_);
    setNeedsLayout();
}

// Places the labels from left to right, derives the content width from the end position, then fits
// the scroll view to it. The indicator keeps its x here; selecting and scrolling move it.
void OVScrollMenuView::layoutSubviews() {
    OVView::layoutSubviews();
    const CGFloat menuWidth = bounds().width();
    const CGFloat scrollHeight = scrollView_->bounds().height();
    CGFloat x = leadingMargin_;
    CGFloat contentWidth = 0;
    if (variableWidth_) {
        const CGSize fitting{std::numeric_limits<float>::max(), kFittingHeight};
        for (const auto& label : itemViewArray_) {
            const CGFloat w = label->sizeThatFits(fitting).width + kVariableWidthPadding;
            label->setFrame(CGRect{x, kItemTop, w, scrollHeight - 2 * kItemTop});
            // Needs the frame set just above: a label 24 high gets a radius of 12, which makes its
            // ends round.
            if (halfCornerRadius_) label->layer()->setCornerRadius(label->frame().height() * 0.5);
            x += w + itemGap_;
        }
        // Here x already includes the gap after the last item: widths 50 and 70 with a gap of 10
        // and no leading margin give 140.
        contentWidth = x;
    } else {
        for (const auto& label : itemViewArray_) {
            label->setFrame(CGRect{x, kItemTop, itemWidth_, scrollHeight - 2 * kItemTop});
            x += itemWidth_ + itemGap_;
        }
        // Leading margin on both sides; nothing for an empty menu.
        contentWidth = itemViewArray_.empty() ? 0 : x - itemGap_ + leadingMargin_;
    }
    scrollView_->setContentSize(CGSize{contentWidth, scrollHeight});
    CGRect frame = scrollView_->frame();
    // A strip 200 wide in a menu of 320 starts at x = 60; a strip that is too wide fills the menu
    // and scrolls.
    if (menuWidth > contentWidth) {
        frame.origin.x = (menuWidth - contentWidth) * 0.5;
        frame.size.width = contentWidth;
    } else {
        frame.origin.x = 0;
        frame.size.width = menuWidth;
    }
    scrollView_->setFrame(frame);
    // The index is checked because setItemTextColor and setCurrentIndex store it as given.
    if (variableWidth_ && indicatorView_ && validIndex(currentIndex_)) {
        CGRect bar = indicatorView_->frame();
        bar.size.width = itemViewArray_[currentIndex_]->frame().width();
        indicatorView_->setFrame(bar);
    }
}

void OVScrollMenuView::setItemTextColor(const Ref<UIColor>& color, const Ref<UIColor>& selectedColor,
                                        std::int64_t index) {
    // Stored before any check, and also before the layout below, which sizes the indicator for
    // this index.
    currentIndex_ = index;
    if (color) itemTitleColor_ = color;
    if (selectedColor) itemSelectedTitleColor_ = selectedColor;
    for (const auto& label : itemViewArray_) {
        if (label->tag() == index) continue;
        label->setTextColor(itemTitleColor_);
        label->setBackgroundColor(titleunSelectedBackColor_);
        label->setFont(itemfont_);
    }
    // An index outside the menu, such as -1, therefore leaves all labels unselected and the
    // indicator where it is.
    if (!validIndex(index)) return;
    // Tags follow the display order, so the selected label is the one at the index.
    auto selected = itemViewArray_[index];
    // Start value of the fade; the animation brings it back to 1.
    selected->setAlpha(0);
    auto textColor = itemSelectedTitleColor_;
    auto backColor = titleSelectedBackColor_;
    auto font = menuItemSelectedFont_;
    UIView::animateWithDuration(
        kSelectFadeDuration, 0, UIViewAnimationOptionCurveEaseOut | UIViewAnimationOptionAllowUserInteraction,
        [selected, textColor, backColor, font] {
            selected->setAlpha(1);
            selected->setTextColor(textColor);
            selected->setBackgroundColor(backColor);
            selected->setFont(font);
        },
        {});
    if (variableWidth_) {
        // The selected font changes the widths: lay the items out for it first.
        setNeedsLayout();
        // The pass has to happen now, because the label's frame is read next as the indicator's
        // target.
        layoutIfNeeded();
    }
    if (auto indicator = indicatorView_) {
        const CGRect itemFrame = selected->frame();
        UIView::animateWithDuration(kIndicatorSlideDuration, [indicator, itemFrame] {
            CGRect bar = indicator->frame();
            bar.origin.x = itemFrame.origin.x;
            bar.size.width = itemFrame.width();
            indicator->setFrame(bar);
        });
    }
}

// `index` is the left item of the pair in both directions: forwards the bar leaves it, backwards
// the bar approaches it from index + 1. With uniform items of 60, gaps of 10, no leading margin
// and index 1, a ratio of 0.25 gives x = 87.5 forwards and 122.5 backwards.
void OVScrollMenuView::setIndicatorViewFrameWithRatio(double ratio, bool isNextItem, std::int64_t index) {
    if (!indicatorView_) return;
    const CGFloat scrollHeight = scrollView_->bounds().height();
    CGFloat x = 0;
    CGFloat width = itemWidth_;
    if (variableWidth_) {
        // Both neighbours are needed for their frames, so the last item cannot be the left one
        // here.
        if (!validIndex(index) || !validIndex(index + 1)) return;
        const CGRect item = itemViewArray_[index]->frame();
        const CGRect next = itemViewArray_[index + 1]->frame();
        x = isNextItem ? item.origin.x + item.width() * ratio : next.origin.x - next.width() * ratio;
        // The width switches at the halfway point to that of the item being approached: forwards
        // at 0.6 it is the next item's, backwards at 0.6 the left one's.
        width = ((ratio > 0.5) == isNextItem) ? next.width() : item.width();
    } else {
        const double step = itemGap_ + itemWidth_;
        x = index * itemWidth_ + index * itemGap_ + leadingMargin_ + (isNextItem ? ratio : 1 - ratio) * step;
    }
    // Positions outside the strip leave the bar where it is.
    if (x < leadingMargin_ || x > scrollView_->contentSize().width - (itemGap_ + itemWidth_)) return;
    indicatorView_->setFrame(CGRect{x, scrollHeight - kIndicatorHeight, width, kIndicatorHeight});
}

// Moves the bar without animation and keeps its width; index 2 with items of 60 and gaps of 10
// gives x = 140 plus the leading margin.
void OVScrollMenuView::setIndicatorViewFrameWithIndex(std::int64_t index) {
    if (!indicatorView_) return;
    CGRect bar = indicatorView_->frame();
    bar.origin.x = index * itemWidth_ + index * itemGap_ + leadingMargin_;
    indicatorView_->setFrame(bar);
}

// Spreads the scrollable range evenly over the items: with 100 points of range and five items,
// index 2 gives 50. It needs at least two items, as the divisor is their count minus one.
CGFloat OVScrollMenuView::proportionalOffset(std::int64_t index) const {
    const CGFloat range = scrollView_->contentSize().width - scrollView_->bounds().width();
    return range * index / static_cast<CGFloat>(itemViewArray_.size() - 1);
}

// `to` is the position after the removal: moving 0 to 2 in A B C D gives B C A D. If B was
// selected, currentIndex_ goes from 1 to 0, so the same item stays current.
void OVScrollMenuView::moveItemFromIndex(std::int64_t from, std::int64_t to) {
    if (!validIndex(from) || !validIndex(to)) return;
    // Remembers the label itself, since its index may shift during the move.
    auto current = validIndex(currentIndex_) ? itemViewArray_[currentIndex_] : nullptr;
    auto moved = itemViewArray_[from];
    itemViewArray_.erase(itemViewArray_.begin() + from);
    itemViewArray_.insert(itemViewArray_.begin() + to, moved);
    setNeedsLayout();
    if (current) {
        currentIndex_ = std::find(itemViewArray_.begin(), itemViewArray_.end(), current) - itemViewArray_.begin();
    }
    if (indicatorView_) {
        indicatorView_->setFrame(CGRect{currentIndex_ * itemWidth_ + currentIndex_ * itemGap_ + leadingMargin_,
                                        scrollView_->bounds().height() - kIndicatorHeight, itemWidth_,
                                        kIndicatorHeight});
    }
    // With one item there is no proportional position: the strip stays.
    if (itemViewArray_.size() > 1) {
        scrollView_->setContentOffset(CGPoint{proportionalOffset(currentIndex_), scrollView_->contentOffset().y});
    }
    // Taps and setItemTextColor identify labels by tag, so the tags must follow the new order.
    for (std::size_t i = 0; i < itemViewArray_.size(); ++i) itemViewArray_[i]->setTag(static_cast<std::int64_t>(i));
}

// Passes the index on unchecked and changes neither the look nor currentIndex_. Once the delegate
// is gone, the call does nothing.
void OVScrollMenuView::selectedIndexItem(std::int64_t index) {
    if (auto d = delegate()) d->scrollMenuView(*this, index);
}

void OVScrollMenuView::itemViewTapAction(std::int64_t tag) { selectedIndexItem(tag); }

// Frame and font are taken from the menu on the first call; later changes to the bounds or
// itemfont_ do not reach the button.
Ref<UIButton> OVScrollMenuView::orderTitleButton() {
    if (!orderTitleButton_) {
        orderTitleButton_ = UIButton::buttonWithType(UIButtonType::Custom);
        orderTitleButton_->setBackgroundColor(UIColor::clearColor());
        orderTitleButton_->setFrame(
            CGRect{bounds().width() - kOrderButtonWidth, 0, kOrderButtonWidth, bounds().height()});
        orderTitleButton_->setTitle("选择", UIControlStateNormal);
        orderTitleButton_->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
        orderTitleButton_->titleLabel()->setFont(itemfont_);
        Weak<OVScrollMenuView> weak = selfRef<OVScrollMenuView>();
        orderTitleButton_->addTarget(
            selfRef<OVScrollMenuView>(),
            [weak](UIControl&, UIEvent*) {
                if (auto self = weak.lock()) self->orderTitleAction();
            },
            UIControlEventTouchUpInside);
    }
    return orderTitleButton_;
}

void OVScrollMenuView::orderTitleAction() {
    if (auto d = delegate()) d->scrollMenuViewSelectedToOrderTitle();
}

// Each call adds another line, placed for the bounds at that moment, so call it once the menu has
// its size.
void OVScrollMenuView::setShadowView() {
    auto line = New<UIView>(CGRect{0, bounds().height() - 0.5, bounds().width(), 0.5});
    line->setBackgroundColor(UIColor::lightGrayColor());
    addSubview(line);
}

void OVScrollMenuView::setViewbackgroudColor(const Ref<UIColor>& color) {
    if (!color) return;
    viewbackgroudColor_ = color;
    setBackgroundColor(color);
}

// Reaches the selected label too; its selected font returns with the next setItemTextColor.
void OVScrollMenuView::setItemfont(const Ref<UIFont>& font) {
    if (!font) return;
    itemfont_ = font;
    for (const auto& label : itemViewArray_) label->setFont(font);
}

// Only stored: the selected label changes at the next selection.
void OVScrollMenuView::setMenuItemSelectedFont(const Ref<UIFont>& font) {
    if (font) menuItemSelectedFont_ = font;
}

// Recolours every existing label, including the selected one, until an item is selected again.
void OVScrollMenuView::setItemTitleColor(const Ref<UIColor>& color) {
    if (!color) return;
    itemTitleColor_ = color;
    for (const auto& label : itemViewArray_) label->setTextColor(color);
}

void OVScrollMenuView::setItemSelectedTitleColor(const Ref<UIColor>& color) { itemSelectedTitleColor_ = color; }

void OVScrollMenuView::setItemIndicatorColor(const Ref<UIColor>& color) {
    if (!color) return;
    itemIndicatorColor_ = color;
    if (indicatorView_) indicatorView_->setBackgroundColor(color);
}

void OVScrollMenuView::setTitleSelectedBackColor(const Ref<UIColor>& color) { titleSelectedBackColor_ = color; }

// Used for labels built later and, on existing ones, from the next selection.
void OVScrollMenuView::setTitleunSelectedBackColor(const Ref<UIColor>& color) { titleunSelectedBackColor_ = color; }
