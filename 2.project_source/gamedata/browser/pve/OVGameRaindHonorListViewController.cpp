/*
 * Shows a ranking table with a three-column header, filled from a list of sample entries built in
 * memory. viewDidLoad installs the table with the page as its data source and delegate, and adds a
 * bar button that pushes the description page. Row counts and cell texts both come from
 * hornorListArray, which fills itself on first use, so the table callbacks need no separate
 * loading step.
 */
#include "gamedata/browser/pve/OVGameRaindHonorListViewController.h"

#include "6_util/UIColor+HexString.h"
#include "core/ClassRegistry.h"
#include "core/Value.h"
#include "gamedata/browser/pve/OVGameRaidHonorDescCell.h"
#include "gamedata/browser/pve/OVGameRaidHonorDescViewController.h"
#include "gamedata/browser/pve/OVPvePageTable.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIBarButtonItem.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UINavigationItem.h"
#include "uikit/UITableView.h"

OV_REGISTER_CLASS(OVGameRaindHonorListViewController);

// Created on first use and then kept, so viewDidLoad and later callers get the same table.
const Ref<UITableView>& OVGameRaindHonorListViewController::tableView() {
    if (!tableView_) tableView_ = New<UITableView>(CGRect(), UITableViewStyle::Plain);
    return tableView_;
}

// Fills the list with kSampleCount equal entries while it is empty; later calls return the same
// vector. Returning a reference avoids copying the list for each cell.
const std::vector<Value>& OVGameRaindHonorListViewController::hornorListArray() {
    if (hornorListArray_.empty()) {
        for (std::size_t i = 0; i < kSampleCount; ++i) {
            hornorListArray_.push_back(Value{
                {"ltext", kSampleNickname}, {"ctext", "1"}, {"rtext", "大元帅"}, {"limage", ""}, {"rimage", ""}});
        }
    }
    return hornorListArray_;
}

void OVGameRaindHonorListViewController::viewDidLoad() {
    OVBaseViewController::viewDidLoad();
    setTitle("军衔周榜");
    auto self = selfRef<OVGameRaindHonorListViewController>();
    // Both references are weak because the page owns the table; strong ones would keep the two
    // alive together.
    OVPvePageTable::install(*this, tableView(), "0xe2e2e2",
                            Weak<UITableViewDataSource>(self), Weak<UITableViewDelegate>(self));
    // The page holds the bar button through its navigation item, and the button holds this
    // handler, so a strong capture would form a cycle.
    Weak<OVGameRaindHonorListViewController> weak = self;
    navigationItem()->setRightBarButtonItem(New<UIBarButtonItem>(
        "军衔说明", UIBarButtonItemStyle::Plain, Weak<NSObject>(self), [weak](UIBarButtonItem&) {
            if (auto page = weak.lock()) page->honorDescAction();
        }));
}

// Runs at each appearance, so the bar comes back after a page that hid it. Outside a navigation
// controller nothing is done.
void OVGameRaindHonorListViewController::viewWillAppear(bool animated) {
    OVBaseViewController::viewWillAppear(animated);
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(false, animated);
}

void OVGameRaindHonorListViewController::honorDescAction() {
    auto page = New<OVGameRaidHonorDescViewController>();
    // Must be set before the push, because the navigation controller reads it while pushing.
    page->setHidesBottomBarWhenPushed(true);
    if (auto navigation = navigationController()) navigation->pushViewController(page, true);
}

NSInteger OVGameRaindHonorListViewController::numberOfSectionsInTableView(UITableView&) { return 2; }

// Section 0 is a single row under the column titles, and section 1 has one row per entry. Row
// indexes start at 0 in each section, so the first row of both reads entry 0.
NSInteger OVGameRaindHonorListViewController::tableViewNumberOfRowsInSection(UITableView&, NSInteger section) {
    return section == 0 ? 1 : static_cast<NSInteger>(hornorListArray().size());
}

