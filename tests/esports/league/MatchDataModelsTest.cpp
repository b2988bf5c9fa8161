// Post-match statistics and amateur matches: key tables with their null
// rules, lists that keep their good entries, the query texts and the reading
// of an enrolment reply.
#include <gtest/gtest.h>

#include <string>

#include "core/JsonReader.h"
#include "core/Value.h"
#include "esports/model/OVEsportFoundMatchDetailModelDataRsp.h"
#include "esports/model/OVEsportFoundMatchDetailModelRsp.h"
#include "esports/model/OVEsportFoundMatchMineModelDataRsp.h"
#include "esports/model/OVEsportFoundMatchMineModelRsp.h"
#include "esports/model/OVEsportFoundMatchModelDataRsp.h"
#include "esports/model/OVEsportFoundMatchModelRsp.h"
#include "esports/model/OVEsportMatchDetailModel.h"
#include "esports/model/OVEsportMatchEnrollReply.h"
#include "esports/model/OVEsportMatchMineModel.h"
#include "esports/model/OVEsportMatchModel.h"
#include "esports/model/OVEsportMatchUnpScheduleModel.h"
#include "esports/model/OVEsportMatchUnpScheduleModelDataRsp.h"
#include "esports/model/OVEsportMatchUnpScheduleModelRsp.h"
#include "esports/model/OVEsportSubMatchModelDataRsp.h"
#include "esports/model/OVEsportSubMatchModelRsp.h"
#include "esports/model/OVEsportTeamMatchOffDataBanListModel.h"
#include "esports/model/OVEsportTeamMatchOffDataModel.h"
#include "esports/model/OVEsportTeamMatchOffPersonalDataModel.h"
#include "esports/model/OVEsportTeamModel.h"
#include "network/mapping/ModelMapper.h"
#include "network/mapping/ModelMapping.h"

namespace {

// A literal that does not parse marks the test as failed without ending it, and a default Value
// goes on to the code under test. The decoders that take a Value directly are fed from here as
// well.
Value matchDataJson(const std::string& text) {
    auto parsed = JsonReader::parse(text);
    EXPECT_TRUE(parsed.has_value()) << text;
    return parsed.value_or(Value());
}

// Maps through matchDataJson and reports a null model together with its JSON. The failure is
// non-fatal, so callers assert on the returned Ref before following it.
template <class M>
Ref<M> mapMatchData(const std::string& text) {
    auto model = ModelMapper::modelOfClass<M>(matchDataJson(text));
    EXPECT_TRUE(model) << text;
    return model;
}

// Shared by the two tests below: one maps it as a single team, the other repeats it to build whole
// replies. Its nulls are deliberate inputs for the null rules, and an edit here must keep it
// mapping as a team, or the two-team row of the second test fails as well.
constexpr const char* kOneTeamOfAGame = R"({
    "team": {"id": "pt1", "name": "霜刃战队", "logo": "l.png"},
    "banList": [{"code": 101, "name": "霜语祭司", "icon": "i.png"}, {"code": null}],
    "duration": 2054, "killAmount": 21, "isWin": null, "killMost": 9, "kdaMost": 8, "fightRateMost": 0.75,
    "lhMost": 280, "gpmMost": 700, "money": 61000, "output": 150000, "eyes": 42, "killGuLun": 2,
    "firstBloodTime": null, "firstKillTime": 655, "breakBarrackTime": 1811, "breakTowerTime": 420,
    "personalData": [{"player": "墨言", "hero": {"code": 106, "name": "雷霆法师", "icon": "h.png"},
                      "money": 15000, "output": null, "kill": 9, "death": 1, "assists": 7, "kda": 16.5,
                      "gpm": 640, "lh": 233, "eyes": 9, "killGuLun": 1}]})";

