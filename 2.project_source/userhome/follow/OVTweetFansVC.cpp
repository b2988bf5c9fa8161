/*
 * Shows the fans of one user as a flat, paged list in the order the server gives. Rows are read
 * straight from dataArray by row number. Requests carry the number of the refresh they belong to,
 * and a count of open requests holds back further load-more calls, so a late page is not appended
 * to a newer list. A tap on a row opens that user's home page; a tap on the star control follows
 * or unfollows and redraws once the server has agreed.
 */
#include "userhome/follow/OVTweetFansVC.h"

#include "6_util/UIColor+HexString.h"
#include "community/OVPostApiData.h"
#include "community/OVTweetApiClient.h"
#include "community/model/OVPostBaseModel.h"
#include "community/model/OVPostLoginUserInfo.h"
#include "community/model/OVTweetUserFansModel.h"
#include "community/model/OVTweetUserFansModelRsp.h"
#include "userhome/home/OVTweetHomeVC.h"
#include "community/tweet/OVTweetMessageTool.h"
#include "core/ClassRegistry.h"
#include "router/OVAppInnerJumpHelper.h"
#include "core/Value.h"
#include "hud/ProgressHUD+OVAdd.h"
#include "medal/OVBaseDefaultCell.h"
#include "uikit/ProgressHUD.h"
#include "uikit/UINavigationController.h"
#include "uikit/UINavigationItem.h"
#include "uikit/UITableView.h"
#include "userhome/follow/OVCustomBackItem.h"
#include "userhome/follow/OVUserListRow.h"

OV_REGISTER_CLASS(OVTweetFansVC);

namespace {
// The home page's counters open the list through the router: "uid" and "title".
OV_JUMP_SCREEN_BUILDER(OVTweetFansVC, [](const OVJumpScreenRequest& request) {
    auto screen = New<OVTweetFansVC>();
    screen->setUid(request.integer("uid"));
    screen->setTitle(request.text("title"));
    return std::static_pointer_cast<UIViewController>(screen);
});
}  // namespace

std::vector<Ref<OVTweetUserFansModel>> OVTweetFansVC::fans() const {
    std::vector<Ref<OVTweetUserFansModel>> out;
    for (const auto& row : const_cast<OVTweetFansVC*>(this)->dataArray()) {
        if (auto fan = std::dynamic_pointer_cast<OVTweetUserFansModel>(row)) out.push_back(fan);
    }
    return out;
}

// Null for a row out of range or of another type, so callers test the result before use.
Ref<OVTweetUserFansModel> OVTweetFansVC::fanAt(NSInteger row) const {
    auto& rows = const_cast<OVTweetFansVC*>(this)->dataArray();
    if (row < 0 || row >= static_cast<NSInteger>(rows.size())) return nullptr;
    return std::dynamic_pointer_cast<OVTweetUserFansModel>(rows[static_cast<std::size_t>(row)]);
}

void OVTweetFansVC::viewDidLoad() {
    OVBaseMoreViewController::viewDidLoad();
    setCellIdentifier(kCellIdentifier);
    setCellClassName("OVBaseDefaultCell");
    // The screen itself keeps the block for later refreshes, so the block must not hold the screen
    // strongly.
    Weak<OVTweetFansVC> weak = weakSelf<OVTweetFansVC>();
    addHeaderRefreshBlock([weak] {
        if (auto self = weak.lock()) self->refreshFans();
    });
    // Comes after the refresh block is installed, since that block is what loads the list.
    beginingRefresh();
    navigationItem()->setLeftBarButtonItem(OVCustomBackItem::makeFor(selfRef<OVTweetFansVC>()));
}

void OVTweetFansVC::customBackItemClicked() { OVCustomBackItem::goBack(*this); }

