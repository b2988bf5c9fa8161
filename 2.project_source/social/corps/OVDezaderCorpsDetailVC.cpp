/*
 * Sets up a list screen with a 100-point header, member rows and a "更多" button whose handler is
 * empty. The base list controller does the table work; this class supplies the cell's name, the
 * row height and the header.
 */
#include "social/corps/OVDezaderCorpsDetailVC.h"

#include "6_util/UIImage+Orvyn.h"
#include "core/ClassRegistry.h"
#include "social/corps/OVCorpsDetailHeader.h"
#include "social/corps/OVCorpsMembersCell.h"
#include "uikit/UIBarButtonItem.h"
#include "uikit/UINavigationItem.h"
#include "uikit/UIScreen.h"
#include "uikit/UITableView.h"

OV_REGISTER_CLASS(OVDezaderCorpsDetailVC);
OV_REGISTER_CLASS(OVCorpsMembersCell);

// Created on first use and then kept, so viewDidLoad and other callers get the same header.
const Ref<OVCorpsDetailHeader>& OVDezaderCorpsDetailVC::headerView() {
    if (!headerView_) headerView_ = New<OVCorpsDetailHeader>(CGRect{0, 0, UIScreen::mainScreen()->bounds().width(), 100});
    return headerView_;
}

void OVDezaderCorpsDetailVC::viewDidLoad() {
    // Set ahead of the base viewDidLoad so that both names are in place while it runs. The class
    // name matches the one registered above.
    setCellIdentifier("OVCorpsMembersCell");
    setCellClassName("OVCorpsMembersCell");
    OVBaseMoreViewController::viewDidLoad();
    tableView()->setTableHeaderView(headerView());
    // The older design gave the bar button no action.
    auto more = New<UIBarButtonItem>(UIImage_Orvyn::ovImageNamed("post_more_image.png"), UIBarButtonItemStyle::Plain,
                                     Weak<NSObject>(), [](UIBarButtonItem&) {});
    more->setAccessibilityLabel("更多");
    navigationItem()->setRightBarButtonItem(more);
}

// Rows as high as the row's own design.
double OVDezaderCorpsDetailVC::cellHeight() { return OVCorpsMembersCell::cellHeight(); }