TEST(PostMatchMapping, OneTeamOfAGame) {
    auto team = mapMatchData<OVEsportTeamMatchOffDataModel>(kOneTeamOfAGame);
    ASSERT_TRUE(team);
    EXPECT_TRUE(team->team);
    ASSERT_EQ(team->banList.size(), 2u);
    EXPECT_EQ(team->banList[0]->code, 101);
    // The second ban has a null code and no name, yet it stays in the list with code 0. A null
    // number inside an entry does not cost the entry its place.
    EXPECT_EQ(team->banList[1]->code, 0);
    EXPECT_EQ(team->duration, 2054);
    EXPECT_FALSE(team->isWin);          // null reads NO
    EXPECT_EQ(team->firstBloodTime, 0);  // null reads 0
    EXPECT_EQ(team->firstKillTime, 655);
    // The keys breakBarrackTime and breakTowerTime fill firstBarrackTime and firstTowerTime, so
    // key and field names differ for this pair.
    EXPECT_EQ(team->firstBarrackTime, 1811);
    EXPECT_EQ(team->firstTowerTime, 420);
    EXPECT_FLOAT_EQ(team->fightRateMost, 0.75f);
    EXPECT_FLOAT_EQ(team->eyes, 42.f);
    ASSERT_EQ(team->personalData.size(), 1u);
    const auto& player = team->personalData[0];
    EXPECT_EQ(player->player, "墨言");
    // The nested hero object is flattened: its code, name and icon become three plain fields of
    // the player, with no hero object in between.
    EXPECT_EQ(player->heroCode, 106);
    EXPECT_EQ(player->heroName, "雷霆法师");
    EXPECT_EQ(player->heroIcon, "h.png");
    EXPECT_EQ(player->output, 0);
    EXPECT_FLOAT_EQ(player->kda, 16.5f);
}

// teamsOfGameFromReply gives either exactly two teams or an empty list, so a caller that finds the
// result non-empty may use both indexes.
TEST(PostMatchMapping, AGameHasDataOnlyWithTwoTeams) {
    // A std::string is needed here because the rows join it to literals with +, which two plain
    // character pointers do not allow.
    const std::string team = kOneTeamOfAGame;
    struct Row {
        std::string reply;
        std::size_t teams;
    };
    // One team and three teams both give 0, as do a null list, an object in place of the list, an
    // error reply and a top-level array. In the row with a second entry of {"duration": "x",
    // "team": 5}, two entries arrive, but the second does not map to a team, so the good one is
    // not returned alone.
    const Row rows[] = {
        {R"({"data": {"teamMatchDatas": [)" + team + "," + team + "]}}", 2},
        {R"({"data": {"teamMatchDatas": [)" + team + "]}}", 0},
        {R"({"data": {"teamMatchDatas": [)" + team + "," + team + "," + team + "]}}", 0},
        {R"({"data": {"teamMatchDatas": null}})", 0},
        {R"({"data": {"teamMatchDatas": {"team": {}}}})", 0},
        {R"({"data": {"teamMatchDatas": [)" + team + R"(, {"duration": "x", "team": 5}]}})", 0},
        {R"({"error": 3})", 0},
        {R"([1, 2])", 0},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(OVEsportTeamMatchOffDataModel::teamsOfGameFromReply(matchDataJson(row.reply)).size(), row.teams)
            << row.reply;
    }
}

TEST(PostMatchMapping, GameNumberIsUnquoted) {
    // The match id is a quoted string while round is written as a bare number. Only the start of
    // the text is compared, so fields after the ban list can change without touching this check.
    EXPECT_EQ(OVEsportTeamMatchOffDataModel::getJsonParamWithMatchId("lm1", 2).rfind(
                  "{teamMatchDatas(match: \"lm1\", round: 2) {team {id,name,logo},banList {code,name,icon},", 0),
              0u);
}

