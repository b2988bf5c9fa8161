// The open-API calls against the platform fake: nothing without a session,
// the profile and its nickname, token and ticket forms, the caller's record
// left as it was, converted calls and refusals for a foreign open id.
#include "OpenApiTestSupport.h"
#include "OpenApi/KWAddShareDic.h"
#include "OpenApi/KWCheckPageFansDic.h"
#include "OpenApi/KWListPhotoDic.h"
#include "OpenApi/KWUploadPicDic.h"

namespace velmoropenapitest {
namespace {

// Each call returns at once whether it was sent, and its answer arrives later at the delegate. The
// tests therefore check the returned bool, call settle(), and only then read heard or what the
// platform received. The session starts out without a token, so a test that needs one calls
// signIn() or sets the parts itself.
class OpenApiCallsTest : public OpenApiTest {
protected:
    // Every call once; true for each that went out.
    std::vector<bool> callAll() {
        // The calls are made in the order written, each with a new, empty record where it takes
        // one. A call added here also changes the 8 in the tests below and the list of expected
        // events.
        return {session->getUserInfo(),
                session->getListAlbum(),
                session->getVipInfo(),
                session->getVipRichInfo(),
                session->getListPhotoWithParams(KWListPhotoDic::dictionary()),
                session->addShareWithParams(KWAddShareDic::dictionary()),
                session->uploadPicWithParams(KWUploadPicDic::dictionary()),
                session->checkPageFansWithParams(KWCheckPageFansDic::dictionary())};
    }
};

TEST_F(OpenApiCallsTest, NothingGoesOutWithoutASessionAndAnOpenId) {
    EXPECT_EQ(callAll(), std::vector<bool>(8, false));
    session->setAccessToken(platform.issueToken(kOpenId));
    // Token and expiry are both good now, 60 seconds ahead, so the missing open id is the one
    // thing left to stop the calls.
    session->setExpirationDate(NSDate(NSDate::now().timeIntervalSince1970() + 60));
    EXPECT_EQ(callAll(), std::vector<bool>(8, false)) << "no open id";
    settle();
    // Zero is exact because the fixture clears the session's own configuration requests before the
    // test begins.
    EXPECT_EQ(platform.http().requestCount(), 0u);
    EXPECT_TRUE(heard->events.empty());
}

TEST_F(OpenApiCallsTest, EveryCallIsAnsweredThroughItsOwnCallback) {
    signIn();
    EXPECT_EQ(callAll(), std::vector<bool>(8, true));
    settle();
    std::vector<std::string> events = heard->events;
    // The answers may arrive in a different order from the calls, so the names are sorted and the
    // expected list is alphabetical.
    std::sort(events.begin(), events.end());
    EXPECT_EQ(events, (std::vector<std::string>{"add share", "list album", "list photo", "page fans", "upload pic",
                                                "user info", "vip info", "vip rich info"}));
    for (const auto& response : heard->responses) {
        EXPECT_EQ(response->retCode, 0);
        EXPECT_EQ(response->jsonResponse["ret"], 0) << response->message;
    }
    // Answered requests leave the session's list; one remaining here would be a request that was
    // never finished.
    EXPECT_TRUE(session->apiRequests().empty());
}

TEST_F(OpenApiCallsTest, TheProfileSetsTheNicknameWithEscapesUndone) {
    // Holds five escapes, three named and two numeric, around plain text that must come through
    // untouched.
    platform.setNickname("&lt;星河&gt;&quot;&#39;&#92;");
    signIn();
    ASSERT_TRUE(session->getUserInfo());
    settle();
    ASSERT_EQ(heard->responses.size(), 1u);
    EXPECT_EQ(session->userNick(), "<星河>\"'\\");
    EXPECT_EQ(heard->responses[0]->jsonResponse["gender"], "男");
    EXPECT_EQ(platform.lastParams("user/get_simple_userinfo").at("openid"), kOpenId);

    // Asked for the avatar screen, not the user: the nickname only.
    session->setUserGetUserInfo(false);
    platform.setNickname(testsupport::FakeVelmorOpenPlatform::kNickname);
    ASSERT_TRUE(session->getUserInfo());
    settle();
    EXPECT_EQ(heard->responses.size(), 1u);
    EXPECT_EQ(session->userNick(), testsupport::FakeVelmorOpenPlatform::kNickname);
    EXPECT_TRUE(session->userGetUserInfo());
}

TEST_F(OpenApiCallsTest, TheTicketPairGoesToTheTicketBaseWithItsCookie) {
    // No token and no open id are set, so this pair alone is enough for the call to go out, on the
    // path with the /api prefix.
    session->setUin(std::string("20250001"));
    session->setSkey(platform.issueTicket("20250001"));
    ASSERT_TRUE(session->getListAlbum());
    settle();
    const auto sent = platform.http().lastRequest();
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->path, "/api/photo/list_album");
    EXPECT_TRUE(sent->hasHeader("Cookie"));
    ASSERT_EQ(heard->responses.size(), 1u);
    EXPECT_EQ(heard->responses[0]->jsonResponse["ret"], 0);

