#pragma once
// Reply of today's matches of all clans ("12-7").
#include <vector>

#include "community/model/OVMatchTodayModel.h"
#include "community/model/OVPostBaseModel.h"
#include "network/mapping/ModelMappingFwd.h"

class OVMatchTodayModelRsp : public OVPostBaseModel {
public:
    // The typed "data"; the raw one of the base stays empty.
    std::vector<Ref<OVMatchTodayModel>> data;

    static const ModelMapping<OVMatchTodayModelRsp>& mapping();
};