// The null rule depends on the field: state becomes -1, whereas the times, counts and type become
// 0.
TEST(AmateurMatchMapping, NullNumbersReadZeroAndStateMinusOne) {
    auto match = mapMatchData<OVEsportMatchDetailModel>(R"({
        "id": "am4", "isTop": null, "signUpStartTime": null, "signUpEndTime": 1795219200, "startTime": null,
        "endTime": 1797120000.5, "state": null, "type": null, "attendPeopleNumber": null, "teamsNumber": null,
        "totalComment": null, "gameType": null, "title": "云岚网咖城市赛",
        "placeBelong": {"id": "pl", "address": "松风街", "longitude": 120.1, "latitude": null},
        "city": {"id": "c-lanzhou", "name": "云岚城"},
        "playTimeArray": [{"playTime": "2026-12-13", "todayTeamsNumber": "2"}],
        "unprofessionalMatch": [{"id": "um1", "leftTeam": {"id": "at1"}}]})");
    ASSERT_TRUE(match);
    EXPECT_EQ(match->id_, "am4");
    EXPECT_FALSE(match->isTop);
    EXPECT_EQ(match->signUpStartTime, 0);
    EXPECT_EQ(match->signUpEndTime, 1795219200);
    // The half second must survive, which needs a double: a float has too few digits for a value
    // of this size. The sum is exact in binary, so plain equality works.
    EXPECT_EQ(match->endTime, 1797120000.5);
    EXPECT_EQ(match->state, -1);
    EXPECT_EQ(match->type, 0);
    EXPECT_EQ(match->teamsNumber, 0);
    EXPECT_EQ(match->gameType, 0);
    // The place is kept as a raw JSON value and not mapped to a model. The null rules therefore do
    // not reach inside it, and a null latitude stays null instead of turning into 0, so readers
    // must test for it themselves.
    EXPECT_TRUE(match->placeBelong.is_object());
    EXPECT_TRUE(match->placeBelong["latitude"].is_null());
    EXPECT_EQ(match->playTimeArray.size(), 1u);
    ASSERT_EQ(match->unprofessionalMatch.size(), 1u);
    EXPECT_EQ(match->unprofessionalMatch[0]->matchId, "um1");
    EXPECT_TRUE(match->unprofessionalMatch[0]->leftTeam);

    // A state of 5 passes through as received; only null is replaced by -1.
    auto noState = mapMatchData<OVEsportMatchDetailModel>(R"({"id": "am9", "state": 5})");
    ASSERT_TRUE(noState);
    EXPECT_EQ(noState->state, 5);
    EXPECT_TRUE(noState->placeBelong.is_null());  // a national match
}

TEST(AmateurMatchMapping, OneBadEntryNeverEmptiesAList) {
    // The second match has a null start time (reads 0), the third a title of
    // the wrong kind (left out): the list keeps the others.
    auto page = mapMatchData<OVEsportFoundMatchModelRsp>(R"({"error": 0, "data": {"unprofessionalGames": [
        {"id": "am1", "startTime": 1796083200}, {"id": "am2", "startTime": null},
        {"id": "am3", "title": {"x": 1}}, "am4", {"id": "am5"}]}})");
    ASSERT_TRUE(page && page->data);
    // Five entries arrive and three remain: am3 is dropped for its title and "am4" for being a
    // string instead of an object. The survivors close up in their order, so am5 moves from index
    // 4 to index 2.
    ASSERT_EQ(page->data->foundMatchData.size(), 3u);
    EXPECT_EQ(page->data->foundMatchData[0]->id_, "am1");
    EXPECT_EQ(page->data->foundMatchData[1]->startTime, 0);
    EXPECT_EQ(page->data->foundMatchData[2]->id_, "am5");

    // The same rule holds at each level of nesting. Inside ur1, the match with a list as its id
    // and the 7 among the lucky teams are dropped without harming the round, while ur2 goes as a
    // whole because its own name is an object.
    auto rounds = mapMatchData<OVEsportMatchUnpScheduleModelRsp>(R"({"data": {"unprofessionalSchedules": [
        {"id": "ur1", "name": "第一轮", "type": null, "startTime": "1792000000",
         "unprofessionalMatch": [{"id": "um1"}, {"id": ["bad"]}], "luckyTeams": [{"id": "at2"}, 7, {"id": "at5"}]},
        {"id": "ur2", "name": {"bad": 1}}]}})");
    ASSERT_TRUE(rounds && rounds->data);
    ASSERT_EQ(rounds->data->unprofessionalSchedules.size(), 1u);
    const auto& round = rounds->data->unprofessionalSchedules[0];
    EXPECT_EQ(round->type, 0);
    EXPECT_EQ(round->startTime, "1792000000");
    EXPECT_EQ(round->unprofessionalMatch.size(), 1u);
    EXPECT_EQ(round->luckyTeams.size(), 2u);

    // A list that is no list at all is a reply of the wrong shape.
    EXPECT_FALSE(ModelMapper::modelOfClass<OVEsportSubMatchModelRsp>(
        matchDataJson(R"({"data": {"subUnprofessionalGames": "am1"}})")));
}

