#pragma once
// A stage of a league (group stage, knock-out round, double-elimination
// round, final), and the text of the stages query.
#include <cstdint>
#include <string>
#include <vector>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportGameModel;
class OVEsportMatchModel;

class OVEsportScheduModel : public NSObject {
public:
    std::string scheduId;
    std::string name;
    Ref<OVEsportGameModel> game;  // the queries ask for its id only
    // 0 group stage, 1 knock-out round, 2 double-elimination round, 3 final.
    std::int64_t type = 0;
    std::string startTime;
    std::string endTime;
    std::vector<Ref<OVEsportMatchModel>> match;

    // The stages of a league with their matches.
    static std::string getJsonParam(const std::string& gameId);

    static const ModelMapping<OVEsportScheduModel>& mapping();
};
