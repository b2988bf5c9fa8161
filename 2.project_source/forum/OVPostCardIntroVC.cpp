/*
 * Fills a table with medals once, when the view loads, and opens a web page for the one tapped.
 * The rows come from the shared medal catalogue, filtered by cardInfos_ if that is set. The table
 * callbacks each fetch the list again through medals() and use the row number as its index, so
 * name, icon, height and page stay in step.
 */
#include "forum/OVPostCardIntroVC.h"

#include <string>

#include "6_util/UIColor+HexString.h"
#include "community/model/OVUserMedalModel.h"
#include "core/ClassRegistry.h"
#include "core/Value.h"
#include "forum/OVPostCardIntroCell.h"
#include "foundation/ValueAccess.h"
#include "medal/OVUserMedalCache.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"
#include "web/OVHostHtmlVC.h"

OV_REGISTER_CLASS(OVPostCardIntroVC);

// A value that is not an array selects the whole catalogue, while an empty array is a chosen list
// with nothing in it and gives an empty page.
void OVPostCardIntroVC::setCardInfos(const Value& ids) {
    std::vector<std::int64_t> out;
    if (ids.is_array()) {
        for (const auto& id : ids) out.push_back(integerValue(&id));
    }
    cardInfos_ = ids.is_array() ? std::optional(out) : std::nullopt;
}

// Rows of another type are dropped, which would shift the indexes after them. They match the table
// rows because viewDidLoad puts only non-null medals into the data array.
std::vector<Ref<OVUserMedalModel>> OVPostCardIntroVC::medals() {
    std::vector<Ref<OVUserMedalModel>> out;
    for (const auto& row : dataArray()) {
        if (auto medal = std::dynamic_pointer_cast<OVUserMedalModel>(row)) out.push_back(medal);
    }
    return out;
}

void OVPostCardIntroVC::viewDidLoad() {
    setCellClassName("OVPostCardIntroCell");
    setCellIdentifier("cardIntroCellId");
    OVBaseMoreViewController::viewDidLoad();
    view()->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
    setTitle("身份标识介绍");
    std::vector<Ref<NSObject>> rows;
    if (const auto catalogue = OVUserMedalCache::instance()->medalDic()) {
        if (cardInfos_) {
            for (const auto id : *cardInfos_) {
                // The catalogue is keyed by the id as decimal text, so 12 is looked up as "12".
                // Rows follow the order of the chosen ids, and an id given twice shows twice.
                auto found = catalogue->find(std::to_string(id));
                // An id the catalogue does not know has nothing to show.
                if (found != catalogue->end() && found->second) rows.push_back(found->second);
            }
        } else {
            for (const auto& [id, medal] : *catalogue) {
                if (medal) rows.push_back(medal);
            }
        }
    }
    setDataArray(std::move(rows));
    tableView()->reloadData();
}

Ref<UITableViewCell> OVPostCardIntroVC::tableViewCellForRowAtIndexPath(UITableView& table,
                                                                       const NSIndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<OVPostCardIntroCell>(
        OVBaseMoreViewController::tableViewCellForRowAtIndexPath(table, indexPath));
    const auto all = medals();
    // A negative row turns into a huge unsigned number, so the one upper bound check below covers
    // it too.
    const auto row = static_cast<std::size_t>(indexPath.row());
    if (!cell || row >= all.size()) return cell;
    cell->displayData(all[row]->name);
    cell->setIcon(all[row]->image);
    return cell;
}

std::optional<CGFloat> OVPostCardIntroVC::tableViewHeightForRowAtIndexPath(UITableView& table,
                                                                           const NSIndexPath& indexPath) {
    const auto all = medals();
    const auto row = static_cast<std::size_t>(indexPath.row());
    if (row >= all.size()) return 0;
    // Measures the same name that the cell displays, at the full table width; heightForName takes
    // off the accessory and the margins itself.
    return OVPostCardIntroCell::heightForName(all[row]->name, table.bounds().width());
}

void OVPostCardIntroVC::tableViewDidSelectRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
    table.deselectRowAtIndexPath(indexPath, true);
    const auto all = medals();
    const auto row = static_cast<std::size_t>(indexPath.row());
    auto nav = navigationController();
    // The row is deselected by now, so a tap that opens nothing leaves no highlight behind.
    if (row >= all.size() || !nav) return;
    auto page = New<OVHostHtmlVC>();
    page->setTitle(all[row]->name);
    page->setUrlStr(all[row]->url);
    page->setHidesBottomBarWhenPushed(true);
    nav->pushViewController(page, true);
}