TEST(AmateurMatchMapping, ReplyWrappers) {
    // This reply uses another key, subUnprofessionalGames, but fills a field with the same name as
    // the main list, foundMatchData.
    auto sub = mapMatchData<OVEsportSubMatchModelRsp>(R"({"data": {"subUnprofessionalGames": [{"id": "am2"}]}})");
    ASSERT_TRUE(sub && sub->data);
    ASSERT_EQ(sub->data->foundMatchData.size(), 1u);

    auto detail = mapMatchData<OVEsportFoundMatchDetailModelRsp>(R"({"data": {"unprofessionalGame": {"id": "am4"}}})");
    ASSERT_TRUE(detail && detail->data && detail->data->matchDetailModel);
    EXPECT_EQ(detail->data->matchDetailModel->id_, "am4");

    // A match that is not found is no mapping failure: envelope and data exist and only the detail
    // reference is empty, so callers have to check all three.
    auto none = mapMatchData<OVEsportFoundMatchDetailModelRsp>(R"({"error": 0, "data": {"unprofessionalGame": null}})");
    ASSERT_TRUE(none && none->data);
    EXPECT_FALSE(none->data->matchDetailModel);

    // Each entry wraps its match one level deeper, under a key with a capital U, and that object
    // becomes matchDetail.
    auto mine = mapMatchData<OVEsportFoundMatchMineModelRsp>(
        R"({"data": {"attendingUnprofessionalGames": [{"UnprofessionalGame": {"id": "am4", "state": 4}}]}})");
    ASSERT_TRUE(mine && mine->data);
    ASSERT_EQ(mine->data->mineMatchs.size(), 1u);
    ASSERT_TRUE(mine->data->mineMatchs[0]->matchDetail);
    EXPECT_EQ(mine->data->mineMatchs[0]->matchDetail->state, 4);

    // A round with an empty match list is still a valid round and keeps its lucky teams.
    auto oneRound = mapMatchData<OVEsportMatchUnpScheduleModelRsp>(R"({"data": {"unprofessionalSchedules": [
        {"id": "ur4", "unprofessionalMatch": [], "luckyTeams": [{"id": "at7"}, {"id": "at8"}]}]}})");
    ASSERT_TRUE(oneRound && oneRound->data);
    EXPECT_TRUE(oneRound->data->unprofessionalSchedules[0]->unprofessionalMatch.empty());
    EXPECT_EQ(oneRound->data->unprofessionalSchedules[0]->luckyTeams.size(), 2u);
}

TEST(AmateurQueryTexts, ListAndMapForms) {
    // A state or type of -1 is written into the query as it stands, not left out. With a last
    // argument of 0 the text is paged and also selects isTop and banner.
    EXPECT_EQ(OVEsportMatchDetailModel::getListJsonParamWithCityId("c-lanzhou", -1, 3, 20, 20, 0),
              "{unprofessionalGames(id:\"c-lanzhou\",state:-1,type:3,offset:20,limit:20){id,advertisingImage,isTop,"
              "banner,title,startTime,endTime,state,placeBelong{id,address,longitude,latitude},rootGame,fatherGame,"
              "type,moneyAward}}");
    // With a last argument of 1, map:1 takes the place of offset and limit, and isTop and banner
    // are no longer selected.
    EXPECT_EQ(OVEsportMatchDetailModel::getListJsonParamWithCityId("c-lanzhou", 1, -1, 20, 20, 1),
              "{unprofessionalGames(id:\"c-lanzhou\",state:1,type:-1,map:1){id,advertisingImage,title,startTime,"
              "endTime,state,placeBelong{id,address,longitude,latitude},rootGame,fatherGame,type,moneyAward}}");
    // A last argument of 2 gives the same text as 1, including map:1. The differing paging values,
    // 20 and 20 against 0 and 0, show that paging has no effect in this form.
    EXPECT_EQ(OVEsportMatchDetailModel::getListJsonParamWithCityId("c-lanzhou", 1, -1, 20, 20, 2),
              OVEsportMatchDetailModel::getListJsonParamWithCityId("c-lanzhou", 1, -1, 0, 0, 1));
}

