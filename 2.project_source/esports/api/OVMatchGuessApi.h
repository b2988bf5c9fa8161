#pragma once
// The guessing operations of the esports client: bet lists and one bet, the
// stake (betOrder), the player's orders and history, store products, guess
// rankings, hosts' and experts' orders and head-to-head records. Callers use
// them through OVMatchApiClient. Every text enters a document through
// graphql::str; the stored-token operations fail at once, without a request,
// when there is no usable token.
#include <cstdint>
#include <optional>
#include <string>

#include "network/OVBaseApiClient.h"

struct OVMatchGuessApi {
    using Success = OVBaseApiClient::Success;
    using Failure = OVBaseApiClient::Failure;

    // An argument the operation cannot send: a ranking kind outside 0-5, an
    // empty match id (OVEsportGraphQL::kErrorDomain).
    static constexpr long kErrorBadArgument = 121;

    // Matches to guess on, each with its bets (OVEsportMatchModelRsp); an
    // empty game asks across every league.
    static void queryEsportGuessMatchListWithOffset(std::int64_t offset, std::int64_t limit, const std::string& game,
                                                    Success success, Failure failure);
    static void queryEsportGuessMatchListWithOffset(std::int64_t offset, std::int64_t limit, Success success,
                                                    Failure failure);
    // Hot bets (OVEsportBetModelRsp); an empty game sends an empty game id.
    static void queryEsportHotBetWithGame(const std::string& game, Success success, Failure failure);
    static void queryEsportHotBetWithSuccess(Success success, Failure failure);
    static void queryEsportGuessBetListWithOffset(std::int64_t offset, std::int64_t limit, Success success,
                                                  Failure failure);
    // One bet (OVEsportBetSigleModelRsp).
    static void queryEsportBetWithBetId(const std::string& betId, Success success, Failure failure);
    // One match with its bets (OVEsportBetMatchModelRsp, whose `match` holds
    // them); an empty id sends nothing and fails ("match()" is no GraphQL).
    static void queryEsportBetWithMatchId(const std::string& matchId, Success success, Failure failure);
    // The rich lists of a match's bets (OVEsportBetModelRsp).
    static void queryEsportMatchEarnRankWithMatchId(const std::string& matchId, Success success, Failure failure);

    // A stake on the stored token, in the community user's name; the raw reply
    // holds data.user {status, msg, odds} (-1009: the odds changed to `odds`).
    // cost: 0 support coupons, 1 soul coins; no position is 0, 0.
    static void doEsportOrderWithMoney(std::int64_t money, const std::string& betid, const std::string& optionid,
                                       float odds, double latitude, double longitude, std::int64_t cost,
                                       Success success, Failure failure);
    static void doEsportOrderWithToken(const std::string& token, const std::string& name, std::int64_t money,
                                       const std::string& betid, const std::string& optionid, float odds,
                                       double latitude, double longitude, std::int64_t cost, Success success,
                                       Failure failure);

    // The player's guessing history (OVEsportMyBetHistoryModelRsp); an empty
    // bet id lists every bet.
    static void queryMyEsportHistoryofBetWithOffset(std::int64_t offset, const std::string& betId, std::int64_t limit,
                                                    Success success, Failure failure);
    static void queryMyEsportBetHistoryWithToken(const std::string& token, const std::string& betId,
                                                 std::int64_t offset, std::int64_t limit, Success success,
                                                 Failure failure);
    // The player's orders on one bet (OVEsportOrderModelRsp).
    static void queryMyEsportOrderWithBetId(const std::string& betId, Success success, Failure failure);
    // The player's bets with the profit on each (OVEsportMyBetModelRsp).
    static void queryMyEsportOrderWithOffset(std::int64_t offset, std::int64_t limit, Success success,
                                             Failure failure);
    static void queryMyEsportOrderWithToken(const std::string& token, std::int64_t offset, std::int64_t limit,
                                            Success success, Failure failure);

    // Store products (OVEsportProducetsModelRsp, OVEsportProducetModelRsp).
    static void queryEsportProductWithSuccess(Success success, Failure failure);
    static void queryEsportProductWithProductId(const std::string& productId, Success success, Failure failure);

    // Rankings (OVEsportEarnestRanksModelRsp, OVEsportEarnestRateRanksModelRsp).
    static void queryEsportEarnRankWithSuccess(Success success, Failure failure);
    static void queryIncodeRateRankWithSuccess(Success success, Failure failure);
    // The ranking of one kind (0 betTimes … 5 rateOfReturn), raw: rows under
    // data.rateDateForGame (OVEsportAllTypeRanksModel::ranksFromReply). The
    // player's own place goes with a fresh token. A kind outside 0-5 sends
    // nothing and fails.
    static void queryEsportRankWithType(int type, const std::string& game, Success success, Failure failure);
    static void queryMineEsportRankWithType(int type, const std::string& game, Success success, Failure failure);
    static void baseQueryEsportRankWithType(int type, const std::string& game, bool useToken, Success success,
                                            Failure failure);

    // Hosts' and experts' orders for one side of a bet
    // (OVEsportExpertsOrderModelRsp), head-to-head records (OVEsportTeamVSModelRsp).
    static void queryOrderOfExpertsWithBet(const std::string& bet, const std::string& team, std::uint64_t offset,
                                           std::uint64_t limit, Success success, Failure failure);
    static void queryTeamGameRecordsWithLeftTeam(const std::string& leftTeam, const std::string& rightTeam,
                                                 std::uint64_t offset, std::uint64_t limit, Success success,
                                                 Failure failure);

    // The documents the operations above send.
    static std::string betOrderDocument(const std::string& token, const std::string& name, std::int64_t money,
                                        const std::string& betid, const std::string& optionid, float odds,
                                        double latitude, double longitude, std::int64_t cost);
    // The odds as the player saw them: at most 7 significant digits ("1.85", "2").
    static std::string oddsText(float odds);
    static std::string betHistoryDocument(const std::string& token, const std::string& betId, std::int64_t offset,
                                          std::int64_t limit);
    static std::string myOrdersDocument(const std::string& betId, const std::string& token);
    static std::string myBetsDocument(const std::string& token, std::int64_t offset, std::int64_t limit);
    // None for a kind outside 0-5; the token clause only when a token is given.
    static std::optional<std::string> rankDocument(int type, const std::string& game,
                                                   const std::optional<std::string>& token);
    static std::string expertsOrderDocument(const std::string& bet, const std::string& team, std::uint64_t offset,
                                            std::uint64_t limit);
    static std::string teamGameRecordsDocument(const std::string& leftTeam, const std::string& rightTeam,
                                               std::uint64_t offset, std::uint64_t limit);
};
