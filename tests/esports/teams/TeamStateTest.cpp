// Player teams against the esports fake, end to end: a team whose name holds
// quotes is created as typed, applications and invitations change the one
// state and page, recruiting turns on and off, enrolments need a play date,
// and operations that need a token send nothing without one.
#include <optional>
#include <string>
#include <vector>

#include "../core/EsportsFakeTest.h"
#include "core/ValueObject.h"
#include "esports/api/OVMatchApiClient.h"
#include "esports/model/OVEsportMatchDayJoinClanModel.h"
#include "esports/model/OVEsportMatchDayJoinClanModelDataRsp.h"
#include "esports/model/OVEsportMatchDayJoinClanModelRsp.h"
#include "esports/model/OVEsportTeamApplyJoinModel.h"
#include "esports/model/OVEsportTeamInviteMeModel.h"
#include "esports/model/OVEsportTeamMemberModel.h"
#include "esports/model/OVEsportTeamModel.h"
#include "esports/model/OVEsportUserModel.h"
#include "storage/NSError.h"
#include "support/TestEnvironment.h"

namespace {

using esportstest::EsportsFakeTest;
using C = OVMatchApiClient;

// The helpers turn the client's callbacks into return values. Each settles before it returns,
// because its handlers write into local variables by reference.
class TeamStateTest : public EsportsFakeTest {
protected:
    // The raw reply of a query, or null when it failed.
    template <class Call>
    std::optional<Value> rawReply(Call call) {
        // Stays empty when the query fails, when no answer comes, or when the reply is not a
        // ValueObject, so callers assert it before reading.
        std::optional<Value> reply;
        call([&reply](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& object) {
            if (auto raw = std::dynamic_pointer_cast<ValueObject>(object)) reply = raw->value;
        },
             [](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {});
        testenv::settle();
        return reply;
    }

    // Null has two causes, a failed query or a reply in which the model finds no team; the latter
    // is how a disbanded team shows.
    Ref<OVEsportTeamModel> teamDetail(const std::string& teamId) {
        // The lambda is generic because the handlers are rawReply's own closures, whose types
        // cannot be named here. Capturing by reference is enough, as rawReply calls it at once.
        const auto reply = rawReply([&](auto success, auto failure) {
            C::queryEsportTeamDetailWithTeamId(teamId, std::move(success), std::move(failure));
        });
        return reply ? OVEsportTeamModel::teamFromDetailReply(*reply) : nullptr;
    }

    // (ok, message) of a status mutation, or none when it failed.
    struct Outcome {
        // Stays false when neither handler ran, which keeps silence apart from a refusal: a
        // refusal is ended, not failed and not ok, usually with a message.
        bool ended = false;
        bool failed = false;
        bool ok = false;
        std::optional<std::string> message;
    };
    // Works like rawReply for mutations that answer with a flag and a message. The call must pass
    // both handlers on, or the outcome stays not ended.
    template <class Call>
    Outcome statusOf(Call call) {
        Outcome outcome;
        call(
            [&outcome](bool ok, const std::optional<std::string>& message) {
                // The values follow the order of the fields: ended, failed, ok, message.
                outcome = {true, false, ok, message};
            },
            [&outcome] { outcome = {true, true, false, std::nullopt}; });
        testenv::settle();
        return outcome;
    }

    // Keeps the order of the reply, which the tests compare as well. A missing team gives an empty
    // list, so a failed query cannot match a list of expected players.
    std::vector<std::uint64_t> memberUids(const std::string& teamId) {
        std::vector<std::uint64_t> uids;
        if (auto team = teamDetail(teamId)) {
            for (const auto& member : team->members) uids.push_back(member->uid);
        }
        return uids;
    }
};

TEST_F(TeamStateTest, ATeamNamedWithQuotesIsCreatedAsTyped) {
    ASSERT_TRUE(signIn(70004, "陆听雨"));
    // As text this is "星火"\二队, with two quotes and a single backslash, the characters that need
    // escaping on the way out and decoding on the way back.
    const std::string name = "\"星火\"\\二队";
    const std::string description = "第一行\n第二行";
    std::optional<std::string> teamId;
    bool failed = false;
    C::crateTeamName(
        name, description, "缺\"一位\"辅助", 3, "http://127.0.0.1:1/logo.png",
        [&](bool ok, const std::optional<std::string>&, const std::optional<std::string>& id) {
            // The id is kept only on success, so a refusal leaves teamId empty and the assertion
            // below stops the test.
            if (ok) teamId = id;
        },
        [&] { failed = true; });
    testenv::settle();
    ASSERT_FALSE(failed);
    ASSERT_TRUE(teamId);

    // Reading the team back in a second query shows what the server stored, not what the client
    // believes it sent.
    const auto team = teamDetail(*teamId);
    ASSERT_TRUE(team);
    EXPECT_EQ(team->name, name);
    EXPECT_EQ(team->desc, description);
    EXPECT_EQ(team->slogen, "缺\"一位\"辅助");
    EXPECT_EQ(team->section, 3);
    EXPECT_EQ(team->leaderUid, 70004);
    // The creator is the leader and the sole member of a new team.
    EXPECT_EQ(memberUids(*teamId), std::vector<std::uint64_t>{70004});

    // The same name again is refused with the server's message.
    C::crateTeamName(
        name, "", "", 0, "",
        [&](bool ok, const std::optional<std::string>& message, const std::optional<std::string>& id) {
            EXPECT_FALSE(ok);
            // Comparing the optional with a text also fails when there is no message at all.
            EXPECT_EQ(message, "战队名已存在");
            EXPECT_FALSE(id);
        },
        [&] { ADD_FAILURE() << "a refusal is not a failure"; });
    testenv::settle();

    // The clan-named form creates too, and answers only whether it did.
    std::optional<bool> created;
    // The optional separates three cases: true for created, false for refused, and empty when the
    // failure handler ran or nothing answered.
    C::createClanWithTeamName("暮\"雪\"", "", 0, "", [&](bool ok) { created = ok; }, [] {});
    testenv::settle();
    EXPECT_EQ(created, true);
}

TEST_F(TeamStateTest, InvitationsComeInOneAnswerAndTheirIdsCountThemAll) {
    ASSERT_TRUE(signIn(70001, "林一舟"));
    // Two passes: offset 0 checks the size and collects the ids, offset 20 checks the size alone.
    // Both must give 25 records, more than the page size of 20.
    std::vector<std::string> seen;
    // Whatever page size and offset the caller names, one answer holds all.
    for (std::int64_t offset : {0, 20}) {
        const auto reply = rawReply([&](auto success, auto failure) {
            C::getTeamInviteMeList(20, offset, std::move(success), std::move(failure));
        });
        ASSERT_TRUE(reply);
        const auto records = OVEsportTeamInviteMeModel::recordsFromReply(*reply);
        ASSERT_TRUE(records);
        EXPECT_EQ(records->size(), 25u) << offset;
        // Leaves before collecting, so the ids in seen come from one answer and a duplicate would
        // be a duplicate within it.
        if (offset != 0) break;
        for (const auto& record : *records) {
            seen.push_back(record->applyJoinRecordId);
            EXPECT_TRUE(record->user && record->user->uid != 0);
            EXPECT_TRUE(record->team && !record->team->name.empty());
        }
    }
    std::vector<std::string> unique = seen;
    // Sorting comes first because std::unique removes only equal neighbours.
    std::sort(unique.begin(), unique.end());
    unique.erase(std::unique(unique.begin(), unique.end()), unique.end());
    EXPECT_EQ(unique.size(), 25u) << "no record twice";

    const auto ids = rawReply([&](auto success, auto failure) {
        C::getTeamInviteMeListOnlyId(std::move(success), std::move(failure));
    });
    ASSERT_TRUE(ids);
    // The reply holding just ids must lead to the same count as the full records above.
    EXPECT_EQ(OVEsportTeamInviteMeModel::countOfReply(*ids), 25);
}

// The test switches players by signing in again while the fake keeps its state, so each step
// builds on the one before and the order matters.
TEST_F(TeamStateTest, ApplicationsAndInvitationsChangeTheTeam) {
    // Player 70040 applies to 星火 with words that hold a quote.
    ASSERT_TRUE(signIn(70040, "程千寻"));
    auto applied = statusOf([](auto success, auto failure) {
        C::joinTeamForTeam("team001", "我想\"加入\"", std::move(success), std::move(failure));
    });
    EXPECT_TRUE(applied.ok) << applied.message.value_or("");

    // The leader finds it on the last page (limit before offset) and agrees.
    ASSERT_TRUE(signIn(70001, "林一舟"));
    const auto page = rawReply([](auto success, auto failure) {
        // Skips the first 20 of 24 applications, which leaves 4.
        C::getTeamJoinApplyList("team001", 20, 20, std::move(success), std::move(failure));
    });
    ASSERT_TRUE(page);
    const auto applications = OVEsportTeamApplyJoinModel::recordsFromReply(*page);
    ASSERT_TRUE(applications);
    ASSERT_EQ(applications->size(), 4u) << "23 seeded and one new, from the 21st on";
    // The newest application is expected at the end of the list; the name check below confirms it
    // is the right one before it is answered.
    const auto& mine = applications->back();
    EXPECT_EQ(mine->user->name, "程千寻");
    auto agreed = statusOf([&](auto success, auto failure) {
        // Conclusion 1 agrees, which the member list then proves: 70040 is added after the three
        // earlier members.
        C::handleApplyJoinTeamForApplyJoinRecordId(mine->applyJoinRecordId, 1, std::move(success), std::move(failure));
    });
    EXPECT_TRUE(agreed.ok);
    EXPECT_EQ(memberUids("team001"), (std::vector<std::uint64_t>{70001, 70002, 70003, 70040}));

    // The leader invites 70041; 70041 refuses the first and accepts the second.
    auto invited = statusOf(
        [](auto success, auto failure) { C::inviteJoinToTeam("team001", 70041, std::move(success), std::move(failure)); });
    EXPECT_TRUE(invited.ok);
    // The invitation list takes no player, it belongs to whoever is signed in, so 70041 has to
    // sign in before asking for it.
    ASSERT_TRUE(signIn(70041, "韩思源"));
    const auto invitations = rawReply(
        [](auto success, auto failure) { C::getTeamInviteMeList(20, 0, std::move(success), std::move(failure)); });
    ASSERT_TRUE(invitations);
    const auto records = OVEsportTeamInviteMeModel::recordsFromReply(*invitations);
    ASSERT_TRUE(records);
    ASSERT_EQ(records->size(), 1u);
    EXPECT_EQ(records->front()->team->teamId, "team001");
    auto accepted = statusOf([&](auto success, auto failure) {
        // The invitation's id sits in the field applyJoinRecordId. Conclusion 1 accepts it, taking
        // the team from 4 members to 5.
        C::handleInviteJoinForInviteJoinRecordId(records->front()->applyJoinRecordId, 1, std::move(success),
                                                 std::move(failure));
    });
    EXPECT_TRUE(accepted.ok);
    EXPECT_EQ(memberUids("team001").size(), 5u);

    // A member cannot remove anyone; the leader can, and hands over the lead.
    auto refused = statusOf(
        [](auto success, auto failure) { C::kickMemberForTeam("team001", 70040, std::move(success), std::move(failure)); });
    // The server answered and said no, which is different from the failure handler running; hence
    // both flags are checked before ok.
    EXPECT_TRUE(refused.ended && !refused.failed);
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.message, "只有队长可以操作");
    // Still signed in as 70041, who leaves. With 70040 removed by the leader afterwards, the 5
    // members become the original 3.
    auto left = statusOf([](auto success, auto failure) { C::leaveTeamForTeam("team001", std::move(success), std::move(failure)); });
    EXPECT_TRUE(left.ok);
    ASSERT_TRUE(signIn(70001, "林一舟"));
    auto kicked = statusOf(
        [](auto success, auto failure) { C::kickMemberForTeam("team001", 70040, std::move(success), std::move(failure)); });
    EXPECT_TRUE(kicked.ok);
    EXPECT_EQ(memberUids("team001"), (std::vector<std::uint64_t>{70001, 70002, 70003}));
    // Comes after the removal because only the leader may remove members, and 70001 stops being
    // the leader here.
    auto handedOver = statusOf(
        [](auto success, auto failure) { C::changeLeaderForTeam("team001", 70002, std::move(success), std::move(failure)); });
    EXPECT_TRUE(handedOver.ok);
    EXPECT_EQ(teamDetail("team001")->leaderUid, 70002);
}

TEST_F(TeamStateTest, RecruitingEditingAndDisbanding) {
    ASSERT_TRUE(signIn(70001, "林一舟"));
    // Turns recruiting off and then on, reading the status back each time, so a call that changed
    // nothing would be caught in at least one of the two steps.
    EXPECT_TRUE(statusOf([](auto s, auto f) { C::cancelTeamApply("team001", std::move(s), std::move(f)); }).ok);
    EXPECT_EQ(teamDetail("team001")->status, 0);
    EXPECT_TRUE(statusOf([](auto s, auto f) { C::beginTeamApply("team001", std::move(s), std::move(f)); }).ok);
    EXPECT_EQ(teamDetail("team001")->status, 1);
    const Value seen = requests();
    std::vector<std::int64_t> statuses;
    for (const auto& request : seen) {
        // The log also holds the detail queries made in between, so the status requests are picked
        // out by their field name.
        if (request["fields"][0]["name"] == "setTeamStatus") {
            statuses.push_back(request["fields"][0]["args"]["newStatus"].get<std::int64_t>());
            EXPECT_EQ(request["fields"][0]["args"]["teamid"], "team001");
        }
    }
    EXPECT_EQ(statuses, (std::vector<std::int64_t>{0, 1}));

    EXPECT_TRUE(statusOf([](auto s, auto f) {
                    // The arguments after the team are logo, description, slogan and section. The
                    // line break and the backslash must come back unchanged in the detail.
                    C::modifyTeamInfoTeamId("team001", "http://127.0.0.1:1/new.png", "新的\n介绍", "新\\口号", 9,
                                            std::move(s), std::move(f));
                }).ok);
    const auto edited = teamDetail("team001");
    ASSERT_TRUE(edited);
    EXPECT_EQ(edited->logo, "http://127.0.0.1:1/new.png");
    EXPECT_EQ(edited->desc, "新的\n介绍");
    EXPECT_EQ(edited->slogen, "新\\口号");
    EXPECT_EQ(edited->section, 9);
    // The model derives this label from section number 9.
    EXPECT_EQ(edited->sectionName(), "9区·紫电");

    // Disbanding comes last because the checks above read the team directly and would meet a null
    // once it is gone.
    EXPECT_TRUE(statusOf([](auto s, auto f) { C::disbandTeamForTeam("team001", std::move(s), std::move(f)); }).ok);
    EXPECT_FALSE(teamDetail("team001"));
}

// Nobody signs in, so the log starts empty, and the dated query is expected to succeed without a
// sign-in.
TEST_F(TeamStateTest, TeamsOfADateNeedTheDate) {
    Ref<NSError> error;
    bool succeeded = false;
    C::queryDayJoinClanWithDate(
        "", "amateur01", 0, 5, [&](const Ref<HTTPRequestOperation>&, const Ref<NSObject>&) { succeeded = true; },
        [&](const Ref<HTTPRequestOperation>&, const Ref<NSError>& failure) { error = failure; });
    testenv::settle();
    EXPECT_FALSE(succeeded);
    ASSERT_TRUE(error);
    // The error comes from the client itself through the usual failure handler, so callers can
    // tell a missing date by domain and code.
    EXPECT_EQ(error->domain(), OVEsportGraphQL::kErrorDomain);
    EXPECT_EQ(error->code(), OVMatchJoinedApi::kJoinedErrorNoDate);
    EXPECT_EQ(requests().size(), 0u) << "nothing is sent";

    Ref<OVEsportMatchDayJoinClanModelRsp> reply;
    // Offset 5 and limit 5 ask for the second page. The total counts all 7 teams, not the page, so
    // 7 - 5 = 2 teams are left to return.
    C::queryDayJoinClanWithDate(
        "2026-12-19", "amateur01", 5, 5,
        [&](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& object) {
            reply = std::dynamic_pointer_cast<OVEsportMatchDayJoinClanModelRsp>(object);
        },
        [](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {});
    testenv::settle();
    ASSERT_TRUE(reply && reply->data);
    EXPECT_EQ(reply->data->total, 7);
    EXPECT_EQ(reply->data->teams.size(), 2u);
}

TEST_F(TeamStateTest, OperationsThatNeedATokenSendNothingWithoutOne) {
    // Nobody signed in: no stored and no fresh token.
    int failures = 0;
    // Fits the mutations, whose failure carries no arguments; the query below needs its own
    // handler because its failure passes an operation and an error.
    const auto countFailure = [&failures] { ++failures; };
    const auto unexpected = [](bool, const std::optional<std::string>&) { ADD_FAILURE() << "no success without a token"; };
    C::joinTeamForTeam("team001", "求加入", unexpected, countFailure);
    C::leaveTeamForTeam("team001", unexpected, countFailure);
    C::inviteJoinToTeam("team001", 70041, unexpected, countFailure);
    C::applyForJoinClanWithTeamId("team001", "求加入", unexpected, countFailure);
    C::crateTeamName("新队", "", "", 0, "", [](bool, const auto&, const auto&) { ADD_FAILURE(); }, countFailure);
    C::createClanWithTeamName("新队", "", 0, "", [](bool) { ADD_FAILURE(); }, countFailure);
    C::getTeamInviteMeList(
        20, 0, [](const auto&, const auto&) { ADD_FAILURE(); },
        [&failures](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) { ++failures; });
    // One settle serves all the calls, whether their failure handlers run at once or later; the
    // counter outlives it.
    testenv::settle();
    // Six mutations and one query, each failing exactly once. A call that stayed silent or failed
    // twice would change the sum.
    EXPECT_EQ(failures, 7);
    EXPECT_EQ(requests().size(), 0u);
}

}  // namespace
