/*
 * Builds the team detail query, turns its reply into a team and names the team's realm.
 * teamFromDetailReply() first gets the team found at "data.team" and then calls fillLeaderUid(),
 * which reads the raw leader value, so the order is fixed. Code that obtains a team by another way
 * has to call fillLeaderUid() itself before it uses leaderUid.
 */
#include "esports/model/OVEsportTeamModel.h"

#include <array>
#include <utility>

#include "esports/model/OVEsportRawReply.h"
#include "esports/model/OVEsportTeamHonorModel.h"
#include "esports/model/OVEsportTeamMemberModel.h"
#include "esports/model/OVEsportUniversityModel.h"
#include "foundation/GraphQLText.h"
#include "foundation/ValueAccess.h"
#include "network/mapping/ModelMapping.h"

namespace {

// Searched by id, not by position: the realms have odd ids, so 2 or 4 has no entry. Names repeat
// (1 and 11, 3 and 13) and the leading number tells them apart.
constexpr std::array<std::pair<std::int64_t, const char*>, 8> kEsportTeamRealmNames = {{
    {0, "无"},
    {1, "1区·暮雨"},
    {3, "3区·长歌"},
    {5, "5区·碧海"},
    {7, "7区·赤霄"},
    {9, "9区·紫电"},
    {11, "11区·暮雨"},
    {13, "13区·长歌"},
}};

}  // namespace

std::optional<std::string> OVEsportTeamModel::sectionName() const {
    // Section 5 gives "5区·碧海"; section 4 matches no entry and falls through to nullopt.
    for (const auto& [id, realm] : kEsportTeamRealmNames) {
        if (id == section) return std::string(realm);
    }
    return std::nullopt;
}

void OVEsportTeamModel::fillLeaderUid() {
    // Without a uid the previous leaderUid stays, which is 0 on a fresh team.
    if (const Value* leaderUidValue = objectForKey(leader, "uid")) leaderUid = integerValue(leaderUidValue);
}

std::string OVEsportTeamModel::getJsonParamWithTeamId(const std::string& teamId) {
    // A selected key must be spelled as in mapping() to reach its member.
    return "{ team( id: " + graphql::str(teamId) +
           " ){ id name logo description winRate avgKill uid section slogen leader { uid name } status"
           " universityBelong { id } members { id name sex adeptPosition adeptHero uid isAdmin avatar }"
           " glory { dateTime title rank } } }";
}

Ref<OVEsportTeamModel> OVEsportTeamModel::teamFromDetailReply(const Value& reply, Ref<NSError>* error) {
    auto team = OVEsportRawReply::modelAt<OVEsportTeamModel>(reply, "data.team", error);
    // Runs after the mapping because it needs leader, and is skipped for a null team.
    if (team) team->fillLeaderUid();
    return team;
}

const ModelMapping<OVEsportTeamModel>& OVEsportTeamModel::mapping() {
    using M = OVEsportTeamModel;
    // Requests -1 for a null statistic, so that it differs from a real 0; uid and section request
    // 0.
    constexpr auto minusOne = NullMapping::AsMinusOne;
    static const auto table = ModelMapping<M>()
                                  .field("id", &M::teamId)
                                  .field("name", &M::name)
                                  .field("logo", &M::logo)
                                  .field("createdAt", &M::createdAt)
                                  .field("members", &M::members)
                                  .field("history", &M::history)
                                  .field("glory", &M::glory)
                                  .field("avgKill", &M::avgKill, minusOne)
                                  .field("winRate", &M::winRate, minusOne)
                                  .field("avgMoney", &M::avgMoney, minusOne)
                                  .field("KDA", &M::KDA, minusOne)
                                  .field("attendCount", &M::attendCount, minusOne)
                                  .field("uid", &M::uid, NullMapping::AsZero)
                                  .field("description", &M::desc)
                                  .field("section", &M::section, NullMapping::AsZero)
                                  .field("leader", &M::leader)
                                  .field("status", &M::status)
                                  .field("slogen", &M::slogen)
                                  .field("universityBelong", &M::universityBelong);
    return table;
}
