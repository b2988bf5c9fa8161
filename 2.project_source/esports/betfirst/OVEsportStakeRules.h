#pragma once
// What a stake is refused for before it is sent, the same on both bet pages:
// a bet not open, and the amount checks in their order (zero, the balance,
// the minimum, the maximum; a maximum of 0 or less sets none, the server
// still judges). An empty text lets the stake go on.
#include <cstdint>
#include <string>

class OVEsportStakeRules {
public:
    static std::string statusRefusal(std::int64_t status);
    static std::string amountRefusal(std::int64_t amount, std::int64_t balance, bool soulGold, std::int64_t minBet,
                                     std::int64_t maxBet);
};
