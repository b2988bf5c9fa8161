#pragma once
// A stake placed on one option of a bet (also a host's or expert's), and
// what its row shows: the expected return, or 0 once the bet ended lost.
#include <cstdint>
#include <string>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportBetModel;
class OVEsportBetOptionModel;
class OVEsportUserModel;

class OVEsportOrderModel : public NSObject {
public:
    std::string orderId;
    std::string createAt;
    Ref<OVEsportBetModel> bet;
    Ref<OVEsportBetOptionModel> option;  // in the rows of a bet history
    Ref<OVEsportBetOptionModel> expertOption;  // in the rows of orders and experts' orders
    std::int64_t money = 0;  // whole currency units
    std::string userId;
    float odds = 0;
    std::int64_t totalMoney = 0;
    std::int64_t profit = 0;
    bool bingo = false;
    std::int64_t orderTimeStamp = 0;  // Unix seconds
    std::int64_t cost = 0;  // 0 support coupons, 1 soul coins
    Ref<OVEsportUserModel> user;

    // Not mapped: kept by the screens.
    std::string name;

    // floor(odds x money) with the odds first brought to whole hundredths
    // (halves away from zero); counted in integers, so 1.15 on 100 gives 115.
    std::int64_t expectedReturn() const;
    // What the order's row shows: the expected return when the option won or
    // the bet is not settled yet, 0 when the bet ended and the option lost.
    std::int64_t shownReturnWithBet(const OVEsportBetModel* bet) const;

    static const ModelMapping<OVEsportOrderModel>& mapping();
};
