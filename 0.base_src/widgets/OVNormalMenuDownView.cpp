/*
 * Runs a drop-down menu from placement through selection to removal. Each way of showing it ends
 * in showAtRect, which adds the overlay to the key window, places a panel of height 0 under the
 * rectangle and animates it open. The table inside is pinned to the panel, so changing one height
 * constraint moves both. A row tap and a veil tap both end in dismiss, where closing_ blocks a
 * second closing until the menu is shown again.
 */
#include "widgets/OVNormalMenuDownView.h"

#include <algorithm>

#include "6_util/UIColor+HexString.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIApplication.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"
#include "uikit/UITableView.h"
#include "uikit/UITapGestureRecognizer.h"
#include "uikit/UIWindow.h"
#include "widgets/OVNormalMenuDownCell.h"

OVNormalMenuDownView::OVNormalMenuDownView() : OVView(UIScreen::mainScreen()->bounds()) {
    // didInit reads the two content colours while building the panel, so they have to be set by
    // then.
    contentBackGroundColor_ = UIColor_HexString::colorWithHexString("0x182432");
    contentBorderColor_ = UIColor_HexString::colorWithHexString("0x949da8");
    cellSeparatorColor = UIColor_HexString::colorWithHexString("0x949da8");
}

void OVNormalMenuDownView::didInit() {
    OVView::didInit();
    auto self = selfRef<UIView>();
    background_ = New<UIView>();
    background_->setBackgroundColor(UIColor::blackColor());
    background_->setAccessibilityLabel("关闭");  // a tap on the dimmed screen closes the menu
    // The view owns the recogniser, so a strong capture would form a cycle.
    Weak<OVNormalMenuDownView> weak = weakSelf<OVNormalMenuDownView>();
    background_->addGestureRecognizer(New<UITapGestureRecognizer>([weak](UIGestureRecognizer&) {
        if (auto menu = weak.lock()) menu->dismiss();
    }));
    contentView_ = New<UIView>();
    contentView_->setBackgroundColor(contentBackGroundColor_);
    contentView_->layer()->setBorderColor(contentBorderColor_);
    addSubview(background_);
    // Added after the veil, so the panel lies above it and taps on rows do not land on the veil.
    addSubview(contentView_);
    makeConstraints(background_, [&](ConstraintMaker& make) { make.edges().equalTo(self); });
    // A parking position at the bottom edge with no height; showAtRect replaces these constraints
    // on each showing.
    makeConstraints(contentView_, [&](ConstraintMaker& make) {
        make.top().equalTo(self->layoutBottom());
        make.height().equalTo(0);
        make.width().equalTo(contentWidth_);
        make.centerX().equalTo(self);
    });
    tableView_ = New<UITableView>(contentView_->bounds(), UITableViewStyle::Plain);
    tableView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    tableView_->setDataSource(weakSelf<OVNormalMenuDownView>());
    tableView_->setDelegate(weakSelf<OVNormalMenuDownView>());
    tableView_->setScrollEnabled(true);
    tableView_->layer()->setBorderWidth(0.5);
    tableView_->layer()->setBorderColor(contentBorderColor_);
    contentView_->addSubview(tableView_);
    auto panel = contentView_;
    makeConstraints(tableView_, [&](ConstraintMaker& make) { make.edges().equalTo(panel); });
}

Ref<OVNormalMenuDownView> OVNormalMenuDownView::initWithTitles(const std::vector<std::string>& titles,
                                                               NSInteger currentIndex, SelectIndexBlock block) {
    auto menu = New<OVNormalMenuDownView>();
    menu->menuTitles_ = titles;
    menu->selectIndexBlock_ = std::move(block);
    // Only stored here; showAtRect selects the row once the table has been loaded.
    menu->currentIndex_ = currentIndex;
    return menu;
}

Ref<OVNormalMenuDownView> OVNormalMenuDownView::showAtView(const Ref<UIView>& anchor,
                                                           const std::vector<std::string>& titles,
                                                           NSInteger currentIndex, SelectIndexBlock block) {
    return showAtView(anchor, titles, 300, 300, 44, currentIndex, std::move(block));
}

