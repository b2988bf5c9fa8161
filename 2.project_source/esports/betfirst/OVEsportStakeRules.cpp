/*
 * Puts the reasons for turning down a stake into words; an empty string means no objection.
 */
#include "esports/betfirst/OVEsportStakeRules.h"

#include "foundation/StringFormat.h"

// Only -1 passes; a status without its own case gets the general refusal.
std::string OVEsportStakeRules::statusRefusal(std::int64_t status) {
    switch (status) {
        case -1:
            return {};
        case 0:
            return "竞猜还未开始";
        case 2:
            return "结算中,无法进行支持";
        case 3:
            return "竞猜已结束";
        case 4:
            return "竞猜已取消";
        default:
            return "竞猜暂时无法支持";
    }
}

// The first failed check decides: amount 50 with balance 30 and minimum 100 reports the balance.
// Both limits are themselves allowed, and a maxBet of 0 or less means no upper limit.
std::string OVEsportStakeRules::amountRefusal(std::int64_t amount, std::int64_t balance, bool soulGold,
                                              std::int64_t minBet, std::int64_t maxBet) {
    const char* currency = soulGold ? "魂币" : "支持券";
    if (amount == 0) return "您的支持数量为0";
    if (balance < amount) return soulGold ? "魂币不足,请重新输入!!!" : "支持券不足,请重新输入!!!";
    if (amount < minBet) return ::format("本场最低支持数额%lld%s", static_cast<long long>(minBet), currency);
    if (maxBet > 0 && amount > maxBet) {
        return ::format("本场支持的最高数额%lld%s", static_cast<long long>(maxBet), currency);
    }
    return {};
}
