#pragma once
// Reply of the records of gifts sent ("7-4", "7-7").
#include <vector>

#include "community/model/OVPostBaseModel.h"
#include "community/model/OVTweetGiftOtherSendOrderDetailModel.h"
#include "network/mapping/ModelMappingFwd.h"

class OVTweetGiftOtherSendOrderDetailModelRsp : public OVPostBaseModel {
public:
    // The typed "data"; the raw one of the base stays empty.
    std::vector<Ref<OVTweetGiftOtherSendOrderDetailModel>> data;

    static const ModelMapping<OVTweetGiftOtherSendOrderDetailModelRsp>& mapping();
};
