/*
 * Turns a list of titles into a column of buttons and reports a tapped one by its position.
 * setTitles() rebuilds the buttons and layoutSubviews() spaces them. The callback is read at tap
 * time, so it may be set before or after the titles.
 */
#include "uikit/UITableViewIndex.h"

#include <algorithm>

#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"

namespace {
constexpr CGFloat kIndexFontSize = 11;
constexpr CGFloat kIndexLensSide = 7;
}  // namespace

void UITableViewIndex::setTitles(const std::vector<std::string>& titles, const Ref<UIColor>& color) {
    // A null colour on either side counts as a change and leads to a rebuild.
    const bool sameColour = color_ && color && color_->isEqual(*color);
    if (titles == titles_ && sameColour) return;
    titles_ = titles;
    color_ = color;
    for (const auto& entry : entries_) entry->removeFromSuperview();
    entries_.clear();
    // This view owns the entries that keep the handlers, so a strong reference in a handler would
    // form a cycle.
    Weak<UITableViewIndex> weak = weakSelf<UITableViewIndex>();
    for (std::size_t i = 0; i < titles_.size(); ++i) {
        auto entry = UIButton::buttonWithType(UIButtonType::Custom);
        if (titles_[i] == UITableViewIndexSearch) {
            // A ring for the lens; the label names it.
            auto lens = New<UIView>(CGRect{(kIndexWidth - kIndexLensSide) / 2, (kEntryHeight - kIndexLensSide) / 2,
                                           kIndexLensSide, kIndexLensSide});
            lens->layer()->setCornerRadius(kIndexLensSide / 2);
            lens->layer()->setBorderWidth(1.5);
            lens->layer()->setBorderColor(color_);
            // The ring takes no touch itself, so a tap on it reaches the button.
            lens->setUserInteractionEnabled(false);
            entry->addSubview(lens);
            entry->setAccessibilityLabel("Search");
        } else {
            entry->setTitle(titles_[i], UIControlStateNormal);
            entry->setTitleColor(color_, UIControlStateNormal);
            entry->titleLabel()->setFont(UIFont::boldSystemFontOfSize(kIndexFontSize));
        }
        const auto index = static_cast<NSInteger>(i);
        entry->addTarget(
            entry,
            [weak, index](UIControl&, UIEvent*) {
                auto self = weak.lock();
                if (self && self->choose_) self->choose_(index);
            },
            UIControlEventTouchUpInside);
        addSubview(entry);
        entries_.push_back(entry);
    }
    setNeedsLayout();
}

void UITableViewIndex::layoutSubviews() {
    UIView::layoutSubviews();
    const CGRect b = bounds();
    const auto count = static_cast<CGFloat>(entries_.size());
    // Ten entries in 400 points keep step 14 and start at 130; forty entries shrink to step 10 and
    // start at 0. The count test avoids dividing by zero.
    const CGFloat step = count > 0 ? std::min(kEntryHeight, b.height() / count) : 0;
    CGFloat y = b.minY() + std::max<CGFloat>(0, (b.height() - step * count) / 2);
    for (const auto& entry : entries_) {
        entry->setFrame(CGRect{b.minX(), y, b.width(), step});
        y += step;
    }
}
