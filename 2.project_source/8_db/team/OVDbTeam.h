#pragma once
// The four tables of "teamdb.db" (team, team_honor, teamate, matches) through
// one table class that picks the row copy by table name.
#include <cstdint>
#include <string>
#include <vector>

#include "8_db/dbManager/OVDbBase.h"
#include "8_db/team/OVDbHonorModel.h"
#include "8_db/team/OVDbMatchModel.h"
#include "8_db/team/OVDbTeamMemberModel.h"
#include "8_db/team/OVDbTeamModel.h"

class OVDbTeam : public OVDbBase {
public:
    // Rows of the table in table order; rows of an unknown table are skipped.
    std::vector<Ref<NSObject>> queryTable(const std::string& table, const OptString& condition,
                                          const std::vector<Value>& args) const;
    std::vector<Ref<NSObject>> queryTable(const std::string& table, const OptString& condition) const;
    Ref<NSObject> buildModelWithField(SqlResultSet& row, const std::string& table) const;

    std::vector<Ref<OVDbTeamModel>> getAllTeams() const;
    std::vector<Ref<OVDbHonorModel>> getTeamHonorByTeamId(std::int64_t teamId) const;
    std::vector<Ref<OVDbTeamMemberModel>> getTeamMembersByTeamId(std::int64_t teamId) const;
    // Matches in which the team is the first or the second team.
    std::vector<Ref<OVDbMatchModel>> getTeamMatchsByTeamId(std::int64_t teamId) const;

private:
    static Ref<NSObject> buildMatchModelWithField(SqlResultSet& row);
    static Ref<NSObject> buildTeamModelWithField(SqlResultSet& row);
    static Ref<NSObject> buildHonorModelWithField(SqlResultSet& row);
    static Ref<NSObject> buildTeamMemberModelWithField(SqlResultSet& row);
};
