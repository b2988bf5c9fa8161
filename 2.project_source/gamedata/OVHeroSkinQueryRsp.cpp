/*
 * Maps the skin answer through one shared table; skinList passes through record_limits::codeListOf
 * on the way in and goes back out unchanged.
 */
#include "gamedata/OVHeroSkinQueryRsp.h"

#include "gamedata/OVRecordLimits.h"
#include "network/mapping/ModelMapping.h"

const ModelMapping<OVHeroSkinQueryRsp>& OVHeroSkinQueryRsp::mapping() {
    using M = OVHeroSkinQueryRsp;
    static const auto table = ModelMapping<M>()
        .defaultNullMapping(NullMapping::AsZero)
        .field("code", &M::code)
        .transform("skinList", &M::skinList, record_limits::codeListOf, [](const Value& v) { return v; });
    return table;
}
