/*
 * Maps a team of a match; an id set to 0 by AsZero reads the same as a team not yet known.
 */
#include "gamedata/OVRplMatchTeamInfo.h"

#include "network/mapping/ModelMapping.h"

const ModelMapping<OVRplMatchTeamInfo>& OVRplMatchTeamInfo::mapping() {
    using M = OVRplMatchTeamInfo;
    static const auto table = ModelMapping<M>()
        .defaultNullMapping(NullMapping::AsZero)
        .field("id", &M::id)
        .field("name", &M::name)
        .field("logo", &M::logo);
    return table;
}
