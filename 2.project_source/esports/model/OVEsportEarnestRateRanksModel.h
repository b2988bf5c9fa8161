#pragma once
// One row of a rate-of-return ranking.
#include <cstdint>
#include <string>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportUserModel;

class OVEsportEarnestRateRanksModel : public NSObject {
public:
    Ref<OVEsportUserModel> user;
    std::string rateOfReturn;  // decimal text
    std::string rateOfBingo;  // share of correct guesses, decimal text
    std::int64_t betTimes = 0;

    static std::string getJsonParam();

    static const ModelMapping<OVEsportEarnestRateRanksModel>& mapping();
};