TEST(AmateurQueryTexts, OtherTexts) {
    EXPECT_EQ(OVEsportMatchDetailModel::getSubMatchListJsonParamWithFatherGameId("am1", "c-lanzhou", 0, 20).rfind(
                  "{subUnprofessionalGames(id:\"am1\",cityId:\"c-lanzhou\",offset:0,limit:20){id,", 0),
              0u);
    EXPECT_EQ(OVEsportMatchDetailModel::getMineJsonParamWithToken("tk", 42, 20, 10).rfind(
                  "{attendingUnprofessionalGames(token:\"tk\",offset:20,limit:10,uid:42){UnprofessionalGame{id,", 0),
              0u);
    EXPECT_EQ(OVEsportMatchDetailModel::getDetailJsonParamWithMatchId("am4").rfind(
                  "{unprofessionalGame(id:\"am4\"){id,advertisingImage,title,signUpStartTime,", 0),
              0u);
    EXPECT_EQ(OVEsportMatchUnpScheduleModel::getUnpSchedulesJsonParamWithMatchId("am5", 0, 20).rfind(
                  "{unprofessionalSchedules(id:\"am5\",offset:0,limit:20){id,name,type,", 0),
              0u);
    // The mutation gives its result an alias equal to the field name; the alias sets the key in
    // the reply, and the enrolment decoder looks under that key. An empty attendDate is still sent
    // as an empty string, unlike an empty id in the league queries, which removes its argument.
    EXPECT_EQ(OVEsportMatchDetailModel::getEnrollJsonParamWithToken("tk", "at3", "am4", ""),
              "mutation{signUpUnprofessionalGame:signUpUnprofessionalGame(token:\"tk\",teamId:\"at3\","
              "unprofessionalGameId:\"am4\",attendDate:\"\"){status,msg}}");
}

TEST(AmateurEnrollReply, Decoding) {
    struct Row {
        const char* reply;
        // Checked apart from status, because a status of 0 also appears in failed results when
        // none could be read. Callers must decide by success, not by status.
        bool success;
        std::int64_t status;
        const char* message;
    };
    // Only a status that reads as the whole number 0, sent as a number or as text, is a success,
    // and its message is then empty even if the server sent one. On failure the server's msg is
    // used if it is non-empty text; a missing, null, numeric or empty msg gives the default text.
    // A status of 0.5 must not be cut down to 0, since that would report an enrolment that did not
    // happen.
    const Row rows[] = {
        {R"({"data": {"signUpUnprofessionalGame": {"status": 0, "msg": "报名成功"}}})", true, 0, ""},
        {R"({"data": {"signUpUnprofessionalGame": {"status": "0"}}})", true, 0, ""},
        {R"({"data": {"signUpUnprofessionalGame": {"status": 5, "msg": "该战队已报名此赛事"}}})", false, 5,
         "该战队已报名此赛事"},
        {R"({"data": {"signUpUnprofessionalGame": {"status": 107}}})", false, 107, "赛事报名失败"},
        {R"({"data": {"signUpUnprofessionalGame": {"status": 107, "msg": null}}})", false, 107, "赛事报名失败"},
        {R"({"data": {"signUpUnprofessionalGame": {"status": "107", "msg": 3}}})", false, 107, "赛事报名失败"},
        {R"({"data": {"signUpUnprofessionalGame": {"status": 3, "msg": ""}}})", false, 3, "赛事报名失败"},
        // No status, or one that is no number, is no enrolment.
        {R"({"data": {"signUpUnprofessionalGame": {"msg": "ok"}}})", false, 0, "赛事报名失败"},
        {R"({"data": {"signUpUnprofessionalGame": {"status": null}}})", false, 0, "赛事报名失败"},
        {R"({"data": {"signUpUnprofessionalGame": {"status": "abc"}}})", false, 0, "赛事报名失败"},
        {R"({"data": {"signUpUnprofessionalGame": {"status": 0.5}}})", false, 0, "赛事报名失败"},
        {R"({"data": {"signUpUnprofessionalGame": {"status": true}}})", false, 0, "赛事报名失败"},
        {R"({"data": {"signUpUnprofessionalGame": null}, "errors": [{"message": "bad token"}]})", false, 0,
         "赛事报名失败"},
        {R"({"data": null})", false, 0, "赛事报名失败"},
        {R"([0])", false, 0, "赛事报名失败"},
    };
    for (const Row& row : rows) {
        const auto result = OVEsportMatchEnrollReply::decode(matchDataJson(row.reply));
        EXPECT_EQ(result.success, row.success) << row.reply;
        EXPECT_EQ(result.status, row.status) << row.reply;
        EXPECT_EQ(result.message, row.message) << row.reply;
    }
    // failed() yields the same result as a reply that cannot be decoded, so callers handle both in
    // one way.
    const auto failed = OVEsportMatchEnrollReply::failed();
    EXPECT_FALSE(failed.success);
    EXPECT_EQ(failed.status, 0);
    EXPECT_EQ(failed.message, "赛事报名失败");
}

}  // namespace
