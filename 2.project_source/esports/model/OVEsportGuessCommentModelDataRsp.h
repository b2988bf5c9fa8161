#pragma once
// The "data" of OVEsportGuessCommentModelRsp: a page of comments.
#include <vector>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportGuessCommentModel;

class OVEsportGuessCommentModelDataRsp : public NSObject {
public:
    std::vector<Ref<OVEsportGuessCommentModel>> datas;

    static const ModelMapping<OVEsportGuessCommentModelDataRsp>& mapping();
};