Ref<UITableViewCell> OVGameRaindHonorListViewController::tableViewCellForRowAtIndexPath(
    UITableView& tableView, const NSIndexPath& indexPath) {
    const std::string identifier = "section" + std::to_string(indexPath.section());
    // The cast gives null both when nothing can be reused and when the cell is of another type;
    // either way a new cell is made below.
    auto cell = std::dynamic_pointer_cast<OVGameRaidHonorDescCell>(tableView.dequeueReusableCellWithIdentifier(identifier));
    if (!cell) {
        cell = New<OVGameRaidHonorDescCell>(UITableViewCellStyle::Default, identifier);
        cell->setBackgroundColor(UIColor::clearColor());
        // The bottom line is set up once per cell and survives reuse, whereas the texts below are
        // written again on every request.
        cell->hidenBottomLine(false);
        cell->setBottomLineColor(UIColor_HexString::colorWithHexString("0x253649"));
    }
    const auto& entries = hornorListArray();
    const auto row = static_cast<std::size_t>(indexPath.row());
    // A row beyond the list leaves the two side labels as they are. A missing key falls back to an
    // empty text.
    if (row < entries.size()) {
        cell->leftLabel()->setText(entries[row].value("ltext", ""));
        cell->rightLabel()->setText(entries[row].value("rtext", ""));
    }
    // The first row holds the top placing: 1, not the row index 0.
    cell->centerLabel()->setText(std::to_string(row + 1));
    return cell;
}

std::optional<CGFloat> OVGameRaindHonorListViewController::tableViewHeightForRowAtIndexPath(UITableView&,
                                                                                           const NSIndexPath&) {
    return 50;
}

// The column titles sit above section 0; section 1 gets height 0, so its rows follow directly and
// the two sections look like one table.
std::optional<CGFloat> OVGameRaindHonorListViewController::tableViewHeightForHeaderInSection(UITableView&,
                                                                                            NSInteger section) {
    return section == 0 ? 35 : 0;
}

Ref<UIView> OVGameRaindHonorListViewController::tableViewViewForHeaderInSection(UITableView&, NSInteger section) {
    if (section != 0) return nullptr;
    auto header = New<UIView>();
    header->setBackgroundColor(UIColor_HexString::colorWithHexString("0x1d2c3c"));
    // Makes a column title and adds it to the header at once, because the constraints below need
    // label and header in the same view tree.
    auto make = [&](const char* text, NSTextAlignment alignment) {
        auto label = New<UILabel>();
        label->setTextColor(UIColor_HexString::colorWithHexString("0x4a7ea0"));
        label->setFont(UIFont::systemFontOfSize(15));
        label->setText(text);
        label->setTextAlignment(alignment);
        header->addSubview(label);
        return label;
    };
    auto player = make("玩家", NSTextAlignment::Left);
    auto placing = make("名次", NSTextAlignment::Center);
    auto rank = make("军衔", NSTextAlignment::Center);
    // Each title takes a third of the header's width. At 330 points that is 110 each: the placing
    // runs from 110 to 220 and the rank from 220 to 330, while the player title starts at 10 to
    // leave a left margin.
    makeConstraints(player, [&](ConstraintMaker& c) {
        c.left().equalTo(header).offset(10);
        c.top().bottom().equalTo(header);
        c.width().equalTo(header).dividedBy(3);
    });
    makeConstraints(placing, [&](ConstraintMaker& c) {
        c.centerX().top().bottom().equalTo(header);
        c.width().equalTo(header).dividedBy(3);
    });
    makeConstraints(rank, [&](ConstraintMaker& c) {
        c.right().top().bottom().equalTo(header);
        c.width().equalTo(header).dividedBy(3);
    });
    return header;
}

// Selecting a row opens nothing; the highlight is just faded out again.
void OVGameRaindHonorListViewController::tableViewDidSelectRowAtIndexPath(UITableView& tableView,
                                                                         const NSIndexPath& indexPath) {
    tableView.deselectRowAtIndexPath(indexPath, true);
}
