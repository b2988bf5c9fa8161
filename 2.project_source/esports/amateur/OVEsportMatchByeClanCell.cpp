/*
 * Shows the teams with a bye as a row of tappable badges that scrolls sideways. didInit builds the
 * title, the scroll view and an empty strip; showByeClans replaces the badges in the strip, and
 * layoutSubviews passes the strip's size on to the scroll view. A badge's tag ties it to its team:
 * it is kBadgeTagBase plus the index in byeClans_, and clanClick turns it back into that index.
 */
#include "esports/amateur/OVEsportMatchByeClanCell.h"

#include "device/imagecache/UIImageView+WebCache.h"
#include "esports/model/OVEsportTeamModel.h"
#include "esports/schedule/OVMatchScheduleClanSubView.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UIScrollView.h"
#include "uikit/UITapGestureRecognizer.h"

OVEsportMatchByeClanCell::OVEsportMatchByeClanCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : UITableViewCell(style, std::move(reuseIdentifier)) {}

void OVEsportMatchByeClanCell::didInit() {
    UITableViewCell::didInit();
    setBackgroundColor(UIColor::clearColor());
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    auto content = contentView();
    titleLabel_ = New<UILabel>();
    titleLabel_->setText("轮空战队：");
    titleLabel_->setTextColor(UIColor::blackColor());
    titleLabel_->setFont(UIFont::systemFontOfSize(14));
    content->addSubview(titleLabel_);
    auto title = titleLabel_;
    makeConstraints(title, [&](ConstraintMaker& make) {
        make.top().equalTo(content->layoutTop());
        make.left().equalTo(content->layoutLeft()).offset(15);
    });
    scrollView_ = New<UIScrollView>();
    scrollView_->setShowsHorizontalScrollIndicator(false);
    content->addSubview(scrollView_);
    auto scroll = scrollView_;
    makeConstraints(scroll, [&](ConstraintMaker& make) {
        // Starts 10 points above the title's lower edge, so the two frames overlap.
        make.top().equalTo(title->layoutBottom()).offset(-10);
        make.left().equalTo(content->layoutLeft()).offset(5);
        make.right().equalTo(content->layoutRight()).offset(-5);
        make.height().equalTo(70);
    });
    auto strip = clanView();
    scroll->addSubview(strip);
    // Its width follows from the badges; the scroll view's content follows
    // the strip.
    makeConstraints(strip, [&](ConstraintMaker& make) {
        make.top().left().bottom().equalTo(scroll);
        // The same height as the scroll view, so the strip has nothing to scroll vertically.
        make.height().equalTo(scroll->layoutHeight());
    });
}

void OVEsportMatchByeClanCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    // Read after the base class has laid out, and repeated on each pass, because the strip's width
    // changes with the number of badges.
    scrollView_->setContentSize(clanView()->frame().size);
}

const Ref<UIView>& OVEsportMatchByeClanCell::clanView() {
    if (!clanView_) clanView_ = New<UIView>();
    return clanView_;
}

void OVEsportMatchByeClanCell::showByeClans(const std::vector<Ref<OVEsportTeamModel>>& clans) {
    // Stored together with the new badges, since their tags index into this vector.
    byeClans_ = clans;
    auto strip = clanView();
    // A copy of the list, so removing badges does not disturb the loop over it.
    const auto badges = strip->subviews();
    for (const auto& badge : badges) badge->removeFromSuperview();
    // With no teams the strip is left empty; the old badges are already gone.
    if (clans.empty()) return;
    // The cell owns the badges and, through them, these tap closures, so a strong reference would
    // form a cycle.
    const Weak<OVEsportMatchByeClanCell> weak = weakSelf<OVEsportMatchByeClanCell>();
    Ref<UIView> previous;
    for (std::size_t i = 0; i < clans.size(); ++i) {
        const auto& team = clans[i];
        auto badge = New<OVMatchScheduleClanSubView>();
        // The third badge, i = 2, gets tag 202.
        const NSInteger tag = kBadgeTagBase + static_cast<NSInteger>(i);
        badge->setTag(tag);
        badge->setUserInteractionEnabled(true);
        badge->addGestureRecognizer(New<UITapGestureRecognizer>([weak, tag](UIGestureRecognizer&) {
            if (auto cell = weak.lock()) cell->clanClick(tag);
        }));
        // A null team still gets a badge with an empty name, which keeps tags and vector positions
        // in step.
        if (team && !team->logo.empty()) {
            UIImageView_WebCache::setImageWithURL(badge->clanIcon(), team->logo,
                                                  UIImage::imageNamed(OVMatchScheduleClanSubView::kPlaceholderLogo));
        }
        badge->clanName()->setText(team ? team->name : "");
        badge->setAccessibilityLabel(team ? team->name : "");
        strip->addSubview(badge);
        const bool last = i + 1 == clans.size();
        // Each badge hangs on the one before, and the last one also fixes the strip's right edge,
        // which gives the strip its width. Three badges make 10 + 3 × 67 + 2 × 5 = 221 points.
        makeConstraints(badge, [&](ConstraintMaker& make) {
            make.top().bottom().equalTo(strip);
            make.width().equalTo(kBadgeWidth);
            if (previous) {
                make.left().equalTo(previous->layoutRight()).offset(5);
            } else {
                make.left().equalTo(strip->layoutLeft()).offset(10);
            }
            if (last) make.right().equalTo(strip->layoutRight());
        });
        previous = badge;
    }
}

void OVEsportMatchByeClanCell::clanClick(NSInteger tag) {
    const NSInteger index = tag - kBadgeTagBase;
    // Tags below the base or past the last team are ignored, as is a tap while no handler is set.
    if (index < 0 || static_cast<std::size_t>(index) >= byeClans_.size() || !clanClick_) return;
    // Called through a copy, so a handler that calls setClanClick does not destroy the function
    // while it is running.
    const auto block = clanClick_;
    block(byeClans_[static_cast<std::size_t>(index)]);
}
