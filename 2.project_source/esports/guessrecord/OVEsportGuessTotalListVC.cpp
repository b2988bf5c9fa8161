/*
 * Shows the ranking by earnings. viewDidLoad sets up the table, its header and the share button
 * and then starts a refresh; loadEarningsInfo gives the base page the request together with a
 * callback that unpacks the reply. Accepted rows end up in dataArray, from which both the cells
 * and the player's own place in the header are drawn, so a row's position in that array is its
 * rank. Sharing hands over a request whose picture is made from the same table.
 */
#include "esports/guessrecord/OVEsportGuessTotalListVC.h"

#include "6_util/UIImage+Orvyn.h"
#include "core/ClassRegistry.h"
#include "esports/api/OVMatchApiClient.h"
#include "esports/betinfo/OVEsportGuessListCell.h"
#include "esports/betinfo/OVEsportRankMedal.h"
#include "esports/guessrecord/OVEsportGuessListHeaderView.h"
#include "esports/guessrecord/OVEsportGuessListSectionView.h"
#include "esports/guessrecord/OVEsportGuessRankShare.h"
#include "esports/model/OVEsportEarnestRanksModel.h"
#include "esports/model/OVEsportEarnestRanksModelDataRsp.h"
#include "esports/model/OVEsportEarnestRanksModelRsp.h"
#include "esports/model/OVEsportUserModel.h"
#include "render/TableSnapshot.h"
#include "uikit/UIBarButtonItem.h"
#include "uikit/UINavigationItem.h"
#include "uikit/UIScreen.h"
#include "uikit/UITableView.h"

OV_REGISTER_CLASS(OVEsportGuessTotalListVC);

void OVEsportGuessTotalListVC::viewDidLoad() {
    OVEsportGuessEarnRankPage::viewDidLoad();
    setTitle("赛事竞猜收益排行榜");
    // The page owns the navigation item and so the button; a strong capture in its handler would
    // close a cycle and keep the page alive.
    Weak<OVEsportGuessTotalListVC> weak = weakSelf<OVEsportGuessTotalListVC>();
    auto share = New<UIBarButtonItem>(UIImage_Orvyn::ovImageNamed("post_more_image.png"), UIBarButtonItemStyle::Plain,
                                      Weak<NSObject>(), [weak](UIBarButtonItem&) {
                                          if (auto self = weak.lock()) self->shareEsportList();
                                      });
    // The button has only an image, so a screen reader needs this text to name it.
    share->setAccessibilityLabel("分享");
    navigationItem()->setRightBarButtonItem(share);
    // This identifier, the registered one and the one used when dequeuing must stay the same
    // string.
    setCellIdentifier("OVEsportGuessListCell");
    tableView()->registerClass<OVEsportGuessListCell>("OVEsportGuessListCell");
    auto header = headerView();
    // A table takes the height of its header view from the frame, so the frame is set before the
    // header is attached.
    header->setFrame(CGRect{0, 0, view()->bounds().width(), kHeaderHeight});
    tableView()->setTableHeaderView(header);
    startRefreshing([](OVEsportGuessEarnRankPage& page) {
        // The callback receives the page as its base type. The cast holds because this page passes
        // the callback for itself.
        static_cast<OVEsportGuessTotalListVC&>(page).loadEarningsInfo(true);
    });
}

// Builds the header on first use, so setRankInformation and viewDidLoad can ask for it in either
// order and get the same view.
const Ref<OVEsportGuessListHeaderView>& OVEsportGuessTotalListVC::headerView() {
    if (!headerView_) headerView_ = New<OVEsportGuessListHeaderView>();
    return headerView_;
}

