/*
 * Builds and posts the GraphQL requests for esports betting: match and bet lists, placing a stake,
 * the player's own orders and history, products, rankings, experts' orders and past results
 * between two teams. A query method takes its document as text, from a model class or from one of
 * the builders here, and passes it with the callbacks to OVEsportGraphQL; postMapped is also told
 * the reply's model type, post is not. Calls made for the signed-in player first ask
 * withStoredToken for the token and stop if it returns false, while the WithToken variants use the
 * caller's token. No state is kept here between calls.
 */
#include "esports/api/OVMatchGuessApi.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/DispatchQueue.h"
#include "esports/api/OVEsportGraphQL.h"
#include "esports/api/OVEsportSessionSource.h"
#include "esports/model/OVEsportBetMatchModelRsp.h"
#include "esports/model/OVEsportBetModel.h"
#include "esports/model/OVEsportBetModelRsp.h"
#include "esports/model/OVEsportBetSigleModelRsp.h"
#include "esports/model/OVEsportEarnestRanksModel.h"
#include "esports/model/OVEsportEarnestRanksModelRsp.h"
#include "esports/model/OVEsportEarnestRateRanksModel.h"
#include "esports/model/OVEsportEarnestRateRanksModelRsp.h"
#include "esports/model/OVEsportExpertsOrderModelRsp.h"
#include "esports/model/OVEsportMatchModel.h"
#include "esports/model/OVEsportMatchModelRsp.h"
#include "esports/model/OVEsportMyBetHistoryModelRsp.h"
#include "esports/model/OVEsportMyBetModelRsp.h"
#include "esports/model/OVEsportOrderModelRsp.h"
#include "esports/model/OVEsportProducetModel.h"
#include "esports/model/OVEsportProducetModelRsp.h"
#include "esports/model/OVEsportProducetsModelRsp.h"
#include "esports/model/OVEsportTeamVSModelRsp.h"
#include "foundation/GraphQLText.h"
#include "storage/NSError.h"

namespace {

// The position is the contract: rankDocument uses its `type` argument as an index here, so 0 asks
// for betTimes, 2 for bingoRate and 5 for rateOfReturn. Reordering would silently change which
// ranking callers get. A new kind belongs at the end, and the range check follows by itself
// because it uses size().
constexpr std::array<const char*, 6> kEsportGuessRankKinds = {"betTimes",  "bingoTimes", "bingoRate",
                                                              "earning",   "spending",   "rateOfReturn"};

// Rejects a bad argument without sending a request. The callback is queued on the main queue
// instead of being called here, so the caller's method has already returned, or at least is not
// re-entered from inside this call, when failure runs. The first argument is null because there is
// no reply to show.
void esportGuessRefuse(const OVMatchGuessApi::Failure& failure, const char* why) {
    // With no callback the refusal is silent; testing here also keeps an empty callback from being
    // queued and called later.
    if (!failure) return;
    auto error = NSError::make(OVEsportGraphQL::kErrorDomain, OVMatchGuessApi::kErrorBadArgument, why);
    // Captures are by value because `failure` is a reference to the caller's parameter, which may
    // be gone by the time the queued block runs.
    DispatchQueue::main()->async([failure, error] { failure(nullptr, error); });
}

// Unsigned paging values as the number text they are.
std::string esportGuessCount(std::uint64_t value) { return std::to_string(value); }

}  // namespace

void OVMatchGuessApi::queryEsportGuessMatchListWithOffset(std::int64_t offset, std::int64_t limit,
                                                          const std::string& game, Success success,
                                                          Failure failure) {
    // The argument order changes here: the model's builder wants game, offset, limit. Offset and
    // limit have the same type, so swapping them would compile and ask for the wrong page.
    OVEsportGraphQL::postMapped<OVEsportMatchModelRsp>(OVEsportMatchModel::getGuessJsonParamWForGame(game, offset, limit),
                                                       std::move(success), std::move(failure));
}

void OVMatchGuessApi::queryEsportGuessMatchListWithOffset(std::int64_t offset, std::int64_t limit, Success success,
                                                          Failure failure) {
    queryEsportGuessMatchListWithOffset(offset, limit, std::string(), std::move(success), std::move(failure));
}

