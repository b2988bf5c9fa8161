// The documents the guessing and comment operations send: the places the
// texts fix (positions, odds, clauses, separators) and what is refused.
#include <gtest/gtest.h>

#include <string>

#include "esports/api/OVMatchCommentApi.h"
#include "esports/api/OVMatchGuessApi.h"
#include "esports/model/OVEsportBetModel.h"

namespace {

// Lets a test fix a single clause without repeating the whole document. The callers stream the
// document into the failure message, or pass it directly when the clause says enough.
bool guessDocumentHas(const std::string& document, const std::string& part) {
    return document.find(part) != std::string::npos;
}

}  // namespace

TEST(GuessDocumentTest, StakeWritesPositionOddsAndCost) {
    // A position of zero is still written, with six decimals, not left out. The comparison covers
    // the whole text, so a changed space or comma fails here as well.
    const std::string noPosition = OVMatchGuessApi::betOrderDocument("tok", "苏一帆", 100, "b1", "o1", 1.85f, 0, 0, 1);
    EXPECT_EQ(noPosition,
              R"(mutation betOrder {user:betOrder( X:0.000000,Y:0.000000 ,token: "tok" ,money:100,username:"苏一帆",)"
              R"(betId:"b1",betOptionId:"o1",odds:1.85,cost:1){msg,status,odds}})");
    // X is the longitude, Y the latitude.
    const std::string placed = OVMatchGuessApi::betOrderDocument("tok", "n", 10, "b", "o", 2.0f, 28.19, 112.98, 0);
    EXPECT_TRUE(guessDocumentHas(placed, "X:112.980000,Y:28.190000 ")) << placed;
    EXPECT_TRUE(guessDocumentHas(placed, ",odds:2,cost:0)")) << placed;

    struct Row {
        float odds;
        const char* text;
    };
    // Odds are rounded to six decimals and trailing zeros dropped, along with a bare point: 1.85f
    // is 1.850000 and becomes "1.85", 2.0f becomes "2", and 1.2345678f rounds to "1.234568". The
    // float's own tail, 1.8500000238, must not show.
    for (const Row& row : {Row{1.85f, "1.85"}, Row{2.0f, "2"}, Row{2.1f, "2.1"}, Row{1.855f, "1.855"},
                           Row{0.0f, "0"}, Row{1.2345678f, "1.234568"}}) {
        EXPECT_EQ(OVMatchGuessApi::oddsText(row.odds), row.text) << row.odds;
    }
}

TEST(GuessDocumentTest, RankingClauses) {
    // An empty league id leaves out the gameid clause and a missing token leaves out the token
    // clause. With value_or(""), a refused document shows up as a failed comparison instead of a
    // read from an empty optional.
    EXPECT_EQ(OVMatchGuessApi::rankDocument(3, "", std::string("tok")).value_or(""),
              R"(query{rateDateForGame(index : "earning" token:"tok"){user{uid,name,avatar}betTimes,bingoRate,)"
              R"(bingoTimes,earning,spending,rateOfReturn}})");
    const auto both = OVMatchGuessApi::rankDocument(0, "league-1", std::string("tok")).value_or("");
    EXPECT_TRUE(guessDocumentHas(both, R"(index : "betTimes" gameid :"league-1"token:"tok"))")) << both;
    const auto none = OVMatchGuessApi::rankDocument(5, "", std::nullopt).value_or("");
    EXPECT_TRUE(guessDocumentHas(none, R"(index : "rateOfReturn" ){)")) << none;
    // Kinds 0 to 5 have an index name; -1 and 6 are the first values outside on either side, and
    // get no document.
    for (int type : {-1, 6, 100}) EXPECT_FALSE(OVMatchGuessApi::rankDocument(type, "", std::nullopt)) << type;
}