// The callback returns false to turn a reply down before touching the rows, and true once the new
// rows are stored.
void OVEsportGuessTotalListVC::loadEarningsInfo(bool refresh) {
    loadRanking(refresh, &OVMatchApiClient::queryEsportEarnRankWithSuccess,
                [](OVEsportGuessEarnRankPage& page, const Ref<NSObject>& reply) {
                    auto rsp = std::dynamic_pointer_cast<OVEsportEarnestRanksModelRsp>(reply);
                    // A reply without its list is malformed: the rows shown stay.
                    if (!rsp || !rsp->isGood() || !rsp->data) return false;
                    // The base page keeps rows as plain NSObject references, so the typed list is
                    // copied into such a vector; readers cast each row back.
                    std::vector<Ref<NSObject>> rows(rsp->data->earnestRanks.begin(), rsp->data->earnestRanks.end());
                    page.setDataArray(std::move(rows));
                    return true;
                });
}

// Fills the header from the ranked rows if the player is among them. Found at index 2, the player
// gets that row's earnings and place "3". Otherwise the player's own record supplies the earnings,
// or "0" without a user, and no place is passed.
void OVEsportGuessTotalListVC::setRankInformation() {
    std::vector<std::int64_t> uids;
    for (const auto& row : dataArray()) {
        auto entry = std::dynamic_pointer_cast<OVEsportEarnestRanksModel>(row);
        // A row without a user still adds an entry, 0, so that positions in uids match positions
        // in dataArray.
        uids.push_back(entry && entry->user ? entry->user->uid : 0);
    }
    if (const auto index = ownIndexIn(uids)) {
        auto entry = std::dynamic_pointer_cast<OVEsportEarnestRanksModel>(dataArray()[*index]);
        headerView()->setIncome(entry->earn, std::to_string(*index + 1));
        return;
    }
    headerView()->setIncome(std::to_string(user() ? user()->earning : 0), std::nullopt);
}

void OVEsportGuessTotalListVC::shareEsportList() {
    Weak<OVEsportGuessTotalListVC> weak = weakSelf<OVEsportGuessTotalListVC>();
    OVEsportGuessRankShare::Request request;
    request.content = "竞猜排行榜";
    request.identifierType = 2;
    // The picture is a callback, so the table is drawn when the picture is asked for and not when
    // the request is built. It yields null if the page has gone by then.
    request.picture = [weak]() -> Ref<UIImage> {
        auto self = weak.lock();
        return self ? table_snapshot::imageOfWholeTable(self->tableView(), UIScreen::mainScreen()->scale()) : nullptr;
    };
    request.logEvent = [] { OVBaseViewController::eventShareGuess(); };
    OVEsportGuessRankShare::share(selfRef<UIViewController>(), std::move(request));
}

// Builds one ranked row. The place is the row index plus one, so row 0 shows "1"; a row of another
// type or without a user gets empty texts instead of failing.
Ref<UITableViewCell> OVEsportGuessTotalListVC::tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                              const NSIndexPath& indexPath) {
    const auto index = static_cast<std::size_t>(indexPath.row());
    auto entry = std::dynamic_pointer_cast<OVEsportEarnestRanksModel>(dataArray()[index]);
    auto cell = std::dynamic_pointer_cast<OVEsportGuessListCell>(
        tableView.dequeueReusableCellWithIdentifier("OVEsportGuessListCell"));
    const auto user = entry ? entry->user : nullptr;
    cell->setIncome(entry ? entry->earn : std::string(), user ? user->name : std::string(), std::to_string(index + 1),
                    user ? user->avatar : std::string());
    // The medal is looked up by the zero-based index, unlike the place text above.
    cell->setRankImageViewWithImage(OVEsportRankMedal::medalForIndex(index));
    // Avatar and name share one handler, so both open the same user; a missing user is passed as
    // 0.
    const auto open = openerOfUser(user ? user->uid : 0);
    cell->clickAvatar = open;
    cell->clickUserName = open;
    return cell;
}

Ref<UIView> OVEsportGuessTotalListVC::tableViewViewForHeaderInSection(UITableView& tableView, NSInteger) {
    return New<OVEsportGuessListSectionView>(CGRect{0, 0, tableView.bounds().width(), kSectionHeight});
}
