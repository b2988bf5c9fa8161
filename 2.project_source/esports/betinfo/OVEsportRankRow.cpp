/*
 * Builds the rows of a bet's earnings ranking from the table's reusable cells. richListRow picks
 * one of three cell kinds by row number and hands a ranked place to fill, which writes the texts
 * and the medal. A missing entry or user turns into empty texts, and both tap callbacks are set
 * again each time because a reused cell keeps its old ones.
 */
#include "esports/betinfo/OVEsportRankRow.h"

#include <string>

#include "esports/betinfo/OVEsportGuessDetailMyOrderCell.h"
#include "esports/betinfo/OVEsportGuessListLittleCell.h"
#include "esports/betinfo/OVEsportRankMedal.h"
#include "esports/league/OVLeagueWebAddress.h"
#include "esports/model/OVEsportEarnestRanksModel.h"
#include "esports/model/OVEsportUserModel.h"
#include "uikit/UIColor.h"
#include "uikit/UITableView.h"

void OVEsportRankRow::fill(OVEsportGuessListCell& cell, const Ref<OVEsportEarnestRanksModel>& entry,
                           std::size_t index) {
    const auto& user = entry ? entry->user : nullptr;
    cell.setIncome(entry ? entry->earn : std::string(), user ? user->name : std::string(), std::to_string(index + 1),
                   user && OVLeagueWebAddress::isWebAddress(user->avatar) ? user->avatar : std::string());
    cell.setRankImageViewWithImage(OVEsportRankMedal::medalForIndex(index));
}

Ref<UITableViewCell> OVEsportRankRow::richListRow(UITableView& tableView, NSInteger row,
                                                  const std::vector<Ref<OVEsportEarnestRanksModel>>& ranks,
                                                  const std::vector<Ref<OVEsportOrderModel>>& orders,
                                                  const AvatarTap& avatarTap) {
    // The player's own row pushes the places down by one: with orders row 2 is index 0, without
    // them row 1 is.
    const NSInteger own = orders.empty() ? 0 : 1;
    Ref<UITableViewCell> cell;
    if (row == 0) {
        cell = tableView.dequeueReusableCellWithIdentifier("OVEsportGuessListSectionCell");
    } else if (row == 1 && own) {
        auto mine = std::dynamic_pointer_cast<OVEsportGuessDetailMyOrderCell>(
            tableView.dequeueReusableCellWithIdentifier("OVEsportGuessDetailMyOrderCell"));
        mine->setMyData(orders, ranks);
        cell = mine;
    } else {
        const auto index = static_cast<std::size_t>(row - 1 - own);
        // A row past the end of the ranking gets a null entry and shows its place number without
        // name or earnings.
        const auto entry = index < ranks.size() ? ranks[index] : nullptr;
        auto rankCell = std::dynamic_pointer_cast<OVEsportGuessListLittleCell>(
            tableView.dequeueReusableCellWithIdentifier("OVEsportGuessListLittleCell"));
        fill(*rankCell, entry, index);
        // avatarTap runs now, while the row is built, and the closure it returns waits for the
        // tap. A missing player passes uid 0.
        rankCell->clickAvatar = avatarTap ? avatarTap(entry && entry->user ? entry->user->uid : 0) : nullptr;
        rankCell->clickUserName = nullptr;
        cell = rankCell;
    }
    cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
    cell->setBackgroundColor(UIColor::clearColor());
    return cell;
}