// A refresh may overtake a running request, while a load-more gives way to one. Say a load-more
// asks from 20 under generation 1 and a refresh then raises the generation to 2 and asks from 0:
// the load-more's late reply is dropped instead of being added behind the fresh rows.
void OVTweetFansVC::loadFans(bool refresh) {
    if (!refresh && loadingRequests_ > 0) {
        // A page is on its way; the next load-more asks from its end.
        endingLoadMore();
        return;
    }
    // Only a refresh raises the number. A load-more takes the current one and stays valid until
    // the next refresh.
    if (refresh) ++pageGeneration_;
    const std::uint64_t generation = pageGeneration_;
    // A count and not a flag, because a refresh can start while another request is open; each
    // reply or failure lowers it once.
    ++loadingRequests_;
    const std::int64_t start = refresh ? 0 : static_cast<std::int64_t>(dataArray().size());
    Weak<OVTweetFansVC> weak = weakSelf<OVTweetFansVC>();
    OVTweetApiClient::basePostWithParam(
        OVTweetApiClient::buildV2_1_7ParamsWithuid(uid_, start, kFansPageSize, 0), "1-7",
        [weak, refresh, generation](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            auto self = weak.lock();
            if (!self) return;
            // Lowered before the generation test, because a dropped reply has ended too. Otherwise
            // the count would stay above 0 and block later load-more calls.
            --self->loadingRequests_;
            self->afterRequstBeforeReloadData();
            // A load-more answered after a newer refresh belongs to the old list.
            if (generation != self->pageGeneration_) return;
            if (auto rsp = std::dynamic_pointer_cast<OVTweetUserFansModelRsp>(reply); rsp && rsp->code == 0) {
                std::vector<Ref<NSObject>> page(rsp->data.begin(), rsp->data.end());
                if (refresh) {
                    self->setDataArray(std::move(page));
                } else {
                    self->dataArray().insert(self->dataArray().end(), page.begin(), page.end());
                }
                // A page of fewer than kFansPageSize rows is taken as the last one, and the footer
                // goes.
                if (static_cast<std::int64_t>(rsp->data.size()) >= kFansPageSize) {
                    self->addFooterRefreshBlock([weak] {
                        if (auto again = weak.lock()) again->loadMoreFans();
                    });
                } else {
                    self->removeFooterView();
                }
                // The new-fans mark is cleared only once a page was accepted, so a refused or
                // failed request leaves it standing.
                OVTweetMessageTool::sharedInstance()->setHasNewFans(false, self->uid_);
            }
            self->tableView()->reloadData();
        },
        [weak](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
            auto self = weak.lock();
            if (!self) return;
            --self->loadingRequests_;
            self->afterRequstBeforeReloadData();
        });
}

double OVTweetFansVC::cellHeight() { return OVUserListRow::rowHeight(); }

Ref<UITableViewCell> OVTweetFansVC::tableViewCellForRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
    auto cell = OVBaseMoreViewController::tableViewCellForRowAtIndexPath(table, indexPath);
    auto row = std::dynamic_pointer_cast<OVBaseDefaultCell>(cell);
    auto fan = fanAt(indexPath.row());
    if (!row || !fan) return cell;
    row->setDelegate(weakSelf<OVTweetFansVC>());
    row->hidenBottomLine(false);
    row->setBottomLineColor(UIColor_HexString::colorWithHexString("0xe6e6e8"));
    const auto& viewer = OVPostApiData::sharedInstance()->userInfo();
    // The second argument is true for the viewer's own row and false when there is no login info.
    row->setModel(fan, viewer && viewer->uid == fan->uid);
    return cell;
}

void OVTweetFansVC::tableViewDidSelectRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
    table.deselectRowAtIndexPath(indexPath, true);
    auto fan = fanAt(indexPath.row());
    if (fan) OVTweetHomeVC::pushUserOrClanHome(navigationController(), fan->uid);
}

void OVTweetFansVC::tapEachStarImageAtDefaultCell(OVBaseDefaultCell& cell) {
    const auto indexPath = tableView()->indexPathForCell(cell);
    if (!indexPath) return;
    auto fan = fanAt(indexPath->row());
    if (!fan) return;
    // Read once before the request goes out, so the reply is applied in the direction that was
    // asked for even if followtype has changed since.
    const bool unfollow = OVUserListRow::isFollowing(fan->followtype);
    ProgressHUD_OVAdd::showMessag("", view());
    const Value params = unfollow ? OVTweetApiClient::buildV2_1_3ParamsWithuid(fan->uid)
                                  : OVTweetApiClient::buildV2_1_1ParamsWithuid(fan->uid);
    Weak<OVTweetFansVC> weak = weakSelf<OVTweetFansVC>();
    OVTweetApiClient::basePostWithParam(
        params, unfollow ? "1-3" : "1-1",
        [weak, fan, unfollow](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            auto self = weak.lock();
            if (!self) return;
            ProgressHUD::hideAllHUDsForView(self->view(), true);
            auto base = std::dynamic_pointer_cast<OVPostBaseModel>(reply);
            if (!base || base->code != 0) return;
            // The row stays in the list after an unfollow: that user is still a fan here, and only
            // the viewer's relation to them has changed. The fan object was captured, so the right
            // one is updated even if its row has moved.
            fan->followtype = OVUserListRow::followTypeAfter(fan->followtype, unfollow);
            self->tableView()->reloadData();
        },
        [weak](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
            if (auto self = weak.lock()) ProgressHUD::hideAllHUDsForView(self->view(), true);
        });
}
