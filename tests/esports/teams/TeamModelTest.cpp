// The two shapes of a player team (clan and corps) with their members,
// honours, applications and invitations: null rules, the raw replies their
// callers read, the realm names and the member list of a clan.
#include <gtest/gtest.h>

#include "../../app/community/ModelTestSupport.h"
#include "core/JsonReader.h"
#include "esports/model/OVEsportClanDetailDataRsp.h"
#include "esports/model/OVEsportClanDetailRsp.h"
#include "esports/model/OVEsportClanModel.h"
#include "esports/model/OVEsportClanModelDataRsp.h"
#include "esports/model/OVEsportClanModelRsp.h"
#include "esports/model/OVEsportGloryModel.h"
#include "esports/model/OVEsportTeamApplyJoinModel.h"
#include "esports/model/OVEsportTeamHonorModel.h"
#include "esports/model/OVEsportTeamInviteMeModel.h"
#include "esports/model/OVEsportTeamMemberModel.h"
#include "esports/model/OVEsportTeamModel.h"
#include "esports/model/OVEsportUniversityModel.h"
#include "esports/model/OVEsportUserModel.h"
#include "network/mapping/ModelMapper.h"
#include "storage/NSError.h"

using modeltest::fails;
using modeltest::maps;
using modeltest::runReplyCases;

namespace {

// Maps clan and corps team replies and checks their defaults for null and missing values, then
// tests the functions that read raw detail, honour, application and invitation replies. Null and
// missing are separate cases, and the two team models treat them differently. Most raw JSON passes
// through this helper, which records a failure for text that does not parse and returns an empty
// Value, so the calling test goes on. The remaining tests cover realm names and removing members
// by uid.
Value teamModelJson(const char* text) {
    auto value = JsonReader::parse(text);
    EXPECT_TRUE(value) << text;
    return value.value_or(Value());
}

}  // namespace