void OVMatchGuessApi::queryEsportHotBetWithGame(const std::string& game, Success success, Failure failure) {
    OVEsportGraphQL::postMapped<OVEsportBetModelRsp>(OVEsportBetModel::getJsonParamWithGame(game), std::move(success),
                                                     std::move(failure));
}

void OVMatchGuessApi::queryEsportHotBetWithSuccess(Success success, Failure failure) {
    // Shares the per-game path by passing an empty game, so both forms send a document from the
    // same builder and get the same reply type.
    queryEsportHotBetWithGame(std::string(), std::move(success), std::move(failure));
}

void OVMatchGuessApi::queryEsportGuessBetListWithOffset(std::int64_t offset, std::int64_t limit, Success success,
                                                        Failure failure) {
    OVEsportGraphQL::postMapped<OVEsportBetModelRsp>(OVEsportBetModel::getJsonParamForAllGuessBetWithOffset(offset, limit),
                                                     std::move(success), std::move(failure));
}

void OVMatchGuessApi::queryEsportBetWithBetId(const std::string& betId, Success success, Failure failure) {
    OVEsportGraphQL::postMapped<OVEsportBetSigleModelRsp>(OVEsportBetModel::getJsonParamWithBetId(betId),
                                                          std::move(success), std::move(failure));
}

void OVMatchGuessApi::queryEsportBetWithMatchId(const std::string& matchId, Success success, Failure failure) {
    // An empty id is refused before the document is built, so the caller gets kErrorBadArgument
    // through failure and nothing is posted.
    if (matchId.empty()) {
        esportGuessRefuse(failure, "No match id.");
        return;
    }
    // The document asks for `match`; its bets come inside it.
    OVEsportGraphQL::postMapped<OVEsportBetMatchModelRsp>(OVEsportMatchModel::getGuessDetailJsonParamWForMatch(matchId),
                                                          std::move(success), std::move(failure));
}

void OVMatchGuessApi::queryEsportMatchEarnRankWithMatchId(const std::string& matchId, Success success,
                                                          Failure failure) {
    // The reply is mapped with the same type as the hot bets and the full bet list, so success
    // receives bets rather than a ranking type.
    OVEsportGraphQL::postMapped<OVEsportBetModelRsp>(OVEsportBetModel::getJsonParamWithMatchId(matchId),
                                                     std::move(success), std::move(failure));
}

// --- the stake ---

std::string OVMatchGuessApi::oddsText(float odds) {
    // NaN and the infinities have no number literal in GraphQL, and printing them would put a bare
    // word into the document and break it.
    if (!std::isfinite(odds)) return "0";
    char buffer[32];
    // Seven significant digits drop the noise that appears when a float is widened. For 1.85f the
    // double is 1.8500000238..., which prints here as "1.85"; strtod then gives the double nearest
    // 1.85, and that is what shortestFloat formats. Passing the widened float directly would let
    // the extra digits through. The longest output, such as "-1.234567e-38", fits easily in 32
    // bytes.
    std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(odds));
    return graphql::shortestFloat(std::strtod(buffer, nullptr));
}

// X carries the longitude and Y the latitude, the reverse of the parameter order, so take care
// when touching either. Texts go through graphql::str because a raw quote in a user name would end
// the literal early. Odds are written as a bare number by oddsText, while money and cost are whole
// numbers.
std::string OVMatchGuessApi::betOrderDocument(const std::string& token, const std::string& name, std::int64_t money,
                                              const std::string& betid, const std::string& optionid, float odds,
                                              double latitude, double longitude, std::int64_t cost) {
    return "mutation betOrder {user:betOrder( X:" + graphql::fixed6(longitude) + ",Y:" + graphql::fixed6(latitude) +
           " ,token: " + graphql::str(token) + " ,money:" + graphql::integer(money) +
           ",username:" + graphql::str(name) + ",betId:" + graphql::str(betid) +
           ",betOptionId:" + graphql::str(optionid) + ",odds:" + oddsText(odds) + ",cost:" + graphql::integer(cost) +
           "){msg,status,odds}}";
}

