/*
 * Shows the league list and links two servers: rows come from OVPersonalGameApiClient, while the
 * page a row opens is looked up through OVMatchApiClient at the time of the tap. Loads start from
 * the header refresh, which calls loadMatchList(), and success and failure both end in
 * takeReply(). The rows live in the base class's dataArray(), which the table callbacks read with
 * a bounds check. Replies hold the screen weakly, so one that arrives after the screen is gone
 * does nothing.
 */
#include "esports/league/OVMatchListViewController.h"

#include "6_util/UIColor+HexString.h"
#include "core/ClassRegistry.h"
#include "esports/api/OVMatchApiClient.h"
#include "esports/league/OVESportMatchContainerVC.h"
#include "esports/league/OVMatchListCell.h"
#include "esports/model/OVEsportGameModel.h"
#include "esports/model/OVEsportGameModelDataRsp.h"
#include "esports/model/OVEsportGameModelRsp.h"
#include "forum/OVPostMainNoDataView.h"
#include "hud/OVHudUtil.h"
#include "gamedata/OVPersonalGameApiClient.h"
#include "gamedata/OVRplMatchListModelRsp.h"
#include "router/OVAppInnerJumpHelper.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"

OV_REGISTER_CLASS(OVMatchListViewController);

namespace {
// The builder ignores the jump request, since this screen takes no parameters.
OV_JUMP_SCREEN_BUILDER(OVMatchListViewController, [](const OVJumpScreenRequest&) {
    return std::static_pointer_cast<UIViewController>(New<OVMatchListViewController>());
});
}  // namespace

void OVMatchListViewController::viewDidLoad() {
    OVBaseMoreViewController::viewDidLoad();
    view()->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
    setTitle("赛程");
    makeConstraints(tableView(), [&](ConstraintMaker& make) { make.edges().equalTo(view()); });
    tableView()->registerClass<OVMatchListCell>(kCellId);
    Weak<OVMatchListViewController> weak = weakSelf<OVMatchListViewController>();
    // The block must be in place before beginingRefresh() below, which relies on it for the first
    // load.
    addHeaderRefreshBlock([weak] {
        if (auto self = weak.lock()) self->loadMatchList();
    });
    // The list arrives in one request without a page number, so there is no further page for a
    // footer to fetch.
    removeFooterView();
    beginingRefresh();
}

// Created on first need, and only after the view exists, as it takes its size from the view's
// bounds. The tap goes through beginingRefresh(), the same path as a pull.
const Ref<OVPostMainNoDataView>& OVMatchListViewController::emptyView() {
    if (emptyView_) return emptyView_;
    emptyView_ = New<OVPostMainNoDataView>(view()->bounds());
    emptyView_->setTipText(kEmptyTip);
    Weak<OVMatchListViewController> weak = weakSelf<OVMatchListViewController>();
    emptyView_->tapLoadPostMain = [weak] {
        if (auto self = weak.lock()) self->beginingRefresh();
    };
    return emptyView_;
}

void OVMatchListViewController::loadMatchList() {
    Weak<OVMatchListViewController> weak = weakSelf<OVMatchListViewController>();
    OVPersonalGameApiClient::queryGameListSuccess(
        [weak](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            if (auto self = weak.lock()) self->takeReply(reply);
        },
        [weak](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
            // A failure is passed on as a null reply, so the refresh state ends the same way as on
            // success.
            if (auto self = weak.lock()) self->takeReply(nullptr);
        });
}

void OVMatchListViewController::takeReply(const Ref<NSObject>& reply) {
    endingRefresh();
    auto rsp = as<OVRplMatchListModelRsp>(reply);
    // Rows are replaced only by a reply that has some. After a null, unexpected or empty reply the
    // former rows stay, so a failed refresh of a list of 8 leagues still shows 8.
    if (rsp && !rsp->data.empty()) dataArray().assign(rsp->data.begin(), rsp->data.end());
    // The empty state depends on the rows now held, not on this reply, and is taken away as soon
    // as there is a row.
    tableView()->setBackgroundView(dataArray().empty() ? Ref<UIView>(emptyView()) : nullptr);
    tableView()->reloadData();
}

Ref<UITableViewCell> OVMatchListViewController::tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                              const NSIndexPath& indexPath) {
    auto cell = as<OVMatchListCell>(tableView.dequeueReusableCellWithIdentifier(kCellId));
    if (!cell) cell = New<OVMatchListCell>(UITableViewCellStyle::Default, kCellId);
    const auto row = static_cast<std::size_t>(indexPath.row());
    // A row beyond the data gives a cell that is not filled, instead of a read past the end.
    if (row < dataArray().size()) cell->setData(as<OVRplMatchListModel>(dataArray()[row]));
    return cell;
}

std::optional<CGFloat> OVMatchListViewController::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath&) {
    return OVMatchListCell::getHeight();
}

void OVMatchListViewController::tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) {
    tableView.deselectRowAtIndexPath(indexPath, true);
    const auto row = static_cast<std::size_t>(indexPath.row());
    auto league = row < dataArray().size() ? as<OVRplMatchListModel>(dataArray()[row]) : nullptr;
    if (league) openLeagueWithRplGameId(league->id);
}

// The league list is fetched anew on each call and the first game with the same rplGameId wins.
// For id 12, a game whose own rplGameId is 12 is opened, whatever its other ids are.
void OVMatchListViewController::openLeagueWithRplGameId(std::int64_t rplGameId) {
    Weak<OVMatchListViewController> weak = weakSelf<OVMatchListViewController>();
    OVMatchApiClient::queryEsportGameListSuccess(
        [weak, rplGameId](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            auto self = weak.lock();
            if (!self) return;
            Ref<OVEsportGameModel> found;
            auto rsp = as<OVEsportGameModelRsp>(reply);
            // An id of 0 or less finds nothing, so a row without a proper id cannot match a game
            // whose rplGameId is also 0.
            if (rsp && rsp->isGood() && rsp->data && rplGameId > 0) {
                for (const auto& game : rsp->data->games) {
                    if (game && game->rplGameId == rplGameId) {
                        found = game;
                        break;
                    }
                }
            }
            auto nav = self->navigationController();
            // With no navigation controller there is nowhere to push the page, so this ends in the
            // same message as a league that was not found.
            if (!found || !nav) {
                OVHudUtil::showText(kNoLeagueText);
                return;
            }
            nav->pushViewController(New<OVESportMatchContainerVC>(found), true);
        },
        [](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) { OVHudUtil::showText(kNoLeagueText); });
}
