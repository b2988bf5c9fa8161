/*
 * Declares the static calls that read teams and, by team id, their honours, members and matches.
 * Callers need no manager or table object of their own.
 */
#pragma once
// Professional teams of "teamdb.db".
#include <cstdint>
#include <vector>

#include "8_db/team/OVDbHonorModel.h"
#include "8_db/team/OVDbMatchModel.h"
#include "8_db/team/OVDbTeamMemberModel.h"
#include "8_db/team/OVDbTeamModel.h"

class OVDBTeamService {
public:
    static std::vector<Ref<OVDbTeamModel>> getAllTeams();
    static std::vector<Ref<OVDbHonorModel>> getTeamHonorByTeamId(std::int64_t teamId);
    static std::vector<Ref<OVDbTeamMemberModel>> getTeamMembersByTeamId(std::int64_t teamId);
    static std::vector<Ref<OVDbMatchModel>> getTeamMatchsByTeamId(std::int64_t teamId);
};
