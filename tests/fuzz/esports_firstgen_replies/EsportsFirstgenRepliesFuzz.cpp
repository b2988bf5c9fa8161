// Any bytes as each reply the older bet page reads (the bet, the player's
// history on it, the account, the head-to-head, either side's experts),
// mapped onto its reply class, then through what the page works out of
// them: the distinct teams, the bet's name, the card's height, the
// comparison's height, the own row's earnings and the support count.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/JsonReader.h"
#include "esports/betcells/OVEsportGuessBetCell.h"
#include "esports/betcells/OVEsportHostSupportCell.h"
#include "esports/betfirst/OVEsportBetDetailVC.h"
#include "esports/betinfo/OVEsportGuessDetailMyOrderCell.h"
#include "esports/betinfo/OVEsportMatchInfoCompareCell.h"
#include "esports/model/OVEsportBetModel.h"
#include "esports/model/OVEsportBetOptionModel.h"
#include "esports/model/OVEsportBetSigleModelDataRsp.h"
#include "esports/model/OVEsportBetSigleModelRsp.h"
#include "esports/model/OVEsportExpertsOrderModelDataRsp.h"
#include "esports/model/OVEsportExpertsOrderModelRsp.h"
#include "esports/model/OVEsportMatchModel.h"
#include "esports/model/OVEsportMyBetHistoryDicDataRsp.h"
#include "esports/model/OVEsportMyBetHistoryModelDataRsp.h"
#include "esports/model/OVEsportMyBetHistoryModelRsp.h"
#include "esports/model/OVEsportTeamModel.h"
#include "esports/model/OVEsportTeamVSModelDataRsp.h"
#include "esports/model/OVEsportTeamVSModelRsp.h"
#include "esports/model/OVEsportUserModelRsp.h"
#include "network/mapping/ModelMapper.h"

namespace {

// Puts one mapped bet through the older bet page's calculations and traps where two of them
// disagree or a text or row is lacking. The entry point below calls it for the single bet reply
// and for each bet in the history reply. A null bet is accepted and ends the check at once, so
// callers pass on what the mapping gave them without testing it.
void firstgenFuzzBet(const Ref<OVEsportBetModel>& bet) {
    if (!bet) return;
    OVEsportBetDetailVC::isPlainBetId(bet->betId);
    const auto distinct = OVEsportBetDetailVC::getNoRepeatOptions(bet);
    // The row count and the list of distinct options are asked for separately and must agree for
    // the same bet, or the page would have rows without an option or options without a row.
    if (distinct.size() != OVEsportBetDetailVC::getNumOfRowsWithBet(bet)) __builtin_trap();
    for (const auto& option : distinct) {
        // Options lacking a team or a team id must already be left out of the distinct list.
        if (!option || !option->team || option->team->teamId.empty()) __builtin_trap();
    }
    // Even a bet mapped from an almost empty reply needs a name to show.
    if (OVEsportBetDetailVC::betNameOf(bet).empty()) __builtin_trap();
    // A bet without options still takes up one row on the card.
    if (OVEsportGuessBetCell::optionRows(bet) < 1) __builtin_trap();
    OVEsportGuessBetCell::getHeight(bet);
    OVEsportGuessBetCell::statusLook(bet->status);
    OVEsportGuessBetCell::timeText(bet->startTime);
    // The match is optional, but its two teams are handed over without a null check, so the height
    // calculation has to cope with a missing side.
    if (const auto& match = bet->match) {
        OVEsportMatchInfoCompareCell::calHeightLeftTeamInfo(match->leftTeam, match->rightTeam);
    }
}

}  // namespace

// Tries the one parsed value as every reply the page reads, each block standing alone, and returns
// early only for text that is not JSON.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto reply = JsonReader::parse(std::string(reinterpret_cast<const char*>(data), size));
    if (!reply) return 0;
    if (auto bet = ModelMapper::modelOfClass<OVEsportBetSigleModelRsp>(*reply); bet && bet->data) {
        firstgenFuzzBet(bet->data->bet);
    }
    if (auto history = ModelMapper::modelOfClass<OVEsportMyBetHistoryModelRsp>(*reply); history && history->data) {
        for (const auto& entry : history->data->bets) {
            if (!entry) continue;
            // The orders are added up even when the entry's bet is null, as the helper returns
            // without a trap in that case.
            firstgenFuzzBet(entry->bet);
            OVEsportGuessDetailMyOrderCell::earningsOfOrders(entry->order);
        }
    }
    ModelMapper::modelOfClass<OVEsportUserModelRsp>(*reply);
    if (auto records = ModelMapper::modelOfClass<OVEsportTeamVSModelRsp>(*reply); records && records->data) {
        (void)records->data->datas.size();
    }
    if (auto experts = ModelMapper::modelOfClass<OVEsportExpertsOrderModelRsp>(*reply); experts && experts->data) {
        // An empty list is passed on as a count of 0, so the text for no supporters is covered
        // too.
        OVEsportHostSupportCell::countText(experts->data->orders.size());
    }
    return 0;
}
