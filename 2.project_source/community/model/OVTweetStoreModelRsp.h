#pragma once
// Reply of the user's collected entries ("4-4").
#include <vector>

#include "community/model/OVPostBaseModel.h"
#include "community/model/OVTweetStoreModel.h"
#include "network/mapping/ModelMappingFwd.h"

class OVTweetStoreModelRsp : public OVPostBaseModel {
public:
    // The typed "data"; the raw one of the base stays empty.
    std::vector<Ref<OVTweetStoreModel>> data;

    static const ModelMapping<OVTweetStoreModelRsp>& mapping();
};
