/*
 * Shows one ranking kind for one league, with the signed-in player's own value and place in the
 * table header. Two independent requests feed it: one fills dataArray(), the other myRankModel_,
 * and they may end in either order, so setRankInformation is run after both and works with
 * whatever has arrived. Pulling to refresh starts both and keeps the old rows meanwhile, while
 * setGameId empties the page first. type_ has to be set before the view loads, because the
 * header's height and titles are taken from it there.
 */
#include "esports/guessrecord/OVEsportGuessTotalListNewVC.h"

#include "6_util/UIImage+Orvyn.h"
#include "community/OVPostApiData.h"
#include "community/model/OVPostLoginUserInfo.h"
#include "core/ClassRegistry.h"
#include "core/ValueObject.h"
#include "esports/api/OVMatchApiClient.h"
#include "esports/betinfo/OVEsportGuessRoutes.h"
#include "esports/betinfo/OVEsportRankMedal.h"
#include "esports/guessrecord/OVEsportGuessListNewCell.h"
#include "esports/guessrecord/OVEsportGuessListSectionView.h"
#include "esports/guessrecord/OVEsportGuessRankKind.h"
#include "esports/guessrecord/OVEsportGuessRateListHeaderView.h"
#include "esports/model/OVEsportAllTypeRanksModel.h"
#include "esports/model/OVEsportUserModel.h"
#include "hud/OVHudUtil.h"
#include "network/Reachability.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIColor.h"
#include "uikit/UILabel.h"
#include "uikit/UITableView.h"
#include "widgets/OVNoneDataCell.h"

OV_REGISTER_CLASS(OVEsportGuessTotalListNewVC);

void OVEsportGuessTotalListNewVC::viewDidLoad() {
    OVBaseMoreViewController::viewDidLoad();
    const CGFloat width = view()->bounds().width();
    // getHeightWithType covers the explanation alone; the 85 makes room for the two lines above it
    // and the gaps. An explanation 45 points high gives a header of 130.
    headerView_ = New<OVEsportGuessRateListHeaderView>(
        CGRect{0, 0, width, OVEsportGuessRateListHeaderView::getHeightWithType(type_) + 85});
    // The same type_ as in the height above, so that the text shown is the text measured.
    headerView_->setRankType(type_);
    tableView()->setTableHeaderView(headerView_);
    setCellIdentifier("OVEsportGuessListCell");
    // The identifiers have to match the dequeue calls in tableViewCellForRowAtIndexPath, which
    // count on getting these classes back.
    tableView()->registerClass<OVEsportGuessListNewCell>("OVEsportGuessListCell");
    tableView()->registerClass<OVNoneDataCell>("OVNoneDataCell");
    // The table belongs to this screen, so a strong capture in its refresh block would form a
    // cycle.
    Weak<OVEsportGuessTotalListNewVC> weak = weakSelf<OVEsportGuessTotalListNewVC>();
    addHeaderRefreshBlock([weak] {
        if (auto self = weak.lock()) {
            self->loadRankData();
            self->loadMyRankData();
        }
    });
}

Ref<UIScrollView> OVEsportGuessTotalListNewVC::streachScrollView() { return tableView(); }

void OVEsportGuessTotalListNewVC::setGameId(const std::optional<std::string>& gameId) {
    gameId_ = gameId;
    // Before the view loads, the id is just stored; a later load reads it from gameId_.
    if (!isViewLoaded()) return;
    dataArray().clear();
    // Follows the clearing at once, because the row count and the cells are read straight from
    // dataArray().
    tableView()->reloadData();
    loadRankData();
    // Dropped before the header is refilled, so the former league's value does not stay up while
    // the new request runs.
    myRankModel_ = nullptr;
    setRankInformation();
    loadMyRankData();
}

std::string OVEsportGuessTotalListNewVC::rankTitle(int type) {
    const auto* kind = OVEsportGuessRankKind::of(type);
    return kind ? kind->pageTitle : std::string();
}

