/*
 * Writes the match queries and maps the matches that come back. Two fixed selections decide which
 * fields a reply holds: the bracket one serves the matches of a stage, the guessing one serves the
 * guessing list, the single match and the recent matches. All matches go through one mapping, so a
 * field outside the selection used keeps its default. The time texts are stored as received and
 * become numbers only through unixSeconds.
 */
#include "esports/model/OVEsportMatchModel.h"

#include "esports/model/OVEsportBetModel.h"
#include "esports/model/OVEsportGameModel.h"
#include "esports/model/OVEsportScheduModel.h"
#include "esports/model/OVEsportTeamModel.h"
#include "foundation/GraphQLText.h"
#include "foundation/WholeNumber.h"
#include "network/mapping/ModelMapping.h"

// Has the bracket position and the promotion flag but neither game nor bets, so a match read with
// it has no game and an empty bet list.
const char* const OVEsportMatchModel::kBracketMatchSelection =
    "{id, leftTeam {name, uid, id, logo}, rightTeam {name, uid, id, logo}, group, groupRound, BORound, startTime, "
    "endTime, description, leftTeamScore, rightTeamScore, winnerTeam {name, uid, id, logo}, winnerPromot, "
    "state,videoURL, liveURL, toLatestBetUrl}";

// Shared by three queries, so a change here reaches all of them. It leaves out group, groupRound,
// BORound and winnerPromot, which then stay 0 or false and say nothing about the bracket.
const char* const OVEsportMatchModel::kGuessMatchSelection =
    "{id,startTime,endTime,description,videoURL,liveURL,state,leftTeam {id,name,logo,avgKill,winRate} , "
    "rightTeam {id,name,logo,avgKill,winRate}, "
    "game{id,name,logo,description,state,newsChannel,videoChannel,regularStartTime,regularEndTime,"
    "playoffsStartTime,playoffsEndTime,banner,ruleURL,RPLGameID,type,professionalLeague,startTime,endTime }, "
    "rightTeamScore,leftTeamScore, winnerTeam {name, id, logo}, schedule{id, name}, "
    "bet {id,name,shortName,totalIn,maxBet, minBet,frequency,status,startTime,endTime,"
    "betOptions {id,title, people, odds,totalBet,isCorrect,team {id,name,logo,avgKill,winRate}},"
    "match{id,startTime,leftTeam {id,name,logo,avgKill,winRate} , rightTeam {id,name,logo,avgKill,winRate} }}}";

std::string OVEsportMatchModel::getJsonParam(const std::string& scheduleId) {
    return "{matches(schedule:" + graphql::str(scheduleId) + ") " + kBracketMatchSelection + "}";
}

// An empty gameId drops the whole argument with its comma, so with limit 20 and offset 0 the text
// starts "{matches( limit:20,offset:0){id,". The extra space does no harm, as GraphQL ignores it.
std::string OVEsportMatchModel::getGuessJsonParamWForGame(const std::string& gameId, std::int64_t offset,
                                                          std::int64_t limit) {
    const std::string game = gameId.empty() ? "" : "game:" + graphql::str(gameId) + ",";
    return "{matches(" + game + " limit:" + graphql::integer(limit) + ",offset:" + graphql::integer(offset) + ")" +
           kGuessMatchSelection + "}";
}

// Asks for the singular "match", while OVEsportMatchModelDataRsp reads "matches", so this reply
// needs a different reader.
std::string OVEsportMatchModel::getGuessDetailJsonParamWForMatch(const std::string& matchId) {
    const std::string id = matchId.empty() ? "" : "id:" + graphql::str(matchId) + ",";
    return "{match(" + id + ")" + kGuessMatchSelection + "}";
}

// Each filter is left out on its own: uid 0 means no player filter, and any other number is sent.
// With neither filter, only the page limits the result.
std::string OVEsportMatchModel::getMatchJsonParamWithTeamId(const std::string& teamId, std::int64_t uid,
                                                            std::int64_t offset, std::int64_t limit) {
    const std::string team = teamId.empty() ? "" : "team:" + graphql::str(teamId) + ",";
    const std::string user = uid == 0 ? "" : "uid:" + graphql::integer(uid) + ",";
    // The guessing selection with the latest-bet link after the video link.
    std::string selection = kGuessMatchSelection;
    // The first "videoURL," starts at offset 34 and is 9 long, so the link goes in at 43, among
    // the fields of the match itself. The guessing selection must keep this text, comma included:
    // without it find returns npos, the sum wraps round to 8 and the insertion splits another
    // field name.
    const std::string video = "videoURL,";
    selection.insert(selection.find(video) + video.size(), "toLatestBetUrl,");
    return "{matches(" + team + " " + user + " limit:" + graphql::integer(limit) +
           ",offset:" + graphql::integer(offset) + ")" + selection + "}";
}

std::optional<std::int64_t> OVEsportMatchModel::unixSeconds(const std::string& text) {
    // 9999-12-31 23:59:59 UTC. The bound is inclusive, so 253402300799 is accepted and
    // 253402300800 gives nothing.
    constexpr std::int64_t kLastSecondOfYear9999 = 253402300799;
    return str::wholeNumber<std::int64_t>(text, 0, kLastSecondOfYear9999);
}

const ModelMapping<OVEsportMatchModel>& OVEsportMatchModel::mapping() {
    using M = OVEsportMatchModel;
    // Numbers and flags sent as null become 0 or false, so an unknown score looks like a real 0.
    // The key "description" fills desc. Neither selection above asks for "syncKelData", so it
    // stays false for matches read through them.
    static const auto table = ModelMapping<M>()
                                  .field("id", &M::matchId)
                                  .field("leftTeam", &M::leftTeam)
                                  .field("rightTeam", &M::rightTeam)
                                  .field("winnerTeam", &M::winnerTeam)
                                  .field("game", &M::game)
                                  .field("schedule", &M::schedule)
                                  .field("group", &M::group, NullMapping::AsZero)
                                  .field("groupRound", &M::groupRound, NullMapping::AsZero)
                                  .field("BORound", &M::BORound, NullMapping::AsZero)
                                  .field("startTime", &M::startTime)
                                  .field("endTime", &M::endTime)
                                  .field("description", &M::desc)
                                  .field("leftTeamScore", &M::leftTeamScore, NullMapping::AsZero)
                                  .field("rightTeamScore", &M::rightTeamScore, NullMapping::AsZero)
                                  .field("winnerPromot", &M::winnerPromot, NullMapping::AsZero)
                                  .field("state", &M::state, NullMapping::AsZero)
                                  .field("bet", &M::bet)
                                  .field("videoURL", &M::videoURL)
                                  .field("liveURL", &M::liveURL)
                                  .field("toLatestBetUrl", &M::toLatestBetUrl)
                                  .field("syncKelData", &M::syncKelData, NullMapping::AsZero);
    return table;
}
