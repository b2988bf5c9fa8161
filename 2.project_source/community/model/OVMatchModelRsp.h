#pragma once
// Reply of the schedule of one clan ("12-6").
#include <vector>

#include "community/model/OVMatchModel.h"
#include "community/model/OVPostBaseModel.h"
#include "network/mapping/ModelMappingFwd.h"

class OVMatchModelRsp : public OVPostBaseModel {
public:
    // The typed "data"; the raw one of the base stays empty.
    std::vector<Ref<OVMatchModel>> data;

    static const ModelMapping<OVMatchModelRsp>& mapping();
};
