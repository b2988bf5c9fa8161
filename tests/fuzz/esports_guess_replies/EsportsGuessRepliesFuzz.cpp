// Any bytes as a reply to the guessing and comment operations: read as JSON
// and mapped onto every reply class of those operations; what maps is
// written back and read again, each order's shown return is counted, and a
// match's times are read as seconds: only a text of digits, up to the year 9999.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/JsonReader.h"
#include "esports/model/OVEsportAllTypeRanksModel.h"
#include "esports/model/OVEsportBetMatchModelRsp.h"
#include "esports/model/OVEsportBetModel.h"
#include "esports/model/OVEsportBetModelRsp.h"
#include "esports/model/OVEsportBetSigleModelRsp.h"
#include "esports/model/OVEsportEarnestRanksModelRsp.h"
#include "esports/model/OVEsportEarnestRateRanksModelRsp.h"
#include "esports/model/OVEsportExpertsOrderModelDataRsp.h"
#include "esports/model/OVEsportExpertsOrderModelRsp.h"
#include "esports/model/OVEsportGuessCommentModelRsp.h"
#include "esports/model/OVEsportMatchModel.h"
#include "esports/model/OVEsportMatchModelDataRsp.h"
#include "esports/model/OVEsportMatchModelRsp.h"
#include "esports/model/OVEsportMyBetHistoryDicDataRsp.h"
#include "esports/model/OVEsportMyBetHistoryModelDataRsp.h"
#include "esports/model/OVEsportMyBetHistoryModelRsp.h"
#include "esports/model/OVEsportMyBetModelRsp.h"
#include "esports/model/OVEsportOrderModel.h"
#include "esports/model/OVEsportOrderModelDataRsp.h"
#include "esports/model/OVEsportOrderModelRsp.h"
#include "esports/model/OVEsportProducetModelRsp.h"
#include "esports/model/OVEsportProducetsModelRsp.h"
#include "esports/model/OVEsportTeamVSModelRsp.h"
#include "network/mapping/ModelMapper.h"

namespace {

// Each input is parsed once, and the same parsed value is offered to one reply class after
// another; a class that does not map has no effect on the next. The mapping helper hands back the
// first model, so the match, history, order and expert replies can go on to the helpers that read
// times and count returns. The only explicit trap is in the time helper. Everywhere else a failure
// shows only as a crash, an uncaught exception or a sanitizer report.
template <class M>
Ref<M> esportsGuessFuzzMap(const Value& reply) {
    auto model = ModelMapper::modelOfClass<M>(reply);
    // The second model is dropped on purpose: this step only runs the writer and then the reader
    // on what the writer produced. The caller gets the model mapped from the original reply.
    if (model) ModelMapper::modelOfClass<M>(ModelMapper::JSONDictionaryFromModel(*model));
    return model;
}

// Orders are dereferenced without a null check, so the lists passed in must hold no empty entry.
void esportsGuessFuzzOrders(const std::vector<Ref<OVEsportOrderModel>>& orders, const OVEsportBetModel* bet) {
    for (const auto& order : orders) {
        order->expectedReturn();
        // A bet given by the caller wins for the whole list. With null, each order falls back to
        // its own bet, and the pointer passed on is still null when the order has none.
        order->shownReturnWithBet(bet ? bet : order->bet.get());
    }
}

// A text that gives no seconds is accepted as it is; only a text that was turned into a number has
// to meet the conditions below.
void esportsGuessFuzzTime(const std::string& text) {
    const auto seconds = OVEsportMatchModel::unixSeconds(text);
    if (!seconds) return;
    // ("-0" is 0 too.)
    const std::size_t first = !text.empty() && text[0] == '-' ? 1 : 0;
    // For "-0", first is 1 and the remaining "0" passes as digits. A lone "-" has size 1, which is
    // not above first, so it counts as no digits. "-5" passes here, but a result of -5 is stopped
    // by the sign test below.
    const bool digits = text.size() > first && text.find_first_not_of("0123456789", first) == std::string::npos;
    // 253402300799 is 9999-12-31 23:59:59 UTC, the last second with a four-digit year.
    if (!digits || *seconds < 0 || *seconds > 253402300799) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string problem;
    const auto reply = JsonReader::parse(text, &problem);
    if (!reply) return 0;
    esportsGuessFuzzMap<OVEsportBetModelRsp>(*reply);
    esportsGuessFuzzMap<OVEsportBetSigleModelRsp>(*reply);
    esportsGuessFuzzMap<OVEsportBetMatchModelRsp>(*reply);
    if (auto matches = esportsGuessFuzzMap<OVEsportMatchModelRsp>(*reply); matches && matches->data) {
        for (const auto& match : matches->data->matches) {
            esportsGuessFuzzTime(match->startTime);
            esportsGuessFuzzTime(match->endTime);
        }
    }
    esportsGuessFuzzMap<OVEsportMyBetModelRsp>(*reply);
    if (auto history = esportsGuessFuzzMap<OVEsportMyBetHistoryModelRsp>(*reply); history && history->data) {
        // The record's bet is passed for all its orders and may be null, in which case each order
        // uses its own.
        for (const auto& entry : history->data->bets) esportsGuessFuzzOrders(entry->order, entry->bet.get());
    }
    if (auto orders = esportsGuessFuzzMap<OVEsportOrderModelRsp>(*reply); orders && orders->data) {
        // These orders come without a surrounding record, so null makes each one use the bet it
        // carries.
        esportsGuessFuzzOrders(orders->data->orders, nullptr);
    }
    if (auto experts = esportsGuessFuzzMap<OVEsportExpertsOrderModelRsp>(*reply); experts && experts->data) {
        esportsGuessFuzzOrders(experts->data->orders, nullptr);
    }
    esportsGuessFuzzMap<OVEsportProducetsModelRsp>(*reply);
    esportsGuessFuzzMap<OVEsportProducetModelRsp>(*reply);
    esportsGuessFuzzMap<OVEsportEarnestRanksModelRsp>(*reply);
    esportsGuessFuzzMap<OVEsportEarnestRateRanksModelRsp>(*reply);
    esportsGuessFuzzMap<OVEsportTeamVSModelRsp>(*reply);
    esportsGuessFuzzMap<OVEsportGuessCommentModelRsp>(*reply);
    OVEsportAllTypeRanksModel::ranksFromReply(*reply);
    return 0;
}
