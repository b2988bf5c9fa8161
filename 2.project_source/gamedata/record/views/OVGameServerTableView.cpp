/*
 * Runs a dropdown list over the whole screen. The owner sets the names first, then calls
 * showAtRect, which adds the view to the key window and animates the panel's height from zero.
 * Choosing a row or tapping the backdrop ends in dismiss, which plays the animation backwards and
 * removes the view. The table inside keeps a fixed height, and the clipping panel around it
 * decides how much of it is seen.
 */
#include "gamedata/record/views/OVGameServerTableView.h"

#include <algorithm>

#include "6_util/UIColor+HexString.h"
#include "gamedata/record/cells/OVGameServerCell.h"
#include "uikit/CALayer.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIApplication.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"
#include "uikit/UITableView.h"
#include "uikit/UITapGestureRecognizer.h"
#include "uikit/UIWindow.h"

namespace {
constexpr double kServerDropdownAnimation = 0.3;
constexpr const char* kServerDropdownCellId = "basecell";
}  // namespace

OVGameServerTableView::OVGameServerTableView() : OVView(UIScreen::mainScreen()->bounds()) {}

// The backdrop is added before the panel, so it lies underneath and takes the taps that miss the
// panel.
void OVGameServerTableView::didInit() {
    OVView::didInit();
    background_ = New<UIView>();
    background_->setBackgroundColor(UIColor::blackColor());
    const Weak<OVGameServerTableView> weak = weakSelf<OVGameServerTableView>();
    // The recognizer belongs to a subview of this view, so a strong capture would form a cycle and
    // keep the dropdown alive.
    background_->addGestureRecognizer(New<UITapGestureRecognizer>([weak](UIGestureRecognizer&) {
        if (auto self = weak.lock()) self->dismiss();
    }));
    background_->setAccessibilityLabel("关闭");
    addSubview(background_);
    makeConstraints(background_, [&](ConstraintMaker& make) { make.edges().equalTo(selfRef<UIView>()); });

    contentView_ = New<UIView>();
    contentView_->setBackgroundColor(UIColor_HexString::colorWithHexString("0x182432"));
    // Clipping is what makes the opening work: the table is taller than the panel during the
    // animation, and the part outside must stay hidden.
    contentView_->setClipsToBounds(true);
    addSubview(contentView_);
    // Starts closed, with height 0 at the bottom edge, until showAtRect gives the real position.
    placePanel(bounds().height(), 0);

    tableView_ = New<UITableView>(CGRect(), UITableViewStyle::Plain);
    tableView_->setDataSource(weakSelf<OVGameServerTableView>());
    tableView_->setDelegate(weakSelf<OVGameServerTableView>());
    tableView_->setShowsVerticalScrollIndicator(false);
    tableView_->setShowsHorizontalScrollIndicator(false);
    tableView_->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    tableView_->setScrollEnabled(false);
    tableView_->layer()->setBorderWidth(0.5);
    tableView_->layer()->setBorderColor(UIColor_HexString::colorWithHexString("0x949da8"));
    contentView_->addSubview(tableView_);
    // Fixed at 7 * 35 = 245, so the rows stay still while the panel grows over them. With fewer
    // rows the panel stops earlier and cuts off the empty rest.
    makeConstraints(tableView_, [&](ConstraintMaker& make) {
        make.left().right().top().equalTo(contentView_);
        make.height().equalTo(kRowHeight * kVisibleRows);
    });
}

// Remakes the panel's whole set of constraints, so a new position or width replaces the old one.
// It reads defaultWidth_, which must therefore be set before the call.
void OVGameServerTableView::placePanel(double top, double height) {
    panelTop_ = top;
    const auto overlay = selfRef<UIView>();
    remakeConstraints(contentView_, [&](ConstraintMaker& make) {
        make.top().equalTo(overlay->layoutTop()).offset(top);
        make.height().equalTo(height);
        make.width().equalTo(defaultWidth_);
        make.centerX().equalTo(overlay);
    });
}

// Three names give min(105, 245) = 105; ten names give min(350, 245) = 245.
double OVGameServerTableView::openHeight() const {
    return std::min(contentHeight_, kRowHeight * kVisibleRows);
}

void OVGameServerTableView::setServerDatas(std::vector<std::string> names) {
    serverDatas_ = std::move(names);
    // An empty list leaves the last height in place, which is 70 if no names were ever set.
    if (!serverDatas_.empty()) contentHeight_ = static_cast<double>(serverDatas_.size()) * kRowHeight;
    // Areas past the seventh row are reached by scrolling.
    tableView_->setScrollEnabled(static_cast<int>(serverDatas_.size()) > kVisibleRows);
    tableView_->reloadData();
}

