/*
 * Maps the two people of a comment, its "user" and "replyToUser", to separate objects of the same
 * OVEsportUserModel type.
 */
#include "esports/model/OVEsportGuessCommentModel.h"

#include "esports/model/OVEsportUserModel.h"
#include "network/mapping/ModelMapping.h"

const ModelMapping<OVEsportGuessCommentModel>& OVEsportGuessCommentModel::mapping() {
    using M = OVEsportGuessCommentModel;
    static const auto table = ModelMapping<M>()
        .field("user", &M::user)
        .field("replyToUser", &M::replyToUser);
    return table;
}
