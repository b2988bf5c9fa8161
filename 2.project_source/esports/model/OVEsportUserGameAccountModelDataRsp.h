#pragma once
// The "data" of OVEsportUserGameAccountModelRsp: the root field "usersOfGame".
#include <vector>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportUserGameAccount;

class OVEsportUserGameAccountModelDataRsp : public NSObject {
public:
    std::vector<Ref<OVEsportUserGameAccount>> usersOfGame;

    static const ModelMapping<OVEsportUserGameAccountModelDataRsp>& mapping();
};