// Call it after setServerDatas, since the opening height comes from the number of names. For a
// rect from y = 100 with a height of 40, the panel opens at 140.
void OVGameServerTableView::showAtRect(const CGRect& rect, double width) {
    background_->setAlpha(0);
    if (auto window = UIApplication::sharedApplication()->keyWindow()) window->addSubview(selfRef<UIView>());
    defaultWidth_ = width;
    placePanel(rect.maxY(), 0);
    // Settles the closed panel at its new place before the animation. Without this pass the move
    // to that place would be animated together with the opening.
    layoutIfNeeded();
    const Weak<OVGameServerTableView> weak = weakSelf<OVGameServerTableView>();
    UIView::animateWithDuration(kServerDropdownAnimation, [weak] {
        auto self = weak.lock();
        if (!self) return;
        // Changes the height alone; top, width and centring stay as placePanel made them.
        updateConstraints(self->contentView_, [&](ConstraintMaker& make) { make.height().equalTo(self->openHeight()); });
        self->background_->setAlpha(0.1);
        self->layoutIfNeeded();
    });
}

// Looks the name up in the current list, so the names must be set first.
void OVGameServerTableView::setSelectedServer(const std::string& name) {
    const auto it = std::find(serverDatas_.begin(), serverDatas_.end(), name);
    if (it == serverDatas_.end()) return;
    const auto row = static_cast<NSInteger>(it - serverDatas_.begin());
    tableView_->selectRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0), true, UITableViewScrollPosition::None);
}

// Shrinks the panel and fades the backdrop, then takes the view off the window when the animation
// ends.
void OVGameServerTableView::dismiss() {
    const Weak<OVGameServerTableView> weak = weakSelf<OVGameServerTableView>();
    // The overlay stays alive until it has left the window.
    const auto keep = selfRef<OVGameServerTableView>();
    UIView::animateWithDuration(
        kServerDropdownAnimation,
        [weak] {
            auto self = weak.lock();
            if (!self) return;
            self->background_->setAlpha(0);
            updateConstraints(self->contentView_, [&](ConstraintMaker& make) { make.height().equalTo(0); });
            self->layoutIfNeeded();
        },
        [keep](bool) { keep->removeFromSuperview(); });
}

// Puts the overlay back to the full screen whenever layout finds another frame. The comparison
// avoids setting an equal frame, which could ask for layout again for nothing.
void OVGameServerTableView::layoutSubviews() {
    OVView::layoutSubviews();
    const auto screen = UIScreen::mainScreen()->bounds();
    if (frame() != screen) setFrame(screen);
}

NSInteger OVGameServerTableView::tableViewNumberOfRowsInSection(UITableView&, NSInteger) {
    return static_cast<NSInteger>(serverDatas_.size());
}

std::optional<CGFloat> OVGameServerTableView::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath&) {
    return kRowHeight;
}

Ref<UITableViewCell> OVGameServerTableView::tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                          const NSIndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<OVGameServerCell>(tableView.dequeueReusableCellWithIdentifier(kServerDropdownCellId));
    // The look is set once, when a cell is made; a reused cell gets just its new text below.
    if (!cell) {
        cell = New<OVGameServerCell>(UITableViewCellStyle::Default, kServerDropdownCellId);
        cell->textLabel()->setTextAlignment(NSTextAlignment::Center);
        cell->textLabel()->setFont(UIFont::systemFontOfSize(14));
        cell->hidenBottomLine(false);
        cell->setBottomLineColor(UIColor_HexString::colorWithHexString("0x949da8"));
        cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
        cell->setTextAndBackForLight(false);
    }
    // As an unsigned number a negative row becomes huge, so the single bounds check covers both
    // ends and yields an empty text.
    const auto row = static_cast<std::size_t>(indexPath.row());
    cell->textLabel()->setText(row < serverDatas_.size() ? serverDatas_[row] : std::string());
    return cell;
}

void OVGameServerTableView::tableViewDidSelectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
    const auto row = static_cast<std::size_t>(indexPath.row());
    if (row < serverDatas_.size()) {
        // A copy, so the name stays valid even if the delegate replaces the list during the call.
        const std::string name = serverDatas_[row];
        if (auto delegate = delegate_.lock()) delegate->gameServerViewDidselectServer(*this, name);
    }
    // Closes the dropdown whether or not a delegate was there to hear of the choice.
    dismiss();
}
