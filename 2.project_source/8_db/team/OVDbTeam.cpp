/*
 * Reads four tables through one class. A public getter names its table and condition, queryTable
 * runs the select on the database queue, and buildModelWithField picks the row copy that fits the
 * table name. The models travel as NSObject references until modelsOf narrows them to the type the
 * getter promises, so table name and model type in a getter have to match.
 */
#include "8_db/team/OVDbTeam.h"

#include "core/Value.h"
#include "foundation/StringFormat.h"
#include "sqlite/SqlDatabaseQueue.h"
#include "sqlite/SqlResultSet.h"

std::vector<Ref<NSObject>> OVDbTeam::queryTable(const std::string& table, const OptString& condition) const {
    return queryTable(table, condition, {});
}

std::vector<Ref<NSObject>> OVDbTeam::queryTable(const std::string& table, const OptString& condition,
                                                const std::vector<Value>& args) const {
    std::vector<Ref<NSObject>> models;
    // A table name cannot be bound as a parameter and goes into the SQL text, so it has to pass
    // identifier first; a name it rejects gives an empty list.
    auto name = identifier(table);
    auto q = queue();
    if (!name || !q) return models;
    q->inDatabase([&](SqlDatabase& db) {
        // The condition is inserted as it stands, so values belong in args, one for each question
        // mark.
        auto rs = db.executeQuery(format("select * from %@ %@ ", *name, condition.value_or("")), args);
        // A failed statement also ends in an empty list, which callers cannot tell from a table
        // without matching rows.
        if (!rs) return;
        while (rs->next()) {
            if (auto model = buildModelWithField(*rs, table)) models.push_back(std::move(model));
        }
        rs->close();
    });
    return models;
}

// The comparison is exact, including case. A further table needs its own branch here, otherwise
// queryTable drops its rows without an error.
Ref<NSObject> OVDbTeam::buildModelWithField(SqlResultSet& row, const std::string& table) const {
    if (table == "matches") return buildMatchModelWithField(row);
    if (table == "team") return buildTeamModelWithField(row);
    if (table == "team_honor") return buildHonorModelWithField(row);
    if (table == "teamate") return buildTeamMemberModelWithField(row);
    return nullptr;
}

Ref<NSObject> OVDbTeam::buildMatchModelWithField(SqlResultSet& row) {
    auto m = New<OVDbMatchModel>();
    m->matchId = row.intForColumn("id");
    // Read as a double, unlike the integer columns, so a fraction in the stored time is not cut
    // off here.
    m->time = NSDate(row.doubleForColumn("time"));
    m->game = text(row, "game");
    m->stat = row.intForColumn("stat");
    m->team1_id = row.intForColumn("team1_id");
    m->team2_id = row.intForColumn("team2_id");
    m->team1_score = row.intForColumn("team1_score");
    m->team2_score = row.intForColumn("team2_score");
    m->live_url = text(row, "live_url");
    return m;
}

Ref<NSObject> OVDbTeam::buildTeamModelWithField(SqlResultSet& row) {
    auto m = New<OVDbTeamModel>();
    m->teamId = row.intForColumn("id");
    m->name = text(row, "name");
    m->en_name = text(row, "en_name");
    m->icon = text(row, "icon");
    m->news_channel = row.intForColumn("news_channel");
    m->video_channel = row.intForColumn("video_channel");
    m->signate = text(row, "signate");
    m->desc = text(row, "description");
    return m;
}

Ref<NSObject> OVDbTeam::buildHonorModelWithField(SqlResultSet& row) {
    auto m = New<OVDbHonorModel>();
    m->team_id = row.intForColumn("team_id");
    m->year = row.intForColumn("year");
    m->game = text(row, "game");
    m->title = text(row, "title");
    m->order_by = row.intForColumn("order_by");
    return m;
}

Ref<NSObject> OVDbTeam::buildTeamMemberModelWithField(SqlResultSet& row) {
    auto m = New<OVDbTeamMemberModel>();
    m->memberId = row.intForColumn("id");
    m->name = text(row, "name");
    m->team_id = row.intForColumn("team_id");
    m->teamate_id = row.intForColumn("teamate_id");
    m->avatar = text(row, "avatar");
    m->photo = text(row, "photo");
    m->years_old = text(row, "years_old");
    m->master_position = text(row, "master_position");
    m->master_heros = text(row, "master_heros");
    m->place = row.intForColumn("place");
    m->order_by = row.intForColumn("order_by");
    m->talk_to_teamate = text(row, "talk_to_teamate");
    m->talk_to_other_team = text(row, "talk_to_other_team");
    return m;
}

std::vector<Ref<OVDbTeamModel>> OVDbTeam::getAllTeams() const {
    return modelsOf<OVDbTeamModel>(queryTable("team", std::string()));
}

std::vector<Ref<OVDbHonorModel>> OVDbTeam::getTeamHonorByTeamId(std::int64_t teamId) const {
    // No sort is requested: order_by is copied into the model, but the query does not use it. The
    // same holds for the members below.
    return modelsOf<OVDbHonorModel>(queryTable("team_honor", std::string("where team_id = ?"), {Value(teamId)}));
}

std::vector<Ref<OVDbTeamMemberModel>> OVDbTeam::getTeamMembersByTeamId(std::int64_t teamId) const {
    return modelsOf<OVDbTeamMemberModel>(queryTable("teamate", std::string("where team_id = ?"), {Value(teamId)}));
}

std::vector<Ref<OVDbMatchModel>> OVDbTeam::getTeamMatchsByTeamId(std::int64_t teamId) const {
    // The placeholders are positional, so the id is bound twice. Team 5 gets both a match 5
    // against 8 and a match 3 against 5.
    return modelsOf<OVDbMatchModel>(
        queryTable("matches", std::string("where team1_id = ? or team2_id = ?"), {Value(teamId), Value(teamId)}));
}