TEST(TeamModelTest, ClanRepliesMapWithTheirNullRules) {
    runReplyCases({
        maps<OVEsportClanDetailRsp>("one team, members without uid",
                                    R"({"data": {"team": {"id": "team001", "name": "星火",
              "logo": "http://img/1.png", "description": "成立于临江", "slogen": "缺一位辅助", "status": 1,
              "section": 3, "winRate": 0.6, "avgKill": 7.5, "uid": 60000,
              "members": [{"id": "u1", "name": "林一舟", "avatar": "http://img/a.png"}, {"id": "u2", "uid": 70002}],
              "glory": [{"dateTime": 1762408000, "title": "临江城市赛", "rank": "冠军"}]}}, "error": 0})",
                                    [](const OVEsportClanDetailRsp& reply) {
                                        // Both references are tested in one step, as the line
                                        // below dereferences the inner one.
                                        ASSERT_TRUE(reply.data && reply.data->team);
                                        const auto& team = *reply.data->team;
                                        EXPECT_EQ(team.clanId, "team001");
                                        // Several JSON keys change name on the way in: slogen
                                        // fills slogan, description fills teamIntroduce, and uid
                                        // fills mainUid.
                                        EXPECT_EQ(team.slogan, "缺一位辅助");
                                        EXPECT_EQ(team.teamIntroduce, "成立于临江");
                                        EXPECT_EQ(team.status, 1);
                                        EXPECT_EQ(team.section, 3);
                                        // Compared with float tolerance, because 0.6 has no exact
                                        // binary form.
                                        EXPECT_FLOAT_EQ(team.winRate, 0.6f);
                                        EXPECT_EQ(team.mainUid, 60000);
                                        ASSERT_EQ(team.members.size(), 2u);
                                        // The first member comes without a uid and reads 0. A uid
                                        // of 0 therefore means unknown here and cannot identify a
                                        // member.
                                        EXPECT_EQ(team.members[0]->uid, 0);
                                        EXPECT_EQ(team.members[1]->uid, 70002);
                                        ASSERT_EQ(team.glory.size(), 1u);
                                        EXPECT_EQ(team.glory[0]->dateTime, 1762408000);
                                        EXPECT_EQ(team.glory[0]->rank, "冠军");
                                        // The missing key leaves the initial value 0, while an
                                        // explicit null in the next case gives -1.
                                        EXPECT_EQ(team.membersSize, 0) << "a missing key leaves 0";
                                    }),
        maps<OVEsportClanModelRsp>("nulls in a list entry",
                                   R"({"data": {"teams": [{"id": "t", "status": null, "section": null,
              "winRate": null, "avgKill": null, "uid": null, "membersSize": null, "leader": null,
              "glory": [{"dateTime": null, "title": null}]}]}})",
                                   [](const OVEsportClanModelRsp& reply) {
                                       ASSERT_TRUE(reply.data);
                                       ASSERT_EQ(reply.data->teams.size(), 1u);
                                       const auto& team = *reply.data->teams[0];
                                       // Null does not have one common default: status and
                                       // membersSize become -1, while section, the averages and
                                       // the uid become 0. A status of 0 is therefore a value the
                                       // server sent or a key it left out, not a null.
                                       EXPECT_EQ(team.status, -1);
                                       EXPECT_EQ(team.section, 0);
                                       EXPECT_EQ(team.winRate, 0);
                                       EXPECT_EQ(team.avgKill, 0);
                                       EXPECT_EQ(team.mainUid, 0);
                                       EXPECT_EQ(team.membersSize, -1);
                                       EXPECT_FALSE(team.leader);
                                       EXPECT_EQ(team.glory[0]->dateTime, 0);
                                       // A null title reads as empty text, so it can be shown
                                       // without a test.
                                       EXPECT_EQ(team.glory[0]->title, "");
                                   }),
        maps<OVEsportClanModelRsp>("no data", R"({"data": null, "error": 0})",
                                   [](const OVEsportClanModelRsp& reply) {
                                       // A reply whose data is null still maps; the reference is
                                       // just empty. Callers must test data even when esport_error
                                       // is 0.
                                       EXPECT_FALSE(reply.data);
                                       EXPECT_EQ(reply.esport_error, 0);
                                   }),
        maps<OVEsportClanDetailRsp>("an error code with data", R"({"data": {"team": null}, "error": 3})",
                                    [](const OVEsportClanDetailRsp& reply) {
                                        // A non-zero error code neither fails the mapping nor
                                        // clears data. Callers have to look at esport_error
                                        // themselves, because a filled data does not mean success.
                                        EXPECT_EQ(reply.esport_error, 3);
                                        ASSERT_TRUE(reply.data);
                                        EXPECT_FALSE(reply.data->team);
                                    }),
        fails<OVEsportClanModelRsp>("a list that is text", R"({"data": {"teams": "none"}})", "data.teams"),
    });
}

