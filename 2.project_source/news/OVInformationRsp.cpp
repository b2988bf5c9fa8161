/*
 * Maps one reply page onto OVInformationRsp, from its plain text members to the list of items. The
 * table is built on the first call of mapping() and shared by later ones.
 */
#include "news/OVInformationRsp.h"

#include "network/mapping/ModelMapping.h"

const ModelMapping<OVInformationRsp>& OVInformationRsp::mapping() {
    using M = OVInformationRsp;
    // The integer members, order and pn, are registered with NullMapping::AsZero, in line with
    // their initial value of 0. hits is mapped as text, so a reader that needs the number has to
    // convert it.
    static const auto table = ModelMapping<M>()
                                  .field("type", &M::type)
                                  .field("site", &M::site)
                                  .field("info", &M::info)
                                  .field("order", &M::order, NullMapping::AsZero)
                                  .field("keyword", &M::keyword)
                                  .field("cost", &M::cost)
                                  .field("relatedsearch", &M::relatedsearch)
                                  .field("hits", &M::hits)
                                  .field("kdid", &M::kdid)
                                  .field("flag", &M::flag)
                                  .field("pn", &M::pn, NullMapping::AsZero)
                                  .field("conditionfield", &M::conditionfield)
                                  .field("realtimeurl", &M::realtimeurl)
                                  .field("channel", &M::channel)
                                  .field("indexdata", &M::indexdata);
    return table;
}
