#include "esports/model/OVEsportEarnestRateRanksModel.h"

#include "esports/model/OVEsportUserModel.h"
#include "network/mapping/ModelMapping.h"

std::string OVEsportEarnestRateRanksModel::getJsonParam() {
    return "{ rateOfReturnRanks:rateOfReturnRanks { user{ name, avatar,uid } rateOfReturn, rateOfBingo, betTimes } }";
}

const ModelMapping<OVEsportEarnestRateRanksModel>& OVEsportEarnestRateRanksModel::mapping() {
    using M = OVEsportEarnestRateRanksModel;
    static const auto table = ModelMapping<M>()
                                  .field("user", &M::user)
                                  .field("rateOfReturn", &M::rateOfReturn)
                                  .field("rateOfBingo", &M::rateOfBingo)
                                  .field("betTimes", &M::betTimes);
    return table;
}
