#pragma once
// The "data" of OVEsportGameModelRsp: the professional leagues.
#include <vector>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportGameModel;

class OVEsportGameModelDataRsp : public NSObject {
public:
    std::vector<Ref<OVEsportGameModel>> games;

    static const ModelMapping<OVEsportGameModelDataRsp>& mapping();
};
