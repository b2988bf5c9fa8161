#pragma once
// Reply of a user's charm summary ("7-5").
#include "community/model/OVPostBaseModel.h"
#include "community/model/OVTweetGiftOtherSendCharmOrderModel.h"
#include "network/mapping/ModelMappingFwd.h"

class OVTweetGiftOtherSendCharmOrderModelRsp : public OVPostBaseModel {
public:
    // The typed "data"; the raw one of the base stays empty.
    Ref<OVTweetGiftOtherSendCharmOrderModel> data;

    static const ModelMapping<OVTweetGiftOtherSendCharmOrderModelRsp>& mapping();
};
