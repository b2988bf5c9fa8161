/*
 * Builds and updates a strip of equal-width tappable items. didInit takes the items from
 * arrayContentView, which creates them once, and lays separators between them. The setters later
 * find labels, dot and separators by tag rather than through stored pointers, so the tags link
 * construction to updates. The dot's flag is kept in hasNewFans_ and takes effect together with
 * the fans number. A tap runs through viewTap to the weakly held delegate.
 */
#include "userhome/home/OVTweetHomeCategoryCell.h"

#include <cstdio>

#include "6_util/NSBundle+Orvyn.h"
#include "6_util/UIColor+HexString.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"
#include "uikit/UITapGestureRecognizer.h"

void OVTweetHomeCategoryCell::didInit() {
    OVView::didInit();
    const auto& items = arrayContentView();
    // All items join the strip before any constraint is made, because each one after the first is
    // pinned to its left neighbour and needs a common superview with it.
    for (const auto& item : items) addSubview(item);
    auto self = selfRef<UIView>();
    const double count = static_cast<double>(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        const auto& item = items[i];
        makeConstraints(item, [&](ConstraintMaker& make) {
            if (i == 0) {
                make.left().equalTo(self->layoutLeft());
            } else {
                make.left().equalTo(items[i - 1]->layoutRight());
            }
            make.top().bottom().equalTo(self);
            // Dividing by the item count fills the strip exactly: three items in a 375-point strip
            // get 125 points each.
            make.width().equalTo(self).dividedBy(count);
        });
        // The last item has no right-hand neighbour, so three items give two separators, tagged
        // 200 and 201.
        if (i + 1 == items.size()) break;
        auto separator = New<UIView>();
        separator->setTag(kSeparatorTag + static_cast<std::int64_t>(i));
        // Separators stay invisible until adjustBgColor gives them a line colour.
        separator->setBackgroundColor(UIColor::clearColor());
        addSubview(separator);
        makeConstraints(separator, [&](ConstraintMaker& make) {
            make.width().equalTo(1);
            make.top().equalTo(self->layoutTop()).offset(4);
            make.bottom().equalTo(self->layoutBottom()).offset(-4);
            make.left().equalTo(item->layoutRight());
        });
    }
}

const std::vector<Ref<UIView>>& OVTweetHomeCategoryCell::arrayContentView() {
    if (!arrayContentView_.empty()) return arrayContentView_;
    // The strip owns the items, and they own the recognizers with their closures. A strong
    // reference here would close that ring and keep the strip alive for good.
    Weak<OVTweetHomeCategoryCell> weakSelf = selfRef<OVTweetHomeCategoryCell>();
    for (std::int64_t tag : {kCharmItemTag, kFollowItemTag, kFansItemTag}) {
        auto item = New<UIView>();
        item->setTag(tag);
        item->addGestureRecognizer(New<UITapGestureRecognizer>([weakSelf](UIGestureRecognizer& tap) {
            if (auto self = weakSelf.lock()) self->viewTap(tap);
        }));
        arrayContentView_.push_back(item);

        auto content = New<UIView>();
        content->setTag(kItemContentTag);
        // Touches pass through the labels' container to the item itself, whose tag viewTap reads.
        content->setUserInteractionEnabled(false);
        auto title = New<UILabel>();
        title->setTag(kItemTitleTag);
        title->setFont(UIFont::systemFontOfSize(14));
        title->setTextColor(UIColor_HexString::colorWithHexString("0x999999"));
        auto number = New<UILabel>();
        number->setTag(kItemNumberTag);
        number->setFont(UIFont::systemFontOfSize(14));
        number->setAdjustsFontSizeToFitWidth(true);
        number->setTextColor(UIColor_HexString::colorWithHexString("0x333333"));
        auto dot = New<UIView>();
        dot->setTag(kItemDotTag);
        dot->setBackgroundColor(UIColor::redColor());
        dot->layer()->setCornerRadius(3);
        dot->setHidden(true);
        item->addSubview(content);
        content->addSubview(title);
        content->addSubview(number);
        content->addSubview(dot);

        // The container takes its width from the two labels and is centred, so title and number
        // sit in the middle as one group. The cap at the item's width is what makes a long number
        // shrink its font.
        makeConstraints(content, [&](ConstraintMaker& make) {
            make.top().bottom().equalTo(item);
            make.centerX().equalTo(item);
            make.width().lessThanOrEqualTo(item);
        });
        makeConstraints(title, [&](ConstraintMaker& make) {
            make.left().equalTo(content->layoutLeft()).offset(5);
            make.top().bottom().equalTo(content);
        });
        makeConstraints(number, [&](ConstraintMaker& make) {
            make.left().equalTo(title->layoutRight()).offset(5);
            make.right().equalTo(content->layoutRight()).offset(-2);
            make.centerY().equalTo(title);
        });
        // Centred on the number's top edge and starting one point inside its right edge, the dot
        // sits on the upper right corner. Its radius of 3 on a 6-point square makes it a circle.
        makeConstraints(dot, [&](ConstraintMaker& make) {
            make.size().equalTo(CGSize{6, 6});
            make.left().equalTo(number->layoutRight()).offset(-1);
            make.centerY().equalTo(number->layoutTop());
        });
    }
    return arrayContentView_;
}

