/*
 * Fixes the inherited news screen to one channel during construction, and lends its table to the
 * container for scrolling.
 */
#include "esports/league/OVESportMatchInfoVC.h"

#include "uikit/UITableView.h"

OVESportMatchInfoVC::OVESportMatchInfoVC() { setInformationCode(kMatchNewsChannelCode); }

void OVESportMatchInfoVC::viewDidLoad() {
    OVInfoViewController::viewDidLoad();
    controllerViewScrollToShow();
}

Ref<UIScrollView> OVESportMatchInfoVC::streachScrollView() { return tableView(); }
