#pragma once
// Reply of the gifts received ("6-9").
#include <vector>

#include "community/model/OVPostBaseModel.h"
#include "community/model/OVTweetMessageOfSendGiftModel.h"
#include "network/mapping/ModelMappingFwd.h"

class OVTweetMessageOfSendGiftModelRsp : public OVPostBaseModel {
public:
    // The typed "data"; the raw one of the base stays empty.
    std::vector<Ref<OVTweetMessageOfSendGiftModel>> data;

    static const ModelMapping<OVTweetMessageOfSendGiftModelRsp>& mapping();
};
