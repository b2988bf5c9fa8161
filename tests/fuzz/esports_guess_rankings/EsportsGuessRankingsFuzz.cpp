// Any bytes as a ranking reply and as the player's history as the ranking
// and record pages read them: the rows of "data.rateDateForGame" with the
// value text of every kind, the earnings and rate-of-return rankings with
// their rows' texts, and the orders of each history record with the own-row
// earnings and the stake rows' texts.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/JsonReader.h"
#include "esports/betinfo/OVEsportGuessDetailMyOrderCell.h"
#include "esports/betinfo/OVEsportStakeText.h"
#include "esports/guessrecord/OVEsportGuessRankKind.h"
#include "esports/guessrecord/OVEsportGuessRateListCell.h"
#include "esports/model/OVEsportAllTypeRanksModel.h"
#include "esports/model/OVEsportEarnestRanksModel.h"
#include "esports/model/OVEsportEarnestRanksModelDataRsp.h"
#include "esports/model/OVEsportEarnestRanksModelRsp.h"
#include "esports/model/OVEsportEarnestRateRanksModel.h"
#include "esports/model/OVEsportEarnestRateRanksModelDataRsp.h"
#include "esports/model/OVEsportEarnestRateRanksModelRsp.h"
#include "esports/model/OVEsportMyBetHistoryDicDataRsp.h"
#include "esports/model/OVEsportMyBetHistoryModelDataRsp.h"
#include "esports/model/OVEsportMyBetHistoryModelRsp.h"
#include "esports/model/OVEsportOrderModel.h"
#include "network/mapping/ModelMapper.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto reply = JsonReader::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!reply) return 0;
    for (const auto& entry : OVEsportAllTypeRanksModel::ranksFromReply(*reply)) {
        for (int kind = -1; kind <= 6; ++kind) OVEsportGuessRankKind::valueText(entry.get(), kind);
    }
    auto earnings = ModelMapper::modelOfClass<OVEsportEarnestRanksModelRsp>(*reply);
    if (earnings && earnings->data) {
        std::string shown;
        for (const auto& entry : earnings->data->earnestRanks) {
            if (entry) shown += entry->earn + " 魂币";
        }
    }
    auto rates = ModelMapper::modelOfClass<OVEsportEarnestRateRanksModelRsp>(*reply);
    if (rates && rates->data) {
        for (const auto& entry : rates->data->rateOfReturnRanks) {
            if (!entry) continue;
            OVEsportGuessRateListCell::percentText(entry->rateOfReturn);
            OVEsportGuessRateListCell::percentText(entry->rateOfBingo);
        }
    }
    auto history = ModelMapper::modelOfClass<OVEsportMyBetHistoryModelRsp>(*reply);
    if (history && history->data) {
        for (const auto& record : history->data->bets) {
            if (!record) continue;
            OVEsportGuessDetailMyOrderCell::earningsOfOrders(record->order);
            for (const auto& order : record->order) {
                if (!order) continue;
                OVEsportStakeText::shownEarnings(*order, record->bet);
                OVEsportStakeText::optionWithOdds(order->option, order->odds);
                OVEsportStakeText::currencyOf(order->cost);
            }
        }
    }
    return 0;
}
