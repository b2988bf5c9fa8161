#include "esports/betinfo/OVEsportRankRow.h"

#include <string>

#include "esports/betinfo/OVEsportGuessListCell.h"
#include "esports/betinfo/OVEsportRankMedal.h"
#include "esports/league/OVLeagueWebAddress.h"
#include "esports/model/OVEsportEarnestRanksModel.h"
#include "esports/model/OVEsportUserModel.h"

void OVEsportRankRow::fill(OVEsportGuessListCell& cell, const Ref<OVEsportEarnestRanksModel>& entry,
                           std::size_t index) {
    const auto& user = entry ? entry->user : nullptr;
    cell.setIncome(entry ? entry->earn : std::string(), user ? user->name : std::string(), std::to_string(index + 1),
                   user && OVLeagueWebAddress::isWebAddress(user->avatar) ? user->avatar : std::string());
    cell.setRankImageViewWithImage(OVEsportRankMedal::medalForIndex(index));
}
