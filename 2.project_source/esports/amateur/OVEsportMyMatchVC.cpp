/*
 * Lists the amateur matches a player takes part in and opens a match's detail page on a tap. A
 * load passes three gates in order, network, player id and stored token, before the query is sent;
 * pageArrived then merges the reply into dataArray(), decides whether a footer is needed and
 * updates the empty view. Cell, height and tap all find their match through matchAtRow, so they
 * agree on what a row holds. When the page shows the player's own list, notifications about
 * enrolments and teams also restart the load.
 */
#include "esports/amateur/OVEsportMyMatchVC.h"

#include "6_util/NSBundle+Orvyn.h"
#include "community/OVPostApiData.h"
#include "core/ClassRegistry.h"
#include "core/NSNotificationCenter.h"
#include "esports/amateur/OVEsportFoundMatchListCell.h"
#include "esports/amateur/OVEsportMatchDetailOpening.h"
#include "esports/api/OVEsportGraphQL.h"
#include "esports/api/OVMatchAmateurApi.h"
#include "esports/model/OVEsportFoundMatchMineModelDataRsp.h"
#include "esports/model/OVEsportFoundMatchMineModelRsp.h"
#include "esports/model/OVEsportMatchDetailModel.h"
#include "esports/model/OVEsportMatchMineModel.h"
#include "esports/model/OVEsportUserModel.h"
#include "hud/OVHudUtil.h"
#include "network/Reachability.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/NSIndexPath.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"
#include "widgets/OVPersonalNoneReplyView.h"

OV_REGISTER_CLASS(OVEsportMyMatchVC);

// The observers are registered under this pointer, so they must go before the address becomes
// invalid.
OVEsportMyMatchVC::~OVEsportMyMatchVC() { NSNotificationCenter::defaultCenter().removeObserver(this); }

// isMine has to be set before the view loads: viewDidLoad reads it once to decide on the
// observers, and a later change adds or removes none.
Ref<OVEsportMyMatchVC> OVEsportMyMatchVC::getMyMatchControllerWithUid(std::int64_t uid, bool isMine) {
    auto page = New<OVEsportMyMatchVC>();
    page->setUid(uid);
    page->setIsMine(isMine);
    return page;
}

const Ref<OVPersonalNoneReplyView>& OVEsportMyMatchVC::noneDataView() {
    if (!noneDataView_) {
        noneDataView_ = New<OVPersonalNoneReplyView>();
        noneDataView_->tip1()->setNumberOfLines(2);
        noneDataView_->tip1()->setText(kNoMatchText);
    }
    return noneDataView_;
}

// Gives null for a row past the end, an entry of another type or an entry without a match, so
// callers pass on a possibly null match.
Ref<OVEsportMatchDetailModel> OVEsportMyMatchVC::matchAtRow(std::size_t row) {
    if (row >= dataArray().size()) return nullptr;
    const auto entry = std::dynamic_pointer_cast<OVEsportMatchMineModel>(dataArray()[row]);
    return entry ? entry->matchDetail : nullptr;
}

void OVEsportMyMatchVC::viewDidLoad() {
    OVBaseMoreViewController::viewDidLoad();
    Weak<OVEsportMyMatchVC> weak = weakSelf<OVEsportMyMatchVC>();
    // Only the player's own list is tied to these events. Each one starts a full refresh instead
    // of patching single rows.
    if (isMine_) {
        for (const char* name : {kMatchEnrollNotification, kDisbandLeaveTeamNotification, kCreateTeamNotification}) {
            // The notification center holds this block. A strong capture would keep the page
            // alive, and the destructor that unregisters it would never run.
            NSNotificationCenter::defaultCenter().addObserver(this, name, [weak](const NSNotification&) {
                if (auto self = weak.lock()) self->beginingRefresh();
            });
        }
    }
    tableView()->registerClass<OVEsportFoundMatchListCell>(OVEsportFoundMatchListCell::cellReuseIdentifier());
    makeConstraints(tableView(), [&](ConstraintMaker& make) {
        make.top().equalTo(view()).offset(5);
        make.left().right().bottom().equalTo(view());
    });
    addHeaderRefreshBlock([weak] {
        if (auto self = weak.lock()) self->loadMyMatchData(true);
    });
    // The list starts without a footer; pageArrived adds one once a full page shows there may be
    // more.
    removeFooterView();
    beginingRefresh();
}

