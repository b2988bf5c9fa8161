#pragma once
// The esports reply that carries a page of comments.
#include "esports/model/OVEsportBaseModel.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportGuessCommentModelDataRsp;

class OVEsportGuessCommentModelRsp : public OVEsportBaseModel {
public:
    // The typed "data"; the raw one of the base stays empty.
    Ref<OVEsportGuessCommentModelDataRsp> data;

    static const ModelMapping<OVEsportGuessCommentModelRsp>& mapping();
};
