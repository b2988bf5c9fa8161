// Every team, clan, place and enrolment operation against the esports fake,
// as a table run with ordinary and hostile texts: each document validates,
// the fake receives the very texts typed, and the reply reaches success.
#include <functional>
#include <string>
#include <vector>

#include "../core/EsportsFakeTest.h"
#include "core/ValueObject.h"
#include "esports/api/OVMatchApiClient.h"
#include "esports/model/OVEsportCityModelRsp.h"
#include "esports/model/OVEsportClanDetailRsp.h"
#include "esports/model/OVEsportClanModelRsp.h"
#include "esports/model/OVEsportMatchDayJoinClanModelRsp.h"
#include "esports/model/OVEsportMatchJoinUserModelRsp.h"
#include "esports/model/OVEsportMatchModelRsp.h"
#include "esports/model/OVEsportMatchMyJoinClanModelRsp.h"
#include "esports/model/OVEsportNetBarRsp.h"
#include "esports/model/OVEsportSingleUniversityRsp.h"
#include "esports/model/OVEsportUniversityModelRsp.h"
#include "storage/NSError.h"
#include "support/TestEnvironment.h"

namespace {

using esportstest::EsportsFakeTest;

// How an operation ended: "" while it has not, else "success" or the reason.
using TeamOperationEnd = std::function<void(std::string)>;
using TeamOperationCall = std::function<void(const std::string& text, TeamOperationEnd end)>;

// Builds a success handler for calls whose reply is mapped to the class Rsp. The cast yields null
// for a missing reply or one of another class, so three ends are possible: wrong class, a non-zero
// esport_error, or "success". The end is captured by value because the handler may run after the
// call that built it has returned.
template <class Rsp>
OVEsportGraphQL::Success teamMappedEnd(TeamOperationEnd end) {
    return [end](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
        auto typed = std::dynamic_pointer_cast<Rsp>(reply);
        // The null test has to come first, since esport_error can be read only from a reply that
        // was cast.
        end(!typed ? "not the reply class" : typed->esport_error != 0 ? "error code" : "success");
    };
}

// The counterpart of teamMappedEnd for calls that hand over the JSON itself. Having no error field
// to look at, it demands that "data" is an object, so a reply with null data ends with its whole
// text in the message instead of "success".
OVEsportGraphQL::Success teamRawEnd(TeamOperationEnd end) {
    return [end](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
        auto raw = std::dynamic_pointer_cast<ValueObject>(reply);
        end(!raw ? "not raw" : !raw->value["data"].is_object() ? "no data: " + raw->value.dump() : "success");
    };
}

// Ends with the error's own description, so a failed expectation shows the reason. A null error
// gives just "failure: ", which still differs from the "" of an operation that has not ended.
OVEsportGraphQL::Failure teamFailureEnd(TeamOperationEnd end) {
    return [end](const Ref<HTTPRequestOperation>&, const Ref<NSError>& error) {
        end("failure: " + (error ? error->localizedDescription() : std::string()));
    };
}

// Both the flag and the message are ignored: any answer counts, even a refusal such as (false,
// "..."). The table therefore proves that the request was right and was answered, not that the
// server agreed; TeamStateTest checks the flag.
OVEsportGraphQL::StatusMessageSuccess teamStatusEnd(TeamOperationEnd end) {
    return [end](bool, const std::optional<std::string>&) { end("success"); };
}

// This kind of failure carries no error, so the end is a bare "failure".
OVEsportGraphQL::PlainFailure teamPlainFailureEnd(TeamOperationEnd end) {
    return [end] { end("failure"); };
}

// One operation of the table. The test gives the same text to call and to args, so the expected
// arguments follow from what was typed.
struct TeamOperationRow {
    // Names the row in the trace of a failed expectation; several rows share a field, so the field
    // alone would not tell them apart.
    const char* name;
    const char* field;  // the root field the fake must receive
    // Must hand the end to both the success and the failure handler; otherwise the end stays ""
    // and the row fails without a reason.
    TeamOperationCall call;
    // The arguments the fake must receive, for the typed text.
    std::function<Value(const std::string& text)> args;
};

// Many root fields appear twice, once for the clan-named client method and once for the team-named
// one, because both must produce the same kind of request. Numbers and suffixes vary between
// arguments so that mixed-up parameters show. To add an operation, add a row whose args use the
// server's argument names.
std::vector<TeamOperationRow> teamOperationRows() {
    using C = OVMatchApiClient;
    return {
        {"clan detail", "team",
         [](const std::string& t, TeamOperationEnd e) {
             C::queryEsportClanWithTeamId(t, teamMappedEnd<OVEsportClanDetailRsp>(e), teamFailureEnd(e));
         },
         [](const std::string& t) { return Value{{"id", t}}; }},
        {"university teams", "teams",
         [](const std::string& t, TeamOperationEnd e) {
             // The numbers arrive as status 1, section 0, offset 10 and limit 10. The section must
             // be sent even though it is 0, since a missing argument would not equal 0.
             C::queryEsportClanWithUniversityId(t, 1, 0, 10, 10, teamMappedEnd<OVEsportClanModelRsp>(e),
                                                teamFailureEnd(e));
         },
         [](const std::string& t) {
             return Value{{"university", t}, {"status", 1}, {"section", 0}, {"offset", 10}, {"limit", 10}};
         }},
        {"university teams of a city", "teams",
         [](const std::string& t, TeamOperationEnd e) {
             // The overload with a city instead of status and section. The suffix keeps the city
             // different from the university, so exchanging the two would be noticed, and it keeps
             // the city non-empty when the text is "".
             C::queryEsportClanWithUniversityId(t, t + "市", 0, 10, teamMappedEnd<OVEsportClanModelRsp>(e),
                                                teamFailureEnd(e));
         },
         [](const std::string& t) {
             return Value{{"university", t}, {"city", t + "市"}, {"offset", 0}, {"limit", 10}};
         }},
        {"honours", "glorys",
         [](const std::string& t, TeamOperationEnd e) {
             // After the uid come offset 0 and limit 10, in that order.
             C::queryEsportClanHonerWithTeamId(t, 60000, 0, 10, teamRawEnd(e), teamFailureEnd(e));
         },
         [](const std::string& t) {
             // An empty team id leaves the team condition out.
             return Value{{"team", t.empty() ? Value() : Value(t)}, {"uid", 60000}, {"limit", 10}, {"offset", 0}};
         }},
        {"recent matches", "matches",
         [](const std::string& t, TeamOperationEnd e) {
             C::queryEsportSchedulesWithTeamId(t, 60000, 0, 10, teamMappedEnd<OVEsportMatchModelRsp>(e),
                                               teamFailureEnd(e));
         },
         [](const std::string& t) {
             // For "team001" the team must arrive as typed; for "" the expected value is null,
             // which is what looking up a left-out argument yields.
             return Value{{"team", t.empty() ? Value() : Value(t)}, {"uid", 60000}, {"limit", 10}, {"offset", 0}};
         }},
        {"clan apply", "applyJoin",
         [](const std::string& t, TeamOperationEnd e) {
             // The words extend the id, so the two cannot be exchanged unnoticed.
             C::applyForJoinClanWithTeamId(t, t + "求加入", teamStatusEnd(e), teamPlainFailureEnd(e));
         },
         [](const std::string& t) { return Value{{"teamid", t}, {"words", t + "求加入"}}; }},
        {"clan create", "createTeam",
         [](const std::string& t, TeamOperationEnd e) {
             // This success handler takes a single bool, so teamStatusEnd does not fit. With the
             // text "" the name is still "队" and the logo ".png", while the slogan is truly empty.
             C::createClanWithTeamName(
                 t + "队", t, 3, t + ".png", [e](bool) { e("success"); }, teamPlainFailureEnd(e));
         },
         [](const std::string& t) {
             return Value{{"teamName", t + "队"}, {"slogen", t}, {"section", 3}, {"logo", t + ".png"}};
         }},
        {"clan invite", "inviteJoin",
         [](const std::string& t, TeamOperationEnd e) {
             // The uid comes first and the team last, the reverse of inviteJoinToTeam below. The
             // second argument is not among those expected in the request.
             C::inviteToJoinClanWithUid(70040, "unused", t, teamStatusEnd(e), teamPlainFailureEnd(e));
         },
         [](const std::string& t) { return Value{{"teamid", t}, {"uidInvited", 70040}}; }},
        {"clan leave", "leaveTeam",
         [](const std::string& t, TeamOperationEnd e) {
             C::applyForExitClanWithTeamId(t, teamStatusEnd(e), teamPlainFailureEnd(e));
         },
         [](const std::string& t) { return Value{{"teamid", t}}; }},
        {"clan disband", "disband",
         [](const std::string& t, TeamOperationEnd e) {
             C::disbandClanWithTeamId(t, teamStatusEnd(e), teamPlainFailureEnd(e));
         },
         [](const std::string& t) { return Value{{"teamid", t}}; }},
        {"clan answer application", "handleApplyJoin",
         [](const std::string& t, TeamOperationEnd e) {
             // Conclusion 2 here and 1 for the invitation; the team-named rows below swap them, so
             // both fields are tried with both values.
             C::handelApplyForJoinClanWithApplayJoinRecordId(t, 2, teamStatusEnd(e), teamPlainFailureEnd(e));
         },
         [](const std::string& t) { return Value{{"applyJoinRecordId", t}, {"conclusion", 2}}; }},
        {"clan answer invitation", "handleInviteJoin",
         [](const std::string& t, TeamOperationEnd e) {
             C::handelInviteForJoinClanWithInviteJoinRecordId(t, 1, teamStatusEnd(e), teamPlainFailureEnd(e));
         },
         [](const std::string& t) { return Value{{"inviteJoinRecordId", t}, {"conclusion", 1}}; }},
        {"clan hand over", "changeLeader",
         [](const std::string& t, TeamOperationEnd e) {
             // Takes the new leader before the team, whereas changeLeaderForTeam takes the team
             // first; both must fill the same two arguments.
             C::applyForChangeLeaderWithNewLeaderId(70002, t, teamStatusEnd(e), teamPlainFailureEnd(e));
         },
         [](const std::string& t) { return Value{{"teamid", t}, {"newLeaderUid", 70002}}; }},
        {"team detail", "team",
         [](const std::string& t, TeamOperationEnd e) {
             // Sends the same field and id as the clan detail row but delivers the raw JSON, which
             // TeamStateTest turns into a team model.
             C::queryEsportTeamDetailWithTeamId(t, teamRawEnd(e), teamFailureEnd(e));
         },
         [](const std::string& t) { return Value{{"id", t}}; }},
        {"join", "applyJoin",
         [](const std::string& t, TeamOperationEnd e) {
             // Id and words are the same text here, so "" checks that both arguments are still
             // sent when empty: an absent one would be null, not "".
             C::joinTeamForTeam(t, t, teamStatusEnd(e), teamPlainFailureEnd(e));
         },
         [](const std::string& t) { return Value{{"teamid", t}, {"words", t}}; }},
        {"create", "createTeam",
         [](const std::string& t, TeamOperationEnd e) {
             // The order is name, description, slogan, section, logo. Description and slogan get
             // different endings, each after a line break, so that an exchange shows and the break
             // has to survive being written into the document.
             C::crateTeamName(
                 t, t + "\n介绍", t + "\n口号", 5, t + ".png",
                 [e](bool, const std::optional<std::string>&, const std::optional<std::string>&) { e("success"); },
                 teamPlainFailureEnd(e));
         },
         [](const std::string& t) {
             return Value{{"teamName", t},  {"slogen", t + "\n口号"},        {"section", 5},
                          {"logo", t + ".png"}, {"description", t + "\n介绍"}};
         }},
        {"invite", "inviteJoin",
         [](const std::string& t, TeamOperationEnd e) {
             C::inviteJoinToTeam(t, 70041, teamStatusEnd(e), teamPlainFailureEnd(e));
         },
         [](const std::string& t) { return Value{{"teamid", t}, {"uidInvited", 70041}}; }},
        {"leave", "leaveTeam",
         [](const std::string& t, TeamOperationEnd e) {
             C::leaveTeamForTeam(t, teamStatusEnd(e), teamPlainFailureEnd(e));
         },
         [](const std::string& t) { return Value{{"teamid", t}}; }},
        {"disband", "disband",
         [](const std::string& t, TeamOperationEnd e) {
             C::disbandTeamForTeam(t, teamStatusEnd(e), teamPlainFailureEnd(e));
         },
         [](const std::string& t) { return Value{{"teamid", t}}; }},
        {"answer application", "handleApplyJoin",
         [](const std::string& t, TeamOperationEnd e) {
             C::handleApplyJoinTeamForApplyJoinRecordId(t, 1, teamStatusEnd(e), teamPlainFailureEnd(e));
         },
         [](const std::string& t) { return Value{{"applyJoinRecordId", t}, {"conclusion", 1}}; }},
        {"answer invitation", "handleInviteJoin",
         [](const std::string& t, TeamOperationEnd e) {
             C::handleInviteJoinForInviteJoinRecordId(t, 2, teamStatusEnd(e), teamPlainFailureEnd(e));
         },
         [](const std::string& t) { return Value{{"inviteJoinRecordId", t}, {"conclusion", 2}}; }},
        {"hand over", "changeLeader",
         [](const std::string& t, TeamOperationEnd e) {
             C::changeLeaderForTeam(t, 70003, teamStatusEnd(e), teamPlainFailureEnd(e));
         },
         [](const std::string& t) { return Value{{"teamid", t}, {"newLeaderUid", 70003}}; }},
        {"remove member", "kickout",
         [](const std::string& t, TeamOperationEnd e) {
             C::kickMemberForTeam(t, 70003, teamStatusEnd(e), teamPlainFailureEnd(e));
         },
         [](const std::string& t) { return Value{{"teamid", t}, {"toBeKickUid", 70003}}; }},
        {"recruiting", "setTeamStatus",
         [](const std::string& t, TeamOperationEnd e) {
             // Sets the status directly; the next two rows reach the same field through methods
             // that choose the number themselves, 1 for begin and 0 for cancel.
             C::setTeamStatusForTeam(t, 0, teamStatusEnd(e), teamPlainFailureEnd(e));
         },
         [](const std::string& t) { return Value{{"teamid", t}, {"newStatus", 0}}; }},
        {"recruiting on", "setTeamStatus",
         [](const std::string& t, TeamOperationEnd e) { C::beginTeamApply(t, teamStatusEnd(e), teamPlainFailureEnd(e)); },
         [](const std::string& t) { return Value{{"teamid", t}, {"newStatus", 1}}; }},
        {"recruiting off", "setTeamStatus",
         [](const std::string& t, TeamOperationEnd e) { C::cancelTeamApply(t, teamStatusEnd(e), teamPlainFailureEnd(e)); },
         [](const std::string& t) { return Value{{"teamid", t}, {"newStatus", 0}}; }},
        {"edit", "updateTeamInformation",
         [](const std::string& t, TeamOperationEnd e) {
             // Here the logo precedes the description, unlike in crateTeamName, and the team goes
             // under "id" rather than "teamid".
             C::modifyTeamInfoTeamId(t, t + ".png", t + "\n介绍", t + "\n口号", 7, teamStatusEnd(e),
                                     teamPlainFailureEnd(e));
         },
         [](const std::string& t) {
             return Value{{"id", t}, {"logo", t + ".png"}, {"description", t + "\n介绍"}, {"slogen", t + "\n口号"},
                          {"section", 7}};
         }},
        {"applications", "ApplyJoinRecords",
         [](const std::string& t, TeamOperationEnd e) {
             // The first number is the offset and the second the limit: 40 and 20 must arrive as
             // offset 40, limit 20.
             C::getTeamJoinApplyList(t, 40, 20, teamRawEnd(e), teamFailureEnd(e));
         },
         [](const std::string& t) { return Value{{"teamid", t}, {"limit", 20}, {"offset", 40}}; }},
        {"invitations", "InviteJoinRecords",
         [](const std::string&, TeamOperationEnd e) {
             // Neither the text nor the page numbers are expected in the request. An empty object
             // gives the test nothing to compare, so this row checks the field, the validity and
             // the reply.
             C::getTeamInviteMeList(20, 20, teamRawEnd(e), teamFailureEnd(e));
         },
         [](const std::string&) { return Value::object(); }},
        {"invitation ids", "InviteJoinRecords",
         [](const std::string&, TeamOperationEnd e) { C::getTeamInviteMeListOnlyId(teamRawEnd(e), teamFailureEnd(e)); },
         [](const std::string&) { return Value::object(); }},
        {"universities", "universities",
         [](const std::string& t, TeamOperationEnd e) {
             C::queryEsportUniversitiesOfCity(t, teamMappedEnd<OVEsportUniversityModelRsp>(e), teamFailureEnd(e));
         },
         [](const std::string& t) { return Value{{"cityId", t}}; }},
        {"cities", "cities",
         [](const std::string&, TeamOperationEnd e) {
             // The text plays no part, so the same request is repeated for each one. Offset 2 and
             // limit 3 differ so that an exchange shows.
             C::queryEsportCitiesFromOffset(2, 3, teamMappedEnd<OVEsportCityModelRsp>(e), teamFailureEnd(e));
         },
         [](const std::string&) { return Value{{"offset", 2}, {"limit", 3}}; }},
        {"university", "university",
         [](const std::string& t, TeamOperationEnd e) {
             C::queryInfoOfUniversity(t, teamMappedEnd<OVEsportSingleUniversityRsp>(e), teamFailureEnd(e));
         },
         [](const std::string& t) { return Value{{"id", t}}; }},
        {"net bars", "places",
         [](const std::string& t, TeamOperationEnd e) {
             C::queryNearbyNetBarWithCityId(t, false, 10, 10, teamMappedEnd<OVEsportNetBarRsp>(e), teamFailureEnd(e));
         },
         [](const std::string& t) {
             // The row passes no position, yet latitude and longitude must both be received as 0.
             return Value{{"city", t}, {"isInternetBar", false}, {"latitude", 0}, {"longitude", 0},
                          {"offset", 10}, {"limit", 10}};
         }},
        {"teams of a date", "attendUnprofessionalGameTeams",
         [](const std::string& t, TeamOperationEnd e) {
             // The suffix is needed: the client refuses an empty date without sending anything, so
             // a bare text would make the "" run end in failure with no request.
             C::queryDayJoinClanWithDate(t + "日", t, 0, 5, teamMappedEnd<OVEsportMatchDayJoinClanModelRsp>(e),
                                         teamFailureEnd(e));
         },
         [](const std::string& t) {
             return Value{{"date", t + "日"}, {"id", t}, {"offset", 0}, {"limit", 5}};
         }},
        {"my team", "myAttendUnprofessionalGameTeam",
         [](const std::string& t, TeamOperationEnd e) {
             // The stored token is read when the row runs, not when the table is built, and is
             // dereferenced unchecked, so a player must be signed in by then.
             C::queryMyJoinClanWithToken(*OVEsportGraphQL::storedToken(), t,
                                         teamMappedEnd<OVEsportMatchMyJoinClanModelRsp>(e), teamFailureEnd(e));
         },
         [](const std::string& t) { return Value{{"id", t}}; }},
        {"enrolled players", "attendUnprofessionalGameUsers",
         [](const std::string& t, TeamOperationEnd e) {
             C::queryJoinUserWithMatchId(t, 0, 6, teamMappedEnd<OVEsportMatchJoinUserModelRsp>(e), teamFailureEnd(e));
         },
         [](const std::string& t) { return Value{{"id", t}, {"offset", 0}, {"limit", 6}}; }},
    };
}

class TeamOperationTest : public EsportsFakeTest {
protected:
    // Runs the operation to its end; the fake's last request.
    Value runTeamOperation(const TeamOperationRow& row, const std::string& text, std::string& end) {
        // The fake's log grows over the whole test, so the count is compared with the one before
        // this operation, not with 1.
        const std::size_t before = requests().size();
        end.clear();
        // The handler writes through a reference to the caller's string, so settling must deliver
        // the answer before that string goes away.
        row.call(text, [&end](std::string how) { end = std::move(how); });
        testenv::settle();
        const Value seen = requests();
        EXPECT_EQ(seen.size(), before + 1) << "one request per operation";
        // With an empty log this gives null, which the caller's object check stops on. If only
        // earlier requests exist, the last of them is returned, and the count above is what
        // reveals that nothing new was sent.
        return seen.empty() ? Value() : seen.back();
    }
};

// Runs all rows against one fake and one sign-in, so changes made by earlier rows remain. The
// status rows tolerate that because a refusal also counts as an end.
TEST_F(TeamOperationTest, EveryOperationWithOrdinaryAndHostileTexts) {
    // Without a token several operations send nothing, and the "my team" row would dereference an
    // empty one, so going on would be pointless.
    ASSERT_TRUE(signIn(70001, "林一舟"));
    // Quotes, backslashes and line breaks would end or alter a string literal if written
    // unescaped. The text "){x} would close the string and the argument list and open a selection;
    // "(null)" must arrive as those six characters, and "" as an empty string.
    const std::vector<std::string> texts = {"team001", "星火\"队", "back\\slash", "two\nlines\ttab", "(null)",
                                            "\"){x}", ""};
    for (const auto& row : teamOperationRows()) {
        for (const auto& text : texts) {
            // Dumping the text as JSON shows line breaks and tabs as escapes, which keeps the
            // trace on one line.
            SCOPED_TRACE(std::string(row.name) + " with " + Value(text).dump());
            std::string end;
            Value request = runTeamOperation(row, text, end);
            EXPECT_EQ(end, "success");
            // An assertion here ends the whole test, so the remaining rows do not run; the lines
            // below index into the request and need an object.
            ASSERT_TRUE(request.is_object());
            EXPECT_EQ(request["valid"], true) << request.dump();
            EXPECT_EQ(request["listener"], "main");
            // Guards the reads of element 0, and shows that the typed text did not add a second
            // root field.
            ASSERT_EQ(request["fields"].size(), 1u) << request.dump();
            EXPECT_EQ(request["fields"][0]["name"], row.field);
            // Kept non-const because looking up a missing key in a const JSON object is undefined,
            // while here it gives null and a readable mismatch.
            Value& received = request["fields"][0]["args"];
            const Value expected = row.args(text);
            // Goes through the expected arguments, so an additional argument in the request is not
            // reported.
            for (const auto& [key, value] : expected.items()) {
                EXPECT_EQ(received[key], value) << key << " in " << received.dump();
            }
        }
    }
}

}  // namespace