Ref<OVNormalMenuDownView> OVNormalMenuDownView::showAtView(const Ref<UIView>& anchor,
                                                           const std::vector<std::string>& titles, double maxHeight,
                                                           double contentWidth, double cellHeight,
                                                           NSInteger currentIndex, SelectIndexBlock block) {
    auto menu = New<OVNormalMenuDownView>();
    menu->menuTitles_ = titles;
    menu->selectIndexBlock_ = std::move(block);
    menu->setContentCellHeight(cellHeight);
    // This works out the panel height at once from the titles and the row height, so both are set
    // before it.
    menu->setContentMaxHeight(maxHeight);
    menu->setContentWidth(contentWidth);
    menu->tableView_->reloadData();
    // currentIndex_ still has its default of 0 here, so showing selects the first row, and the
    // next line then moves the selection to the requested one. An index outside the titles leaves
    // the first row selected.
    menu->showAtView(anchor);
    if (currentIndex >= 0 && currentIndex < static_cast<NSInteger>(titles.size())) menu->setSelectedIndex(currentIndex);
    return menu;
}

double OVNormalMenuDownView::panelHeight() const {
    if (menuTitles_.empty()) return contentMaxHeight_;
    // With rows of 44 and a maximum of 245, three titles give 132, while ten would need 440 and
    // are cut to 245, with the rest reached by scrolling.
    return std::min(static_cast<double>(menuTitles_.size()) * contentCellHeight_, contentMaxHeight_);
}

void OVNormalMenuDownView::setPanelHeight(double height) {
    // Changes only the constraint; the animation blocks call layoutIfNeeded afterwards so that the
    // new height is laid out inside the animation.
    updateConstraints(contentView_, [&](ConstraintMaker& make) { make.height().equalTo(height); });
}

void OVNormalMenuDownView::setContentWidth(double width) {
    contentWidth_ = width;
    // The panel's side alignment is chosen in showAtRect from the width at that moment, so a later
    // width change does not choose it again.
    updateConstraints(contentView_, [&](ConstraintMaker& make) { make.width().equalTo(width); });
}

void OVNormalMenuDownView::setContentMaxHeight(double height) {
    contentMaxHeight_ = height;
    setPanelHeight(panelHeight());
}

void OVNormalMenuDownView::setContentBackGroundColor(const Ref<UIColor>& color) {
    contentBackGroundColor_ = color;
    contentView_->setBackgroundColor(color);
}

void OVNormalMenuDownView::setContentBorderColor(const Ref<UIColor>& color) {
    contentBorderColor_ = color;
    // The colour goes to both layers, but didInit gives a border width only to the table's layer.
    contentView_->layer()->setBorderColor(color);
    tableView_->layer()->setBorderColor(color);
}

void OVNormalMenuDownView::showAtView(const Ref<UIView>& anchor) {
    CGRect rect;
    if (anchor && anchor->superview()) {
        // The topmost ancestor is the window when the anchor is on screen. The anchor's frame is
        // in its superview's coordinates, so the conversion starts from the superview. An anchor
        // that is null or has no superview leaves the rectangle at its default.
        Ref<UIView> top = anchor;
        while (top->superview()) top = top->superview();
        rect = anchor->superview()->convertRect(anchor->frame(), top.get());
    }
    showAtRect(rect);
}

void OVNormalMenuDownView::showAtRect(const CGRect& rect) {
    auto window = UIApplication::sharedApplication()->keyWindow();
    // Without a key window nothing has been changed yet and the menu stays unshown.
    if (!window) return;
    // Lets a menu that was dismissed earlier be shown again and take taps.
    closing_ = false;
    background_->setAlpha(0);
    window->addSubview(selfRef<UIView>());
    tableView_->reloadData();
    const auto centre = static_cast<float>(rect.origin.x + rect.width() / 2);
    const double screenWidth = UIScreen::mainScreen()->bounds().width();
    auto self = selfRef<UIView>();
    // Remade rather than updated, because the horizontal constraint can be left, right or centre
    // from one showing to the next, and an old one left behind would conflict.
    remakeConstraints(contentView_, [&](ConstraintMaker& make) {
        make.top().equalTo(self->layoutTop()).offset(rect.origin.y + rect.height());
        make.height().equalTo(0);
        make.width().equalTo(contentWidth_);
        // Keeps the panel on screen. For a panel of 300 on a screen of 375, a centre of 50 would
        // start at -100, so it is pinned left; a centre of 300 would end at 450, so it is pinned
        // right; a centre of 190 fits and gets an offset of 190 - 187.5 = 2.5.
        if (centre - contentWidth_ / 2 < 0) {
            make.left().equalTo(self->layoutLeft());
        } else if (centre + contentWidth_ / 2 > screenWidth) {
            make.right().equalTo(self->layoutRight());
        } else {
            make.centerX().equalTo(self->layoutCenterX()).offset(centre - screenWidth / 2);
        }
    });
    // Settles the closed panel under the anchor first; otherwise the animation would also include
    // its move to that place.
    layoutIfNeeded();
    auto menu = selfRef<OVNormalMenuDownView>();
    UIView::animateWithDuration(kDropDuration, [menu] {
        menu->setPanelHeight(menu->panelHeight());
        menu->background_->setAlpha(kVeilAlpha);
        menu->layoutIfNeeded();
    });
    // Comes after reloadData, which clears a table's selection.
    if (currentIndex_ >= 0 && currentIndex_ < static_cast<NSInteger>(menuTitles_.size())) setSelectedIndex(currentIndex_);
}

