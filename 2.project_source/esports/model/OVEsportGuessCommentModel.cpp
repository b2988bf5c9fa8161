#include "esports/model/OVEsportGuessCommentModel.h"

#include "esports/model/OVEsportUserModel.h"
#include "network/mapping/ModelMapping.h"

const ModelMapping<OVEsportGuessCommentModel>& OVEsportGuessCommentModel::mapping() {
    using M = OVEsportGuessCommentModel;
    static const auto table = ModelMapping<M>()
                                  .field("id", &M::id)
                                  .field("uid", &M::uid)
                                  .field("user", &M::user)
                                  .field("replyToUid", &M::replyToUid, NullMapping::AsZero)
                                  .field("replyToUser", &M::replyToUser)
                                  .field("replyToId", &M::replyToId)
                                  .field("replyToComment", &M::replyToComment)
                                  .field("betId", &M::betId)
                                  .field("gameId", &M::gameId)
                                  .field("content", &M::content)
                                  .field("likes", &M::likes)
                                  .field("createTime", &M::createTime)
                                  .field("type", &M::type, NullMapping::AsZero);
    return table;
}
