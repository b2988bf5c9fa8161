#pragma once
// One row of a guess ranking of one kind; the ranking page maps the rows of
// the raw reply itself.
#include <cstdint>
#include <vector>

#include "core/NSObject.h"
#include "core/ValueFwd.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportUserModel;

class OVEsportAllTypeRanksModel : public NSObject {
public:
    Ref<OVEsportUserModel> user;
    std::int64_t betTimes = 0;
    std::int64_t bingoTimes = 0;
    float bingoRate = 0;
    float earning = 0;
    float spending = 0;
    float rateOfReturn = 0;

    // The rows under "data.rateDateForGame" of a raw ranking reply; empty when
    // the list is missing, and a row that does not map is left out.
    static std::vector<Ref<OVEsportAllTypeRanksModel>> ranksFromReply(const Value& reply);

    static const ModelMapping<OVEsportAllTypeRanksModel>& mapping();
};