TEST(TeamModelTest, ClanDropsEveryMemberOfAUid) {
    struct Case {
        const char* name;
        std::vector<std::int64_t> uids;
        std::int64_t remove;
        bool removed;
        std::vector<std::int64_t> left;
    };
    // With uids 7, 8, 7 and 7 to remove, both matching entries go, 8 stays and the call returns
    // true. When nothing matches, or the list is empty, it returns false and the list stays as it
    // was.
    const std::vector<Case> cases = {
        {"two members share the uid", {7, 8, 7}, 7, true, {8}},
        {"no member has it", {7, 8}, 9, false, {7, 8}},
        {"no members", {}, 7, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto clan = New<OVEsportClanModel>();
        for (const auto uid : c.uids) {
            auto member = New<OVEsportUserModel>();
            member->uid = uid;
            clan->members.push_back(member);
        }
        // A copy, not a reference: it must keep the list as it was before the call below changes
        // the clan.
        const auto before = clan->members;
        EXPECT_EQ(clan->removeMemberWithUid(c.remove), c.removed);
        std::vector<std::int64_t> left;
        for (const auto& member : clan->members) left.push_back(member->uid);
        // Comparing the uids in sequence also checks that the remaining members keep their order.
        EXPECT_EQ(left, c.left);
        if (!c.removed) {
            // Goes further than the uid comparison: when nothing was removed, the entries
            // themselves must still be equal to the earlier ones, in the same order.
            EXPECT_EQ(clan->members, before);
        }
    }
}

TEST(TeamModelTest, TeamMapsWithItsNullRules) {
    struct Case {
        const char* name;
        const char* json;
        // Each row brings its own check, since the rows look at different fields of the mapped
        // team.
        std::function<void(const OVEsportTeamModel&)> check;
    };
    const std::vector<Case> cases = {
        {"null figures read -1", R"({"avgKill": null, "winRate": null, "avgMoney": null, "KDA": null,
             "attendCount": null, "uid": null, "section": null})",
         [](const OVEsportTeamModel& team) {
             // Null figures read -1 in this model, but null winRate and avgKill read 0 in the clan
             // model. Code that handles both shapes must not share one test for an absent figure.
             EXPECT_EQ(team.avgKill, -1);
             EXPECT_EQ(team.winRate, -1);
             EXPECT_EQ(team.avgMoney, -1);
             EXPECT_EQ(team.KDA, -1);
             EXPECT_EQ(team.attendCount, -1);
             // uid and section are exceptions to the -1 rule and read 0 for null. For section, 0
             // is also the value with the realm name 无.
             EXPECT_EQ(team.uid, 0);
             EXPECT_EQ(team.section, 0);
         }},
        {"missing figures read 0", R"({"id": "team001"})",
         [](const OVEsportTeamModel& team) {
             // Without the key the initial 0 remains, so -1 marks an explicit null and not a
             // missing figure.
             EXPECT_EQ(team.avgKill, 0);
             EXPECT_EQ(team.winRate, 0);
             EXPECT_EQ(team.attendCount, 0);
         }},
        {"the detail's fields", R"({"id": "team001", "name": "星火", "description": "一行\n两行", "slogen": "来",
             "status": 0, "section": 13, "avgKill": 6.5, "leader": {"uid": 70001, "name": "林一舟"},
             "universityBelong": {"id": "un01"}, "history": [1, 2],
             "members": [{"id": "u1", "name": "林一舟", "sex": null, "uid": 18446744073709551615,
                          "adeptPosition": "打野", "adeptHero": "影刃", "realName": "周听雨", "isAdmin": "1"}],
             "glory": [{"dateTime": 1762408000.5, "title": "临江城市赛", "rank": "冠军", "good": "最佳配合",
                        "game": {"id": "game01"}}]})",
         [](const OVEsportTeamModel& team) {
             EXPECT_EQ(team.desc, "一行\n两行");
             EXPECT_EQ(team.slogen, "来");
             EXPECT_EQ(team.status, 0);
             // sectionName returns an optional, and dereferencing it is valid because 13 is one of
             // the named realms.
             EXPECT_EQ(*team.sectionName(), "13区·长歌");
             EXPECT_FLOAT_EQ(team.avgKill, 6.5f);
             // leader stays raw JSON in this model, so its name is read by key and not through a
             // member.
             EXPECT_EQ(team.leader.value("name", ""), "林一舟");
             // Plain mapping leaves this at 0 although the JSON holds 70001. teamFromDetailReply
             // is the function that fills it, as the detail reply test shows, so code that needs
             // the leader's uid should go through that one.
             EXPECT_EQ(team.leaderUid, 0) << "the leader's uid is not mapped";
             ASSERT_TRUE(team.universityBelong);
             EXPECT_EQ(team.universityBelong->universityId, "un01");
             EXPECT_EQ(team.history.size(), 2u);
             ASSERT_EQ(team.members.size(), 1u);
             EXPECT_EQ(team.members[0]->sex, 0);
             // This is 2^64 - 1, the largest unsigned 64-bit value. It would not fit a signed
             // 64-bit field, so the member's uid has to stay unsigned.
             EXPECT_EQ(team.members[0]->uid, 18446744073709551615ull);
             EXPECT_EQ(team.members[0]->realName, "周听雨");
             ASSERT_EQ(team.glory.size(), 1u);
             // The half second survives the mapping, so the time must be held as floating point;
             // an integer field would lose the .5.
             EXPECT_DOUBLE_EQ(team.glory[0]->dateTime, 1762408000.5);
             EXPECT_EQ(team.glory[0]->good, "最佳配合");
             EXPECT_TRUE(team.glory[0]->game);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Ref<NSError> error;
        const auto team = ModelMapper::modelOfClass<OVEsportTeamModel>(teamModelJson(c.json), &error);
        // Stops at a failed mapping, since the check dereferences team. The error may itself be
        // empty, so it is tested before its text is asked for.
        ASSERT_TRUE(team) << (error ? error->localizedDescription() : "");
        c.check(*team);
    }
}

