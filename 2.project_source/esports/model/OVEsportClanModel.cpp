/*
 * Maps a clan's reply fields to its properties and lets callers drop a member from the loaded list
 * by uid.
 */
#include "esports/model/OVEsportClanModel.h"

#include <algorithm>

#include "esports/model/OVEsportGloryModel.h"
#include "esports/model/OVEsportUserModel.h"
#include "network/mapping/ModelMapping.h"

bool OVEsportClanModel::removeMemberWithUid(std::int64_t uid) {
    // Edits a copy and then replaces the list. Null entries are kept, every entry with the uid
    // goes, and membersSize and leader stay as they were.
    auto kept = members;
    const auto removed =
        std::erase_if(kept, [uid](const Ref<OVEsportUserModel>& member) { return member && member->uid == uid; });
    members = std::move(kept);
    return removed > 0;
}

const ModelMapping<OVEsportClanModel>& OVEsportClanModel::mapping() {
    using M = OVEsportClanModel;
    // Several keys differ from their properties: "slogen" fills slogan, "description"
    // teamIntroduce and "uid" mainUid. A null status or membersSize becomes -1, which keeps it
    // distinct from a real 0.
    static const auto table = ModelMapping<M>()
                                  .field("id", &M::clanId)
                                  .field("name", &M::name)
                                  .field("logo", &M::logo)
                                  .field("slogen", &M::slogan)
                                  .field("description", &M::teamIntroduce)
                                  .field("status", &M::status, NullMapping::AsMinusOne)
                                  .field("section", &M::section, NullMapping::AsZero)
                                  .field("winRate", &M::winRate, NullMapping::AsZero)
                                  .field("avgKill", &M::avgKill, NullMapping::AsZero)
                                  .field("uid", &M::mainUid, NullMapping::AsZero)
                                  .field("members", &M::members)
                                  .field("leader", &M::leader)
                                  .field("glory", &M::glory)
                                  .field("membersSize", &M::membersSize, NullMapping::AsMinusOne);
    return table;
}