    // The ticket is overwritten before the sign-in, so the same call now goes by token and takes
    // the path without the prefix.
    session->setSkey(std::string(""));
    signIn();
    ASSERT_TRUE(session->getListAlbum());
    settle();
    EXPECT_EQ(platform.http().lastRequest()->path, "/photo/list_album");
    EXPECT_EQ(heard->responses.back()->jsonResponse["ret"], 0);
}

TEST_F(OpenApiCallsTest, TheRecordsUserDataComesBackAndTheRecordKeepsIt) {
    signIn();
    auto share = KWAddShareDic::dictionary();
    share->setParamTitle(std::string("星陨杯报名公告：赤焰赛区名额开放"));
    share->setParamUrl(std::string("http://127.0.0.1/news/1"));
    // A bare object with no content: what counts is that the very same one comes back in the
    // response.
    auto mine = New<NSObject>();
    share->setParamUserData(mine);
    ASSERT_TRUE(session->addShareWithParams(share));
    settle();
    ASSERT_EQ(heard->responses.size(), 1u);
    EXPECT_EQ(heard->responses[0]->userData, mine);
    // The object is left out of the sent parameters, yet the caller's record must still hold it,
    // so the call may not strip it from the record itself.
    EXPECT_TRUE(share->objectForKey("userData"));
    const auto params = platform.lastParams("share/add_share");
    EXPECT_EQ(params.at("title"), "星陨杯报名公告：赤焰赛区名额开放");
    EXPECT_EQ(params.count("userData"), 0u) << "the caller's object never travels";
}

TEST_F(OpenApiCallsTest, AForeignOpenIdOrAnUnknownTokenIsRefusedByThePlatform) {
    struct Case {
        bool issued;
        const char* openId;
        int ret;
    };
    // Each case breaks one half of the sign-in: a token issued for kOpenId used with another open
    // id gives 100013, an unknown token with the right open id gives 100016.
    for (const Case& c : {Case{true, "SOMEONE-ELSE", 100013}, Case{false, kOpenId, 100016}}) {
        session->setAccessToken(c.issued ? platform.issueToken(kOpenId) : std::string("forged"));
        session->setOpenId(std::string(c.openId));
        session->setExpirationDate(NSDate(NSDate::now().timeIntervalSince1970() + 60));
        // Token, open id and expiry are set anew in each round; clearing the responses as well
        // keeps the expected count at 1.
        heard->responses.clear();
        ASSERT_TRUE(session->getVipRichInfo());
        settle();
        ASSERT_EQ(heard->responses.size(), 1u);
        EXPECT_EQ(heard->responses[0]->jsonResponse["ret"], c.ret);
        // A refusal must carry no part of the profile.
        EXPECT_FALSE(heard->responses[0]->jsonResponse.contains("nickname"));
        EXPECT_NE(heard->responses[0]->detailRetCode, 0) << "converted to the library's code";
    }
}

}  // namespace
}  // namespace velmoropenapitest
