#pragma once
// The "data" of OVEsportMatchDayJoinClanModelRsp: how many teams enrolled for
// a date, and a page of them.
#include <cstdint>
#include <vector>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportMatchDayJoinClanModel;

class OVEsportMatchDayJoinClanModelDataRsp : public NSObject {
public:
    std::int64_t total = 0;
    std::vector<Ref<OVEsportMatchDayJoinClanModel>> teams;

    static const ModelMapping<OVEsportMatchDayJoinClanModelDataRsp>& mapping();
};
