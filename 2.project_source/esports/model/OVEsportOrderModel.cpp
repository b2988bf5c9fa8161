#include "esports/model/OVEsportOrderModel.h"

#include <cmath>

#include "esports/model/OVEsportBetModel.h"
#include "esports/model/OVEsportBetOptionModel.h"
#include "esports/model/OVEsportUserModel.h"
#include "network/mapping/ModelMapping.h"

std::int64_t OVEsportOrderModel::expectedReturn() const {
    const double hundredths = std::round(static_cast<double>(odds) * 100.0);
    if (!std::isfinite(hundredths) || std::fabs(hundredths) > 9.0e15) return 0;
    const auto cents = static_cast<std::int64_t>(hundredths);
    // Floor of cents x money / 100 without a float product.
    const __int128 product = static_cast<__int128>(cents) * money;
    __int128 quotient = product / 100;
    if (product % 100 != 0 && product < 0) --quotient;
    return static_cast<std::int64_t>(quotient);
}

std::int64_t OVEsportOrderModel::shownReturnWithBet(const OVEsportBetModel* bet) const {
    const OVEsportBetOptionModel* chosen = option ? option.get() : expertOption.get();
    if (chosen && chosen->isCorrect) return expectedReturn();
    if (bet && bet->status == OVEsportBetModel::kStatusEnded) return 0;
    return expectedReturn();
}

const ModelMapping<OVEsportOrderModel>& OVEsportOrderModel::mapping() {
    using M = OVEsportOrderModel;
    static const auto table = ModelMapping<M>()
                                  .field("id", &M::orderId)
                                  .field("createAt", &M::createAt)
                                  .field("bet", &M::bet)
                                  .field("betOption", &M::option)
                                  .field("option", &M::expertOption)
                                  .field("money", &M::money, NullMapping::AsZero)
                                  .field("userId", &M::userId)
                                  .field("odds", &M::odds, NullMapping::AsZero)
                                  .field("totalMoney", &M::totalMoney, NullMapping::AsZero)
                                  .field("profit", &M::profit, NullMapping::AsZero)
                                  .field("bingo", &M::bingo, NullMapping::AsZero)
                                  .field("orderTimeStamp", &M::orderTimeStamp, NullMapping::AsZero)
                                  .field("cost", &M::cost, NullMapping::AsZero)
                                  .field("user", &M::user);
    return table;
}
