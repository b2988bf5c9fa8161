/*
 * Static entry points to the team database; each one passes its call to the same table object and
 * returns the models it read.
 */
#include "8_db/team/OVDBTeamService.h"

#include "8_db/team/OVDbTeam.h"
#include "8_db/team/OVTeamManager.h"

namespace {
// Asked for on every call, so no manager is held here across a resetSharedInstance.
Ref<OVDbTeam> table() { return OVTeamManager::shareDbManager()->teamDb(); }
}  // namespace

std::vector<Ref<OVDbTeamModel>> OVDBTeamService::getAllTeams() { return table()->getAllTeams(); }
std::vector<Ref<OVDbHonorModel>> OVDBTeamService::getTeamHonorByTeamId(std::int64_t teamId) {
    return table()->getTeamHonorByTeamId(teamId);
}
std::vector<Ref<OVDbTeamMemberModel>> OVDBTeamService::getTeamMembersByTeamId(std::int64_t teamId) {
    return table()->getTeamMembersByTeamId(teamId);
}
std::vector<Ref<OVDbMatchModel>> OVDBTeamService::getTeamMatchsByTeamId(std::int64_t teamId) {
    return table()->getTeamMatchsByTeamId(teamId);
}
