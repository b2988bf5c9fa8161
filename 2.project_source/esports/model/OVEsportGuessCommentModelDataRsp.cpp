/*
 * Fills the list datas from the reply key "comments"; the string, not the member name, has to
 * match the JSON.
 */
#include "esports/model/OVEsportGuessCommentModelDataRsp.h"

#include "esports/model/OVEsportGuessCommentModel.h"
#include "network/mapping/ModelMapping.h"

const ModelMapping<OVEsportGuessCommentModelDataRsp>& OVEsportGuessCommentModelDataRsp::mapping() {
    using M = OVEsportGuessCommentModelDataRsp;
    static const auto table = ModelMapping<M>()
                                  .field("comments", &M::datas);
    return table;
}
