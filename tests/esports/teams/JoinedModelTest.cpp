// The teams and players enrolled in an amateur match: null rules and the
// three query texts.
#include <gtest/gtest.h>

#include "../../app/community/ModelTestSupport.h"
#include "esports/model/OVEsportMatchDayJoinClanModel.h"
#include "esports/model/OVEsportMatchDayJoinClanModelDataRsp.h"
#include "esports/model/OVEsportMatchDayJoinClanModelRsp.h"
#include "esports/model/OVEsportMatchJoinUserModel.h"
#include "esports/model/OVEsportMatchJoinUserModelDataRsp.h"
#include "esports/model/OVEsportMatchJoinUserModelRsp.h"
#include "esports/model/OVEsportMatchMyJoinClanModelDataRsp.h"
#include "esports/model/OVEsportMatchMyJoinClanModelRsp.h"
#include "esports/model/OVEsportTeamMemberModel.h"
#include "esports/model/OVEsportTeamModel.h"
#include "esports/model/OVEsportUserModel.h"

using modeltest::fails;
using modeltest::maps;
using modeltest::runReplyCases;

// Maps sample replies for a date's enrolled teams, the caller's own team and enrolled players,
// then checks the query texts that ask for them. Each maps case pairs a JSON reply with a check on
// the mapped object, while the fails case gives the key path of the value that cannot be mapped.
// runReplyCases takes the whole list. The null cases matter most, since they fix which default a
// caller sees when the server leaves a value out.
TEST(JoinedModelTest, RepliesMapWithTheirNullRules) {
    runReplyCases({
        maps<OVEsportMatchDayJoinClanModelRsp>(
            "teams of a date", R"({"data": {"attendUnprofessionalGameTeams": {"total": 7, "teamAttending": [
              {"team": {"id": "team001", "name": "星火", "slogen": "来", "status": 1, "section": 3,
                        "leader": {"uid": 70001, "name": "林一舟"}, "members": [{"uid": 70001, "id": "u70001"}]}}]}}})",
            [](const OVEsportMatchDayJoinClanModelRsp& reply) {
                // The checks below follow data without testing it again, so a missing object has
                // to end this check here.
                ASSERT_TRUE(reply.data);
                EXPECT_EQ(reply.data->total, 7);
                // The size is asserted before index 0 is read, since indexing an empty vector is
                // undefined.
                ASSERT_EQ(reply.data->teams.size(), 1u);
                EXPECT_EQ(reply.data->teams[0]->team->name, "星火");
                // The nested member list is mapped as well: uid 70001 sits three levels below the
                // page. The u suffix keeps the comparison unsigned on both sides.
                EXPECT_EQ(reply.data->teams[0]->team->members[0]->uid, 70001u);
            }),
        maps<OVEsportMatchDayJoinClanModelRsp>(
            "a null total", R"({"data": {"attendUnprofessionalGameTeams": {"total": null, "teamAttending": []}}})",
            [](const OVEsportMatchDayJoinClanModelRsp& reply) { EXPECT_EQ(reply.data->total, 0); }),
        maps<OVEsportMatchDayJoinClanModelRsp>("no page at all", R"({"data": {"attendUnprofessionalGameTeams": null}})",
                                               [](const OVEsportMatchDayJoinClanModelRsp& reply) {
                                                   // The page itself is null here, yet data still
                                                   // exists and reads as an empty page: total 0 and no
                                                   // teams. Callers can therefore show an empty list
                                                   // without a special case.
                                                   EXPECT_EQ(reply.data->total, 0);
                                                   EXPECT_TRUE(reply.data->teams.empty());
                                               }),
        maps<OVEsportMatchMyJoinClanModelRsp>("my team under review",
                                              R"({"data": {"myAttendUnprofessionalGameTeam": {"approve": 0,
              "team": {"id": "team001", "leader": {"id": "u70001"}, "members": [{"id": "u70001", "uid": 70001}]}}}})",
                                              [](const OVEsportMatchMyJoinClanModelRsp& reply) {
                                                  // 0 is a real approval value and has to stay
                                                  // distinct from the -1 that a null approve gives in
                                                  // the next case.
                                                  EXPECT_EQ(reply.data->approve, 0);
                                                  ASSERT_TRUE(reply.data->team);
                                                  EXPECT_EQ(reply.data->team->teamId, "team001");
                                              }),
        maps<OVEsportMatchMyJoinClanModelRsp>(
            "not enrolled", R"({"data": {"myAttendUnprofessionalGameTeam": {"approve": null, "team": null}}})",
            [](const OVEsportMatchMyJoinClanModelRsp& reply) {
                // A null approve reads -1, not 0, so a player who is not enrolled cannot be
                // mistaken for one whose team has approve 0. The null team stays an empty
                // reference, which callers must test before use.
                EXPECT_EQ(reply.data->approve, -1);
                EXPECT_FALSE(reply.data->team);
            }),
        maps<OVEsportMatchJoinUserModelRsp>("enrolled players", R"({"data": {"attendUnprofessionalGameUsers": [
              {"team": {"id": "team001", "name": "星火", "members": [{"id": "u70001"}]},
               "user": {"id": "u70001", "uid": 70001, "name": "林一舟", "longitude": "112.9", "latitude": "28.2",
                        "latestLoginTime": 1765000000, "section": 1, "location": [28.2, 112.9]}}]}})",
                                            [](const OVEsportMatchJoinUserModelRsp& reply) {
                                                // One list entry carries both a team and a user, so
                                                // the two checks that follow read different halves
                                                // of the same entry.
                                                ASSERT_EQ(reply.data->joinUsers.size(), 1u);
                                                // The JSON key is "id", but the model exposes it as
                                                // teamId.
                                                EXPECT_EQ(reply.data->joinUsers[0]->team->teamId, "team001");
                                                EXPECT_EQ(reply.data->joinUsers[0]->user->uid, 70001);
                                                EXPECT_EQ(reply.data->joinUsers[0]->user->latestLoginTime, 1765000000);
                                            }),
        fails<OVEsportMatchMyJoinClanModelRsp>("a team that is text",
                                               R"({"data": {"myAttendUnprofessionalGameTeam": {"team": "x"}}})",
                                               "data.myAttendUnprofessionalGameTeam.team"),
    });
}

