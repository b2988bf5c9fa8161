/*
 * Builds the GraphQL query for one red packet and maps the object that comes back under
 * "redPacket". The query's selection and the mapping table name the same eleven keys, so a new
 * field has to be added to both: GraphQL returns only what is selected.
 */
#include "esports/model/OVEsportRedDetailModel.h"

#include "esports/model/OVEsportUserModel.h"
#include "foundation/GraphQLText.h"
#include "network/mapping/ModelMapping.h"

std::string OVEsportRedDetailModel::getQueryStringWithMD5(const std::string& md5, const std::string& token) {
    return "{ redPacket( md5:" + graphql::str(md5) + " token:" + graphql::str(token) +
           " ){ id fromUid toUid fromUser{ id name avatar } toUser{ id name avatar } dateTime message md5 payMoney "
           "collectMoney status } }";
}

const ModelMapping<OVEsportRedDetailModel>& OVEsportRedDetailModel::mapping() {
    using M = OVEsportRedDetailModel;
    // Null numbers become 0, the same value the members start with; the "id" key fills redId.
    static const auto table = ModelMapping<M>()
        .field("id", &M::redId)
        .field("fromUid", &M::fromUid, NullMapping::AsZero)
        .field("toUid", &M::toUid, NullMapping::AsZero)
        .field("dateTime", &M::dateTime, NullMapping::AsZero)
        .field("message", &M::message)
        .field("md5", &M::md5)
        .field("status", &M::status, NullMapping::AsZero)
        .field("payMoney", &M::payMoney, NullMapping::AsZero)
        .field("collectMoney", &M::collectMoney, NullMapping::AsZero)
        .field("fromUser", &M::fromUser)
        .field("toUser", &M::toUser);
    return table;
}
