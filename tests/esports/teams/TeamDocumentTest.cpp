// The documents of the team, clan and place operations: argument order, the
// optional conditions, paging, and texts that hold quotes, backslashes and
// line breaks.
#include <gtest/gtest.h>

#include "esports/api/OVMatchClanApi.h"
#include "esports/api/OVMatchCorpsApi.h"
#include "esports/api/OVMatchPlaceApi.h"
#include "esports/model/OVEsportTeamHonorModel.h"
#include "esports/model/OVEsportTeamModel.h"

namespace {

// Builds query and mutation documents for teams, clans and places and looks for expected or
// forbidden pieces in them through this plain substring test. Searching for a part leaves the rest
// of the document free to change, such as the fields that follow an argument list. The tests cover
// argument order, fields that must not be requested, and user texts that must stay inside their
// quoted literals. No document is sent anywhere.
bool teamDocumentHas(const std::string& document, const std::string& part) {
    return document.find(part) != std::string::npos;
}

}  // namespace

TEST(TeamDocumentTest, ListsPutTheirArgumentsInTheirOrder) {
    struct Case {
        const char* name;
        std::string document;
        std::string part;
    };
    // The spaces in the parts are significant, as the search is exact. The honours rows show how
    // conditions drop out: an empty team id and uid 0 are omitted, while each condition present is
    // followed by its comma. So "team001" with 60000 gives team:"team001",uid:60000, and neither
    // gives just limit and offset. The call passes offset before limit, but the document writes
    // limit first. The first row shows that section 0 is not dropped this way.
    const std::vector<Case> cases = {
        {"university teams: status, realm, offset, limit",
         OVMatchClanApi::clanUniversityListDocument("un01", 1, 0, 30, 10),
         R"({teams(university: "un01",status:1,section:0 offset:30,limit: 10) {)"},
        {"university teams of a city", OVMatchClanApi::clanCityListDocument("un01", "city01", 0, 10),
         R"({teams(university: "un01",city:"city01", offset:0,limit: 10) {)"},
        {"applications: the leader's token, limit before offset",
         OVMatchCorpsApi::corpsJoinApplyListDocument("tok", "team001", 40, 20),
         R"(query{ApplyJoinRecords(token : "tok", teamid : "team001",limit:20,offset:40) {)"},
        {"invitations: every one, no paging", OVMatchCorpsApi::corpsInviteMeListDocument("tok"),
         R"(query{InviteJoinRecords(token : "tok") { id team{ id name } userInviting{)"},
        {"invitation ids: every one", OVMatchCorpsApi::corpsInviteMeIdsDocument("tok"),
         R"(query{InviteJoinRecords(token : "tok") { id } })"},
        {"honours of nobody", OVEsportTeamHonorModel::getJsonParamWithTeamId("", 0, 0, 10),
         "{glorys( limit:10,offset:0){title,rank,good,dateTime,game{id,name}}}"},
        {"honours of a team", OVEsportTeamHonorModel::getJsonParamWithTeamId("team001", 0, 20, 20),
         R"({glorys(team:"team001", limit:20,offset:20){)"},
        {"honours of an account", OVEsportTeamHonorModel::getJsonParamWithTeamId("", 60000, 0, 1000),
         "{glorys(uid:60000, limit:1000,offset:0){"},
        {"honours of both", OVEsportTeamHonorModel::getJsonParamWithTeamId("team001", 60000, 0, 10),
         R"({glorys(team:"team001",uid:60000, limit:10,offset:0){)"},
        {"cities", OVMatchPlaceApi::placeCitiesDocument(20, 10), "{cities(offset: 20, limit: 10) {"},
        {"team detail", OVEsportTeamModel::getJsonParamWithTeamId("team001"), R"({ team( id: "team001" ){ id name)"},
        {"recruiting off", OVMatchCorpsApi::corpsSetTeamStatusDocument("tok", "team001", 0),
         R"(mutation { setTeamStatus ( token :"tok", teamid :"team001", newStatus : 0 ){ status, msg } })"},
    };
    // The failure message prints the whole document, since a missing substring alone would not
    // show what was built instead.
    for (const auto& c : cases) EXPECT_TRUE(teamDocumentHas(c.document, c.part)) << c.name << "\n" << c.document;
}

TEST(TeamDocumentTest, PrivateFieldsOfOtherPlayersAreNotAskedFor) {
    const std::vector<std::string> documents = {
        OVMatchCorpsApi::corpsJoinApplyListDocument("tok", "team001", 0, 20),
        OVMatchCorpsApi::corpsInviteMeListDocument("tok"),
        OVMatchPlaceApi::placeUniversityDocument("un01"),
    };
    for (const auto& document : documents) {
        // The field names are matched with a delimiter on both sides. A bare search for token
        // would also hit the argument in ApplyJoinRecords(token : "tok", where an opening
        // parenthesis comes before the name and none of the four patterns applies.
        for (const char* field : {"zk", "email", "telephone", "IDNumber", "AIDCard", "BIDCard", "birthday", "token"}) {
            EXPECT_FALSE(teamDocumentHas(document, std::string(" ") + field + " ") ||
                         teamDocumentHas(document, std::string(",") + field + ",") ||
                         teamDocumentHas(document, std::string("{") + field + " ") ||
                         teamDocumentHas(document, std::string(" ") + field + ","))
                << field << " in " << document;
        }
    }
}

TEST(TeamDocumentTest, TextsStayInsideTheirLiterals) {
    // Packs in the characters that could break out of a literal: a quote, a backslash, a line
    // break, and then )"){x}, which would close the argument list and open a selection if the
    // quote went in unescaped.
    const std::string name = "星\"火\\队\n二)\"){x}";
    const std::string twoLines = "第一行\n第二行";
    // Each document receives the awkward name, the two-line text or both, which is why the loop
    // accepts either of the two escaped forms. The order matters: the last two checks pick the
    // create and update documents by index 0 and 1.
    const std::vector<std::string> documents = {
        OVMatchCorpsApi::corpsCreateTeamDocument("tok", name, twoLines, 0, "http://img/l.png", twoLines),
        OVMatchCorpsApi::corpsUpdateTeamDocument("tok", "team001", "http://img/l.png", twoLines, twoLines, 3),
        OVMatchClanApi::clanCreateDocument("tok", name, twoLines, 0, "http://img/l.png"),
        OVMatchCorpsApi::corpsApplyJoinDocument("tok", "team001", name),
    };
    for (const auto& document : documents) {
        SCOPED_TRACE(document);
        // A quoted GraphQL string may not contain a raw line break, so one real newline from the
        // user would make the document unreadable to the server.
        EXPECT_EQ(document.find('\n'), std::string::npos) << "a line break goes in as backslash-n";
        EXPECT_TRUE(teamDocumentHas(document, R"("第一行\n第二行")") ||
                    teamDocumentHas(document, R"("星\"火\\队\n二)\"){x}")"));
    }
    // The loop would be satisfied by either text anywhere, so this ties the escaped name to the
    // teamName argument.
    EXPECT_TRUE(teamDocumentHas(documents[0], R"(teamName :"星\"火\\队\n二)\"){x}")"));
    // Ties the two-line text to both arguments of the update. Here \n in the raw literal is a
    // backslash and an n, not a line break.
    EXPECT_TRUE(teamDocumentHas(documents[1], R"(description : "第一行\n第二行", slogen : "第一行\n第二行")"));
}