void OVMatchGuessApi::doEsportOrderWithMoney(std::int64_t money, const std::string& betid,
                                             const std::string& optionid, float odds, double latitude,
                                             double longitude, std::int64_t cost, Success success, Failure failure) {
    std::string token;
    // `failure` is passed while it is still intact; it is moved away only in the last call. Moving
    // it earlier would leave the token helper with an empty callback.
    if (!OVEsportGraphQL::withStoredToken(token, failure)) return;
    const auto source = OVEsportSessionSource::current();
    const auto user = source ? source->esportSignedInUser() : std::nullopt;
    // The name is read at the moment of ordering. Without a session source or a signed-in user it
    // is empty and the order is still posted, so the token alone decides whether the request goes
    // out.
    const std::string name = user ? user->userName : std::string();
    doEsportOrderWithToken(token, name, money, betid, optionid, odds, latitude, longitude, cost, std::move(success),
                           std::move(failure));
}

void OVMatchGuessApi::doEsportOrderWithToken(const std::string& token, const std::string& name, std::int64_t money,
                                             const std::string& betid, const std::string& optionid, float odds,
                                             double latitude, double longitude, std::int64_t cost, Success success,
                                             Failure failure) {
    // Uses post rather than postMapped, so no model type is named for the reply; its msg, status
    // and odds are left to the caller's success callback.
    OVEsportGraphQL::post(betOrderDocument(token, name, money, betid, optionid, odds, latitude, longitude, cost),
                          std::move(success), std::move(failure));
}

// --- the player's orders and history ---

std::string OVMatchGuessApi::betHistoryDocument(const std::string& token, const std::string& betId,
                                                std::int64_t offset, std::int64_t limit) {
    // The `res:` alias renames the field in the reply, so the records arrive under "data.res" and
    // not "data.historyOfBet"; the mapping depends on that key. GraphQL treats commas as blanks,
    // so either may separate fields, but the adjacent C++ literals are joined with nothing between
    // them. A break between two names needs a comma or space on one side, or the names fuse.
    return "query { res:historyOfBet(bet:" + graphql::str(betId) + ",offset:" + graphql::integer(offset) +
           ",limit:" + graphql::integer(limit) + ", token: " + graphql::str(token) +
           ") { userId, createTime,createTimeStamp, totalCost,totalEarn, bet{id, startTime,endTime,name,type,"
           "shortName,status betOptions{ id, odds } , match {startTime,id,state,videoURL,liveURL game{id,name},"
           " schedule{id,name}, leftTeam { id, name,logo}, rightTeam { id, name,logo}, winnerTeam { id, name,logo},"
           " leftTeamScore, rightTeamScore, state } } orderList{ odds, money,orderTimeStamp betOption{id,isCorrect,"
           "title, team{id,name} } cost } } }";
}

void OVMatchGuessApi::queryMyEsportHistoryofBetWithOffset(std::int64_t offset, const std::string& betId,
                                                          std::int64_t limit, Success success, Failure failure) {
    std::string token;
    if (!OVEsportGraphQL::withStoredToken(token, failure)) return;
    // Reorders the arguments: this method takes offset, betId, limit, and the next one takes
    // token, betId, offset, limit.
    queryMyEsportBetHistoryWithToken(token, betId, offset, limit, std::move(success), std::move(failure));
}

void OVMatchGuessApi::queryMyEsportBetHistoryWithToken(const std::string& token, const std::string& betId,
                                                       std::int64_t offset, std::int64_t limit, Success success,
                                                       Failure failure) {
    OVEsportGraphQL::postMapped<OVEsportMyBetHistoryModelRsp>(betHistoryDocument(token, betId, offset, limit),
                                                              std::move(success), std::move(failure));
}

