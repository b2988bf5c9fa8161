/*
 * Adapts the shared message list to mentions in forum posts. The overrides supply the request
 * parameters, the row type and the cell class; filling a cell and handling a tap then both go
 * through noticeAt() to get from a row number to its notice. User and thread ids arrive as text
 * and are parsed before use, and one that does not parse makes the tap do nothing.
 */
#include "userhome/message/OVBoardAtMeMessageVC.h"

#include "6_util/NSBundle+Orvyn.h"
#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "community/OVTweetApiClient.h"
#include "community/model/OVPostMessageModel.h"
#include "community/model/OVTweetMessageOfAtMeBoardModel.h"
#include "userhome/home/OVTweetHomeVC.h"
#include "core/ClassRegistry.h"
#include "router/OVAppInnerJumpHelper.h"
#include "core/Value.h"
#include "device/imagecache/UIImageView+WebCache.h"
#include "forum/OVPostDetailViewController.h"
#include "foundation/WholeNumber.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"
#include "userhome/message/OVMessagePostAtCell.h"

#include <optional>

OV_REGISTER_CLASS(OVBoardAtMeMessageVC);

namespace {
// Notifications open the list through the router.
OV_JUMP_SCREEN_BUILDER(OVBoardAtMeMessageVC, [](const OVJumpScreenRequest& request) {
    (void)request;
    return std::static_pointer_cast<UIViewController>(New<OVBoardAtMeMessageVC>());
});
}  // namespace

namespace {

// A user or thread id, sent as text: read whole, so "88004abc" is no id.
std::optional<std::int64_t> atMeIdOf(const std::string& text) { return str::wholeNumber<std::int64_t>(text, 1); }

}  // namespace

Value OVBoardAtMeMessageVC::buildParamsWithStart(std::int64_t start, std::int64_t limit) {
    return OVTweetApiClient::buildV2_6_17ParamsWithStart(start, limit);
}

// noticeAt() casts rows to this same type, so the two must change together.
ModelClass OVBoardAtMeMessageVC::rowClass() { return ModelClass::of<OVTweetMessageOfAtMeBoardModel>(); }

void OVBoardAtMeMessageVC::viewDidLoad() {
    OVMessageBaseVC::viewDidLoad();
    // tableViewCellForRowAtIndexPath() casts its cell to this class; a cell of another class would
    // be returned without being filled.
    setCellIdentifier("OVMessagePostAtCell");
    setCellClassName("OVMessagePostAtCell");
}

// Returns null for a negative row, a row past the end or an entry of another type, so callers
// check the result instead of the index. The size is cast to signed to keep the comparison signed.
Ref<OVTweetMessageOfAtMeBoardModel> OVBoardAtMeMessageVC::noticeAt(NSInteger row) {
    if (row < 0 || row >= static_cast<NSInteger>(dataArray().size())) return nullptr;
    return std::dynamic_pointer_cast<OVTweetMessageOfAtMeBoardModel>(dataArray()[static_cast<std::size_t>(row)]);
}

Ref<UITableViewCell> OVBoardAtMeMessageVC::tableViewCellForRowAtIndexPath(UITableView& table,
                                                                          const NSIndexPath& indexPath) {
    auto cell = OVMessageBaseVC::tableViewCellForRowAtIndexPath(table, indexPath);
    auto row = std::dynamic_pointer_cast<OVMessagePostAtCell>(cell);
    auto notice = noticeAt(indexPath.row());
    if (!row || !notice) return cell;
    row->hidenBottomLine(false);
    row->setBottomLineColor(UIColor_HexString::colorWithHexString("0xe6e6e8"));
    row->msgLabel()->setText(notice->subject);
    row->setTime(notice->time);
    UIImageView_WebCache::setImageWithURL(row->avator(), notice->avatar,
                                          UIImage_Orvyn::ovImageNamed("personal_default_profile"));
    row->nameLabel()->setText(notice->nickname);
    row->showMedals(notice->medal);
    row->showVWithMedals(notice->medal);
    // Both the message and its text can be absent; the line then shows just the topic label and
    // the colon.
    const std::string quoted = notice->message && notice->message->text ? *notice->message->text : std::string();
    row->subjectLabel()->setText(NSBundle_Orvyn::ovLocalizedString("topic") + "：" + quoted);
    // The cell keeps this closure and the controller's table keeps the cell, so a strong reference
    // here would form a cycle.
    Weak<OVBoardAtMeMessageVC> weak = weakSelf<OVBoardAtMeMessageVC>();
    // Parsed now and captured by value, so the tap needs neither the notice nor the row number,
    // which may belong to something else by then.
    const auto author = atMeIdOf(notice->uid);
    row->clickAvatar = [weak, author] {
        auto self = weak.lock();
        if (self && author) OVTweetHomeVC::pushUserOrClanHome(self->navigationController(), *author);
    };
    return cell;
}

std::optional<CGFloat> OVBoardAtMeMessageVC::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath&) {
    return OVMessagePostAtCell::cellHeight();
}

void OVBoardAtMeMessageVC::tableViewDidSelectRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
    // Deselecting comes before the checks, so the highlight also fades on a row that opens
    // nothing.
    table.deselectRowAtIndexPath(indexPath, true);
    auto notice = noticeAt(indexPath.row());
    auto nav = navigationController();
    // Without a notice there is no id either, so the single check below covers a missing row and
    // an unreadable tid.
    const auto tid = notice ? atMeIdOf(notice->tid) : std::nullopt;
    if (!tid || !nav) return;
    auto thread = New<OVPostDetailViewController>(*tid);
    thread->setHidesBottomBarWhenPushed(true);
    nav->pushViewController(thread, true);
}

std::string OVBoardAtMeMessageVC::segmentTitle() { return NSBundle_Orvyn::ovLocalizedString("@me"); }

Ref<UIScrollView> OVBoardAtMeMessageVC::streachScrollView() { return tableView(); }
