/*
 * Joins the base esports reply entries with a typed "data" object, from which the page of comments
 * is reached.
 */
#include "esports/model/OVEsportGuessCommentModelRsp.h"

#include "esports/model/OVEsportGuessCommentModelDataRsp.h"
#include "network/mapping/ModelMapping.h"

const ModelMapping<OVEsportGuessCommentModelRsp>& OVEsportGuessCommentModelRsp::mapping() {
    using M = OVEsportGuessCommentModelRsp;
    static const auto table = ModelMapping<M>()
                                  .inherit(OVEsportBaseModel::mapping())
                                  .field("data", &M::data);
    return table;
}
