/*
 * Supplies the menu base class with two titles, two pages and their measurements, and hands data
 * to a page by index. The order is shared by menuTitles, makePages, the two page getters and
 * controllerViewForceUpdate: 0 is the player's orders, 1 the ranking.
 */
#include "esports/betfirst/OVEsportBetDetailFooterVC.h"

#include "6_util/UIColor+HexString.h"
#include "core/ClassRegistry.h"
#include "esports/betfirst/OVEsportBetDetailEarnestVC.h"
#include "esports/betfirst/OVEsportBetDetailMyOrderVC.h"
#include "esports/model/OVEsportEarnestRanksModel.h"
#include "esports/model/OVEsportOrderModel.h"
#include "uikit/UIScreen.h"
#include "uikit/UITableView.h"

OV_REGISTER_CLASS(OVEsportBetDetailFooterVC);

void OVEsportBetDetailFooterVC::viewDidLoad() {
    // The menu's strip below it and the gap above each page show this colour.
    view()->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
    OVEsportMenuPagesVC::viewDidLoad();
}

std::vector<std::string> OVEsportBetDetailFooterVC::menuTitles() { return {"我的本场支持记录", "本场收益土豪榜"}; }

std::vector<Ref<UIViewController>> OVEsportBetDetailFooterVC::makePages() {
    // The pages are created by their registered names, so each string must match the class name
    // given to OV_REGISTER_CLASS.
    return {ClassRegistry::createAs<UIViewController>("OVEsportBetDetailMyOrderVC"),
            ClassRegistry::createAs<UIViewController>("OVEsportBetDetailEarnestVC")};
}

float OVEsportBetDetailFooterVC::menuItemWidth() const {
    // Half the width left after taking off 20: a screen 375 wide gives 177.5 for each title.
    return (static_cast<float>(UIScreen::mainScreen()->bounds().size.width) - 20.0f) / 2.0f;
}

void OVEsportBetDetailFooterVC::logMenuTap(std::int64_t index) {
    if (tapItemBlock) tapItemBlock(index);
}

Ref<OVEsportBetDetailMyOrderVC> OVEsportBetDetailFooterVC::myOrderPage() {
    // The list can be empty, so the getter returns null then; it does the same if the first child
    // is of another class.
    const auto& pages = childControllers();
    return pages.empty() ? nullptr : std::dynamic_pointer_cast<OVEsportBetDetailMyOrderVC>(pages[0]);
}

Ref<OVEsportBetDetailEarnestVC> OVEsportBetDetailFooterVC::earnestPage() {
    const auto& pages = childControllers();
    return pages.size() < 2 ? nullptr : std::dynamic_pointer_cast<OVEsportBetDetailEarnestVC>(pages[1]);
}

void OVEsportBetDetailFooterVC::controllerViewForceUpdate(const std::vector<Ref<NSObject>>& list,
                                                          const std::vector<Ref<OVEsportOrderModel>>& myOrders,
                                                          std::int64_t index, const Ref<OVEsportBetModel>& bet) {
    // Rows and bet are both set before the reload, because the orders page counts its rows from
    // the two together. A page without a table yet keeps the data and skips the reload.
    if (index == 0) {
        auto page = myOrderPage();
        if (!page) return;
        page->setDataArray(list);
        page->setBetModel(bet);
        if (page->tableView()) page->tableView()->reloadData();
    } else if (index == 1) {
        auto page = earnestPage();
        if (!page) return;
        page->setDataArray(list);
        page->setMyOrders(myOrders);
        page->setBetModel(bet);
        if (page->tableView()) page->tableView()->reloadData();
    }
}
