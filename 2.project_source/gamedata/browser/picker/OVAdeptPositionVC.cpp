/*
 * Shows five fixed position names as rows with a check box each, and a footer with the save
 * button. The ticks live in selectedSet_, not in the cells: a box's block writes to the set, and a
 * cell coming into view reads its state back from it. A tap on a row is passed to its box, so both
 * ways of ticking take the same path. Saving needs at least one name, hands over the set and then
 * goes back.
 */
#include "gamedata/browser/picker/OVAdeptPositionVC.h"

#include "6_util/UIColor+HexString.h"
#include "core/ClassRegistry.h"
#include "6_util/UIImage+OVTinted.h"
#include "6_util/UILabel+ChainSetters.h"
#include "hud/OVHudUtil.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIButton.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIScreen.h"
#include "uikit/UITableView.h"
#include "uikit/UITableViewCell.h"
#include "widgets/OVCheckButton.h"

OV_REGISTER_CLASS(OVAdeptPositionVC);

namespace {
constexpr const char* kAdeptPositionCellIdentifier = "UITableViewCell";
}  // namespace

void OVAdeptPositionVC::viewDidLoad() {
    OVBaseViewController::viewDidLoad();
    setTitle("选择擅长位置");
    // Filled before the table is made, since the row count and the cell texts come from it.
    dataArray_ = {"主核", "打野", "劣单", "辅助", "中单"};
    auto root = view();
    tableView_ = New<UITableView>(root->bounds(), UITableViewStyle::Plain);
    tableView_->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
    auto self = selfRef<OVAdeptPositionVC>();
    // The page owns the table, so the table gets weak references back to avoid a cycle.
    tableView_->setDataSource(Weak<UITableViewDataSource>(self));
    tableView_->setDelegate(Weak<UITableViewDelegate>(self));
    tableView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    root->addSubview(tableView_);
}

const Ref<UIView>& OVAdeptPositionVC::footerView() {
    if (!footerView_) {
        footerView_ = New<UIView>(CGRect{0, 0, UIScreen::mainScreen()->bounds().width(), 80});
        auto tip = New<UILabel>();
        UILabel_ChainSetters::titleColor(UILabel_ChainSetters::fontSize(tip, 13), "666666");
        tip->setText("小贴士:支持多选,最多可以5个全选哦~");
        auto save = New<UIButton>();
        save->setTitle("保存", UIControlStateNormal);
        save->setBackgroundImage(UIImage_OVTinted::createImageWithColor(UIColor_HexString::colorWithHexString("0x4487c2")),
                                 UIControlStateNormal);
        Weak<OVAdeptPositionVC> weakSelf = selfRef<OVAdeptPositionVC>();
        save->addTarget(weakSelf.lock(), [weakSelf](UIControl&, UIEvent*) {
            if (auto self = weakSelf.lock()) self->savePosition();
        }, UIControlEventTouchUpInside);
        footerView_->addSubview(tip);
        footerView_->addSubview(save);
        const auto& footer = footerView_;
        makeConstraints(tip, [&](ConstraintMaker& make) {
            make.centerX().equalTo(footer->layoutCenterX());
            // The tip starts 80 points down and the 42-point button follows it. Both fit in the
            // footer because tableViewHeightForFooterInSection asks for 250, not the 80 of the
            // first frame.
            make.top().equalTo(footer->layoutTop()).offset(80);
        });
        makeConstraints(save, [&](ConstraintMaker& make) {
            make.size().equalTo(CGSize{230, 42});
            make.centerX().equalTo(footer->layoutCenterX());
            make.top().equalTo(tip->layoutBottom()).offset(5);
        });
    }
    return footerView_;
}

void OVAdeptPositionVC::savePosition() {
    if (selectedSet_.empty()) {
        OVHudUtil::alert("您还没选择擅长位置哦~");
        return;
    }
    // The names come in the set's sorted order, not in row or ticking order: in UTF-8, 中单 comes
    // before 主核 although it is the last row. The block runs before the pop, while the page is
    // still on the stack.
    if (didSelectedPositions_) didSelectedPositions_({selectedSet_.begin(), selectedSet_.end()});
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

NSInteger OVAdeptPositionVC::tableViewNumberOfRowsInSection(UITableView&, NSInteger) {
    return static_cast<NSInteger>(dataArray_.size());
}

Ref<UITableViewCell> OVAdeptPositionVC::tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                      const NSIndexPath& indexPath) {
    auto cell = tableView.dequeueReusableCellWithIdentifier(kAdeptPositionCellIdentifier);
    if (!cell) cell = New<UITableViewCell>(UITableViewCellStyle::Default, kAdeptPositionCellIdentifier);
    const auto row = static_cast<std::size_t>(indexPath.row());
    const std::string name = row < dataArray_.size() ? dataArray_[row] : std::string();
    // Each row's box is made with it and keeps the row's name.
    auto box = std::dynamic_pointer_cast<OVCheckButton>(cell->accessoryView());
    // A recycled cell already has its box, so a new one is made just for a new cell.
    if (!box) {
        box = New<OVCheckButton>(CGRect{0, 0, 25, 25});
        cell->setAccessoryView(box);
    }
    // The state has to be set at each pass, as a recycled box still shows the tick of the row it
    // served before.
    box->setSelected(selectedSet_.count(name) > 0);
    Weak<OVAdeptPositionVC> weakSelf = selfRef<OVAdeptPositionVC>();
    // Replaces the block of the earlier row. The name is captured by value, so the block stays
    // tied to this row's name until the next reuse; without the replacement a tick would change
    // another position.
    box->setCheckClick([weakSelf, name](bool ticked) {
        auto self = weakSelf.lock();
        if (!self) return;
        if (ticked) self->selectedSet_.insert(name);
        else self->selectedSet_.erase(name);
    });
    cell->textLabel()->setText(name);
    return cell;
}

// Sends the box the event of a finger lifted on it instead of touching selectedSet_, which leaves
// the box and its block in charge of the state. A row with no cell on screen has no box, and
// nothing happens.
void OVAdeptPositionVC::tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) {
    auto cell = tableView.cellForRowAtIndexPath(indexPath);
    auto box = cell ? std::dynamic_pointer_cast<OVCheckButton>(cell->accessoryView()) : nullptr;
    if (box) box->sendActionsForControlEvents(UIControlEventTouchUpInside);
}

std::optional<CGFloat> OVAdeptPositionVC::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath&) {
    return 50;
}

std::optional<CGFloat> OVAdeptPositionVC::tableViewHeightForFooterInSection(UITableView&, NSInteger) { return 250; }

Ref<UIView> OVAdeptPositionVC::tableViewViewForFooterInSection(UITableView&, NSInteger) { return footerView(); }
