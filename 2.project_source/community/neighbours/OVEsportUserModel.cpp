/*
 * Maps a nested reply: the outer object holds a data object, which holds the user. Each level has
 * its own table, and either reference may be null, so check both before reading the user.
 */
#include "community/neighbours/OVEsportUserModel.h"

#include "network/mapping/ModelMapping.h"

const ModelMapping<OVEsportUserModel>& OVEsportUserModel::mapping() {
    using M = OVEsportUserModel;
    static const auto table =
        ModelMapping<M>().field("uid", &M::uid, NullMapping::AsZero).field("username", &M::username);
    return table;
}

const ModelMapping<OVEsportUserModelDataRsp>& OVEsportUserModelDataRsp::mapping() {
    using M = OVEsportUserModelDataRsp;
    static const auto table = ModelMapping<M>().field("user", &M::user);
    return table;
}

const ModelMapping<OVEsportUserModelRsp>& OVEsportUserModelRsp::mapping() {
    using M = OVEsportUserModelRsp;
    // The JSON key "error" fills esport_error; the names differ.
    static const auto table =
        ModelMapping<M>().field("error", &M::esport_error, NullMapping::AsZero).field("data", &M::data);
    return table;
}
