#pragma once
// One row of an earnings ranking; also an entry of a bet's rich list.
#include <string>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportUserModel;

class OVEsportEarnestRanksModel : public NSObject {
public:
    Ref<OVEsportUserModel> user;
    std::string username;
    std::string earn;  // decimal text

    static std::string getJsonParam();

    static const ModelMapping<OVEsportEarnestRanksModel>& mapping();
};
