#pragma once
// Two pages under a title menu for the foot of a bet detail: the player's
// orders on the bet and the bet's earnings ranking. The owner hands each page
// its data through controllerViewForceUpdate; the footer asks nothing itself
// and keeps both pages for its whole life.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "esports/tab/OVEsportMenuPagesVC.h"

class OVEsportBetDetailEarnestVC;
class OVEsportBetDetailMyOrderVC;
class OVEsportBetModel;
class OVEsportOrderModel;

class OVEsportBetDetailFooterVC : public OVEsportMenuPagesVC {
public:
    static constexpr double kFooterMenuHeight = 44;
    static constexpr double kStripHeight = 5;

    // Told the new page's index when the player switches page.
    std::function<void(std::int64_t)> tapItemBlock;

    void viewDidLoad() override;

    // Index 0: the orders become the my-orders page's rows (list) with the bet.
    // Index 1: the ranking (list), the player's orders and the bet go to the
    // ranking page. Any other index changes nothing.
    void controllerViewForceUpdate(const std::vector<Ref<NSObject>>& list,
                                   const std::vector<Ref<OVEsportOrderModel>>& myOrders, std::int64_t index,
                                   const Ref<OVEsportBetModel>& bet);

    std::int64_t currentIndex() const { return firstCurrentIndex(); }
    Ref<OVEsportBetDetailMyOrderVC> myOrderPage();
    Ref<OVEsportBetDetailEarnestVC> earnestPage();

protected:
    std::vector<std::string> menuTitles() override;
    std::vector<Ref<UIViewController>> makePages() override;
    double menuItemMargin() const override { return 20; }
    float menuItemWidth() const override;
    double pageTopGap() const override { return kStripHeight; }
    double menuHeight() const override { return kFooterMenuHeight; }
    double menuFontSize() const override { return 14; }
    void logMenuTap(std::int64_t index) override;
};
