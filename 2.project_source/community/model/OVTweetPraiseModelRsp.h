#pragma once
// Reply of the praisers of an entry ("0-13").
#include <vector>

#include "community/model/OVPostBaseModel.h"
#include "community/model/OVTweetPraiseModel.h"
#include "network/mapping/ModelMappingFwd.h"

class OVTweetPraiseModelRsp : public OVPostBaseModel {
public:
    // The typed "data"; the raw one of the base stays empty.
    std::vector<Ref<OVTweetPraiseModel>> data;

    static const ModelMapping<OVTweetPraiseModelRsp>& mapping();
};