// `model` may be null: setRankInformation passes myRankModel_ before the player's own entry has
// arrived, so valueText has to accept null.
std::string OVEsportGuessTotalListNewVC::getIncomeWithRankModel(const Ref<OVEsportAllTypeRanksModel>& model,
                                                                int type) const {
    return OVEsportGuessRankKind::valueText(model.get(), type);
}

void OVEsportGuessTotalListNewVC::loadRankData() {
    if (!Reachability::shared()->isReachable()) {
        // No request starts on this path, so no callback would end the refresh; it has to be ended
        // here. setGameId also comes this way without a refresh running, hence the test.
        if (isRefreshing()) endingRefresh();
        OVHudUtil::newNotFineTip();
        return;
    }
    Weak<OVEsportGuessTotalListNewVC> weak = weakSelf<OVEsportGuessTotalListNewVC>();
    OVMatchApiClient::queryEsportRankWithType(
        type_, gameId_.value_or(""),
        [weak](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& object) {
            auto self = weak.lock();
            if (!self) return;
            self->afterRequstBeforeReloadData();
            auto raw = std::dynamic_pointer_cast<ValueObject>(object);
            // Serves as a sign that the reply has a list; the rows are parsed from the whole
            // reply. Each level is checked before the next is read. A reply without the array
            // keeps the old rows, while an empty array goes through ranksFromReply like a full
            // one.
            const Value* list = nullptr;
            if (raw && raw->value.is_object() && raw->value.contains("data") && raw->value["data"].is_object() &&
                raw->value["data"].contains("rateDateForGame") && raw->value["data"]["rateDateForGame"].is_array()) {
                list = &raw->value["data"]["rateDateForGame"];
            }
            if (list) {
                const auto ranks = OVEsportAllTypeRanksModel::ranksFromReply(raw->value);
                // dataArray() holds plain NSObject references, so the models are copied into such
                // a vector and cast back where rows are read.
                self->setDataArray(std::vector<Ref<NSObject>>(ranks.begin(), ranks.end()));
            }
            self->tableView()->reloadData();
            // The player's place is found by searching the rows, so new rows mean a new search.
            self->setRankInformation();
        },
        [weak](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
            auto self = weak.lock();
            if (!self) return;
            self->afterRequstBeforeReloadData();
            self->tableView()->reloadData();
        });
}

// Asks for the player's own entry, which supplies a value for the header even when the player is
// not among the listed rows.
void OVEsportGuessTotalListNewVC::loadMyRankData() {
    Weak<OVEsportGuessTotalListNewVC> weak = weakSelf<OVEsportGuessTotalListNewVC>();
    OVMatchApiClient::queryMineEsportRankWithType(
        type_, gameId_.value_or(""),
        [weak](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& object) {
            auto self = weak.lock();
            if (!self) return;
            self->afterRequstBeforeReloadData();
            auto raw = std::dynamic_pointer_cast<ValueObject>(object);
            const auto ranks = raw ? OVEsportAllTypeRanksModel::ranksFromReply(raw->value)
                                   : std::vector<Ref<OVEsportAllTypeRanksModel>>{};
            // Just the first entry is used. An empty or unreadable reply leaves the model and the
            // header as they were.
            if (!ranks.empty()) {
                self->myRankModel_ = ranks.front();
                self->setRankInformation();
            }
        },
        [weak](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
            auto self = weak.lock();
            if (!self) return;
            self->afterRequstBeforeReloadData();
            self->tableView()->reloadData();
        });
}

// Works in two steps: first the separately requested value without a place, then, if the signed-in
// player is found among the rows, that row's value and place over it. A player who is signed out
// or not listed therefore keeps "暂无排名".
void OVEsportGuessTotalListNewVC::setRankInformation() {
    if (!headerView_) return;
    headerView_->setRankInfo(getIncomeWithRankModel(myRankModel_, type_), std::nullopt);
    auto me = OVPostApiData::sharedInstance()->userInfo();
    if (!me) return;
    const auto& rows = dataArray();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        auto entry = std::dynamic_pointer_cast<OVEsportAllTypeRanksModel>(rows[i]);
        // Entries without a user are passed over but still count towards the place, since it comes
        // from the row index: a match at index 2 reads "3 名".
        if (!entry || !entry->user || entry->user->uid != me->uid) continue;
        // The list's own entry wins over the separately asked one.
        headerView_->setRankInfo(getIncomeWithRankModel(entry, type_), std::to_string(i + 1));
        return;
    }
}

