/*
 * Shows the ranking by rate of return. It follows the same path as the earnings page: viewDidLoad
 * prepares the table and starts a refresh, loadEarningsRate passes the request and an unpacking
 * callback to the base page, and the accepted rows land in dataArray. Cells and header both read
 * that array, so its order decides each place. The header falls back to the player's own record
 * when no row belongs to the player.
 */
#include "esports/guessrecord/OVEsportGuessTotalRateListVC.h"

#include "core/ClassRegistry.h"
#include "esports/api/OVMatchApiClient.h"
#include "esports/betinfo/OVEsportRankMedal.h"
#include "esports/guessrecord/OVEsportGuessRateListCell.h"
#include "esports/guessrecord/OVEsportGuessRateListHeaderView.h"
#include "esports/guessrecord/OVEsportGuessRateListSectionView.h"
#include "esports/model/OVEsportEarnestRateRanksModel.h"
#include "esports/model/OVEsportEarnestRateRanksModelDataRsp.h"
#include "esports/model/OVEsportEarnestRateRanksModelRsp.h"
#include "esports/model/OVEsportUserModel.h"
#include "uikit/UITableView.h"

OV_REGISTER_CLASS(OVEsportGuessTotalRateListVC);

void OVEsportGuessTotalRateListVC::viewDidLoad() {
    OVEsportGuessEarnRankPage::viewDidLoad();
    setCellIdentifier("OVEsportGuessListCell");
    // The identifier is the same string the earnings page uses, but here it stands for the rate
    // cell. That works because each table keeps its own registrations; the dequeue below must use
    // the same string.
    tableView()->registerClass<OVEsportGuessRateListCell>("OVEsportGuessListCell");
    auto header = headerView();
    // The frame must be set before the header is attached, since the table reserves exactly this
    // height for it.
    header->setFrame(CGRect{0, 0, view()->bounds().width(), OVEsportGuessRateListHeaderView::getHeight() + 85});
    tableView()->setTableHeaderView(header);
    startRefreshing([](OVEsportGuessEarnRankPage& page) {
        static_cast<OVEsportGuessTotalRateListVC&>(page).loadEarningsRate(true);
    });
}

// Creates the header once, on first use, and returns that same view afterwards, whichever method
// asks first.
const Ref<OVEsportGuessRateListHeaderView>& OVEsportGuessTotalRateListVC::headerView() {
    if (!headerView_) headerView_ = New<OVEsportGuessRateListHeaderView>();
    return headerView_;
}

// The reply is checked in full before setDataArray runs, so a refused reply returns false without
// having changed a row.
void OVEsportGuessTotalRateListVC::loadEarningsRate(bool refresh) {
    loadRanking(refresh, &OVMatchApiClient::queryIncodeRateRankWithSuccess,
                [](OVEsportGuessEarnRankPage& page, const Ref<NSObject>& reply) {
                    auto rsp = std::dynamic_pointer_cast<OVEsportEarnestRateRanksModelRsp>(reply);
                    // A reply without its list is malformed: the rows shown stay.
                    if (!rsp || !rsp->isGood() || !rsp->data) return false;
                    // Rows are stored as NSObject references, which is why the cell and header
                    // code cast them back to the rate model.
                    std::vector<Ref<NSObject>> rows(rsp->data->rateOfReturnRanks.begin(), rsp->data->rateOfReturnRanks.end());
                    page.setDataArray(std::move(rows));
                    return true;
                });
}

// Looks for the player among the rows and shows that row's rate and place; index 0 becomes place
// "1". If the player is not listed, the rate comes from the user record, or is 0 without one, and
// the place is left out.
void OVEsportGuessTotalRateListVC::setRankInformation() {
    std::vector<std::int64_t> uids;
    for (const auto& row : dataArray()) {
        auto entry = std::dynamic_pointer_cast<OVEsportEarnestRateRanksModel>(row);
        // Rows without a user are entered as 0 and not skipped, as the index found below is used
        // directly on dataArray.
        uids.push_back(entry && entry->user ? entry->user->uid : 0);
    }
    if (const auto index = ownIndexIn(uids)) {
        auto entry = std::dynamic_pointer_cast<OVEsportEarnestRateRanksModel>(dataArray()[*index]);
        // A row holds its rate as text, so it is turned into a number here; the user record's rate
        // is passed on without that step.
        headerView()->setRateIncome(OVEsportGuessRateListCell::fractionOf(entry->rateOfReturn),
                                    std::to_string(*index + 1));
        return;
    }
    headerView()->setRateIncome(user() ? user()->rateOfReturn : 0, std::nullopt);
}

// Fills one ranked row, with empty texts and 0 guesses when the entry cannot be read, and the row
// index plus one as its place.
Ref<UITableViewCell> OVEsportGuessTotalRateListVC::tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                                  const NSIndexPath& indexPath) {
    const auto index = static_cast<std::size_t>(indexPath.row());
    auto entry = std::dynamic_pointer_cast<OVEsportEarnestRateRanksModel>(dataArray()[index]);
    auto cell = std::dynamic_pointer_cast<OVEsportGuessRateListCell>(
        tableView.dequeueReusableCellWithIdentifier("OVEsportGuessListCell"));
    const auto user = entry ? entry->user : nullptr;
    cell->setIncomeRate(entry ? entry->rateOfReturn : std::string(), entry ? entry->betTimes : 0,
                        entry ? entry->rateOfBingo : std::string(), user ? user->name : std::string(),
                        user ? user->avatar : std::string(), std::to_string(index + 1));
    cell->setRankImageViewWithImage(OVEsportRankMedal::medalForIndex(index));
    // One handler serves both the avatar and the name, so the two cannot open different users.
    const auto open = openerOfUser(user ? user->uid : 0);
    cell->clickAvatar = open;
    cell->clickUserName = open;
    return cell;
}

Ref<UIView> OVEsportGuessTotalRateListVC::tableViewViewForHeaderInSection(UITableView& tableView, NSInteger) {
    return New<OVEsportGuessRateListSectionView>(CGRect{0, 0, tableView.bounds().width(), kSectionHeight});
}
