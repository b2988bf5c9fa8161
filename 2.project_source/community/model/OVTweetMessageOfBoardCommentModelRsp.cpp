/*
 * Joins the base reply's keys with the typed list of comments; &M::data names this class's member,
 * which hides the base's.
 */
#include "community/model/OVTweetMessageOfBoardCommentModelRsp.h"

#include "network/mapping/ModelMapping.h"

const ModelMapping<OVTweetMessageOfBoardCommentModelRsp>& OVTweetMessageOfBoardCommentModelRsp::mapping() {
    using M = OVTweetMessageOfBoardCommentModelRsp;
    static const auto table = ModelMapping<M>().inherit(OVPostBaseModel::mapping()).field("data", &M::data);
    return table;
}
