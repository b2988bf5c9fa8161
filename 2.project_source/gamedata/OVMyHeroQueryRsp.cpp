/*
 * Maps the hero answer through one shared table; heroList passes through record_limits::codeListOf
 * on the way in and goes back out unchanged.
 */
#include "gamedata/OVMyHeroQueryRsp.h"

#include "gamedata/OVRecordLimits.h"
#include "network/mapping/ModelMapping.h"

const ModelMapping<OVMyHeroQueryRsp>& OVMyHeroQueryRsp::mapping() {
    using M = OVMyHeroQueryRsp;
    static const auto table = ModelMapping<M>()
        .defaultNullMapping(NullMapping::AsZero)
        .field("code", &M::code)
        .transform("heroList", &M::heroList, record_limits::codeListOf, [](const Value& v) { return v; });
    return table;
}