void OVNormalMenuDownView::dismiss() {
    if (closing_) return;
    closing_ = true;
    // The strong reference keeps the menu alive through the animation until the completion has
    // taken it out of the window.
    auto menu = selfRef<OVNormalMenuDownView>();
    UIView::animateWithDuration(
        kDropDuration,
        [menu] {
            menu->background_->setAlpha(0);
            menu->setPanelHeight(0);
            menu->layoutIfNeeded();
        },
        [menu](bool) { menu->removeFromSuperview(); });
}

void OVNormalMenuDownView::setSelectedIndex(NSInteger index) {
    if (index < 0 || index >= static_cast<NSInteger>(menuTitles_.size())) return;
    // As in UIKit, selecting from code does not call the did-select method; opening a menu relies
    // on this, since that method reports a choice and closes it.
    tableView_->selectRowAtIndexPath(NSIndexPath::indexPathForRow(index, 0), true, UITableViewScrollPosition::None);
}

NSInteger OVNormalMenuDownView::currentSelectIndex() const {
    const auto selected = tableView_->indexPathForSelectedRow();
    // No selection also gives 0, so the result alone does not tell it from the first row.
    return selected ? selected->row() : 0;
}

void OVNormalMenuDownView::layoutSubviews() {
    // Set before the base lays out, so that the veil and the panel are placed against the current
    // screen size.
    setFrame(UIScreen::mainScreen()->bounds());
    OVView::layoutSubviews();
}

NSInteger OVNormalMenuDownView::tableViewNumberOfRowsInSection(UITableView&, NSInteger) {
    return static_cast<NSInteger>(menuTitles_.size());
}

std::optional<CGFloat> OVNormalMenuDownView::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath&) {
    return static_cast<CGFloat>(contentCellHeight_);
}

Ref<UITableViewCell> OVNormalMenuDownView::tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                         const NSIndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<OVNormalMenuDownCell>(tableView.dequeueReusableCellWithIdentifier(kCellIdentifier));
    if (!cell) {
        cell = New<OVNormalMenuDownCell>(UITableViewCellStyle::Default, kCellIdentifier);
        cell->textLabel()->setTextAlignment(NSTextAlignment::Center);
        cell->textLabel()->setFont(UIFont::systemFontOfSize(14));
        cell->hidenBottomLine(false);
        cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
    }
    // A colour left null in the menu keeps the cell's own default.
    if (lightTextColor) cell->lightTextColor = lightTextColor;
    if (lightBackColor) cell->lightBackColor = lightBackColor;
    if (normalTextColor) cell->normalTextColor = normalTextColor;
    if (normalBackColor) cell->normalBackColor = normalBackColor;
    cell->setBottomLineColor(cellSeparatorColor);
    const auto row = static_cast<std::size_t>(indexPath.row());
    cell->textLabel()->setText(row < menuTitles_.size() ? menuTitles_[row] : "");
    // The colours may have changed since the cell was last painted, and a new cell may not have
    // been painted yet, so it is repainted from its current selection state.
    cell->setTextAndBackForLight(cell->isSelected());
    return cell;
}

void OVNormalMenuDownView::tableViewDidSelectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
    // Ignores taps on rows while the panel is shrinking, so one showing reports one choice.
    if (closing_) return;
    // Runs before currentIndex_ is updated, so a block that asks the menu for currentIndex() still
    // gets the previous choice. If the block dismisses the menu itself, the call below does
    // nothing.
    if (selectIndexBlock_) selectIndexBlock_(indexPath.row());
    currentIndex_ = indexPath.row();
    dismiss();
}