void OVEsportMyMatchVC::loadMyMatchData(bool fromStart) {
    if (!Reachability::shared()->isReachable()) {
        // No request follows on this path, so the step a reply would normally perform is done
        // here.
        afterRequstBeforeReloadData();
        OVHudUtil::showText(NSBundle_Orvyn::ovLocalizedString("netNotWork"));
        return;
    }
    const std::int64_t offset = fromStart ? 0 : static_cast<std::int64_t>(dataArray().size());
    std::int64_t player = uid_;
    // A uid of 0 stands for the signed-in player, whose id is taken from the stored esports user.
    // If that is missing too, the query goes out with 0.
    if (player == 0) {
        const auto user = OVPostApiData::sharedInstance()->esportUserInfo();
        player = user ? user->uid : 0;
    }
    Weak<OVEsportMyMatchVC> weak = weakSelf<OVEsportMyMatchVC>();
    // One handler serves both the token step and the query. It leaves the rows alone, so a failed
    // refresh keeps the old list on screen.
    auto failure = [weak](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
        auto self = weak.lock();
        if (!self) return;
        self->afterRequstBeforeReloadData();
        self->updateEmptyState();
    };
    std::string token;
    // A false result ends the load before any query is sent; the failure handler is passed along
    // for that case.
    if (!OVEsportGraphQL::withStoredToken(token, OVEsportGraphQL::Failure(failure))) return;
    OVMatchAmateurApi::queryMyEsportMatchWithToken(
        token, player, offset, kPageSize,
        [weak, fromStart](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            if (auto self = weak.lock()) self->pageArrived(fromStart, reply);
        },
        failure);
}

// The loading state is ended and the empty view updated whatever the reply is; only a good reply
// touches the rows or the footer.
void OVEsportMyMatchVC::pageArrived(bool fromStart, const Ref<NSObject>& reply) {
    afterRequstBeforeReloadData();
    const auto rsp = std::dynamic_pointer_cast<OVEsportFoundMatchMineModelRsp>(reply);
    if (rsp && rsp->isGood()) {
        std::size_t count = 0;
        if (rsp->data) {
            // The new list is built aside and set in one go. A refresh begins with an empty vector
            // and so replaces the old rows, while a further page begins with a copy of them and
            // appends.
            std::vector<Ref<NSObject>> rows;
            if (!fromStart) rows = dataArray();
            for (const auto& entry : rsp->data->mineMatchs) {
                // Entries without a match are dropped, since a row has nothing to draw or open
                // without one.
                if (entry && entry->matchDetail) rows.push_back(entry);
            }
            // Counts what the server sent, not what was kept. If a full page arrives and one entry
            // is dropped, the count still equals kPageSize and the footer stays.
            count = rsp->data->mineMatchs.size();
            setDataArray(std::move(rows));
            tableView()->reloadData();
        }
        // A short page means the end of the list, and a reply without data counts as 0 and ends it
        // too. When the last page is exactly full the footer remains, and the next load returns
        // nothing and removes it.
        if (static_cast<std::int64_t>(count) < kPageSize) {
            removeFooterView();
        } else {
            Weak<OVEsportMyMatchVC> weak = weakSelf<OVEsportMyMatchVC>();
            addFooterRefreshBlock([weak] {
                if (auto self = weak.lock()) self->moreData();
            });
        }
    }
    updateEmptyState();
}

void OVEsportMyMatchVC::updateEmptyState() {
    // The empty view is built only if the list is empty; otherwise null clears a background left
    // from before. The explicit Ref<UIView> gives both branches a common type.
    tableView()->setBackgroundView(dataArray().empty() ? Ref<UIView>(noneDataView()) : nullptr);
}

NSInteger OVEsportMyMatchVC::numberOfSectionsInTableView(UITableView&) { return 1; }

Ref<UITableViewCell> OVEsportMyMatchVC::tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                       const NSIndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<OVEsportFoundMatchListCell>(
        tableView.dequeueReusableCellWithIdentifier(OVEsportFoundMatchListCell::cellReuseIdentifier()));
    cell->showMatchInfo(matchAtRow(static_cast<std::size_t>(indexPath.row())), isMine_);
    return cell;
}

std::optional<CGFloat> OVEsportMyMatchVC::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
    // Uses the same lookup as the cell, so the height is measured for the match that is drawn.
    return OVEsportFoundMatchListCell::cellHeightWithMatch(matchAtRow(static_cast<std::size_t>(indexPath.row())));
}

void OVEsportMyMatchVC::tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) {
    // Clears the highlight at once, so the row is not still selected when the user comes back from
    // the detail page.
    tableView.deselectRowAtIndexPath(indexPath, true);
    OVEsportMatchDetailOpening::pushMatchDetail(navigationController(),
                                                matchAtRow(static_cast<std::size_t>(indexPath.row())));
}
