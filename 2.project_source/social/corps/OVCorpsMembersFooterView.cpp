/*
 * Shows a bar with a horizontal strip of items and a confirm button that carries the number of
 * members. Both views are built on first use by their accessors, so setMembers() works whether or
 * not they exist yet. members_ is the single source for the button's count and the strip's item
 * count, and setMembers() updates both together. The strip asks this view for its items as data
 * source, through a weak reference, since the view owns the strip.
 */
#include "social/corps/OVCorpsMembersFooterView.h"

#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+OVTinted.h"
#include "social/corps/OVCorpsScreens.h"
#include "uikit/CALayer.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIButton.h"
#include "uikit/UICollectionView.h"
#include "uikit/UICollectionViewCell.h"
#include "uikit/UICollectionViewFlowLayout.h"
#include "uikit/UIColor.h"
#include "uikit/UIImageView.h"

namespace {

// Registration and dequeuing must use the same identifier, or the strip cannot supply a cell.
constexpr const char* kCorpsFooterItemIdentifier = "UICollectionViewCell";

std::string ovCorpsFooterTitle(std::size_t count) { return "完成(" + std::to_string(count) + ")"; }

}  // namespace

OVCorpsMembersFooterView::OVCorpsMembersFooterView(const CGRect& frame) : OVView(frame) {}

void OVCorpsMembersFooterView::didInit() {
    OVView::didInit();
    layer()->setShadowColor(UIColor::blackColor());
    // The negative height throws the shadow upward, over the content above the bar.
    layer()->setShadowOffset(CGSize{0, -3});
    layer()->setShadowOpacity(0.8F);
    const Ref<UIView> self = selfRef<UIView>();
    // These calls create the two views; the constraints below use the fields directly and would
    // find them null without this step.
    addSubview(membersView());
    addSubview(saveBtn());
    makeConstraints(saveBtn_, [&](ConstraintMaker& make) {
        make.right().equalTo(self).offset(-10);
        make.centerY().equalTo(self);
        make.height().equalTo(27);
        make.width().equalTo(OVCorpsScreens::sizeForDevice(68, 79, 88));
    });
    makeConstraints(membersView_, [&](ConstraintMaker& make) {
        make.left().equalTo(self).offset(10);
        // The strip takes the width the button leaves. On a bar 375 wide with a 79-point button,
        // the button starts at 286 and the strip runs from 10 to 281.
        make.right().equalTo(saveBtn_->layoutLeft()).offset(-5);
        make.centerY().equalTo(self);
        make.height().equalTo(30);
    });
}

const Ref<UIButton>& OVCorpsMembersFooterView::saveBtn() {
    if (!saveBtn_) {
        saveBtn_ = UIButton::buttonWithType(UIButtonType::System);
        // The title comes from the current members, so a button built late starts with the right
        // count; an empty list gives "完成(0)".
        saveBtn_->setTitle(ovCorpsFooterTitle(members_.size()), UIControlStateNormal);
        saveBtn_->setBackgroundImage(
            UIImage_OVTinted::createImageWithColor(UIColor_HexString::colorWithHexString("0x4487c2")),
            UIControlStateNormal);
        // The button is held by this view and holds the closure, so the capture must be weak to
        // avoid a cycle.
        const Weak<OVCorpsMembersFooterView> weak = weakSelf<OVCorpsMembersFooterView>();
        saveBtn_->addTarget(
            weak, [weak](UIControl&, UIEvent*) { if (auto self = weak.lock()) self->saveClick(); },
            UIControlEventTouchUpInside);
    }
    return saveBtn_;
}

const Ref<UICollectionView>& OVCorpsMembersFooterView::membersView() {
    if (!membersView_) {
        auto layout = New<UICollectionViewFlowLayout>();
        const double side = OVCorpsScreens::sizeForDevice(30, 35, 38);
        layout->setItemSize(CGSize{side, side});
        layout->setMinimumInteritemSpacing(5);
        layout->setScrollDirection(UICollectionViewScrollDirection::Horizontal);
        membersView_ = New<UICollectionView>(CGRect(), layout);
        membersView_->setBackgroundColor(UIColor::yellowColor());
        membersView_->setShowsHorizontalScrollIndicator(false);
        membersView_->registerClass<UICollectionViewCell>(kCorpsFooterItemIdentifier);
        membersView_->setDataSource(weakSelf<OVCorpsMembersFooterView>());
        membersView_->setDelegate(weakSelf<OVCorpsMembersFooterView>());
    }
    return membersView_;
}

void OVCorpsMembersFooterView::setMembers(std::vector<Ref<NSObject>> members) {
    members_ = std::move(members);
    // The members are stored first, because both the title and the strip's reload read members_.
    // Three members give "完成(3)".
    saveBtn()->setTitle(ovCorpsFooterTitle(members_.size()), UIControlStateNormal);
    membersView()->reloadData();
}

NSInteger OVCorpsMembersFooterView::collectionViewNumberOfItemsInSection(UICollectionView&, NSInteger) {
    return static_cast<NSInteger>(members_.size());
}

Ref<UICollectionViewCell> OVCorpsMembersFooterView::collectionViewCellForItemAtIndexPath(
    UICollectionView& collectionView, const NSIndexPath& indexPath) {
    auto cell = collectionView.dequeueReusableCellWithReuseIdentifier(kCorpsFooterItemIdentifier, indexPath);
    // Dequeued cells come back with their old subviews, so the round view is added just to a cell
    // that has none; otherwise a copy would pile up at each reuse.
    if (cell && cell->contentView()->subviews().empty()) {
        auto round = New<UIImageView>();
        round->layer()->setCornerRadius(15);
        round->layer()->setMasksToBounds(true);
        round->setBackgroundColor(UIColor::redColor());
        cell->contentView()->addSubview(round);
        makeConstraints(round, [&](ConstraintMaker& make) { make.edges().equalTo(cell->contentView()); });
    }
    return cell;
}