// Searches in two steps because the inner tags repeat in each item: asking the strip directly for
// kItemTitleTag could return another item's title. Gives null when the item or label is absent.
Ref<UILabel> OVTweetHomeCategoryCell::titleLabelOfItem(std::int64_t itemTag) {
    auto item = viewWithTag(itemTag);
    return item ? std::dynamic_pointer_cast<UILabel>(item->viewWithTag(kItemTitleTag)) : nullptr;
}

Ref<UILabel> OVTweetHomeCategoryCell::numberLabelOfItem(std::int64_t itemTag) {
    auto item = viewWithTag(itemTag);
    return item ? std::dynamic_pointer_cast<UILabel>(item->viewWithTag(kItemNumberTag)) : nullptr;
}

Ref<UIView> OVTweetHomeCategoryCell::dotOfItem(std::int64_t itemTag) {
    auto item = viewWithTag(itemTag);
    return item ? item->viewWithTag(kItemDotTag) : nullptr;
}

// Both limits are exclusive: 10000 stays "10000", while 123456 becomes "12.3" plus the unit. With
// hundredMillions, 250000000 gives "2.5" plus the larger unit; without it, "25000.0" plus the
// smaller one. Negative values fall through to plain digits.
std::string OVTweetHomeCategoryCell::formattedCount(std::int64_t n, bool hundredMillions) {
    double divisor = 0;
    std::string unitKey;
    if (hundredMillions && n > 100000000) {
        divisor = 100000000.0;
        unitKey = "hundred_million";
    } else if (n > 10000) {
        divisor = 10000.0;
        unitKey = "ten_thousand";
    } else {
        return std::to_string(n);
    }
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.1f", static_cast<double>(n) / divisor);
    return buffer + NSBundle_Orvyn::ovLocalizedString(unitKey);
}

void OVTweetHomeCategoryCell::setItem(std::int64_t itemTag, const std::string& titleKey, const std::string& number) {
    if (auto title = titleLabelOfItem(itemTag)) title->setText(NSBundle_Orvyn::ovLocalizedString(titleKey));
    if (auto label = numberLabelOfItem(itemTag)) label->setText(number);
    setNeedsLayout();
}

void OVTweetHomeCategoryCell::setCharm(std::int64_t charm) {
    setItem(kCharmItemTag, "charmValue", formattedCount(charm, true));
}

void OVTweetHomeCategoryCell::setStar(std::int64_t star) {
    setItem(kFollowItemTag, "star", formattedCount(star, false));
}

void OVTweetHomeCategoryCell::setFans(std::int64_t fans) {
    // Fans are written with all their digits, unlike the two counters above.
    setItem(kFansItemTag, "fans", std::to_string(fans));
    // Applies a flag that setHasNewFans stored while the number was still empty.
    setDidHasNewFans(hasNewFans_);
}

// Works in either order with setFans. A true flag that comes before the number is only stored, and
// the dot appears once setFans fills the label.
void OVTweetHomeCategoryCell::setHasNewFans(bool hasNewFans) {
    hasNewFans_ = hasNewFans;
    auto number = numberLabelOfItem(kFansItemTag);
    if (number && !number->text().empty()) setDidHasNewFans(hasNewFans);
}

// Changes the dot without touching hasNewFans_, so the next setFans puts the stored state back.
void OVTweetHomeCategoryCell::setDidHasNewFans(bool show) {
    if (auto dot = dotOfItem(kFansItemTag)) dot->setHidden(!show);
}

void OVTweetHomeCategoryCell::adjustBgColor(const Ref<UIColor>& background, const Ref<UIColor>& line) {
    setBackgroundColor(background);
    for (std::int64_t tag : {kCharmItemTag, kFollowItemTag, kFansItemTag}) {
        if (auto title = titleLabelOfItem(tag)) title->setTextColor(UIColor::whiteColor());
        if (auto number = numberLabelOfItem(tag)) number->setTextColor(UIColor::whiteColor());
    }
    // Walks the gaps between items, one fewer than the items. The signed comparison also ends at
    // once for an empty list, where an unsigned size minus one would wrap round.
    for (std::int64_t i = 0; i + 1 < static_cast<std::int64_t>(arrayContentView_.size()); ++i) {
        if (auto separator = viewWithTag(kSeparatorTag + i)) separator->setBackgroundColor(line);
    }
}

void OVTweetHomeCategoryCell::viewTap(UIGestureRecognizer& tap) {
    auto view = tap.view();
    auto delegate = delegate_.lock();
    if (!view || !delegate) return;
    switch (view->tag()) {
        case kFansItemTag: delegate->didTapFansForCategoryCell(*this); break;
        case kFollowItemTag: delegate->didTapFollowForCategoryCell(*this); break;
        case kCharmItemTag: delegate->didTapCharmForCategoryCell(*this); break;
        default: break;
    }
}