TEST(TeamModelTest, RealmNamesCoverTheSevenRealmsAndNone) {
    // The named values are 0 and the odd numbers 1 to 13. The number is part of the name because
    // the words repeat: 1 and 11 are both 暮雨, 3 and 13 both 长歌. Section 0 has a name of its own,
    // 无, while 2, -1 and 14 give no name at all, so a caller must handle the empty optional.
    const std::vector<std::pair<std::int64_t, std::optional<std::string>>> cases = {
        {0, "无"},         {1, "1区·暮雨"},    {3, "3区·长歌"},    {5, "5区·碧海"},
        {7, "7区·赤霄"},   {9, "9区·紫电"},    {11, "11区·暮雨"},  {13, "13区·长歌"},
        {2, std::nullopt}, {-1, std::nullopt}, {14, std::nullopt},
    };
    for (const auto& [section, name] : cases) {
        OVEsportTeamModel team;
        team.section = section;
        // Compares the optionals whole, so an expected absence matches only an absent name and not
        // an empty text.
        EXPECT_EQ(team.sectionName(), name) << section;
    }
}

TEST(TeamModelTest, DetailReplyGivesTheTeamWithItsLeader) {
    struct Case {
        const char* name;
        const char* json;
        bool maps;
        std::int64_t leaderUid;
    };
    // Trouble with the leader is tolerated, trouble with the team is not. A uid sent as "70004" is
    // read as the number 70004, and a null uid, null leader or missing leader gives 0 with the
    // team still returned. A null team, a list in its place or a member of the wrong kind yields
    // no team. In those rows the last column is not used.
    const std::vector<Case> cases = {
        {"leader with uid", R"({"data": {"team": {"id": "t", "leader": {"uid": 70001, "name": "林"}}}})", true, 70001},
        {"leader uid as text", R"({"data": {"team": {"id": "t", "leader": {"uid": "70004"}}}})", true, 70004},
        {"leader uid null", R"({"data": {"team": {"id": "t", "leader": {"uid": null}}}})", true, 0},
        {"leader null", R"({"data": {"team": {"id": "t", "leader": null}}})", true, 0},
        {"no leader", R"({"data": {"team": {"id": "t"}}})", true, 0},
        {"team null", R"({"data": {"team": null}})", false, 0},
        {"data null", R"({"data": null, "errors": [{"message": "bad"}]})", false, 0},
        {"team is a list", R"({"data": {"team": []}})", false, 0},
        {"a member that is text", R"({"data": {"team": {"members": ["x"]}}})", false, 0},
        {"no dictionary", R"([1, 2])", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Ref<NSError> error;
        const auto team = OVEsportTeamModel::teamFromDetailReply(teamModelJson(c.json), &error);
        EXPECT_EQ(bool(team), c.maps);
        // The error must be set exactly when no team comes back, so callers may rely on either one
        // to detect failure.
        EXPECT_EQ(bool(error), !c.maps);
        // The comparison above does not stop the test, so the team must be tested before it is
        // dereferenced.
        if (team) {
            EXPECT_EQ(team->leaderUid, c.leaderUid);
        }
    }
}

TEST(TeamModelTest, RawListsOfHonoursApplicationsAndInvitations) {
    // The middle entry is null on purpose, to see whether it is skipped, kept or refused.
    const Value honours = teamModelJson(
        R"({"data": {"glorys": [{"title": "临江城市赛", "rank": "冠军", "good": "", "dateTime": null,
            "game": {"id": "game01", "name": "临江城市赛"}}, null, {"title": "云梦高校联赛"}]}})");
    const auto honourList = OVEsportTeamHonorModel::honorsFromReply(honours);
    ASSERT_TRUE(honourList);
    // The null entry is skipped: three entries go in and two come out. The third entry therefore
    // moves to index 1, and positions in the result need not match positions in the reply.
    ASSERT_EQ(honourList->size(), 2u);
    EXPECT_EQ((*honourList)[0]->dateTime, 0);
    EXPECT_EQ((*honourList)[1]->title, "云梦高校联赛");

    // Uses the delimiter json because the text contains (null)", whose parenthesis and quote would
    // end a plain raw literal in the middle of the reply.
    const Value applications = teamModelJson(
        R"json({"data": {"ApplyJoinRecords": [{"id": "apply001", "team": {"id": "team001"}, "dateTime": "2025-12-06 05:46",
            "timeStamp": null, "user": {"id": "u70004", "name": "陆清和", "realName": "(null)"}}]}})json");
    const auto applicationList = OVEsportTeamApplyJoinModel::recordsFromReply(applications);
    ASSERT_TRUE(applicationList);
    ASSERT_EQ(applicationList->size(), 1u);
    const auto& application = *(*applicationList)[0];
    EXPECT_EQ(application.applyJoinRecordId, "apply001");
    // An explicit null time stamp reads -1 here, while the honours above read 0 for a null
    // dateTime.
    EXPECT_EQ(application.timeStamp, -1);
    EXPECT_EQ(application.team->teamId, "team001");
    EXPECT_EQ(application.user->name, "陆清和");

    const Value invitations = teamModelJson(
        R"({"data": {"InviteJoinRecords": [{"id": "invite001", "team": {"id": "team002", "name": "青川一中电竞社"},
            "userInviting": {"uid": 70004, "name": "陆清和"}, "dateTime": "2025-12-06 06:01", "timeStamp": 1765000900},
            {"id": "invite002"}]}})");
    const auto invitationList = OVEsportTeamInviteMeModel::recordsFromReply(invitations);
    ASSERT_TRUE(invitationList);
    ASSERT_EQ(invitationList->size(), 2u);
    // The inviting player arrives under userInviting but is exposed as user.
    EXPECT_EQ((*invitationList)[0]->user->uid, 70004);
    EXPECT_EQ((*invitationList)[0]->timeStamp, 1765000900);
    // The second invitation has no timeStamp key and reads 0. Its inviter is missing too, so its
    // user is not touched here.
    EXPECT_EQ((*invitationList)[1]->timeStamp, 0);
    // For well-formed entries the count agrees with the list; the checks at the end show where the
    // two part ways.
    EXPECT_EQ(OVEsportTeamInviteMeModel::countOfReply(invitations), 2);

    struct Broken {
        const char* name;
        const char* json;
    };
    // The broken replies hold the keys of all three readers at once, so each row tests the three
    // functions on the same kind of damage. A null entry is skipped, as seen above, but an entry
    // such as 1 makes the whole list fail.
    for (const auto& c : std::vector<Broken>{
             {"no data", R"({"data": null})"},
             {"a dictionary for the list",
              R"({"data": {"glorys": {}, "ApplyJoinRecords": {}, "InviteJoinRecords": {}}})"},
             {"an entry of the wrong kind",
              R"({"data": {"glorys": [1], "ApplyJoinRecords": [1], "InviteJoinRecords": [1]}})"},
             {"not a dictionary", R"("data")"},
         }) {
        SCOPED_TRACE(c.name);
        const Value reply = teamModelJson(c.json);
        Ref<NSError> error;
        // An absent list signals failure and differs from an empty one. The error pointer is
        // optional: it is passed here and left out in the two calls below.
        EXPECT_FALSE(OVEsportTeamHonorModel::honorsFromReply(reply, &error));
        EXPECT_TRUE(error);
        EXPECT_FALSE(OVEsportTeamApplyJoinModel::recordsFromReply(reply));
        EXPECT_FALSE(OVEsportTeamInviteMeModel::recordsFromReply(reply));
    }
    // Counting has no failure result. A dictionary where the list should be counts as 0, although
    // recordsFromReply refuses the same reply.
    EXPECT_EQ(OVEsportTeamInviteMeModel::countOfReply(teamModelJson(R"({"data": {"InviteJoinRecords": {}}})")), 0);
    // The count takes the raw entries without mapping them, so three numbers count as 3 even
    // though a list holding such entries cannot be read. A count above 0 is no promise that the
    // records will load.
    EXPECT_EQ(OVEsportTeamInviteMeModel::countOfReply(teamModelJson(R"({"data": {"InviteJoinRecords": [1, 2, 3]}})")),
              3);
    // A reply that is null as a whole also counts 0, so the caller need not test it first.
    EXPECT_EQ(OVEsportTeamInviteMeModel::countOfReply(teamModelJson("null")), 0);
}