// Takes the bet id first and the token second, the opposite of betHistoryDocument. Both are
// strings, so the compiler will not notice a swap.
std::string OVMatchGuessApi::myOrdersDocument(const std::string& betId, const std::string& token) {
    return "{orders(bet:" + graphql::str(betId) + ", token: " + graphql::str(token) +
           ") { id,orderTimeStamp,odds, bet{id, name,type,status betOptions{ id, title,odds,isCorrect,"
           "team {id,name,logo,avgKill,winRate} } , match {id, leftTeam { id, name,logo}, rightTeam { id, name,logo},"
           " winnerTeam {id,name,logo}, leftTeamScore, rightTeamScore, state } }, option{ id, title,odds,"
           "team {id,name,logo,avgKill,winRate} }, money } }";
}

void OVMatchGuessApi::queryMyEsportOrderWithBetId(const std::string& betId, Success success, Failure failure) {
    std::string token;
    if (!OVEsportGraphQL::withStoredToken(token, failure)) return;
    OVEsportGraphQL::postMapped<OVEsportOrderModelRsp>(myOrdersDocument(betId, token), std::move(success),
                                                       std::move(failure));
}

std::string OVMatchGuessApi::myBetsDocument(const std::string& token, std::int64_t offset, std::int64_t limit) {
    // `uniqueByBet:true` is fixed in the text, so callers can choose only the page. The comma
    // before the closing brace is legal because GraphQL ignores commas.
    return "query { counting(offset:" + graphql::integer(offset) + ",limit:" + graphql::integer(limit) +
           ", token: " + graphql::str(token) +
           ",uniqueByBet:true) { profit, bet{id, name,type,shortName,status betOptions{ id, odds } ,"
           " match {id,videoURL,liveURL game{id,name}, schedule{id,name}, leftTeam { id, name,logo},"
           " rightTeam { id, name,logo}, winnerTeam { id, name,logo}, leftTeamScore, rightTeamScore, state } }, } }";
}

void OVMatchGuessApi::queryMyEsportOrderWithOffset(std::int64_t offset, std::int64_t limit, Success success,
                                                   Failure failure) {
    std::string token;
    if (!OVEsportGraphQL::withStoredToken(token, failure)) return;
    queryMyEsportOrderWithToken(token, offset, limit, std::move(success), std::move(failure));
}

void OVMatchGuessApi::queryMyEsportOrderWithToken(const std::string& token, std::int64_t offset, std::int64_t limit,
                                                  Success success, Failure failure) {
    OVEsportGraphQL::postMapped<OVEsportMyBetModelRsp>(myBetsDocument(token, offset, limit), std::move(success),
                                                       std::move(failure));
}

// --- products and rankings ---

void OVMatchGuessApi::queryEsportProductWithSuccess(Success success, Failure failure) {
    OVEsportGraphQL::postMapped<OVEsportProducetsModelRsp>(OVEsportProducetModel::getJsonParam(), std::move(success),
                                                           std::move(failure));
}

void OVMatchGuessApi::queryEsportProductWithProductId(const std::string& productId, Success success,
                                                      Failure failure) {
    OVEsportGraphQL::postMapped<OVEsportProducetModelRsp>(OVEsportProducetModel::getJsonParamWithProductId(productId),
                                                          std::move(success), std::move(failure));
}

void OVMatchGuessApi::queryEsportEarnRankWithSuccess(Success success, Failure failure) {
    OVEsportGraphQL::postMapped<OVEsportEarnestRanksModelRsp>(OVEsportEarnestRanksModel::getJsonParam(),
                                                              std::move(success), std::move(failure));
}

void OVMatchGuessApi::queryIncodeRateRankWithSuccess(Success success, Failure failure) {
    OVEsportGraphQL::postMapped<OVEsportEarnestRateRanksModelRsp>(OVEsportEarnestRateRanksModel::getJsonParam(),
                                                                  std::move(success), std::move(failure));
}

// Gives no document when `type` is outside 0 to 5; callers must test the result before using it.
// The game and token clauses are optional, and each is left out entirely rather than sent empty.
std::optional<std::string> OVMatchGuessApi::rankDocument(int type, const std::string& game,
                                                         const std::optional<std::string>& token) {
    if (type < 0 || static_cast<std::size_t>(type) >= kEsportGuessRankKinds.size()) return std::nullopt;
    const std::string gameClause = game.empty() ? std::string() : "gameid :" + graphql::str(game);
    // Presence decides, not content: a token that is set but empty still writes the clause. No
    // comma is needed after the game clause, since its closing quote already ends that value.
    const std::string tokenClause = token ? "token:" + graphql::str(*token) : std::string();
    return "query{rateDateForGame(index : " + graphql::str(kEsportGuessRankKinds[type]) + " " + gameClause +
           tokenClause + "){user{uid,name,avatar}betTimes,bingoRate,bingoTimes,earning,spending,rateOfReturn}}";
}