// Whole documents are compared, so a changed space, field order or argument order fails the test.
// The expected texts are adjacent raw literals, which the compiler joins into one string without a
// separator.
TEST(JoinedModelTest, QueryTextsCarryTheirArgumentsAsLiterals) {
    EXPECT_EQ(
        OVEsportMatchDayJoinClanModel::getDayJoinTeamsJsonParamWithDate("2026-12-19", "amateur01", 20, 20),
        R"({attendUnprofessionalGameTeams(date:"2026-12-19",id:"amateur01",offset:20,limit:20){total,)"
        R"(teamAttending{team{id,name,logo,slogen,status,section,leader{uid,name},members{uid,id,name,avatar}}}}})");
    // The token passed in holds a bare quote, tok"en. The document must carry it as tok\"en,
    // otherwise the quote would end the literal early and the rest would be read as query syntax.
    EXPECT_EQ(OVEsportMatchMyJoinClanModelRsp::getMyJoinTeamJsonParamWithToken("tok\"en", "amateur01"),
              R"({myAttendUnprofessionalGameTeam(token:"tok\"en",id:"amateur01"){approve,)"
              R"(team{id,name,leader{id},members{id,uid,name,avatar}}}})");
    // The argument is the three characters a\b, and the document must hold a\\b. A single
    // backslash would start an escape sequence inside the literal. Offset 0 is written out, not
    // left out.
    EXPECT_EQ(OVEsportMatchJoinUserModel::getJoinUserJsonParamWithMatchId("a\\b", 0, 6),
              R"({attendUnprofessionalGameUsers(id:"a\\b",offset:0,limit:6){team{id,name,members{id}},)"
              R"(user{id,uid,name,avatar,latestLoginTime,section,location}}})");
}
