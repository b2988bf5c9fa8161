/*
 * Serves a fixed table of sample rows and hands its table to the segment container as the scroll
 * view.
 */
#include "esports/schedule/OVMatchSchedule4ViewController.h"

#include "core/ClassRegistry.h"
#include "esports/schedule/OVMatchSchedule4Cell.h"
#include "uikit/UIColor.h"
#include "uikit/UITableView.h"

OV_REGISTER_CLASS(OVMatchSchedule4ViewController);

Ref<UIScrollView> OVMatchSchedule4ViewController::streachScrollView() {
    // Loading the view first runs viewDidLoad, so the container gets a table with its cell class
    // already registered.
    loadViewIfNeeded();
    return tableView();
}

void OVMatchSchedule4ViewController::viewDidLoad() {
    OVBaseMoreViewController::viewDidLoad();
    tableView()->setBackgroundColor(UIColor::clearColor());
    tableView()->registerClass<OVMatchSchedule4Cell>(kCellIdentifier);
}

Ref<UITableViewCell> OVMatchSchedule4ViewController::tableViewCellForRowAtIndexPath(UITableView& table,
                                                                                  const NSIndexPath&) {
    // The row needs no filling: a new or reused cell keeps the texts it got in setupLayout.
    return table.dequeueReusableCellWithIdentifier(kCellIdentifier);
}

std::optional<CGFloat> OVMatchSchedule4ViewController::tableViewHeightForRowAtIndexPath(UITableView&,
                                                                                        const NSIndexPath&) {
    return OVMatchSchedule4Cell::kRowHeight;
}