void OVMatchGuessApi::queryEsportRankWithType(int type, const std::string& game, Success success, Failure failure) {
    baseQueryEsportRankWithType(type, game, false, std::move(success), std::move(failure));
}

void OVMatchGuessApi::queryMineEsportRankWithType(int type, const std::string& game, Success success,
                                                  Failure failure) {
    baseQueryEsportRankWithType(type, game, true, std::move(success), std::move(failure));
}

// Shared path of the public and the personal ranking; `useToken` is the only difference between
// them. The token is fetched before the type is checked, so a personal query with type 6 and no
// token ends at the token step, while the public query with type 6 reaches the refusal below.
void OVMatchGuessApi::baseQueryEsportRankWithType(int type, const std::string& game, bool useToken, Success success,
                                                  Failure failure) {
    // Stays unset for the public ranking, which is how rankDocument knows to omit the token
    // clause.
    std::optional<std::string> token;
    if (useToken) {
        std::string fresh;
        if (!OVEsportGraphQL::withStoredToken(fresh, failure)) return;
        token = std::move(fresh);
    }
    const auto document = rankDocument(type, game, token);
    if (!document) {
        esportGuessRefuse(failure, "No such ranking kind.");
        return;
    }
    OVEsportGraphQL::post(*document, std::move(success), std::move(failure));
}

// --- experts' orders and head-to-heads ---

std::string OVMatchGuessApi::expertsOrderDocument(const std::string& bet, const std::string& team,
                                                  std::uint64_t offset, std::uint64_t limit) {
    // Offset and limit are unsigned here and printed by std::to_string, so large values are not
    // turned negative by a signed conversion. The comma before the closing parenthesis is harmless
    // in GraphQL.
    return "{orderOfExperts(bet:" + graphql::str(bet) + ",team:" + graphql::str(team) +
           ",offset:" + esportGuessCount(offset) + ",limit:" + esportGuessCount(limit) +
           ",){id,user{id,uid,name,avatar,signature},bet{id,name},option {id,title,},}}";
}

void OVMatchGuessApi::queryOrderOfExpertsWithBet(const std::string& bet, const std::string& team,
                                                 std::uint64_t offset, std::uint64_t limit, Success success,
                                                 Failure failure) {
    OVEsportGraphQL::postMapped<OVEsportExpertsOrderModelRsp>(expertsOrderDocument(bet, team, offset, limit),
                                                              std::move(success), std::move(failure));
}

std::string OVMatchGuessApi::teamGameRecordsDocument(const std::string& leftTeam, const std::string& rightTeam,
                                                     std::uint64_t offset, std::uint64_t limit) {
    // The sides are sent as given: swapping leftTeam and rightTeam produces a different request,
    // and no ordering is applied here. Both ids are plain strings, so a mix-up would compile.
    return "{teamGameRecords(leftTeam:" + graphql::str(leftTeam) + ",rightTeam:" + graphql::str(rightTeam) +
           ",offset:" + esportGuessCount(offset) + ",limit:" + esportGuessCount(limit) +
           ",){id,mergeId,leftTeam {id,name,},leftTeamScore,rightTeam {id,name},rightTeamScore,"
           "match{id,title,game{name},schedule{name}},createTime}}";
}

void OVMatchGuessApi::queryTeamGameRecordsWithLeftTeam(const std::string& leftTeam, const std::string& rightTeam,
                                                       std::uint64_t offset, std::uint64_t limit, Success success,
                                                       Failure failure) {
    OVEsportGraphQL::postMapped<OVEsportTeamVSModelRsp>(teamGameRecordsDocument(leftTeam, rightTeam, offset, limit),
                                                        std::move(success), std::move(failure));
}
