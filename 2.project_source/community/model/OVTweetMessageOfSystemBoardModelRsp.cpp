/*
 * Adds the typed list of system messages to the base reply's keys, in a table built once and then
 * reused.
 */
#include "community/model/OVTweetMessageOfSystemBoardModelRsp.h"

#include "network/mapping/ModelMapping.h"

const ModelMapping<OVTweetMessageOfSystemBoardModelRsp>& OVTweetMessageOfSystemBoardModelRsp::mapping() {
    using M = OVTweetMessageOfSystemBoardModelRsp;
    static const auto table = ModelMapping<M>().inherit(OVPostBaseModel::mapping()).field("data", &M::data);
    return table;
}
