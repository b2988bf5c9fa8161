#pragma once
// One option of a bet, with its odds.
#include <cstdint>
#include <string>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportTeamModel;

class OVEsportBetOptionModel : public NSObject {
public:
    std::string betOptionId;
    std::string title;
    float odds = 0;  // payout factor, shown with two decimals
    std::int64_t people = 0;  // players who staked on it
    std::int64_t totalBet = 0;
    bool isCorrect = false;  // the option won
    Ref<OVEsportTeamModel> team;

    static const ModelMapping<OVEsportBetOptionModel>& mapping();
};