NSInteger OVEsportGuessTotalListNewVC::numberOfSectionsInTableView(UITableView&) { return 1; }

// An empty list still reports one row, which holds the no-data cell. The cell and height methods
// make the same test, and the three have to agree.
NSInteger OVEsportGuessTotalListNewVC::tableViewNumberOfRowsInSection(UITableView&, NSInteger) {
    return dataArray().empty() ? 1 : static_cast<NSInteger>(dataArray().size());
}

Ref<UITableViewCell> OVEsportGuessTotalListNewVC::tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                                 const NSIndexPath& indexPath) {
    if (dataArray().empty()) {
        auto none = std::dynamic_pointer_cast<OVNoneDataCell>(tableView.dequeueReusableCellWithIdentifier("OVNoneDataCell"));
        none->setSelectionStyle(UITableViewCellSelectionStyle::None);
        none->setBackgroundColor(UIColor::clearColor());
        // The cell is reused, so its constraints are replaced; adding them anew would pile them up
        // with every use.
        remakeConstraints(none->contentBackView(), [&](ConstraintMaker& make) {
            make.top().bottom().equalTo(none->contentView());
            make.left().equalTo(none->contentView()).offset(5);
            make.right().equalTo(none->contentView()).offset(-5);
        });
        none->contentBackView()->setBackgroundColor(tableView.backgroundColor());
        none->setTipImage(UIImage_Orvyn::ovImageNamed("personal_none_comment"));
        none->setTipText("暂无竞猜排行榜记录~");
        return none;
    }
    const auto index = static_cast<std::size_t>(indexPath.row());
    auto entry = std::dynamic_pointer_cast<OVEsportAllTypeRanksModel>(dataArray()[index]);
    auto cell = std::dynamic_pointer_cast<OVEsportGuessListNewCell>(
        tableView.dequeueReusableCellWithIdentifier("OVEsportGuessListCell"));
    // An entry without a user still gets a row, with an empty name and avatar and uid 0.
    const auto user = entry ? entry->user : nullptr;
    cell->setIncome(getIncomeWithRankModel(entry, type_), user ? user->name : std::string(), std::to_string(index + 1),
                    user ? user->avatar : std::string());
    // The medal is chosen by the zero-based index, while the place text above is index + 1.
    cell->setRankImageViewWithImage(OVEsportRankMedal::medalForIndex(index));
    Weak<OVEsportGuessTotalListNewVC> weak = weakSelf<OVEsportGuessTotalListNewVC>();
    // Copied as a number, so the click handler keeps neither the model nor the row index and still
    // means this player after the list changes.
    const std::int64_t uid = user ? user->uid : 0;
    const auto open = [weak, uid] {
        if (auto self = weak.lock()) OVEsportGuessRoutes::pushUserHome(self->navigationController(), uid);
    };
    // Set on each use of the cell; a reused one would otherwise open the home of the player it
    // showed before.
    cell->clickAvatar = open;
    cell->clickUserName = open;
    return cell;
}

// 200 points for the no-data cell, 60 for a player's row.
std::optional<CGFloat> OVEsportGuessTotalListNewVC::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath&) {
    return dataArray().empty() ? 200 : 60;
}

Ref<UIView> OVEsportGuessTotalListNewVC::tableViewViewForHeaderInSection(UITableView& tableView, NSInteger) {
    // The height of 35 repeats tableViewHeightForHeaderInSection; change them together.
    auto section = New<OVEsportGuessListSectionView>(CGRect{0, 0, tableView.bounds().width(), 35});
    const auto* kind = OVEsportGuessRankKind::of(type_);
    // The value column's title follows the ranking kind; an unknown kind leaves it blank.
    section->income()->setText(kind ? kind->valueTitle : "");
    return section;
}

std::optional<CGFloat> OVEsportGuessTotalListNewVC::tableViewHeightForHeaderInSection(UITableView&, NSInteger) {
    return 35;
}
