/*
 * Adapts the shared message list to replies in the forum. Each reply is converted to an
 * OVPostMyCollectModel, which lets OVPostMyCollectCell both measure and draw it. Cell, height and
 * tap all find their reply through replyAt(), and a tap opens the thread the reply belongs to.
 */
#include "userhome/message/OVBoardCommentMessageVC.h"

#include "6_util/NSBundle+Orvyn.h"
#include "community/OVTweetApiClient.h"
#include "community/model/OVPostMyCollectModel.h"
#include "community/model/OVTweetMessageOfBoardCommentModel.h"
#include "core/ClassRegistry.h"
#include "router/OVAppInnerJumpHelper.h"
#include "core/Value.h"
#include "forum/OVPostDetailViewController.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"
#include "userhome/message/OVPostMyCollectCell.h"

OV_REGISTER_CLASS(OVBoardCommentMessageVC);

namespace {
// Notifications open the list through the router.
OV_JUMP_SCREEN_BUILDER(OVBoardCommentMessageVC, [](const OVJumpScreenRequest& request) {
    (void)request;
    return std::static_pointer_cast<UIViewController>(New<OVBoardCommentMessageVC>());
});
}  // namespace

Value OVBoardCommentMessageVC::buildParamsWithStart(std::int64_t start, std::int64_t limit) {
    return OVTweetApiClient::buildV2_6_7ParamsWithStart(start, limit);
}

ModelClass OVBoardCommentMessageVC::rowClass() { return ModelClass::of<OVTweetMessageOfBoardCommentModel>(); }

void OVBoardCommentMessageVC::viewDidLoad() {
    OVMessageBaseVC::viewDidLoad();
    setTitle(NSBundle_Orvyn::ovLocalizedString("Home_postComment"));
    // The cast in tableViewCellForRowAtIndexPath() relies on this class; other cells would come
    // back unfilled.
    setCellIdentifier("OVPostMyCollectCell");
    setCellClassName("OVPostMyCollectCell");
}

// The one place where row numbers are checked: a negative row, a row past the end or an entry of
// another type gives null. With three rows loaded, 0 to 2 are looked up and 3 gives null.
Ref<OVTweetMessageOfBoardCommentModel> OVBoardCommentMessageVC::replyAt(NSInteger row) {
    if (row < 0 || row >= static_cast<NSInteger>(dataArray().size())) return nullptr;
    return std::dynamic_pointer_cast<OVTweetMessageOfBoardCommentModel>(dataArray()[static_cast<std::size_t>(row)]);
}

Ref<UITableViewCell> OVBoardCommentMessageVC::tableViewCellForRowAtIndexPath(UITableView& table,
                                                                             const NSIndexPath& indexPath) {
    auto cell = OVMessageBaseVC::tableViewCellForRowAtIndexPath(table, indexPath);
    auto row = std::dynamic_pointer_cast<OVPostMyCollectCell>(cell);
    auto reply = replyAt(indexPath.row());
    // No clickUrl: links in other users' replies open nothing from here.
    if (row && reply) row->displayContentWithMyCollectModel(New<OVPostMyCollectModel>(*reply));
    return cell;
}

// The height is computed from the same conversion that fills the cell, so measuring and drawing
// work on the same content. A change to one conversion has to be made in the other too.
std::optional<CGFloat> OVBoardCommentMessageVC::tableViewHeightForRowAtIndexPath(UITableView&,
                                                                                const NSIndexPath& indexPath) {
    auto reply = replyAt(indexPath.row());
    // A missing reply gives a real height of 0, not an empty optional, so the row collapses.
    return reply ? OVPostMyCollectCell::cellHeightWithMyCollectModel(New<OVPostMyCollectModel>(*reply)) : 0;
}

void OVBoardCommentMessageVC::tableViewDidSelectRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
    table.deselectRowAtIndexPath(indexPath, true);
    auto reply = replyAt(indexPath.row());
    auto nav = navigationController();
    // The row is already deselected here, so a tap that cannot open a thread still clears its
    // highlight.
    if (!reply || !nav) return;
    // The reply's tid goes to the thread page as it is, with no parsing step in between.
    auto thread = New<OVPostDetailViewController>(reply->tid);
    thread->setHidesBottomBarWhenPushed(true);
    nav->pushViewController(thread, true);
}

std::string OVBoardCommentMessageVC::segmentTitle() { return NSBundle_Orvyn::ovLocalizedString("comment"); }

Ref<UIScrollView> OVBoardCommentMessageVC::streachScrollView() { return tableView(); }
