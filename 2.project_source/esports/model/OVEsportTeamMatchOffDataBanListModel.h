#pragma once
// One hero banned in a game of a professional match.
#include <cstdint>
#include <string>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportTeamMatchOffDataBanListModel : public NSObject {
public:
    std::int64_t code = 0;  // hero code of the local game database
    std::string name;
    std::string icon;

    static const ModelMapping<OVEsportTeamMatchOffDataBanListModel>& mapping();
};
