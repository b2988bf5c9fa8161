/*
 * Builds one scrolling column from two blocks that show the same game, the summary above the
 * detail. Constraints run from the top down: the scroll view fills the page, the column takes its
 * width, the blocks stack, and the column's bottom closes on the last block. Only after layout is
 * the column's real size known, and it is then copied to the scroll view as its content size.
 * Sharing draws from that same scroll view.
 */
#include "gamedata/record/pages/OVPersonalMyGainsDetailViewController.h"

#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+OVTinted.h"
#include "6_util/UIImage+Orvyn.h"
#include "gamedata/OVHistoryGainsModel.h"
#include "gamedata/record/pages/OVRecordPageRows.h"
#include "gamedata/record/pages/OVRecordShare.h"
#include "gamedata/record/views/OVGainsDescView.h"
#include "gamedata/record/views/OVGainsDetailView.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIBarButtonItem.h"
#include "uikit/UIColor.h"
#include "uikit/UINavigationController.h"
#include "uikit/UINavigationItem.h"
#include "uikit/UIScrollView.h"

OVPersonalMyGainsDetailViewController::OVPersonalMyGainsDetailViewController() = default;
OVPersonalMyGainsDetailViewController::~OVPersonalMyGainsDetailViewController() = default;

void OVPersonalMyGainsDetailViewController::viewWillAppear(bool animated) {
    OVBaseViewController::viewWillAppear(animated);
    // Colour parts run from 0 to 1, and the decimal point in 255.0 matters: 6 / 255.0 is about
    // 0.024, while 6 / 255 in whole numbers would be 0.
    view()->setBackgroundColor(UIColor::colorWithRed(6 / 255.0, 17 / 255.0, 31 / 255.0, 1));
    // The share button sits in this bar, so the bar is brought back in case the page before had
    // hidden it. Without a navigation controller there is nothing to show and the step is skipped.
    if (auto nav = navigationController()) nav->setNavigationBarHidden(false, animated);
}

void OVPersonalMyGainsDetailViewController::viewDidLoad() {
    OVBaseViewController::viewDidLoad();
    setTitle("战绩详情");
    scrollView_ = New<UIScrollView>();
    scrollView_->setShowsHorizontalScrollIndicator(false);
    scrollView_->setShowsVerticalScrollIndicator(false);
    scrollView_->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
    view()->addSubview(scrollView_);
    makeConstraints(scrollView_, [&](ConstraintMaker& make) { make.edges().equalTo(view()); });
    contentView_ = New<UIView>();
    scrollView_->addSubview(contentView_);
    // The column's height follows its blocks; the scroll view's content size
    // follows the column (viewDidLayoutSubviews).
    makeConstraints(contentView_, [&](ConstraintMaker& make) {
        // Only top, left and width are fixed here. Taking the scroll view's own width leaves
        // nothing to scroll sideways, and the bottom stays open until the blocks are in place.
        make.top().left().equalTo(scrollView_);
        make.width().equalTo(scrollView_->layoutWidth());
    });
    gainDescView_ = New<OVGainsDescView>();
    gainDetailView_ = New<OVGainsDetailView>();
    contentView_->addSubview(gainDescView_);
    contentView_->addSubview(gainDetailView_);
    makeConstraints(gainDescView_, [&](ConstraintMaker& make) { make.left().right().top().equalTo(contentView_); });
    gainDescView_->setBottomAttr();
    makeConstraints(gainDetailView_, [&](ConstraintMaker& make) {
        make.left().right().equalTo(contentView_);
        make.top().equalTo(gainDescView_->layoutBottom());
    });
    gainDetailView_->setBottomAttr();
    // Closes the column under the detail block, which gives it its height. A block added below
    // later must take over this constraint, or it would lie outside the content size and out of
    // scroll reach.
    makeConstraints(contentView_, [&](ConstraintMaker& make) { make.bottom().equalTo(gainDetailView_->layoutBottom()); });
    gainDescView_->setData(gainsModel_);
    gainDetailView_->setData(gainsModel_);
    gainDescView_->setBackgroundColor(UIColor::whiteColor());
    gainDetailView_->setBackgroundColor(UIColor::whiteColor());

    // The page owns its navigation item, which owns the button and its handler. A strong reference
    // in the handler would close that ring and keep the page alive after it is popped.
    const Weak<OVPersonalMyGainsDetailViewController> weak = weakSelf<OVPersonalMyGainsDetailViewController>();
    navigationItem()->setRightBarButtonItem(OVRecordPageRows::shareItem(weak, [weak] {
        if (auto self = weak.lock()) self->shareGains();
    }));
}

void OVPersonalMyGainsDetailViewController::viewDidLayoutSubviews() {
    OVBaseViewController::viewDidLayoutSubviews();
    // Runs after each layout pass, so the scroll range follows when the blocks grow or the width
    // changes. A column laid out at 375 by 900 gives a content size of 375 by 900.
    if (scrollView_ && contentView_) scrollView_->setContentSize(contentView_->frame().size);
}

// The picture is made by a callback and not up front. It captures the scroll view by value, which
// keeps that view alive for as long as the callback exists.
void OVPersonalMyGainsDetailViewController::shareGains() {
    const auto scroll = scrollView_;
    OVRecordShare::shareAfterDelay(
        selfRef<OVPersonalMyGainsDetailViewController>(), kShareDelay,
        [scroll] { return UIImage_OVTinted::captureScrollView(scroll); }, [] { eventShareGainsDetail(); }, "战绩分享",
        "对战详情");
}