TEST(GuessDocumentTest, BetTextsTakeTheirArguments) {
    // An empty game is still sent as game:"", unlike the empty league id of a ranking, whose
    // clause disappears.
    EXPECT_TRUE(guessDocumentHas(OVEsportBetModel::getJsonParamWithGame(""), R"({ bets(isHot:true,game:""){)"));
    // The call takes the offset first, but the document writes the limit first. Using 20 and 10
    // makes a mix-up visible.
    EXPECT_TRUE(guessDocumentHas(OVEsportBetModel::getJsonParamForAllGuessBetWithOffset(20, 10),
                                 "{ bets(limit:10,offset:20){"));
    // The quote inside the id must be escaped, or the string literal would end after the b.
    EXPECT_TRUE(guessDocumentHas(OVEsportBetModel::getJsonParamWithBetId("b\"1"), R"({ bet(id:"b\"1"){)"));
    const std::string richLists = OVEsportBetModel::getJsonParamWithMatchId("m1");
    EXPECT_EQ(richLists, R"({bets(match:"m1"){id, earnest{ user{ name,avatar}, earn }}})");
    EXPECT_FALSE(guessDocumentHas(richLists, "token"));
    EXPECT_TRUE(guessDocumentHas(OVMatchGuessApi::betHistoryDocument("tok", "", 0, 10),
                                 R"(res:historyOfBet(bet:"",offset:0,limit:10, token: "tok"))"));
    // GraphQL ignores commas, so the one left before the closing bracket is valid, as are
    // arguments with no comma between them.
    EXPECT_TRUE(guessDocumentHas(OVMatchGuessApi::expertsOrderDocument("b1", "t1", 0, 100),
                                 R"({orderOfExperts(bet:"b1",team:"t1",offset:0,limit:100,){)"));
}

TEST(GuessDocumentTest, CommentForms) {
    // No answered comment: the short form, whatever the uid.
    for (std::int64_t replyToUid : {0, 42}) {
        const auto document = OVMatchCommentApi::addCommentDocument("tok", "b1", "betId", "好球", replyToUid, "");
        EXPECT_EQ(document.value_or(""),
                  R"(mutation { comment:comment(token :"tok",betId :"b1",content :"好球" ){status,msg} })");
    }
    // An answered comment's id brings in both reply arguments; the uid alone, as in the loop
    // above, brings in neither.
    EXPECT_EQ(OVMatchCommentApi::addCommentDocument("tok", "g1", "gameId", "同意", 42, "c7").value_or(""),
              R"(mutation { comment:comment(token :"tok",gameId :"g1",content :"同意",replyToUid:42,)"
              R"(replyToId:"c7" ){status,msg} })");
    // A line break travels as backslash and n inside the literal.
    EXPECT_TRUE(guessDocumentHas(OVMatchCommentApi::addCommentDocument("t", "x", "betId", "a\nb", 0, "").value_or(""),
                                 R"(content :"a\nb")"));

    EXPECT_EQ(OVMatchCommentApi::commentListDocument("tok", "b1", "betId", 20, 20, 1).value_or(""),
              R"({comments(token:"tok"betId:"b1"sortType:1 offset:20 limit:20){id,uid,user{id,name,avatar},)"
              R"(replyToUid,replyToUser{id,name,avatar},replyToId,replyToComment{id,content,},betId {id,name,)"
              R"(shortName},gameId{id,name},content,likes,createTime,type}})");
}

TEST(GuessDocumentTest, CommentTopicsOutsideTheThreeSendNothing) {
    struct Row {
        int type;
        const char* keyName;
    };
    // Types 3 and -1 give an empty key name. That is the first name refused in the loop below, so
    // an unknown type ends without a document.
    for (const Row& row : {Row{0, "betId"}, Row{1, "gameId"}, Row{2, "unprofessionalGameId"}, Row{3, ""},
                           Row{-1, ""}}) {
        EXPECT_EQ(OVMatchCommentApi::getCommentKeyNameWithType(row.type), row.keyName) << row.type;
    }
    // The key name is written as an argument name, outside quotes, where escaping cannot help. It
    // must therefore equal one of the three names exactly: "betid" fails on its case, and the
    // third entry would otherwise add an argument of its own.
    for (const char* keyName : {"", "uid", "betId:\"x\" token", "betid"}) {
        EXPECT_FALSE(OVMatchCommentApi::addCommentDocument("t", "x", keyName, "c", 0, "")) << keyName;
        EXPECT_FALSE(OVMatchCommentApi::commentListDocument("t", "x", keyName, 0, 20, 0)) << keyName;
    }
}
